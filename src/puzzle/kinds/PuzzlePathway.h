#pragma once
// Hold the button and the piece travels along its path; touch a blinking obstacle while it
// shows and the piece runs back to the start at twice the speed. Solved when the piece reaches
// the end of the path while the button is held.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Timer.h"
#include "platform/Widgets.h"
#include "puzzle/PuzzleUnit.h"
#include "puzzle/kinds/CPathwayable.h"
#include "ui/gestures/CPressable.h"

namespace Velmora::Puzzle {

// An obstacle that shows (and is dangerous) for m_onTime seconds, then hides for m_offTime.
class PathwayObstacle : public Host::Component {
public:
    void Setup();
    void UpdateObstacle(float dt);
    bool IsColliding(const Host::LayoutRect& rect) const;
    bool IsOn() const { return m_isOn; }

    void Fields(Host::FieldVisitor& v) override {
        v("m_image", m_image);
        v("m_onTime", m_onTime);
        v("m_offTime", m_offTime);
    }

    Host::Image* m_image = nullptr;
    float m_onTime = 1.0f;
    float m_offTime = 1.0f;

private:
    std::unique_ptr<Chrono::Timer> m_onTimer;
    std::unique_ptr<Chrono::Timer> m_offTimer;
    bool m_isOn = true;
};

// What the path saves once the piece rests: the segment it stands on (from m_wayPoints[i] to
// m_wayPoints[i + 1]) and how far along it.
struct PathwayState {
    std::int32_t m_segment = 0;
    float m_along = 0.0f;

    void Fields(Host::FieldVisitor& v) {
        v("m_segment", m_segment);
        v("m_along", m_along);
    }
};

class PuzzlePathway : public PuzzleProcessor<PathwayObstacle>,
                      public UI::IPressableListener,
                      public IPuzzleableSolveCondition {
public:
    static constexpr float kSpeed = 0.03f;

    PuzzlePathway();
    ~PuzzlePathway() override;

    void UpdateVariant(float dt) override;
    bool Process(PathwayObstacle&) override { return false; }
    void OnPress() override;
    void OnReleasePress() override;
    bool HasSolved() const override { return m_hasSolved; }
    // The piece waits at the end of its path.
    void ForceSolve() override;
    bool Process();
    // True when the piece is not running back and the puzzle is not solved.
    bool CanPlayPath() const { return !m_shouldReset && !m_hasSolved; }
    bool IsRunningBack() const { return m_shouldReset; }
    bool IsStarted() const { return m_pathwayable != nullptr; }

    void Fields(Host::FieldVisitor& v) override;

    Host::SceneObject* m_movingObj = nullptr;
    std::vector<Host::Vector2> m_wayPoints;
    std::vector<PathwayObstacle*> m_obstacles;
    Host::Image* m_button = nullptr;
    // A press that sets the piece moving, and a touch of an obstacle that sends it back.
    SfxData m_moveSound;
    SfxData m_hitSound;

protected:
    void StartProcessor(ISceneStarter&) override;

private:
    void SetButtonAlpha(float alpha);
    // The piece where it rested when the game quit, when the path has that place.
    void RestorePiece();
    // Keeps where the piece rests once it moved, no finger holds it on and it does not run back.
    void SaveWhenAtRest();

    std::unique_ptr<CPathwayable> m_pathwayable;
    std::unique_ptr<UI::CPressable> m_pressable;
    bool m_shouldReset = false;
    bool m_hasSolved = false;
    bool m_pressing = false;
    bool m_moved = false;
};

}  // namespace Velmora::Puzzle
