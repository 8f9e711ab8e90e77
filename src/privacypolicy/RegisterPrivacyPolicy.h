/*
 * Declares the single call that registers the privacy policy components.
 */
#pragma once

namespace Host {
class ComponentRegistry;
}

namespace PrivacyPolicy {
void RegisterPrivacyPolicyComponents(Host::ComponentRegistry& r);
}
