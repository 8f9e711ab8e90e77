/*
 * Shows a list of sprites on one image by giving a CTween one segment per clip and acting as that
 * tween's own target. Setup has to come first, since it looks up the image and makes the tween.
 * Play then supplies the segments, UpdateTween advances them once the start delay is over, and
 * SetTargetData shows the clip that CurIdx points at.
 */
#include "tween/TweenSpriteAnim.h"

#include <algorithm>

#include "platform/Log.h"

namespace Velmora::Tween {

void SpriteAnimData::Fields(Host::FieldVisitor& v) {
    std::string name = m_sprite ? m_sprite->name : std::string();
    v("m_sprite", name);
    if (v.IsReading()) {
        // On reading, the visitor has filled in the name, which is resolved here. An unknown name
        // leaves the sprite null and is reported; an empty one means no sprite and is not an
        // error.
        m_sprite = Host::Sprites::Find(name);
        if (!m_sprite && !name.empty()) v.ReportError("m_sprite", "missing sprite '" + name + "'");
    }
    v("m_time", m_time);
    v("m_maxSize", m_maxSize);
    v("m_shouldChangePos", m_shouldChangePos);
    v("m_pos", m_pos);
}

void ShrinkToMaxSize(Host::LayoutRect& rect, float maxSize) {
    const Host::Vector2 size = rect.Size();
    const float larger = std::max(size.x, size.y);
    // Written as a negated comparison so that a NaN limit also leaves the rectangle alone. For 200
    // x 100 and a limit of 50, the wanted size is 50 x 25 and the size delta changes by -150 and
    // -75.
    if (!(maxSize < larger) || larger <= 0.0f) return;
    const Host::Vector2 wanted{size.x * maxSize / larger, size.y * maxSize / larger};
    // Growing the size delta by the difference keeps the pivot where it is, anchors untouched.
    rect.sizeDelta += wanted - size;
}

void TweenSpriteAnim::Setup(ITweenListener* listener) {
    m_image = GetComponent<Host::Image>();
    if (!m_image)
        Host::Log::Error("sprite animation '" + m_tweenData.m_id + "' on " + Object().Path() +
                         " has no image");
    // Made even without an image: SetTargetData then returns before it writes anything.
    m_tween = std::make_unique<CTween<TweenAnimData>>(this, m_tweenData.m_id);
    m_tween->Listener = listener;
    // The delay is armed here and not in Play, so a Replay after it has run out starts at once.
    m_delayTimer.emplace(m_startDelay);
}

void TweenSpriteAnim::Play() {
    if (!m_tween) {
        Host::Log::Error("sprite animation '" + m_tweenData.m_id + "' on " + Object().Path() +
                         " played before it was set up; ignored");
        return;
    }
    if (m_clips.empty()) {
        Host::Log::Error("sprite animation '" + m_tweenData.m_id + "' on " + Object().Path() +
                         " has no clips; it stays idle");
        // Ends a playback still running from clips that have since been removed.
        m_tween->Stop();
        return;
    }
    std::vector<TweenLerpData> nodes;
    nodes.reserve(m_clips.size());
    // Start and end are both 0 because nothing is interpolated; the segment only contributes the
    // clip's time.
    for (const auto& clip : m_clips) nodes.emplace_back(0.0f, 0.0f, clip.m_time);
    m_tween->Play(std::move(nodes), m_loopData);
}

void TweenSpriteAnim::Stop() {
    if (m_tween) m_tween->Stop();
}

void TweenSpriteAnim::FastForward() {
    if (m_tween) m_tween->FastForward();
}

void TweenSpriteAnim::Replay() {
    Stop();
    Play();
}

bool TweenSpriteAnim::UpdateTween(float dt) {
    if (m_delayTimer) {
        if (m_delayTimer->UpdateTimer(dt)) return true;
        // Dropping the timer lets later updates go straight to the tween, which also gets the
        // whole dt of this one.
        m_delayTimer.reset();
    }
    return m_tween && m_tween->UpdateTween(dt);
}

TweenAnimData& TweenSpriteAnim::GetTargetData(TweenAnimData& data) {
    data.TargetData = {0.0f};
    return data;
}

void TweenSpriteAnim::SetTargetData(TweenAnimData& data) {
    if (!m_image || data.CurIdx < 0 || static_cast<std::size_t>(data.CurIdx) >= m_clips.size()) return;
    const SpriteAnimData& clip = m_clips[static_cast<std::size_t>(data.CurIdx)];
    m_image->SetSprite(clip.m_sprite);
    if (clip.m_maxSize > 0.0f) {
        // Goes back to the sprite's own size first; otherwise the shrink would start from the size
        // the previous clip left.
        m_image->SetNativeSize();
        ShrinkToMaxSize(m_image->Rect(), clip.m_maxSize);
    }
    // A clip without this flag stays where the image already is, including a position set by an
    // earlier clip.
    if (clip.m_shouldChangePos) m_image->Rect().anchoredPosition = clip.m_pos;
}

void TweenSpriteAnim::Fields(Host::FieldVisitor& v) {
    v("m_tweenData", m_tweenData);
    v("m_clips", m_clips);
    v("m_loopData", m_loopData);
    v("m_startDelay", m_startDelay);
}

}  // namespace Velmora::Tween
