/*
 * Makes the two privacy policy components known to the host registry by name, then binds the
 * manager's three click handlers to names as well.
 */
#include "privacypolicy/RegisterPrivacyPolicy.h"

#include "platform/ComponentRegistry.h"
#include "privacypolicy/PrivacyPolicyManager.h"
#include "privacypolicy/PrivacyPolicyPersister.h"

namespace PrivacyPolicy {

void RegisterPrivacyPolicyComponents(Host::ComponentRegistry& r) {
    r.Register<PrivacyPolicyManager>("PrivacyPolicyManager");
    r.Register<PrivacyPolicyPersister>("PrivacyPolicyPersister");
    // The first string repeats the name registered above; keep the two alike.
    r.Bind<PrivacyPolicyManager>("PrivacyPolicyManager", "PPClick", &PrivacyPolicyManager::PPClick);
    r.Bind<PrivacyPolicyManager>("PrivacyPolicyManager", "TOSClick", &PrivacyPolicyManager::TOSClick);
    r.Bind<PrivacyPolicyManager>("PrivacyPolicyManager", "AcceptClick", &PrivacyPolicyManager::AcceptClick);
}

}  // namespace PrivacyPolicy
