// The opening conversation in the study: when it plays, how taps move it on, and that it is
// heard once per adventure.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/VelEngine.h"
#include "locale/LocalizationManager.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "serialization/GamePersisters.h"
#include "support/TestSupport.h"
#include "tapquest/TQDialogController.h"

namespace {

using namespace Velmora;
using namespace Velmora::Tapquest;

constexpr const char* kDialog = "Canvas/Dialog";

class OpeningDialogTest : public TestSupport::SceneTest {
protected:
    bool Shown(const std::string& path) {
        Host::SceneObject* o = m_world->Find(path);
        return o && o->ActiveInHierarchy();
    }
    std::string Line(const std::string& speaker) {
        return m_world->Find(std::string(kDialog) + "/" + speaker + "/Bubble/Text")
            ->GetComponent<Host::Text>()
            ->text;
    }
    void TapDialog(int frames) {
        TapOn(std::string(kDialog) + "/Dim");
        Frames(frames);
    }
    std::string Saved() { return Host::Files::ReadText(TQDialogPersister::GetPath()).value_or("(none)"); }
};

TEST_F(OpeningDialogTest, ANewAdventureOpensWithTheConversationOnceAndEachTapMovesItOn) {
    OpenScene("Gameplay", true);  // 40 frames: the room fades in, the talk is still to come
    EXPECT_FALSE(Shown(kDialog));
    Frames(30);
    ASSERT_TRUE(Shown(kDialog));
    // The Queen speaks first, letter by letter; Wren's box waits.
    const std::string first = Line("Queen");
    EXPECT_TRUE(Shown(std::string(kDialog) + "/Queen/Bubble"));
    EXPECT_FALSE(Shown(std::string(kDialog) + "/Wren/Bubble"));
    EXPECT_FALSE(first.empty());
    EXPECT_LT(first.size(), std::string("Tick… tock. Who climbs the moor at dusk?").size());

    // A tap while it is typed completes the line; the next one gives Wren the word.
    TapDialog(2);
    EXPECT_EQ(Line("Queen"),
              "Tick… tock. Who climbs the moor at dusk? Speak into the tube, child: my ears are old brass.");
    TapDialog(200);
    EXPECT_FALSE(Shown(std::string(kDialog) + "/Queen/Bubble"));
    EXPECT_EQ(Line("Wren"), "It’s Wren, Ottilie’s great-niece. The front door shut behind me. Where is she?");
    // A line typed out on its own needs one tap, not two, to move on.
    TapDialog(200);
    EXPECT_EQ(Line("Queen"),
              "Gone through the garden gate, to wake the great orrery. She has not come back.");
    for (int i = 0; i < 3; ++i) TapDialog(200);
    EXPECT_EQ(Line("Wren"), "Then I’ll learn her hours, one lock at a time, starting with this study.");
    EXPECT_EQ(Saved().find("dialog_opening"), std::string::npos) << "heard only once it is over";
    TapDialog(30);
    EXPECT_FALSE(Shown(kDialog));
    Host::Files::WaitForWrites();
    EXPECT_NE(Saved().find("dialog_opening"), std::string::npos);

    // The next start in the study has no conversation; a new game has it again.
    m_world = std::make_unique<Host::World>();
    m_events.SetWorld(m_world.get());
    ASSERT_TRUE(m_world->LoadSceneNow("Gameplay"));
    Frames(120);
    EXPECT_FALSE(Shown(kDialog));
    Core::VelEngine::Instance()->GetSystem<GamePersisters>()->Reset();
    m_world = std::make_unique<Host::World>();
    m_events.SetWorld(m_world.get());
    ASSERT_TRUE(m_world->LoadSceneNow("Gameplay"));
    Frames(120);
    EXPECT_TRUE(Shown(kDialog));
    EXPECT_TRUE(m_log.Errors().empty()) << m_log.Errors().front();
}

// The Queen's first line in the player's language, written out whole into her box; with
// DUSKMOOR_SHOTS=<folder> set, the frame is written there for a look.
class OpeningLineShotsTest : public OpeningDialogTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OpeningLineShotsTest, TheQueensFirstLineShowsInThePlayersLanguage) {
    TestSupport::WriteFile(m_dataDir.File("settingsdata.txt"),
                           std::string(R"({"FxVolume": 1, "BgmVolume": 1, "Lang": ")") + GetParam() + "\"}");
    OpenScene("Gameplay", true);
    Frames(160);
    m_device.Render(*m_world);
    if (const char* dir = std::getenv("DUSKMOOR_SHOTS"))
        m_device.SaveScreenshot(std::string(dir) + "/dialog_" + GetParam() + ".png");
    auto* locale = Core::VelEngine::Instance()->GetSystem<Locale::LocalizationManager>();
    ASSERT_NE(locale, nullptr);
    EXPECT_EQ(Line("Queen"), locale->GetLocalizedText("dialog_opening_1"));
    EXPECT_EQ(m_world->Find("Canvas/Dialog/Queen/Bubble/Name")->GetComponent<Host::Text>()->text,
              locale->GetLocalizedText("dialog_opening_queen"));
    EXPECT_TRUE(m_log.Warnings().empty()) << m_log.Warnings().front();
}

INSTANTIATE_TEST_SUITE_P(Languages, OpeningLineShotsTest, ::testing::Values("en", "ru", "ch", "jp"));

}  // namespace
