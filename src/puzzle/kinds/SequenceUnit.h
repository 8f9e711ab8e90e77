#pragma once
#include <memory>
#include <string>

#include "puzzle/PuzzleUnit.h"
#include "puzzle/kinds/ISequenceUnit.h"
#include "tween/CTweenChainer.h"

namespace Velmora::Puzzle {

// One bell, button or symbol of a sequence puzzle: a tap, when its processor takes it, plays
// the unit's tap tweens. A tap while they play is ignored and does not count.
class SequenceUnit : public PuzzleUnit<ISequenceUnit> {
public:
    SequenceUnit();
    ~SequenceUnit() override;

    void SetupSequenceUnit(IPuzzleableProcessor<ISequenceUnit>& processor, int idx) override;
    int SequenceIndex() const override { return m_sequenceIndex; }
    void UpdateUnit(float dt) override;

    bool IsPlaying() const;

    void Fields(Host::FieldVisitor& v) override { v("m_tapTweenId", m_tapTweenId); }

    std::string m_tapTweenId = "ontap";

protected:
    void OnUnitTapped(const Host::PointerEventData&) override;

private:
    int m_sequenceIndex = 0;
    std::unique_ptr<Tween::CTweenChainer> m_tweener;
};

}  // namespace Velmora::Puzzle
