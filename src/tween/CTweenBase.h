#pragma once
// The base of the typed tweens: a core tween, the loop its Play uses and a one-shot
// completion callback. Subclasses build their segments in Play.
#include <cstddef>
#include <functional>
#include <new>
#include <string>
#include <utility>

#include "tween/CTween.h"
#include "tween/ITween.h"
#include "tween/TweenPool.h"

namespace Velmora::Tween {

using OnCompleteCallback = std::function<void()>;

// The tween id of the typed-tween forms that take none: the object's name.
inline std::string NameOf(const Host::SceneObject* object) {
    return object ? object->Name() : std::string();
}

template <class T>
// Aligned so the per-frame state (the vtable pointer, the core tween's flags, record and
// current segment) spans three whole cache lines.
class alignas(64) CTweenBase : public ITween {
public:
    CTweenBase(std::string id, TargetType kind, Host::SceneObject* object)
        : m_tween(kind, object, std::move(id)), m_loop(0, Loop::Restart) {}
    CTweenBase(std::string id, TargetType kind, Host::SceneObject* object, const LoopData& loop,
               ITweenListener* listener)
        : m_tween(kind, object, std::move(id)), m_loop(loop) {
        m_tween.Listener = listener;
    }

    // Typed tweens come from the tween pool, packed side by side (see TweenPool).
    static void* operator new(std::size_t size) { return TweenPool::Allocate(size); }
    static void* operator new(std::size_t size, std::align_val_t) { return TweenPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { TweenPool::Release(p, size); }
    static void operator delete(void* p, std::size_t size, std::align_val_t) noexcept {
        TweenPool::Release(p, size);
    }

    const std::string& TweenId() const override { return m_tween.Id; }
    bool IsPlaying() const override { return m_tween.IsPlaying(); }
    void Setup(ITweenListener* listener) override { m_tween.Listener = listener; }
    void Play() override {}
    void Stop() override { m_tween.Stop(); }
    void FastForward() override { m_tween.FastForward(); }

    // Final, so a caller holding the typed tween calls it directly and can inline it.
    bool UpdateTween(float dt) final {
        const bool running = m_tween.UpdateTween(dt);
        if (!running && Callback) RunCallback();
        return running;
    }

    CTweenBase& SetLoop(const LoopData& loop) {
        m_loop = loop;
        return *this;
    }
    CTweenBase& SetLoop(int count, Loop loop) { return SetLoop(LoopData(count, loop)); }
    CTweenBase& SetCompleteCallback(OnCompleteCallback callback) {
        Callback = std::move(callback);
        return *this;
    }
    CTweenBase& Start() {
        Play();
        return *this;
    }

    CTween<T>& Core() { return m_tween; }
    const LoopData& GetLoop() const { return m_loop; }

private:
    [[gnu::noinline]] void RunCallback() {
        // Taken out before it runs, so a callback that arms a new one (or replays the tween
        // with its own callback) keeps it.
        OnCompleteCallback callback = std::move(Callback);
        Callback = nullptr;
        callback();
    }

protected:
    CTween<T> m_tween;
    LoopData m_loop;

public:
    OnCompleteCallback Callback;
};

}  // namespace Velmora::Tween
