// The credits screen of the game: it rolls in every language, and credits that could never
// end do not strand the player.
#include <gtest/gtest.h>

#include "core/VelEngine.h"
#include "locale/LocalizationManager.h"
#include "platform/World.h"
#include "support/TestSupport.h"
#include "tapquest/Credits.h"

namespace {

using namespace Velmora;
using namespace Velmora::Tapquest;

class CreditsTest : public TestSupport::SceneTest {
protected:
    void Open() {
        OpenScene("Gameplay");
        auto* o = m_world->Find("Credits");
        m_credits = o ? o->GetComponent<CreditsController>() : nullptr;
        ASSERT_NE(m_credits, nullptr);
        ASSERT_NE(m_credits->m_view, nullptr);
    }
    CreditsController* m_credits = nullptr;
};

TEST_F(CreditsTest, TheCreditsRollInEveryLanguageAndEndOnceWithTheirCallback) {
    Open();
    auto* locale = Core::VelEngine::Instance()->GetSystem<Locale::LocalizationManager>();
    ASSERT_NE(locale, nullptr);
    for (const char* lang : {"en", "ru", "ch", "jp"}) {
        locale->SetLang(lang);
        const std::string text = locale->GetLocalizedText("credits_text");
        EXPECT_NE(text.find("SDL2"), std::string::npos) << lang;
        m_credits->m_view->Setup(*m_credits, text);
        int ended = 0;
        m_credits->AnimateCredits([&] { ++ended; });
        Frames(8 * 60);
        EXPECT_TRUE(m_world->Find("Canvas/Credits")->ActiveSelf());
        m_device.Render(*m_world);
        if (const char* dir = std::getenv("DUSKMOOR_SHOTS"))
            m_device.SaveScreenshot(std::string(dir) + "/credits_" + lang + ".png");
        Frames(14 * 60);
        EXPECT_EQ(ended, 1) << lang;
        Frames(60);
        EXPECT_EQ(ended, 1) << lang;
    }
}

TEST_F(CreditsTest, CreditsThatCannotScrollEndAtOnceWithOneWarning) {
    Open();
    m_credits->m_view->m_moveSpeed = 0.0f;
    int ended = 0;
    m_credits->AnimateCredits([&] { ++ended; });
    Frames(2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(m_log.Warnings().size(), 1u);
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Warning, "would never end"));
}

}  // namespace
