/*
 * Gathers the different ways to describe a move into one list of segments, which Play hands to the
 * shared segment player as x and y ends. The forms taking a position build a single To segment,
 * while the others keep the segments they are given.
 */
#include "tween/CTweenMove.h"

#include "tween/TweenSegments.h"

namespace Velmora::Tween {

CTweenMove::CTweenMove(std::string id, Host::SceneObject* object, Host::Vector2 position, float duration,
                       Easing ease, TargetType type, ITweenListener* listener)
    : CTweenBase(std::move(id), type, object, LoopData(0), listener),
      m_data{MoveData(position, duration, TweenType::To, ease, 0.0f)} {}

// The duration is passed on as a range, so this form does not fix a single time itself.
CTweenMove::CTweenMove(Host::SceneObject* object, Host::Vector2 position, const RangeData& duration,
                       Easing ease, TargetType type, ITweenListener* listener)
    : CTweenBase(NameOf(object), type, object, LoopData(0), listener),
      m_data{MoveData(position, duration, TweenType::To, ease)} {}

CTweenMove::CTweenMove(Host::SceneObject* object, Host::Vector2 position, float duration, Easing ease,
                       TargetType type, ITweenListener* listener)
    : CTweenBase(NameOf(object), type, object, LoopData(0), listener),
      m_data{MoveData(position, duration, TweenType::To, ease, 0.0f)} {}

// The segments are taken as they are, so one list may mix To and By.
CTweenMove::CTweenMove(Host::SceneObject* object, std::vector<MoveData> data, TargetType type,
                       ITweenListener* listener)
    : CTweenBase(NameOf(object), type, object, LoopData(0), listener), m_data(std::move(data)) {}

// Sets neither a loop nor a listener; SetLoop and Setup can add them before Play.
CTweenMove::CTweenMove(TargetType type, Host::SceneObject* object, const MoveData& data)
    : CTweenBase(NameOf(object), type, object), m_data{data} {}

CTweenMove::CTweenMove(std::string id, TargetType type, Host::SceneObject* object, std::vector<MoveData> data)
    : CTweenBase(std::move(id), type, object), m_data(std::move(data)) {}

CTweenMove::CTweenMove(std::string id, TargetType type, Host::SceneObject* object, std::vector<MoveData> data,
                       const LoopData& loop, ITweenListener* listener)
    : CTweenBase(std::move(id), type, object, loop, listener), m_data(std::move(data)) {}

void CTweenMove::Play() {
    // Each end is passed as stored, and the segment's type decides its meaning: with By, (0, -100)
    // from (20, 50) ends at (20, -50), while with To it ends at (0, -100).
    PlaySegments(m_tween, m_data, m_loop, [](const MoveData& d) { return FloatArray{d.m_pos.x, d.m_pos.y}; });
}

}  // namespace Velmora::Tween
