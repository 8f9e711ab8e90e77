#pragma once
// A row of pieces of different widths (books on a shelf). Dragging a piece sideways past a
// neighbour's centre exchanges their places, and the neighbour glides into its new place. Solved
// when every piece stands at its correct place and nothing glides.
#include <cstdint>
#include <vector>

#include "puzzle/PuzzleUnit.h"

namespace Velmora::Generic {

class IArrangeable {
public:
    virtual ~IArrangeable() = default;
    virtual int ArrangeIndex() const = 0;
    virtual void SetArrangeIndex(int idx) = 0;
    virtual bool IsArranging() const = 0;
    virtual void SetIsArranging(bool flag) = 0;
    virtual Host::LayoutRect& ArrangeTransform() = 0;
    virtual float DeltaArrange() const = 0;
    virtual void SetDeltaArrange(float delta) = 0;
};

// The row: places packed edge to edge from the left edge of the first piece, in the order of
// the pieces' indices.
class CArrangeable {
public:
    explicit CArrangeable(std::vector<IArrangeable*> units);

    void UpdateArrangeable(float dt);
    // On every drag event of `unit`: exchanges it with a neighbour whose centre it has passed.
    void OnArrangeStart(IArrangeable& unit);
    // The drag ended: the piece glides to its place.
    void OnArrangeEnd(IArrangeable& unit);
    // The centre of place `idx` for the current order.
    Host::Vector2 GetToPos(int idx) const;
    // Every piece straight onto its place.
    void SnapAll();

private:
    void Sort();

    std::vector<IArrangeable*> m_arrangeUnits;
    Host::Vector2 m_anchorPos;
};

}  // namespace Velmora::Generic

namespace Velmora::Puzzle {

class PuzzleArrange;

// What the row saves: the place each piece stands in, the pieces in m_units order.
struct ArrangeState {
    std::vector<std::int32_t> m_places;

    void Fields(Host::FieldVisitor& v) { v("m_places", m_places); }
};

class IArrangeUnit : public IPuzzleableUnit {
public:
    virtual void SetupArrange(PuzzleArrange& processor, int idx) = 0;
};

class ArrangeUnit : public PuzzleUnit<IArrangeUnit>,
                    public Generic::IArrangeable,
                    public IPuzzleableSolveCondition {
public:
    void SetupArrange(PuzzleArrange& processor, int idx) override;
    void UpdateUnit(float) override {}

    int ArrangeIndex() const override { return m_arrangeIndex; }
    void SetArrangeIndex(int idx) override { m_arrangeIndex = idx; }
    bool IsArranging() const override { return m_isArranging; }
    void SetIsArranging(bool flag) override { m_isArranging = flag; }
    Host::LayoutRect& ArrangeTransform() override { return Rect(); }
    float DeltaArrange() const override { return m_deltaArrange; }
    void SetDeltaArrange(float delta) override { m_deltaArrange = delta; }

    bool HasSolved() const override { return !m_isArranging && m_arrangeIndex == m_correctIdx; }
    // The processor puts the whole row in order.
    void ForceSolve() override {}

    void OnSwiping(UI::SwipeEventData data) override;
    void OnEndSwipe() override;

    void Fields(Host::FieldVisitor& v) override { v("m_correctIdx", m_correctIdx); }

    int m_correctIdx = 0;

private:
    PuzzleArrange* m_arrange = nullptr;
    int m_arrangeIndex = 0;
    bool m_isArranging = false;
    float m_deltaArrange = 0.0f;
    // Whether this drag was let through at least once.
    bool m_hasDragged = false;
};

class PuzzleArrange : public PuzzleProcessor<IArrangeUnit, ArrangeUnit>, public IPuzzleableSolveCondition {
public:
    PuzzleArrange();
    ~PuzzleArrange() override;

    void UpdateVariant(float dt) override;
    // A drag event of `unit`: allowed while the puzzle may be played.
    bool Process(IArrangeUnit& unit) override;
    void OnArrangeEnd(ArrangeUnit& unit);
    // The pieces are the solve conditions; this one holds once the row exists.
    bool HasSolved() const override { return m_arrangeable != nullptr; }
    // Every piece at its correct place.
    void ForceSolve() override;

    void Fields(Host::FieldVisitor& v) override {
        v("m_units", m_units);
        v("m_arrangeSound", m_arrangeSound);
    }

    SfxData m_arrangeSound;

protected:
    void StartProcessor(ISceneStarter&) override;

private:
    // The row as saved, when it fits.
    void RestorePlaces();
    void SavePlaces();

    std::vector<ArrangeUnit*> m_pieces;
    std::unique_ptr<Generic::CArrangeable> m_arrangeable;
};

}  // namespace Velmora::Puzzle
