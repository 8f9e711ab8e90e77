#pragma once
#include "puzzle/PuzzleUnit.h"
#include "puzzle/kinds/ISwipingUnit.h"

namespace Velmora::Puzzle {

// The base of every swiping unit: the swipe gesture sits on the target's object, and each
// step reaches the unit as the finger's position relative to the target's centre (in the
// units of the target's parent, so anchored positions and the finger compare directly) and
// the pixel movement since the last step. A kind writes StartSwipe, Swiping and EndSwipe.
class CSwipingUnit : public PuzzleUnit<ISwipingUnit> {
public:
    void Setup(IPuzzleableProcessor<ISwipingUnit>& processor) final;
    Host::LayoutRect* Target() const override { return m_target ? &m_target->Rect() : nullptr; }
    Host::Vector2 NextSwipePos() const override { return m_nextSwipePos; }

    void OnStartSwipe(UI::SwipeEventData swipeMov) override;
    void OnSwiping(UI::SwipeEventData swipeMov) override;
    void OnEndSwipe() override;

    bool IsSwiping() const override { return m_isSwiping; }

    // The piece; the swipe gesture is attached to its object.
    Host::SceneObject* m_target = nullptr;

protected:
    // The kind's own set-up, after the gesture is attached; false when the unit cannot work.
    virtual void SetupSwipe() {}
    virtual void StartSwipe(Host::Vector2) {}
    virtual void Swiping(Host::Vector2 deltaFromPos, Host::Vector2 deltaFromLast) = 0;
    virtual void EndSwipe() {}

    // Error lines name the kind and the unit's object.
    virtual const char* UnitName() const = 0;
    void ContentError(const std::string& what) const;
    Host::Vector2 FingerFromTarget(Host::Vector2 screenPos) const;

    Host::Vector2 m_nextSwipePos{};

private:
    bool m_isSwiping = false;
};

}  // namespace Velmora::Puzzle
