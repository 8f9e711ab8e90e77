#pragma once
// The shared Play of the typed tweens: the first segment starts from the object's current
// value, To segments end at their value, By segments add it to their start, and each end is
// the next start.
#include <vector>

#include "tween/CTween.h"

namespace Velmora::Tween {

template <class T, class Record, class ValueOf>
void PlaySegments(CTween<T>& tween, const std::vector<Record>& records, const LoopData& loop,
                  ValueOf valueOf) {
    if (!tween.HasTarget()) return;  // reported when the tween was made
    std::vector<TweenLerpData> nodes;
    nodes.reserve(records.size());
    FloatArray start = tween.Values();
    for (const Record& record : records) {
        FloatArray end = valueOf(record);
        if (record.m_tween.m_tweenType == TweenType::By) {
            for (std::size_t i = 0; i < end.size() && i < start.size(); ++i) end[i] += start[i];
        }
        // Every segment owns its arrays: a yoyo turn swaps start and end of each segment in
        // place, which would scramble neighbours that shared one array.
        nodes.emplace_back(start, end, record.m_tween);
        start = end;
    }
    tween.Play(std::move(nodes), loop);
}

}  // namespace Velmora::Tween
