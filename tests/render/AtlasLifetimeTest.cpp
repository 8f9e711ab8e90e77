// What a frame loads: atlases decoded straight into textures (or on the worker while the game
// starts) look the same either way, pictures wholly under an opaque background are left
// out without loading their atlas, and an atlas whose pictures are all prepared lets go of its
// pixels and gets them back, the same, when a draw needs them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/PictureHeader.h"
#include "platform/Resources.h"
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
        m_canvas = TestSupport::OpenFixtureScene(m_device, *m_world, kRoom);
        ASSERT_NE(m_canvas, nullptr);
        ASSERT_TRUE(m_log.Errors().empty()) << m_log.Errors()[0];
    }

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

TEST_F(AtlasLifetimeTest, AtlasesDecodeToTheSamePixelsWholeAndAsPaletteIndices) {
    // Shipped atlases of every kind the art tool writes: palettes with translucency (the
    // room's and the continuation's), a palette with one clear entry (the background), true
    // colour with alpha (the menu's). The renderer decodes them whole; the start-up worker
    // decodes a palette's indices and expands them later: both must give the same pixels.
    int palettes = 0, trueColour = 0;
    for (const char* name :
         {"s1_background", "s1_background_bleed", "s5_trapdoor", "s1_hotspot", "s1_lamp_on", "ui_button"}) {
        const std::string path = Host::Resources::PathOf(Host::Sprites::Find(name)->atlas);
        const auto bytes = Host::Files::ReadText(path, Host::kMaxPictureFileBytes);
        ASSERT_TRUE(bytes) << path;
        const auto size =
            Host::CheckPictureHeader(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size());
        ASSERT_TRUE(size) << path;
        const int w = size->width, h = size->height;
        std::vector<std::uint32_t> whole(static_cast<std::size_t>(w) * h, 0x12345678u);
        ASSERT_TRUE(
            Host::Sdl::DecodePngInto(*bytes, {reinterpret_cast<unsigned char*>(whole.data()), w * 4, w, h}))
            << path;
        Host::Sdl::PngIndices indices;
        if (!Host::Sdl::DecodePngIndices(*bytes, indices)) {
            ++trueColour;
            continue;
        }
        ++palettes;
        std::vector<std::uint32_t> expanded(whole.size(), 0);
        ASSERT_TRUE(Host::Sdl::ExpandPngIndices(
            indices, {reinterpret_cast<unsigned char*>(expanded.data()), w * 4, w, h}));
        EXPECT_TRUE(expanded == whole) << path;
    }
    EXPECT_GT(palettes, 0);
    EXPECT_GT(trueColour, 0);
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

// The room is at a fraction of the art's size: every picture is prepared at its drawn size, but
// for one spot drawn at its own.
TEST_F(AtlasLifetimeTest, AtlasesLetGoOfTheirPixelsOncePreparedAndGetThemBackTheSame) {
    auto& ui = m_device.Ui();
    Host::SceneObject* lamp = m_canvas->Find("Lamp");
    Host::SceneObject* spot = m_canvas->CreateChild("Spot");
    spot->Rect().anchoredPosition = {-20, -100};
    spot->Rect().sizeDelta = {200, 200};
    spot->AddComponent<Host::Image>().SetSpriteByName("s1_hotspot");
    auto& fade = m_canvas->AddComponent<Host::AlphaGroup>();
    // Still; faded all over (every draw carried out again); the lamp at a new size.
    auto state = [&](int s) {
        fade.alpha = s == 1 ? 0.6f : 1.0f;
        lamp->Rect().sizeDelta = s == 2 ? Host::Vector2{150, 175} : Host::Vector2{120, 140};
    };
    // Each drawn with every atlas freshly decoded.
    std::vector<std::vector<Color32>> fresh;
    for (int s = 0; s < 3; ++s) {
        state(s);
        ui.ClearCaches();
        fresh.push_back(Draw());
    }
    ui.ClearCaches();
    const std::uint64_t letGo = ui.GetStats().atlasesLetGo;
    state(0);
    EXPECT_EQ(Draw(), fresh[0]);
    for (int i = 0; i < 90; ++i) Draw();
    EXPECT_EQ(ui.GetStats().atlases, 1) << "a still room keeps only the spot's atlas, whose pixels it shows";
    EXPECT_EQ(ui.GetStats().atlasesLetGo - letGo, 3u) << "the background's, the room's and the menu's";
    const std::uint64_t uploads = Uploads();
    state(1);
    EXPECT_EQ(Draw(), fresh[1]);
    EXPECT_EQ(Uploads(), uploads) << "the fade takes the pictures prepared before it, and the spot's atlas";
    state(2);
    EXPECT_EQ(Draw(), fresh[2]);
    EXPECT_EQ(Uploads(), uploads + 1) << "the lamp's atlas, decoded again for its new size";
    EXPECT_TRUE(m_log.Errors().empty());
}

TEST_F(AtlasLifetimeTest, AnAtlasNoFrameDrawsFromLetsGoAtOnceAndItsPictureStaysAWhile) {
    auto& ui = m_device.Ui();
    Host::SceneObject* lamp = m_canvas->Find("Lamp");
    const std::vector<Color32> first = Draw();
    const std::uint64_t letGo = ui.GetStats().atlasesLetGo;
    lamp->SetActive(false);
    Draw();
    EXPECT_EQ(ui.GetStats().atlasesLetGo, letGo + 1) << "the lamp's atlas, in the first frame without it";
    lamp->SetActive(true);
    const std::uint64_t uploads = Uploads();
    EXPECT_EQ(Draw(), first);
    EXPECT_EQ(Uploads(), uploads) << "the lamp comes back from its prepared picture";
}

TEST_F(AtlasLifetimeTest, AVeilOfOneColourIsPreparedAsOneRow) {
    Host::SceneObject* veil = m_canvas->CreateChild("Veil");
    veil->Rect().anchorMin = {0, 0};
    veil->Rect().anchorMax = {1, 1};
    veil->Rect().sizeDelta = {0, 0};
    auto& image = veil->AddComponent<Host::Image>();
    image.SetSpriteByName("ui_white");
    image.color = {0.1f, 0.1f, 0.25f, 0.5f};
    auto& ui = m_device.Ui();
    ui.SetCaching(false);
    const std::vector<Color32> plain = Draw();
    ui.SetCaching(true);
    ui.ClearCaches();
    veil->SetActive(false);
    for (int i = 0; i < 10; ++i) Draw();
    const std::size_t without = ui.GetStats().preparedPixels;
    veil->SetActive(true);
    const std::vector<Color32> cached = Draw();
    ASSERT_EQ(cached.size(), plain.size());
    int off = 0;
    for (std::size_t i = 0; i < plain.size(); ++i)
        off += std::abs(plain[i].r - cached[i].r) > 3 || std::abs(plain[i].g - cached[i].g) > 3 ||
               std::abs(plain[i].b - cached[i].b) > 3;
    EXPECT_EQ(off, 0) << "the veil blends as a picture of its size would";
    for (int i = 0; i < 10; ++i) Draw();
    EXPECT_EQ(ui.GetStats().preparedPixels, without + 640) << "one row of the screen's width";
}

TEST_F(AtlasLifetimeTest, AnAtlasGoneFromTheDiskWhenItIsNeededAgainIsOneErrorAndTheRoomStillDraws) {
    // The lamp's atlas as a picture the game keeps in its data folder.
    const Host::Sprite* original = Host::Sprites::Find("s1_lamp_on");
    std::ifstream in(Host::Resources::PathOf(original->atlas), std::ios::binary);
    const std::string copy = m_dataDir.File("lamp.png");
    std::ofstream(copy, std::ios::binary) << in.rdbuf();
    Host::Sprite kept = *original;
    kept.name = "kept_lamp";
    kept.atlas = copy;
    Host::Sprites::Add(kept);
    Host::SceneObject* lamp = m_canvas->Find("Lamp");
    lamp->GetComponent<Host::Image>()->SetSpriteByName("kept_lamp");
    for (int i = 0; i < 90; ++i) Draw();
    ASSERT_GE(m_device.Ui().GetStats().atlasesLetGo, 1u);
    std::filesystem::remove(copy);
    lamp->Rect().sizeDelta = {150, 175};
    const std::vector<Color32> frame = Draw();
    ASSERT_EQ(m_log.Errors().size(), 1u);
    EXPECT_NE(m_log.Errors()[0].find("cannot read sprite atlas " + copy), std::string::npos)
        << m_log.Errors()[0];
    // Without the lamp, the rest as before.
    m_canvas->Find("Lamp")->SetActive(false);
    EXPECT_EQ(Draw(), frame);
    lamp->SetActive(true);
    Draw();
    EXPECT_EQ(m_log.Errors().size(), 1u) << "said once";
}

}  // namespace

namespace {

// A resources folder of its own with one large-screen atlas beside the shipped sprites'
// picture; the shipped root comes back afterwards.
class LargeScreenArtTest : public TestSupport::WorldTest {
protected:
    void SetUp() override {
        m_shipped = Host::Resources::Root();
        namespace fs = std::filesystem;
        const fs::path root = m_dir.Path();
        fs::create_directories(root / "sprites_hd");
        fs::copy_file(fs::path(m_shipped) / "sprites" / "basic.png", root / "sprites_hd" / "basic.png");
        ASSERT_TRUE(Host::SpriteAtlases::Load("sprites/basic.json"));
        Host::Resources::SetRoot(root.string());
    }
    void TearDown() override {
        Host::Resources::SetRoot(m_shipped);
        Host::Resources::ClearCaches();
        Host::SpriteAtlases::Load("sprites/basic.json");
    }
    void Describe(const std::string& text) {
        std::ofstream(std::filesystem::path(m_dir.Path()) / "sprites_hd" / "basic.json") << text;
    }
    TestSupport::TempDir m_dir;
    std::string m_shipped;
};

TEST_F(LargeScreenArtTest, ALargeScreenTakesTheDetailedArtAtTheSameSizeAndASmallOneKeepsItsOwn) {
    Describe(R"({"atlas": "basic", "image": "basic.png", "scale": 2,
                 "sprites": [{"name": "ui_white", "x": 0, "y": 0, "w": 32, "h": 32, "opaque": true}]})");
    EXPECT_EQ(Host::SpriteAtlases::LoadLargeScreenArt(2560), 0)
        << "a 2560-wide screen keeps the ordinary art";
    EXPECT_EQ(Host::Sprites::Find("ui_white")->atlas, "sprites/basic.png");

    EXPECT_EQ(Host::SpriteAtlases::LoadLargeScreenArt(3840), 1);
    const Host::Sprite* s = Host::Sprites::Find("ui_white");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->atlas, "sprites_hd/basic.png");
    EXPECT_EQ(s->pixelRect.width, 32.0f) << "drawn from twice the pixels";
    EXPECT_EQ(s->Size().x, 16.0f) << "laid out at the size of the ordinary sprite";
    EXPECT_TRUE(s->opaque);
    EXPECT_TRUE(m_log.Contains("large-screen art: 1 atlases"));
}

TEST_F(LargeScreenArtTest, AScaleOutsideOneToFourIsAContentErrorAndLoadsNothing) {
    for (const char* scale : {"0.5", "\"2\"", "8"}) {
        Describe(std::string(R"({"atlas": "basic", "image": "basic.png", "scale": )") + scale +
                 R"(, "sprites": [{"name": "ui_white", "x": 0, "y": 0, "w": 16, "h": 16}]})");
        m_log.Clear();
        EXPECT_EQ(Host::SpriteAtlases::LoadLargeScreenArt(3840), 0) << scale;
        EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "$.scale")) << scale;
    }
}

}  // namespace
