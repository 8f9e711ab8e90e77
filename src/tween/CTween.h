#pragma once
// The core tween: a target, the values record it owns, the sequencer of the current run and
// a listener told when a run starts and ends.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "tween/ITween.h"
#include "tween/ITweenTarget.h"
#include "tween/TweenLerper.h"
#include "tween/TweenTargetFactory.h"

namespace Velmora::Tween {

template <class T>
class CTween {
public:
    // The target comes from the factory for that kind and object (it reports what it cannot build).
    CTween(TargetType kind, Host::SceneObject* object, std::string id) : Id(std::move(id)) {
        m_ownedTarget = TweenTargetFactory<T>::Instance().Create(kind, object, Id);
        m_target = m_ownedTarget.get();
        TakeSlots();
    }
    CTween(ITweenTarget<T>* target, std::string id) : m_target(target), Id(std::move(id)) {
        if (!m_target) Host::Log::Error("tween '" + Id + "' created without a target; it stays idle");
        TakeSlots();
    }
    // These play at once, with no id and no listener.
    CTween(ITweenTarget<T>* target, std::vector<TweenLerpData> nodes, const LoopData& loop)
        : CTween(target, std::string()) {
        Play(std::move(nodes), loop);
    }
    CTween(ITweenTarget<T>* target, std::vector<TweenLerpData> nodes)
        : CTween(target, std::move(nodes), LoopData(0)) {}
    CTween(ITweenTarget<T>* target, TweenLerpData node)
        : CTween(target, OneNode(std::move(node)), LoopData(0)) {}

    // The lerper points into m_values, so a tween stays where it was made.
    CTween(const CTween&) = delete;
    CTween& operator=(const CTween&) = delete;

    void Play(std::vector<TweenLerpData> nodes, const LoopData& loop) {
        if (IsPlaying()) Stop();
        if (!m_target) return;  // reported when the tween was made
        if (nodes.empty()) {
            Host::Log::Error("tween '" + Id + "' played with no segments; it stays idle");
            return;
        }
        m_lerper.Start(&m_values, nodes, loop);
        State() |= kPlaying;
        if (Listener) Listener->WillPlayTween(Id);
    }
    void Play(TweenLerpData node, const LoopData& loop) { Play(OneNode(std::move(node)), loop); }

    void Pause() { State() |= kPaused; }
    void Resume() { State() &= static_cast<std::uint8_t>(~kPaused); }
    bool IsPaused() const { return (State() & kPaused) != 0; }

    void Stop() {
        if (!IsPlaying()) return;
        m_lerper.SettleRecord();
        State() &= static_cast<std::uint8_t>(~kPlaying);
        if (Listener) Listener->DidPlayTween(Id);
    }

    void FastForward() {
        if (!IsPlaying()) return;
        m_lerper.FastForward();
        if (!m_lerper.Publishes()) WriteValues();  // else the lerper stored them on the object
        Stop();
    }

    bool UpdateTween(float dt) {
        // One test for the common case: playing, not paused, in the middle of a segment.
        if (m_lerper.OwnerIsAndLerps(kPlaying)) [[likely]] {
            if (m_lerper.LerpOn(dt)) {
                if (!m_lerper.Publishes()) WriteValues();  // else the lerper stored them on the object
                return true;
            }
            return Finish();
        }
        if (State() == kPlaying) {
            if (m_lerper.Lerping(dt)) {
                if (!m_lerper.Publishes()) WriteValues();  // else the lerper stored them on the object
                return true;
            }
            return Finish();
        }
        return IsPaused();  // a paused tween is still running; an idle one is not
    }

    void SetValues() {
        m_lerper.SyncRecord();
        // Straight to the object when it keeps the values side by side, else through the target.
        if (m_lerper.Publishes()) {
            m_lerper.Publish();
        } else {
            WriteValues();
        }
    }

    // Reads the object's current values.
    const FloatArray& Values() {
        m_lerper.SettleRecord();
        if (m_target) m_target->GetTargetData(m_values);
        return m_values.TargetData;
    }
    // Stores the values and writes them to the object at once.
    void SetValues(const FloatArray& values) {
        m_lerper.SettleRecord();
        m_values.TargetData = values;
        SetValues();
    }

    bool IsPlaying() const { return (State() & kPlaying) != 0; }
    bool HasTarget() const { return m_target != nullptr; }
    ITweenTarget<T>* Target() const { return m_target; }
    T& Record() {
        m_lerper.SyncRecord();
        return m_values;
    }
    const TweenLerper* Lerper() const { return IsPlaying() ? &m_lerper : nullptr; }

private:
    // Out of line, so that the per-frame path of UpdateTween needs few registers and no
    // stack frame of its own.
    [[gnu::noinline]] void WriteValues() {
        if (m_target) m_target->SetTargetData(m_values);
    }
    [[gnu::noinline]] bool Finish() {
        m_lerper.SetDone();
        if (!m_lerper.Publishes()) WriteValues();  // else SetDone stored them on the object
        Stop();
        return false;
    }

    void TakeSlots() {
        if (!m_target) return;
        const TargetSlots slots = m_target->DirectSlots(m_values);
        m_lerper.Attach(&m_values, slots.to, slots.count);
    }

    // The per-frame fields first: with the typed tween's vtable pointer in front, the
    // lerper's per-frame state (which carries the tween's flags) fills the tween's first
    // cache line.
    static constexpr std::uint8_t kPlaying = 1;
    static constexpr std::uint8_t kPaused = 2;
    std::uint8_t& State() { return m_lerper.OwnerFlags(); }  // kPlaying and kPaused
    std::uint8_t State() const { return m_lerper.OwnerFlags(); }
    TweenLerper m_lerper;
    T m_values;
    ITweenTarget<T>* m_target = nullptr;

public:
    std::string Id;
    ITweenListener* Listener = nullptr;

private:
    static std::vector<TweenLerpData> OneNode(TweenLerpData node) {
        std::vector<TweenLerpData> nodes;
        nodes.push_back(std::move(node));
        return nodes;
    }

    std::unique_ptr<ITweenTarget<T>> m_ownedTarget;
};

}  // namespace Velmora::Tween
