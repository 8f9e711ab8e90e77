/*
 * Keeps a registry of tweens beside a container that runs them. The AddTween forms all end in the
 * single-tween one, which only registers, while each way of playing ends in PlayAndAdd, which
 * starts a tween and then hands it to the container. The registry does not own its tweens, so each
 * entry is checked with Alive before it is played.
 */
#include "tween/CTweenChainer.h"

#include "tween/TweenerFactory.h"

namespace Velmora::Tween {

CTweenChainer::CTweenChainer(TweenerType type) : m_container(TweenerFactory().Create(type)) {}

CTweenChainer& CTweenChainer::AddTween(ITween* node, ITweenListener* listener) {
    if (!node) return *this;
    // Runs before the duplicate check, so adding a known tween again still replaces its listener.
    node->Setup(listener);
    for (const auto& ref : m_tweens)
        if (ref.tween == node) return *this;
    m_tweens.push_back(TweenRef::Of(node));
    return *this;
}

CTweenChainer& CTweenChainer::AddTween(const std::vector<ITween*>& nodes, ITweenListener* listener) {
    for (ITween* node : nodes) AddTween(node, listener);
    return *this;
}

CTweenChainer& CTweenChainer::AddTween(Host::SceneObject* object, ITweenListener* listener,
                                       bool includeChildren) {
    if (!object) return *this;
    const auto tweens =
        includeChildren ? object->GetComponentsInChildren<ITween>(true) : object->GetComponents<ITween>();
    return AddTween(tweens, listener);
}

CTweenChainer& CTweenChainer::AddTween(const std::vector<Host::SceneObject*>& objects,
                                       ITweenListener* listener) {
    // Covers the tweens on each object itself; children need the single-object form.
    for (Host::SceneObject* object : objects) AddTween(object, listener, false);
    return *this;
}

void CTweenChainer::PlayAndAdd(ITween* tween) {
    tween->Play();
    m_container->Add(tween);
}

void CTweenChainer::AddAndPlay(ITween* tween) {
    if (tween) PlayAndAdd(tween);
}

void CTweenChainer::AddAndPlay(const std::vector<ITween*>& tweens) {
    for (ITween* tween : tweens) AddAndPlay(tween);
}

void CTweenChainer::PlayTween(const std::string& tweenId, bool stopAllFirst) {
    // An empty id returns before Stop and so leaves running tweens alone, whereas an id that
    // matches nothing still stops them when stopAllFirst is set.
    if (tweenId.empty()) return;
    if (stopAllFirst) Stop();
    // By index: a listener that registers more tweens while one starts must not invalidate us.
    for (std::size_t i = 0; i < m_tweens.size(); ++i) {
        const TweenRef ref = m_tweens[i];
        if (ref.Alive() && ref.tween->TweenId() == tweenId) PlayAndAdd(ref.tween);
    }
}

void CTweenChainer::PlayAll() {
    for (std::size_t i = 0; i < m_tweens.size(); ++i) {
        // The size is read again on each pass, so a tween registered while another starts is
        // played by this same loop.
        const TweenRef ref = m_tweens[i];
        if (ref.Alive()) PlayAndAdd(ref.tween);
    }
}

}  // namespace Velmora::Tween
