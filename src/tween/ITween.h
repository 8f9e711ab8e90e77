#pragma once
#include <string>

namespace Velmora::Tween {

class ITweenListener {
public:
    virtual ~ITweenListener() = default;
    virtual void WillPlayTween(const std::string& id) = 0;  // a run starts
    virtual void DidPlayTween(const std::string& id) = 0;  // a run ends: completed, stopped or fast-forwarded
};

class ITween {
public:
    virtual ~ITween() = default;
    virtual const std::string& TweenId() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual void Setup(ITweenListener* listener) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void FastForward() = 0;
    // True while still running.
    virtual bool UpdateTween(float dt) = 0;
};

}  // namespace Velmora::Tween
