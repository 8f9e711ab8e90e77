#include <gtest/gtest.h>

#include "privacypolicy/PrivacyPolicyManager.h"
#include "privacypolicy/PrivacyPolicyPersister.h"
#include "serialization/JsonDataSerializer.h"
#include "support/TestSupport.h"

namespace {

using PrivacyPolicy::PrivacyPolicyManager;
using PrivacyPolicy::PrivacyPolicyPersister;

class PrivacyPolicyTest : public TestSupport::WorldTest {
protected:
    // One start of the game: the consent record read, the panel's system begun.
    void Start() {
        m_world = std::make_unique<Host::World>();
        Host::SceneObject* root = m_world->CreateObject("Consent");
        m_persister = &root->AddComponent<PrivacyPolicyPersister>();
        m_persister->Init(m_serializer);
        m_content = &root->AddComponent<Host::AlphaGroup>();
        m_manager = &root->AddComponent<PrivacyPolicyManager>();
        m_manager->m_content = m_content;
        m_manager->m_appearDelay = 0.5f;
        m_manager->m_privacyPolicyURL = "https://duskmoor.example/privacy";
        m_manager->Begin(m_persister);
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) m_manager->UpdateSystem(0.1f);
    }
    std::string File() { return Host::Files::ReadText(PrivacyPolicyPersister::GetPath()).value_or("(none)"); }

    Velmora::Serialization::JsonDataSerializer m_serializer;
    PrivacyPolicyPersister* m_persister = nullptr;
    Host::AlphaGroup* m_content = nullptr;
    PrivacyPolicyManager* m_manager = nullptr;
};

TEST_F(PrivacyPolicyTest, TheFirstStartPanelWaitsItsDelayThenIsRememberedOnceAccepted) {
    Start();
    EXPECT_NE(File().find("\"m_firstStart\": true"), std::string::npos) << File();
    m_manager->SetActive(true);  // the menu says so while its scene starts
    EXPECT_TRUE(m_manager->IsPending());
    EXPECT_FLOAT_EQ(m_content->alpha, 0.0f);
    m_manager->AcceptClick();  // too early: the buttons wait for the panel
    EXPECT_TRUE(m_persister->FirstStart());
    Run(0.6f);
    EXPECT_TRUE(m_manager->IsShown());
    EXPECT_FLOAT_EQ(m_content->alpha, 1.0f);
    m_manager->PPClick();
    EXPECT_TRUE(m_log.Contains("open link: https://duskmoor.example/privacy"));
    EXPECT_TRUE(m_manager->IsShown()) << "reading the policy does not close the panel";
    m_manager->TOSClick();  // no link set: refused with a warning, nothing else
    EXPECT_TRUE(m_manager->IsShown());
    m_manager->AcceptClick();
    EXPECT_FALSE(m_manager->IsShown());
    EXPECT_FALSE(m_manager->IsPending());
    EXPECT_NE(File().find("\"m_firstStart\": false"), std::string::npos) << File();

    // Saving everything or a new game leaves the consent as it is; the next start has no panel.
    m_persister->Reset(m_serializer);
    m_persister->Save(m_serializer);
    Start();
    m_manager->SetActive(true);
    EXPECT_FALSE(m_manager->IsPending());
    EXPECT_FALSE(m_manager->Object().ActiveSelf());
}

TEST_F(PrivacyPolicyTest, WithoutTheMenusWordThePanelIsNotUsedAndTheConsentStaysOpen) {
    for (bool saidOff : {true, false}) {
        Start();
        if (saidOff) m_manager->SetActive(false);
        // A scene without a menu says nothing: by the first frame the panel is not in use.
        m_manager->UpdateSystem(0.016f);
        EXPECT_FALSE(m_manager->IsPending());
        EXPECT_FALSE(m_manager->Object().ActiveSelf());
        Run(1.0f);
        EXPECT_FALSE(m_manager->IsShown());
        EXPECT_TRUE(m_persister->FirstStart());
        EXPECT_NE(File().find("\"m_firstStart\": true"), std::string::npos);
    }
}

}  // namespace
