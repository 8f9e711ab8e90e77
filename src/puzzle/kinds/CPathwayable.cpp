/*
 * Walks a point along a chain of segments, one step per call. CPathwayable keeps the index of the
 * current segment and lets that Waypoint advance its own share; when the segment reports that it
 * is used up, the index moves to the neighbour. Segments behind the index rest at 1 and those
 * ahead at 0, which is what lets the walk turn round at any moment.
 */
#include "puzzle/kinds/CPathwayable.h"

#include <algorithm>

namespace Velmora {

bool Waypoint::Moving(bool isBackwards) {
    m_t += isBackwards ? -2.0f * m_speed : m_speed;
    // With a speed of 0.25 four forward calls reach 1 and still count as inside; the fifth
    // overshoots, is clamped back and returns false. Backwards, landing exactly on 0 already
    // returns false.
    const bool inside = m_t > 0.0f && m_t <= 1.0f;
    m_t = std::clamp(m_t, 0.0f, 1.0f);
    m_cur = m_start + (m_end - m_start) * m_t;
    return inside;
}

void Waypoint::Place(float t) {
    m_t = t;
    m_cur = m_start + (m_end - m_start) * m_t;
}

bool CPathwayable::Place(int idx, float t) {
    // Written as a negated range test so that a NaN t is refused too.
    if (idx < 0 || static_cast<size_t>(idx) >= m_wayPoints.size() || !(t >= 0.0f && t <= 1.0f)) return false;
    // The segments walked are at their ends, those ahead at their starts.
    for (size_t i = 0; i < m_wayPoints.size(); ++i)
        m_wayPoints[i].Place(static_cast<int>(i) < idx ? 1.0f : static_cast<int>(i) > idx ? 0.0f : t);
    m_curIdx = idx;
    m_cur = m_wayPoints[static_cast<size_t>(idx)].Cur();
    return true;
}

CPathwayable::CPathwayable(std::span<const Host::Vector2> points, float speed) {
    for (size_t i = 1; i < points.size(); ++i) m_wayPoints.emplace_back(points[i - 1], points[i], speed);
    if (!points.empty()) m_cur = points.front();
}

bool CPathwayable::Moving(bool isBackwards) {
    if (m_wayPoints.empty()) return false;
    Waypoint& segment = m_wayPoints[static_cast<size_t>(m_curIdx)];
    const bool moved = segment.Moving(isBackwards);
    m_cur = segment.Cur();
    if (moved) return true;
    const int last = static_cast<int>(m_wayPoints.size()) - 1;
    if ((!isBackwards && m_curIdx == last) || (isBackwards && m_curIdx == 0)) return false;
    // Only the index changes in this call; the point stays on the shared corner and the neighbour
    // takes its first step on the next call.
    m_curIdx += isBackwards ? -1 : 1;
    return true;
}

}  // namespace Velmora
