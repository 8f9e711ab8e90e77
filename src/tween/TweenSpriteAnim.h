#pragma once
// A frame-by-frame sprite animation on an image: each clip is shown for its drawn delay plus
// its drawn duration, in order, with loops; the last frame shown stays.
#include <optional>
#include <string>
#include <vector>

#include "core/RangeData.h"
#include "core/Timer.h"
#include "platform/Widgets.h"
#include "tween/CTween.h"
#include "tween/ITween.h"
#include "tween/TweenRecords.h"

namespace Velmora::Tween {

struct SpriteAnimData {
    const Host::Sprite* m_sprite = nullptr;  // by name in scene data
    TimeData m_time;
    // > 0: the image takes the sprite's own size, shrunk so its larger side is at most this.
    float m_maxSize = 0.0f;
    bool m_shouldChangePos = false;
    Host::Vector2 m_pos;

    void Fields(Host::FieldVisitor& v);
};

class TweenSpriteAnim : public Host::Component, public ITween, public ITweenTarget<TweenAnimData> {
public:
    const std::string& TweenId() const override { return m_tweenData.m_id; }
    bool IsPlaying() const override { return m_tween && m_tween->IsPlaying(); }
    void Setup(ITweenListener* listener) override;
    void Play() override;
    void Stop() override;
    void FastForward() override;
    bool UpdateTween(float dt) override;
    void Replay();

    TweenAnimData& GetTargetData(TweenAnimData& data) override;
    void SetTargetData(TweenAnimData& data) override;

    void Fields(Host::FieldVisitor& v) override;

    TweenCommonData m_tweenData;
    std::vector<SpriteAnimData> m_clips;
    LoopData m_loopData;
    float m_startDelay = 0.0f;

private:
    std::unique_ptr<CTween<TweenAnimData>> m_tween;
    Host::Image* m_image = nullptr;
    std::optional<Chrono::Timer> m_delayTimer;
};

// Shrinks a rectangle, keeping its aspect ratio, so that its larger side is at most maxSize;
// the pivot stays put. A rectangle already small enough is left alone.
void ShrinkToMaxSize(Host::LayoutRect& rect, float maxSize);

}  // namespace Velmora::Tween
