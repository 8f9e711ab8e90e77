#pragma once
// What the chainer's two steps share over the container each keeps its tweens in: adding a
// tween once, and finishing or stopping them all, first to last. Each step says itself how
// the frame time reaches its tweens (UpdateContainer).
#include "tween/ITweenerStep.h"
#include "tween/TweenRef.h"

namespace Velmora::Tween {

template <class Container>
class TweenStep : public ITweenerStep {
public:
    int Count() const override { return static_cast<int>(m_nodes.size()); }
    void Add(ITween* node) override {
        if (!node) return;
        for (const auto& ref : m_nodes)
            if (ref.tween == node) return;
        m_nodes.push_back(TweenRef::Of(node));
    }
    void FastForward() override {
        while (ITween* tween = TakeFront()) tween->FastForward();
    }
    void Stop() override {
        while (ITween* tween = TakeFront()) tween->Stop();
    }
    void Clear() override { m_nodes.clear(); }

protected:
    // A tween's listener may refill or clear the container meanwhile, so each is taken off
    // before it is told. Tweens gone meanwhile are passed over; null once empty.
    ITween* TakeFront() {
        while (!m_nodes.empty()) {
            const TweenRef ref = m_nodes.front();
            m_nodes.erase(m_nodes.begin());
            if (ref.Alive()) return ref.tween;
        }
        return nullptr;
    }

    Container m_nodes;
};

}  // namespace Velmora::Tween
