/*
 * Shows a consent panel on a first start and remembers that it was accepted. Begin leaves the
 * choice open, and the first SetActive, or failing that the first UpdateSystem, settles it once
 * through Decide. A panel that is wanted waits out a timer with its buttons locked, then
 * UpdateSystem reveals and unlocks it. AcceptClick saves the acceptance and switches the object
 * off.
 */
#include "privacypolicy/PrivacyPolicyManager.h"

#include "core/VelEngine.h"
#include "platform/Links.h"
#include "privacypolicy/PrivacyPolicyPersister.h"
#include "serialization/GamePersisters.h"

namespace PrivacyPolicy {

void PrivacyPolicyManager::StartSystem(Velmora::Core::VelEngine& engine) {
    m_gamePersisters = engine.GetSystem<Velmora::GamePersisters>();
    Begin(m_gamePersisters ? m_gamePersisters->GetPersister<PrivacyPolicyPersister>() : nullptr);
}

void PrivacyPolicyManager::Begin(PrivacyPolicyPersister* persister) {
    m_persister = persister;
    Object().SetActive(true);
    m_decided = false;
    m_lockButton = true;
}

void PrivacyPolicyManager::SetActive(bool isActive) {
    m_isActive = isActive;
    // Only the first call after Begin decides; a later one changes the flag IsPending reads but
    // neither shows nor hides the panel.
    if (!m_decided) Decide();
}

void PrivacyPolicyManager::Decide() {
    m_decided = true;
    if (m_persister && m_persister->FirstStart() && m_isActive) {
        if (m_content) {
            m_content->alpha = 0.0f;
            // Still invisible, the panel already blocks raycasts during the delay.
            m_content->blocksRaycasts = true;
        }
        m_appearTimer.emplace(m_appearDelay);
        m_lockButton = true;
    } else {
        // No timer is started here, so m_lockButton stays true from Begin.
        Object().SetActive(false);
    }
}

void PrivacyPolicyManager::UpdateSystem(float dt) {
    // No menu spoke up while its scene started: this scene has no consent panel.
    if (!m_decided) Decide();
    if (!m_appearTimer) return;
    if (m_appearTimer->UpdateTimer(dt)) return;
    m_appearTimer.reset();
    if (m_content) {
        m_content->alpha = 1.0f;
        m_content->blocksRaycasts = true;
        m_content->interactable = true;
    }
    m_lockButton = false;
}

bool PrivacyPolicyManager::IsPending() const {
    // Until the decision falls, a first start counts as pending even with m_isActive false.
    return Object().ActiveSelf() && m_persister && m_persister->FirstStart() && (m_isActive || !m_decided);
}

bool PrivacyPolicyManager::HasAccepted() const {
    // Without a persister this is false, and so is IsPending.
    return m_persister && !m_persister->FirstStart();
}

bool PrivacyPolicyManager::IsShown() const {
    return Object().ActiveSelf() && !m_lockButton;
}

void PrivacyPolicyManager::PPClick() {
    if (!m_lockButton) Host::Links::Open(m_privacyPolicyURL);
}

void PrivacyPolicyManager::TOSClick() {
    if (!m_lockButton) Host::Links::Open(m_termsOfServiceURL);
}

void PrivacyPolicyManager::AcceptClick() {
    if (m_lockButton || !m_persister) return;
    m_lockButton = true;
    m_persister->SetFirstStart(false);
    m_persister->Save();
    if (m_content) m_content->alpha = 0.0f;
    m_lockButton = false;
    Object().SetActive(false);
}

void PrivacyPolicyManager::Fields(Host::FieldVisitor& v) {
    v("m_privacyPolicyURL", m_privacyPolicyURL);
    v("m_termsOfServiceURL", m_termsOfServiceURL);
    v("m_appearDelay", m_appearDelay);
    v("m_content", m_content);
}

}  // namespace PrivacyPolicy
