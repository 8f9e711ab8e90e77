#pragma once
namespace Host {
class ComponentRegistry;
}
namespace Velmora::Tween {
// The tween components content may name, and the chainer's bindable calls.
void RegisterTweenComponents(Host::ComponentRegistry& registry);
}  // namespace Velmora::Tween
