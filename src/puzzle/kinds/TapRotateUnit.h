#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "puzzle/kinds/ITappingUnit.h"
#include "tween/CTween.h"
#include "tween/ITweenTarget.h"
#include "tween/TweenTargetData.h"

namespace Velmora::Puzzle {

// A piece that turns by a fixed angle per tap; solved while it rests at the correct angle.
// It is its own rotation target, so the turn interpolates the raw numbers: a wrap past 360
// turns the long way round, as the content was made for.
class TapRotateUnit : public TappingUnit, public Tween::ITweenTarget<Tween::TweenRotationData> {
public:
    TapRotateUnit();
    ~TapRotateUnit() override;

    void UpdateUnit(float dt) override;
    // Recomputed whenever no turn is running; keeps its last value during a turn.
    bool HasSolved() const override { return m_hasSolved; }
    void ForceSolve() override;

    Tween::TweenRotationData& GetTargetData(Tween::TweenRotationData& data) override;
    void SetTargetData(Tween::TweenRotationData& data) override;

    bool IsTurning() const { return m_tweenRotation != nullptr; }

    // Where the turns so far have led on the piece's round (see m_round).
    std::vector<std::int32_t> Kept() const override;
    bool Fits(const std::vector<std::int32_t>& kept) const override;
    void Show(const std::vector<std::int32_t>& kept) override;
    bool IsSettling() const override { return IsTurning(); }

    void Fields(Host::FieldVisitor& v) override;

    float m_correctRotation = 0.0f;
    float m_deltaRotation = 90.0f;
    float m_speed = 0.2f;  // seconds per turn

protected:
    void SetupUnit() override;
    void OnUnitTapped(const Host::PointerEventData&) override;

private:
    // The angle one more turn leads to from `from`.
    float Turned(float from) const;

    Host::LayoutRect* m_layoutRect = nullptr;
    // The angles turn after turn leads the piece to from where content set it, until one comes
    // round again (to m_round[m_roundsBackTo]); m_turns is the place on it now.
    std::vector<float> m_round;
    size_t m_roundsBackTo = 0;
    int m_turns = 0;
    std::unique_ptr<Tween::CTween<Tween::TweenRotationData>> m_tweenRotation;
    bool m_hasSolved = false;
};

}  // namespace Velmora::Puzzle
