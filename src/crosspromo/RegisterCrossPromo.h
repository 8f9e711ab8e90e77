/*
 * Declares the call that adds the promotion components to a registry.
 */
#pragma once

namespace Host {
class ComponentRegistry;
}

namespace CrossPromo {
void RegisterCrossPromoComponents(Host::ComponentRegistry& r);
}
