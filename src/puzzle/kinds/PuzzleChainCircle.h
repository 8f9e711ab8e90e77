#pragma once
// Rings that hold pieces, linked through a centre ring with which each outer ring shares one
// place. A tap turns a ring by its angle and moves its pieces one place on; turning the centre
// passes the shared pieces from ring to ring. Solved when every outer ring holds its pieces.
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "puzzle/PuzzleUnit.h"

namespace Velmora::Puzzle {

class ChainCircleUnit;
class PuzzleChainCircle;

// What the puzzle saves: the rings turned so far, by their index in m_units. The rings start
// from their content arrangement, so replaying the turns leads back to where they stood.
struct ChainCircleState {
    std::vector<std::int32_t> m_turns;

    void Fields(Host::FieldVisitor& v) { v("m_turns", m_turns); }
};

struct ChainCircleData {
    ChainCircleUnit* m_circle = nullptr;
    // The piece at the place this ring shares with the centre.
    Host::SceneObject* m_piece = nullptr;

    void Fields(Host::FieldVisitor& v);
};

class IChainCircleUnit : public IPuzzleableUnit {
public:
    virtual void SetupChainCircle(PuzzleChainCircle& processor) = 0;
};

class ChainCircleUnit : public PuzzleUnit<IChainCircleUnit> {
public:
    static constexpr float kRotateDuration = 0.5f;

    void SetupChainCircle(PuzzleChainCircle& processor) override;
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

    PuzzleChainCircle* m_chain = nullptr;
    std::deque<Host::SceneObject*> m_children;
    std::optional<TurnState> m_turn;
    bool m_isSetUp = false;
};

class PuzzleChainCircle : public PuzzleProcessor<IChainCircleUnit, ChainCircleUnit>,
                          public IPuzzleableSolveCondition {
public:
    void UpdateVariant(float dt) override;
    // A tap on `unit`: allowed while the puzzle may be played and no ring turns.
    bool Process(IChainCircleUnit& unit) override;
    bool CanProcess() const;
    void CheckSolve();
    bool HasSolved() const override { return m_hasSolved; }
    // The saved turns were played at start; the puzzle takes no more.
    void ForceSolve() override { m_hasSolved = true; }

    void Fields(Host::FieldVisitor& v) override {
        v("m_units", m_units);
        v("m_onRotateSound", m_onRotateSound);
    }

    SfxData m_onRotateSound;

protected:
    void StartProcessor(ISceneStarter&) override;

private:
    // Plays the saved turns at once.
    void RestoreTurns();
    // Saves from before the turns were a record of their own kept those that solved the puzzle
    // in a tag.
    bool TakeTaggedTurns(ChainCircleState& state);

    std::vector<ChainCircleUnit*> m_rings;
    ChainCircleState m_state;
    bool m_hasSolved = false;
};

}  // namespace Velmora::Puzzle
