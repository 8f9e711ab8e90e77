// What a frame loads: atlases decoded straight into textures (or on the worker while the game
// starts) look as SDL_image decodes them, and pictures wholly under an opaque background are
// left out without loading their atlas.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/Content.h"
#include "platform/SpriteAtlas.h"
#include "platform/Widgets.h"
#include "platform/sdl/AtlasPrefetch.h"
#include "platform/sdl/Device.h"
#include "platform/sdl/PngUpload.h"
#include "platform/sdl/UiRenderer.h"
#include "support/TestSupport.h"

namespace {

using Host::Color32;

// 640x360, one unit one pixel. The background is an opaque sprite; the workshop's trapdoor
// (an atlas nothing else here uses) lies under it, and can be moved out from under it.
const char* kRoom = R"({"objects": [{
  "name": "Canvas",
  "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "m_referenceResolution": [640, 360]}],
  "children": [
    {"name": "Bleed", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [226, 133]},
     "components": [{"type": "Image", "m_sprite": "s1_background_bleed"}]},
    {"name": "Under", "rect": {"pos": [100, -60], "size": [100, 44]},
     "components": [{"type": "Image", "m_sprite": "s5_trapdoor"}],
     "children": [{"name": "Spot", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                   "components": [{"type": "Image", "m_sprite": "s1_hotspot"}]}]},
    {"name": "Background", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
     "components": [{"type": "Image", "m_sprite": "s1_background"}]},
    {"name": "Lamp", "rect": {"pos": [-150, 40], "size": [120, 140]},
     "components": [{"type": "Image", "m_sprite": "s1_lamp_on"}]},
    {"name": "Button", "rect": {"pos": [150, 40], "size": [160, 60]},
     "components": [{"type": "Image", "m_sprite": "ui_button"}]}
  ]}]})";

class AtlasLifetimeTest : public TestSupport::WorldTest {
protected:
    void SetUp() override {
        Host::SpriteAtlases::LoadFolder("sprites");
        Host::Sdl::DeviceOptions o;
        o.headless = true;
        o.width = 640;
        o.height = 360;
        ASSERT_TRUE(m_device.Open(o));
        auto roots = Host::Content::BuildSceneFromText(*m_world, kRoom, "room.scene.json");
        ASSERT_EQ(roots.size(), 1u);
        m_canvas = roots[0];
        m_canvas->building = false;
        m_world->Awaken(*m_canvas);
        ASSERT_TRUE(m_log.Errors().empty()) << m_log.Errors()[0];
    }
    void TearDown() override { Host::Sdl::SetPngUpload(true); }

    std::vector<Color32> Draw() {
        m_world->Frame(1.0f / 60.0f);
        m_device.Render(*m_world);
        std::vector<Color32> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(m_device.ReadFrame(pixels, w, h));
        return pixels;
    }
    // Atlases uploaded since the device opened.
    std::uint64_t Uploads() { return m_device.Ui().GetStats().textureUploads; }

    Host::Sdl::Device m_device;
    Host::SceneObject* m_canvas = nullptr;
};

TEST_F(AtlasLifetimeTest, PicturesUnderAnOpaqueBackgroundAreLeftOutWithTheirAtlases) {
    auto& ui = m_device.Ui();
    ui.SetCaching(false);
    const std::vector<Color32> covered = Draw();
    // The background, the room's pictures and the menu's: the continuation and the trapdoor
    // (with the spot on it) stay on disk.
    EXPECT_EQ(Uploads(), 3u);

    // Without them the frame is the same to the pixel.
    m_canvas->Find("Bleed")->SetActive(false);
    m_canvas->Find("Under")->SetActive(false);
    EXPECT_EQ(Draw(), covered);
    m_canvas->Find("Bleed")->SetActive(true);
    m_canvas->Find("Under")->SetActive(true);

    // A background that lets anything through hides nothing: see-through, faded in a group
    // of its own, or moved so that the trapdoor's corner shows.
    Host::SceneObject* background = m_canvas->Find("Background");
    auto& image = *background->GetComponent<Host::Image>();
    struct Case {
        const char* what;
        std::function<void()> apply, undo;
    };
    const Case cases[] = {
        {"translucent", [&] { image.color.a = 0.99f; }, [&] { image.color.a = 1.0f; }},
        {"faded group", [&] { background->AddComponent<Host::AlphaGroup>().alpha = 0.5f; },
         [&] { background->GetComponent<Host::AlphaGroup>()->alpha = 1.0f; }},
        {"moved",
         [&] {
             background->Rect().anchoredPosition = {-300, 0};
         },
         [&] {
             background->Rect().anchoredPosition = {0, 0};
         }},
    };
    for (const Case& c : cases) {
        ui.ClearCaches();
        const std::uint64_t before = Uploads();
        c.apply();
        Draw();
        EXPECT_GE(Uploads() - before, 5u) << c.what << ": the trapdoor's and the continuation's atlases too";
        c.undo();
    }
    ui.ClearCaches();
    const std::uint64_t before = Uploads();
    EXPECT_EQ(Draw(), covered);
    EXPECT_EQ(Uploads() - before, 3u);
}

TEST_F(AtlasLifetimeTest, AtlasesDecodedIntoTheirTexturesMatchSdlImage) {
    // Shipped atlases of every kind the art tool writes: palettes with translucency (the
    // room's and the continuation's), a palette with one clear entry (the background), true
    // colour with alpha (the menu's), all drawn at their own size.
    m_canvas->Find("Background")->SetActive(false);
    auto& ui = m_device.Ui();
    ui.SetCaching(false);
    const std::vector<Color32> direct = Draw();
    Host::Sdl::SetPngUpload(false);
    ui.ClearCaches();
    EXPECT_EQ(Draw(), direct);
    m_canvas->Find("Background")->SetActive(true);
    m_canvas->Find("Bleed")->SetActive(false);
    const std::vector<Color32> background = Draw();
    Host::Sdl::SetPngUpload(true);
    ui.ClearCaches();
    EXPECT_EQ(Draw(), background);
}

TEST_F(AtlasLifetimeTest, AtlasesDecodedWhileTheGameStartsLookTheSameAndAreTakenOnce) {
    // The same kinds of atlas as above, some of them left out under the background.
    auto& ui = m_device.Ui();
    ui.SetCaching(false);
    std::vector<std::string> atlases;
    for (const char* name :
         {"s1_background", "s1_background_bleed", "s5_trapdoor", "s1_hotspot", "s1_lamp_on", "ui_button"})
        atlases.push_back(Host::Sprites::Find(name)->atlas);
    const std::string lamp = Host::Sprites::Find("s1_lamp_on")->atlas;
    for (const bool background : {true, false}) {
        m_canvas->Find("Background")->SetActive(background);
        ui.ClearCaches();
        std::uint64_t before = Uploads();
        const std::vector<Color32> usual = Draw();
        const std::uint64_t uploads = Uploads() - before;

        ui.ClearCaches();
        before = Uploads();
        const std::uint64_t prefetchedBefore = ui.GetStats().texturesPrefetched;
        Host::Sdl::AtlasPrefetch prefetch(atlases);
        int w = 0, h = 0;
        EXPECT_EQ(prefetch.Take(lamp, m_device.Renderer(), w, h), nullptr) << "no textures made yet";
        prefetch.MakeTextures(m_device.Renderer());
        EXPECT_EQ(prefetch.Take(lamp, nullptr, w, h), nullptr) << "another renderer's";
        EXPECT_EQ(Draw(), usual) << "background " << background;
        EXPECT_EQ(Uploads() - before, uploads) << "background " << background;
        EXPECT_EQ(ui.GetStats().texturesPrefetched - prefetchedBefore, uploads)
            << "background " << background << ": every atlas drawn came from the worker";
        EXPECT_EQ(prefetch.Take(lamp, m_device.Renderer(), w, h), nullptr) << "taken once";
        // The ones left out go with the prefetch.
    }
    EXPECT_TRUE(m_log.Errors().empty());
}

TEST_F(AtlasLifetimeTest, AnAtlasThatDoesNotDecodeOnTheWorkerIsOneErrorAndTheFrameStillDraws) {
    // Its header is whole, so the worker takes it on and fails; the renderer then reads it the
    // usual way and says what is wrong.
    std::ifstream in(Host::Resources::PathOf(Host::Sprites::Find("s1_lamp_on")->atlas), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::string cut = m_dataDir.File("cut.png");
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    Host::Sprite broken = *Host::Sprites::Find("s1_lamp_on");
    broken.name = "cut_lamp";
    broken.atlas = cut;
    Host::Sprites::Add(broken);
    m_canvas->Find("Lamp")->GetComponent<Host::Image>()->SetSpriteByName("cut_lamp");

    Host::Sdl::AtlasPrefetch prefetch({cut, Host::Sprites::Find("ui_button")->atlas});
    prefetch.MakeTextures(m_device.Renderer());
    const std::vector<Color32> frame = Draw();
    EXPECT_FALSE(frame.empty());
    ASSERT_EQ(m_log.Errors().size(), 1u);
    EXPECT_NE(m_log.Errors()[0].find("cannot read sprite atlas " + cut), std::string::npos)
        << m_log.Errors()[0];
    Draw();
    EXPECT_EQ(m_log.Errors().size(), 1u) << "said once";
}

}  // namespace
