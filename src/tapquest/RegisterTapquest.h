/*
 * Declares the one call that registers the adventure's components.
 */
#pragma once
namespace Host {
class ComponentRegistry;
}
namespace Velmora::Tapquest {
void RegisterTapquestComponents(Host::ComponentRegistry& registry);
}
