#pragma once
// The first-start consent panel, owned by an engine system so it lives for the whole run.
// Whether it is in use is the menu's to say; the menu says so while the scene starts (its
// controller's first phase), and a scene that says nothing before the first frame has no panel.
#include <optional>
#include <string>

#include "core/ISystem.h"
#include "core/Timer.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace Velmora {
class GamePersisters;
}

namespace PrivacyPolicy {

class PrivacyPolicyPersister;

class PrivacyPolicyManager final : public Host::Component, public Velmora::ISystem {
public:
    void InitSystem() override {}
    void StartSystem(Velmora::Core::VelEngine& engine) override;
    void UpdateSystem(float dt) override;
    void OnChangeScene(int) override {}

    // The start-up of the system once its persister is found (tests hand one in).
    void Begin(PrivacyPolicyPersister* persister);
    void SetActive(bool isActive);
    // The panel is in use and not yet accepted: the menu's buttons wait.
    bool IsPending() const;
    bool IsShown() const;
    // The player has accepted, at this start or an earlier one.
    bool HasAccepted() const;

    // Bound to the panel's buttons; nothing happens while the buttons are locked.
    void PPClick();
    void TOSClick();
    void AcceptClick();

    void Fields(Host::FieldVisitor& v) override;

    std::string m_privacyPolicyURL;
    std::string m_termsOfServiceURL;
    float m_appearDelay = 0.5f;
    Host::AlphaGroup* m_content = nullptr;

private:
    void Decide();

    Velmora::GamePersisters* m_gamePersisters = nullptr;
    PrivacyPolicyPersister* m_persister = nullptr;
    std::optional<Velmora::Chrono::Timer> m_appearTimer;
    bool m_lockButton = true;
    bool m_isActive = false;
    bool m_decided = false;
};

}  // namespace PrivacyPolicy
