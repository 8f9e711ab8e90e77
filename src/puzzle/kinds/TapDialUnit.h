#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CSequence.h"
#include "platform/Widgets.h"
#include "puzzle/kinds/ITappingUnit.h"
#include "tween/CTypedTween.h"

namespace Velmora::Puzzle {

class TapDialUnitTapArea;

// A rotary dial lock. Each digit is dialled by a turn out to its angle and back; the digit
// counts once the turn is home. The digit comes either from where the dial was tapped (its
// sectors run counter-clockwise from the positive x axis) or from a separate tap area.
// With m_display the dial shows the digits of the attempt as they come home; a wrong digit is
// shown as it was dialled, the puzzle is told of the wrong try (its unsolved feedback plays),
// and the display clears a moment later.
class TapDialUnit : public TappingUnit {
public:
    TapDialUnit();
    ~TapDialUnit() override;

    void UpdateUnit(float dt) override;
    bool HasSolved() const override { return m_hasSolved; }
    // The dial has no solved look of its own; a restored puzzle leaves it at rest, with the
    // whole code on its display.
    void ForceSolve() override;

    // A tap area for `digit` was tapped.
    void TapAreaTapped(int digit);
    // Turns out to `angle` and back over `duration` each way; `digit` is judged when home.
    void Tween(float angle, float duration, int digit);
    bool IsTurning() const { return m_tweenRotation != nullptr; }
    // The digit under a tap at `screenPos`; -1 (and an error line) when the dial has no sectors.
    int DigitAt(Host::Vector2 screenPos, float* angle = nullptr) const;

    // The digits of an attempt under way (none while a wrong one is on show, as it clears).
    std::vector<std::int32_t> Kept() const override;
    bool Fits(const std::vector<std::int32_t>& kept) const override;
    void Show(const std::vector<std::int32_t>& kept) override;
    bool IsSettling() const override { return IsTurning(); }

    void Fields(Host::FieldVisitor& v) override;

    std::vector<int> m_correctDigits;
    int m_maxDigit = 10;
    bool m_isUsingTapArea = false;
    // Per digit, indexed by digit: the (negative, clockwise) angle its tap area turns the dial to.
    std::vector<float> m_rotationAngle;
    // Optional: where the digits dialled so far are shown ("7 3 –").
    Host::Text* m_display = nullptr;
    // The display's text now (empty without a display).
    const std::string& Shown() const { return m_shown; }

protected:
    void SetupUnit() override;
    void OnUnitTapped(const Host::PointerEventData& data) override;

private:
    void OnDialled(int digit);
    void ShowEntered();

    // The digits of the attempt on show, and how long a wrong one stays up.
    std::vector<int> m_entered;
    float m_clearIn = 0.0f;
    std::string m_shown;

    Host::LayoutRect* m_rectTranform = nullptr;
    Host::LayoutRect* m_canvasRt = nullptr;
    std::unique_ptr<Tween::CTweenRotation> m_tweenRotation;
    CSequence<int> m_sequence;
    std::vector<TapDialUnitTapArea*> m_tapArea;
    bool m_hasSolved = false;
};

}  // namespace Velmora::Puzzle
