/*
 * Declares the call that registers the core components.
 */
#pragma once
namespace Host {
class ComponentRegistry;
}
namespace Velmora {
void RegisterCoreComponents(Host::ComponentRegistry& registry);
}
