#pragma once
#include <memory>
#include <vector>

#include "core/CSequence.h"
#include "puzzle/kinds/ITappingUnit.h"
#include "tween/CTypedTween.h"

namespace Velmora::Puzzle {

class TapDialUnitTapArea;

// A rotary dial lock. Each digit is dialled by a turn out to its angle and back; the digit
// counts once the turn is home. The digit comes either from where the dial was tapped (its
// sectors run counter-clockwise from the positive x axis) or from a separate tap area.
class TapDialUnit : public TappingUnit {
public:
    TapDialUnit();
    ~TapDialUnit() override;

    void UpdateUnit(float dt) override;
    bool HasSolved() const override { return m_hasSolved; }
    // The dial has no solved look; a restored puzzle leaves it at rest.
    void ForceSolve() override {}

    // A tap area for `digit` was tapped.
    void TapAreaTapped(int digit);
    // Turns out to `angle` and back over `duration` each way; `digit` is judged when home.
    void Tween(float angle, float duration, int digit);
    bool IsTurning() const { return m_tweenRotation != nullptr; }
    // The digit under a tap at `screenPos`; -1 (and an error line) when the dial has no sectors.
    int DigitAt(Host::Vector2 screenPos, float* angle = nullptr) const;

    void Fields(Host::FieldVisitor& v) override;

    std::vector<int> m_correctDigits;
    int m_maxDigit = 10;
    bool m_isUsingTapArea = false;
    // Per digit, indexed by digit: the (negative, clockwise) angle its tap area turns the dial to.
    std::vector<float> m_rotationAngle;

protected:
    void SetupUnit() override;
    void OnUnitTapped(const Host::PointerEventData& data) override;

private:
    void OnDialled(int digit);

    Host::LayoutRect* m_rectTranform = nullptr;
    Host::LayoutRect* m_canvasRt = nullptr;
    std::unique_ptr<Tween::CTweenRotation> m_tweenRotation;
    CSequence<int> m_sequence;
    std::vector<TapDialUnitTapArea*> m_tapArea;
    bool m_hasSolved = false;
};

}  // namespace Velmora::Puzzle
