#pragma once
namespace Host {
class ComponentRegistry;
// Registers the host's own widgets ("Image", "Text", "AlphaGroup", "Camera", "Canvas",
// "CanvasScaler", "Animator") for content.
void RegisterHostComponents(ComponentRegistry& registry);
}  // namespace Host
