#pragma once
#include <cstdint>
#include <vector>

#include "platform/Widgets.h"
#include "puzzle/kinds/ITappingUnit.h"

namespace Velmora::Puzzle {

// One frame of an animation unit.
struct AnimUnitData {
    const Host::Sprite* m_clip = nullptr;  // by name in scene data
    bool m_shouldFlipX = false;            // shown mirrored horizontally

    void Fields(Host::FieldVisitor& v);
};

// A picture that steps through its frames on every tap, bouncing back at either end; solved
// while it shows the correct frame.
class TapAnimUnit : public TappingUnit {
public:
    bool HasSolved() const override { return m_curIdx == m_correctIdx; }
    // A restored puzzle shows the frame that solved it.
    void ForceSolve() override;

    void SetNextClip();
    int CurrentIndex() const { return m_curIdx; }

    // The frame shown and the way the next tap steps (1 or -1).
    std::vector<std::int32_t> Kept() const override;
    bool Fits(const std::vector<std::int32_t>& kept) const override;
    void Show(const std::vector<std::int32_t>& kept) override;

    void Fields(Host::FieldVisitor& v) override;

    int m_correctIdx = 0;
    int m_initIdx = 0;
    std::vector<AnimUnitData> m_animData;

protected:
    void SetupUnit() override;
    void OnUnitTapped(const Host::PointerEventData&) override;

private:
    void Show(int idx);

    Host::Image* m_image = nullptr;
    int m_curIdx = 0;
    int m_delta = 1;
};

}  // namespace Velmora::Puzzle
