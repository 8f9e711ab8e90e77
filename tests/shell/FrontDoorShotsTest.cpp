#include <gtest/gtest.h>

#include <cstdlib>

#include "core/VelEngine.h"
#include "platform/Resources.h"
#include "platform/Widgets.h"
#include "platform/sdl/Device.h"
#include "shell/TQSettingsPersister.h"
#include "support/TestSupport.h"

namespace {

// The front door's windows in four scripts, drawn as the player sees them. Every label must
// fit its box; with DUSKMOOR_SHOTS=<folder> set, the frames are written there for a look.
class FrontDoorShotsTest : public TestSupport::SceneTest, public ::testing::WithParamInterface<const char*> {
protected:
    void Open() {
        TestSupport::WriteFile(
            Velmora::Tapquest::TQSettingsPersister::GetPath(),
            std::string(R"({"FxVolume": 1, "BgmVolume": 1, "Lang": ")") + GetParam() + "\"}");
        OpenScene("Menu");
    }
    void Shot(const std::string& name) {
        m_device.Render(*m_world);
        if (const char* dir = std::getenv("DUSKMOOR_SHOTS"))
            m_device.SaveScreenshot(std::string(dir) + "/" + name + "_" + GetParam() + ".png");
    }
};

TEST_P(FrontDoorShotsTest, MenuAndAlert) {
    Open();
    Shot("menu");
    TapOn("Canvas/Title/Buttons/NewGame");
    Frames(10);
    Shot("alert");
    EXPECT_TRUE(m_log.Errors().empty()) << m_log.Errors().front();
}

INSTANTIATE_TEST_SUITE_P(Languages, FrontDoorShotsTest, ::testing::Values("en", "de", "ru", "jp"));

}  // namespace
