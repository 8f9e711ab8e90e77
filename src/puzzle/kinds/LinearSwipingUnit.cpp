/*
 * Moves a block along one axis inside a fixed range: set-up repairs the axis and range, then each
 * swipe event proposes a clamped position that the processor must accept before the block moves.
 */
#include "puzzle/kinds/LinearSwipingUnit.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace Velmora::Puzzle {

void LinearSwipingUnit::Fields(Host::FieldVisitor& v) {
    v("m_target", m_target);
    v("m_min", m_min);
    v("m_max", m_max);
    v("m_axis", m_axis);
}

void LinearSwipingUnit::SetupSwipe() {
    m_axisInt = static_cast<int>(m_axis);
    if (m_axisInt != 0 && m_axisInt != 1) {
        ContentError("has axis " + std::to_string(m_axisInt) + "; it slides horizontally");
        m_axisInt = 0;
    }
    if (!std::isfinite(m_min) || !std::isfinite(m_max)) {
        ContentError("has no usable range; it stays where it is");
        const Host::Vector2 at = Target()->anchoredPosition;
        // With both ends at the present coordinate, the clamp in Swiping always gives that
        // coordinate back.
        m_min = m_max = m_axisInt == 0 ? at.x : at.y;
    } else if (m_min > m_max) {
        ContentError("has its range the wrong way round (" + std::to_string(m_min) + " > " +
                     std::to_string(m_max) + "); the ends are swapped");
        // std::clamp is undefined when its low end is above its high end.
        std::swap(m_min, m_max);
    }
}

void LinearSwipingUnit::Swiping(Host::Vector2 p, Host::Vector2) {
    Host::Vector2 next = Target()->anchoredPosition;
    float& coordinate = m_axisInt == 0 ? next.x : next.y;
    coordinate = std::clamp(coordinate + (m_axisInt == 0 ? p.x : p.y), m_min, m_max);
    // Stored before asking, because the processor may judge the move by this position; a refusal
    // leaves the block where it was.
    m_nextSwipePos = next;
    if (AskProcessor()) Target()->anchoredPosition = m_nextSwipePos;
}

}  // namespace Velmora::Puzzle
