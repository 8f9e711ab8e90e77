/*
 * Steps an image back and forth through a list of frames, one per admitted tap. The state is the
 * current index and a direction, m_delta, which turns round at either end; both are kept together.
 * SetNextClip, ForceSolve and a restore each settle the index first and then draw it through the
 * private Show.
 */
#include "puzzle/kinds/TapAnimUnit.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"

namespace Velmora::Puzzle {

void AnimUnitData::Fields(Host::FieldVisitor& v) {
    std::string name = m_clip ? m_clip->name : std::string();
    v("m_clip", name);
    if (v.IsReading()) {
        m_clip = name.empty() ? nullptr : Host::Sprites::Find(name);
        if (!m_clip && !name.empty()) v.ReportError("m_clip", "missing sprite '" + name + "'");
    }
    v("m_shouldFlipX", m_shouldFlipX);
}

void TapAnimUnit::Fields(Host::FieldVisitor& v) {
    v("m_correctIdx", m_correctIdx);
    v("m_initIdx", m_initIdx);
    v("m_animData", m_animData);
}

void TapAnimUnit::SetupUnit() {
    m_image = GetComponent<Host::Image>();
    const int count = static_cast<int>(m_animData.size());
    if (count < 2)
        Host::Log::Error("TapAnimUnit " + Object().Path() + " has " + std::to_string(count) +
                         " frames; it needs two to step through");
    if (count > 0 && (m_initIdx < 0 || m_initIdx >= count)) {
        Host::Log::Error("TapAnimUnit " + Object().Path() + ": start frame " + std::to_string(m_initIdx) +
                         " is outside its " + std::to_string(count) + " frames");
        m_initIdx = std::clamp(m_initIdx, 0, count - 1);
    }
    // One step back, so that the first SetNextClip lands on the start frame.
    m_curIdx = m_initIdx - m_delta;
    SetNextClip();
    ListenForTaps();
}

void TapAnimUnit::ForceSolve() {
    const int count = static_cast<int>(m_animData.size());
    // A correct index outside the frames leaves the unit as it stands.
    if (m_correctIdx < 0 || m_correctIdx >= count) return;
    m_curIdx = m_correctIdx;
    Show(m_curIdx);
}

void TapAnimUnit::SetNextClip() {
    const int count = static_cast<int>(m_animData.size());
    if (count == 0) return;
    int next = m_curIdx + m_delta;
    // Turns round at an end without repeating the end frame: with three frames and a start at 0,
    // taps show 1, 2, 1, 0, 1.
    if (next < 0 || next >= count) {
        next = m_curIdx - m_delta;
        m_delta = -m_delta;
    }
    // Only a one-frame unit gets here out of range; it stays on its frame.
    next = std::clamp(next, 0, count - 1);
    m_curIdx = next;
    Show(next);
}

std::vector<std::int32_t> TapAnimUnit::Kept() const {
    // The index alone would not do: from the middle of three frames the next tap may lead to
    // either side, depending on the direction.
    return {m_curIdx, m_delta};
}

bool TapAnimUnit::Fits(const std::vector<std::int32_t>& kept) const {
    // Guards the restore, which uses both values unchecked. A direction other than 1 or -1 would
    // skip frames or stand still.
    return kept.size() == 2 && kept[0] >= 0 && kept[0] < static_cast<int>(m_animData.size()) &&
           (kept[1] == 1 || kept[1] == -1);
}

void TapAnimUnit::Show(const std::vector<std::int32_t>& kept) {
    m_curIdx = kept[0];
    m_delta = kept[1];
    Show(m_curIdx);
}

void TapAnimUnit::Show(int idx) {
    if (!m_image) return;
    // No range test here: callers pass an index that was checked, clamped or accepted by Fits.
    const AnimUnitData& frame = m_animData[static_cast<size_t>(idx)];
    m_image->SetSprite(frame.m_clip);
    m_image->SetNativeSize();
    // The scale is written for every frame, so a mirrored frame does not leave the next one
    // mirrored too.
    m_image->Rect().localScale = {frame.m_shouldFlipX ? -1.0f : 1.0f, 1.0f, 1.0f};
}

void TapAnimUnit::OnUnitTapped(const Host::PointerEventData&) {
    if (AskProcessor()) SetNextClip();
}

}  // namespace Velmora::Puzzle
