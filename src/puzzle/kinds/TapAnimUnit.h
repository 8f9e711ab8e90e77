#pragma once
#include <memory>
#include <vector>

#include "platform/Widgets.h"
#include "puzzle/kinds/ITappingUnit.h"
#include "ui/gestures/CTappable.h"

namespace Velmora::Puzzle {

// One frame of an animation unit.
struct AnimUnitData {
    const Host::Sprite* m_clip = nullptr;  // by name in scene data
    bool m_shouldFlipX = false;            // shown mirrored horizontally

    void Fields(Host::FieldVisitor& v);
};

// A picture that steps through its frames on every tap, bouncing back at either end; solved
// while it shows the correct frame.
class TapAnimUnit : public Host::Component, public ITappingUnit, public IPuzzleableSolveCondition {
public:
    void SetupTappingUnit(IPuzzleableProcessor<ITappingUnit>& processor) override;
    void UpdateUnit(float) override {}
    bool HasSolved() const override { return m_curIdx == m_correctIdx; }
    // The frame is left as it is: a restored puzzle shows whatever its set-up shows.
    void ForceSolve() override {}

    void SetNextClip();
    int CurrentIndex() const { return m_curIdx; }

    void Fields(Host::FieldVisitor& v) override;

    int m_correctIdx = 0;
    int m_initIdx = 0;
    std::vector<AnimUnitData> m_animData;

private:
    void OnTap();
    void Show(int idx);

    Host::Image* m_image = nullptr;
    int m_curIdx = 0;
    int m_delta = 1;
    IPuzzleableProcessor<ITappingUnit>* m_processor = nullptr;
    std::unique_ptr<UI::CTappable> m_tappable;
};

}  // namespace Velmora::Puzzle
