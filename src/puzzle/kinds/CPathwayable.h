#pragma once
// A point walked along a polyline, a fixed share of a segment per call (so per frame, not per
// second: every segment takes as many frames, whatever its length). Backwards it walks at twice
// the speed, all the way to the first point.
#include <span>
#include <vector>

#include "platform/Math.h"

namespace Velmora {

class Waypoint {
public:
    Waypoint(Host::Vector2 start, Host::Vector2 end, float speed)
        : m_start(start), m_end(end), m_speed(speed) {}

    // One step; false once the step found the segment already at its end (or start).
    bool Moving(bool isBackwards);
    Host::Vector2 Cur() const { return m_cur; }
    // Stands at `t` of the segment at once.
    void Place(float t);

    Host::Vector2 m_start;
    Host::Vector2 m_end;
    float m_speed;
    float m_t = 0.0f;

private:
    Host::Vector2 m_cur = m_start;
};

class CPathwayable {
public:
    // At least two points make a path; with fewer the walk is over before it starts.
    CPathwayable(std::span<const Host::Vector2> points, float speed);

    // One step forwards or backwards; false when the walk has nothing left that way.
    bool Moving(bool isBackwards);
    Host::Vector2 Cur() const { return m_cur; }
    int CurIdx() const { return m_curIdx; }
    // How far along the segment it walks now (0 at its start, 1 at its end).
    float CurT() const { return m_wayPoints.empty() ? 0.0f : m_wayPoints[static_cast<size_t>(m_curIdx)].m_t; }
    // Stands at `t` of segment `idx` at once, as the walk would have left it; false (and
    // nothing moved) when the path has no such place.
    bool Place(int idx, float t);
    bool IsEmpty() const { return m_wayPoints.empty(); }

private:
    std::vector<Waypoint> m_wayPoints;
    int m_curIdx = 0;
    Host::Vector2 m_cur{};
};

}  // namespace Velmora
