/*
 * Declares the registration function, needing only a forward declaration of the registry.
 */
#pragma once
namespace Host {
class ComponentRegistry;
}
namespace Velmora {
void RegisterSerializationComponents(Host::ComponentRegistry& registry);
}
