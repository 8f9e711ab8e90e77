#pragma once
// Rings that hold pieces, linked through a centre ring with which each outer ring shares one
// place. A tap turns a ring by its angle and moves its pieces one place on; turning the centre
// passes the shared pieces from ring to ring. Solved when every outer ring holds its pieces.
#include <deque>
#include <optional>
#include <vector>

#include "puzzle/PuzzleUnit.h"

namespace Velmora::Puzzle {

class ChainCircleUnit;

struct ChainCircleData {
    ChainCircleUnit* m_circle = nullptr;
    // The piece at the place this ring shares with the centre.
    Host::SceneObject* m_piece = nullptr;

    void Fields(Host::FieldVisitor& v);
};

class IChainCircleUnit : public IPuzzleableUnit {
public:
    virtual void SetupChainCircle(IPuzzleableProcessor<IChainCircleUnit>& processor) = 0;
};

class ChainCircleUnit : public PuzzleUnit<IChainCircleUnit> {
public:
    static constexpr float kRotateDuration = 0.5f;

    void SetupChainCircle(IPuzzleableProcessor<IChainCircleUnit>& processor) override;
    void UpdateUnit(float dt) override;
    bool CanProcess() const { return !m_turn.has_value(); }
    bool HasSolved() const { return m_isCenter || CheckWin(); }
    bool CheckWin() const;
    void AddChild(Host::SceneObject* piece) { m_children.push_back(piece); }
    // Moves the pieces one place on and starts the turn; with `instant` the ring is at once
    // where the turn would leave it.
    void Turn(bool instant);
    const std::deque<Host::SceneObject*>& Children() const { return m_children; }

    void Fields(Host::FieldVisitor& v) override;

    std::vector<Host::SceneObject*> m_initialPiece;
    float m_delta = 90.0f;
    bool m_isCenter = false;
    std::vector<ChainCircleData> m_overlapCircles;
    std::vector<Host::SceneObject*> m_containToWin;

protected:
    void OnUnitTapped(const Host::PointerEventData&) override;

private:
    struct TurnState {
        float from;
        float to;
        float time = 0.0f;
    };
    void Adopt(Host::SceneObject* piece);

    std::deque<Host::SceneObject*> m_children;
    std::optional<TurnState> m_turn;
    bool m_isSetUp = false;
};

class PuzzleChainCircle : public PuzzleProcessor<IChainCircleUnit>, public IPuzzleableSolveCondition {
public:
    void UpdateVariant(float dt) override;
    // A tap on `unit`: allowed while the puzzle may be played and no ring turns.
    bool Process(IChainCircleUnit& unit) override;
    bool CanProcess() const;
    void CheckSolve();
    bool HasSolved() const override { return m_hasSolved; }
    // Plays the turns that solved the puzzle, as saved, at once.
    void ForceSolve() override;

    void Fields(Host::FieldVisitor& v) override {
        v("m_units", m_units);
        v("m_onRotateSound", m_onRotateSound);
    }

    SfxData m_onRotateSound;

protected:
    void StartProcessor(ISceneStarter&) override;

private:
    std::vector<ChainCircleUnit*> m_rings;
    // The rings turned so far, by index, saved with the puzzle once it is solved.
    std::vector<int> m_turns;
    bool m_hasSolved = false;
};

}  // namespace Velmora::Puzzle
