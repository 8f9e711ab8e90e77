#pragma once
// Routines: waiting steps written as C++20 coroutines.
//
//   Host::Routine Blink(Image* img) {
//       for (;;) { img->SetEnabled(false); co_await Host::Wait(0.5f); img->SetEnabled(true); co_await
//       Host::Wait(0.5f); }
//   }
//   component.StartRoutine(Blink(image));
//
// A routine belongs to the component that started it and ends with it. Wait(0) resumes on the
// next frame; Wait(s) on the first frame on which s seconds of frame time have passed.
#include <functional>
#include <utility>

// The web's C++ library still keeps the coroutine types in their experimental header.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Host::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace Host::coro
#else
#include <experimental/coroutine>
namespace Host::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace Host::coro
#endif

namespace Host {

class Routine {
public:
    struct promise_type {
        float waitRemaining = 0.0f;
        std::function<bool()> until;  // resume once it returns true
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(m_handle, {}); }
    bool Valid() const { return static_cast<bool>(m_handle); }

private:
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitRemaining = seconds;
        h.promise().until = nullptr;
    }
    void await_resume() const noexcept {}
};

struct WaitCondition {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) {
        h.promise().waitRemaining = 0.0f;
        h.promise().until = std::move(condition);
    }
    void await_resume() const noexcept {}
};

inline WaitSeconds Wait(float seconds) {
    return WaitSeconds{seconds};
}
inline WaitCondition WaitUntil(std::function<bool()> condition) {
    return WaitCondition{std::move(condition)};
}

}  // namespace Host
