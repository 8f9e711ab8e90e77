#pragma once
namespace Host {
class ComponentRegistry;
}
namespace Velmora {
// Registers the ui layer's content components ("CanvasCameraSetter").
void RegisterUiComponents(Host::ComponentRegistry& registry);
}  // namespace Velmora
