// The contact sheet lays out the pictures a --shots run listed; a folder without them is one
// clear line, not an empty picture.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/Shots.h"
#include "platform/Pictures.h"
#include "platform/World.h"
#include "platform/sdl/Device.h"
#include "support/TestSupport.h"

namespace {

class ContactSheetTest : public TestSupport::WorldTest {};

TEST_F(ContactSheetTest, LaysOutEveryListedPictureAndRefusesAnEmptyList) {
    TestSupport::TempDir shots;
    {
        Host::Sdl::Device device;
        Host::Sdl::DeviceOptions o;
        o.headless = true;
        o.width = 320;
        o.height = 180;
        ASSERT_TRUE(device.Open(o));
        device.Render(*m_world);
        ASSERT_TRUE(device.SaveScreenshot(shots.File("001.png")));
        ASSERT_TRUE(device.SaveScreenshot(shots.File("002.png")));
    }
    TestSupport::WriteFile(shots.File("shots.txt"),
                           "001.png\tMenu\t\tCanvas/Title\n002.png\tMenu\t\tCanvas/Title Canvas/Settings\n");
    EXPECT_EQ(Duskmoor::ComposeSheet(shots.Path(), shots.File("sheet.png"), "en 320x180"), 0);
    std::ifstream in(shots.File("sheet.png"), std::ios::binary);
    std::string head(64, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    const auto size = Host::Pictures::HeaderSize(head);
    ASSERT_TRUE(size);
    // Two tiles of 400 x 225 under the title, in one row of a sheet made for several.
    EXPECT_GT(size->width, 800);
    EXPECT_GT(size->height, 225);
    EXPECT_LT(size->height, 2 * 225);

    TestSupport::TempDir empty;
    EXPECT_EQ(Duskmoor::ComposeSheet(empty.Path(), empty.File("sheet.png"), "none"), 1);
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "shots.txt lists no pictures"));
}

}  // namespace
