// Offscreen frames of a small fixture scene, checked at known pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Gradient.h"
#include "platform/ParticleEmitter.h"
#include "platform/Resources.h"
#include "platform/Widgets.h"
#include "platform/sdl/Device.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/UiRenderer.h"
#include "support/TestSupport.h"

namespace {

using Host::Color32;

// 640x360 with a reference of the same size: one UI unit is one pixel, centre (320, 180).
const char* kFixture = R"({"objects": [{
  "name": "Canvas",
  "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "m_referenceResolution": [640, 360]}],
  "children": [
    {"name": "Bg", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
     "components": [{"type": "Image", "m_color": [0.1, 0.2, 0.3, 1]}]},
    {"name": "Red", "rect": {"pos": [-200, 100], "size": [80, 80]},
     "components": [{"type": "Image", "m_color": [1, 0, 0, 1]}]},
    {"name": "Rotated", "rect": {"pos": [0, 100], "size": [200, 20], "rotation": [0, 0, 45]},
     "components": [{"type": "Image", "m_color": [0, 1, 0, 1]}]},
    {"name": "Faded", "components": [{"type": "AlphaGroup", "m_alpha": 0.5}],
     "rect": {"pos": [200, 100], "size": [80, 80]},
     "children": [{"name": "White", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                   "components": [{"type": "Image", "m_color": [1, 1, 1, 1]}]}]},
    {"name": "Mirrored", "rect": {"pos": [-200, -20], "size": [60, 40], "scale": [-1, 1, 1]},
     "components": [{"type": "Image", "m_sprite": "ui_white", "m_color": [0, 0, 1, 1]}]},
    {"name": "Radial", "rect": {"pos": [-100, -20], "size": [80, 80]},
     "components": [{"type": "Image", "m_color": [1, 1, 0, 1], "m_fillMethod": 2, "m_fillAmount": 0.25}]},
    {"name": "Horizontal", "rect": {"pos": [0, -20], "size": [80, 40]},
     "components": [{"type": "Image", "m_color": [1, 0, 1, 1], "m_fillMethod": 0, "m_fillAmount": 0.5}]},
    {"name": "Grey", "rect": {"pos": [100, -20], "size": [40, 40]},
     "components": [{"type": "Image", "m_sprite": "ui_swatch_red", "m_material": 1}]},
    {"name": "Hidden", "active": false, "rect": {"pos": [200, -20], "size": [40, 40]},
     "components": [{"type": "Image", "m_color": [1, 1, 1, 1]}]},
    {"name": "Under", "rect": {"pos": [270, -20], "size": [40, 40]},
     "components": [{"type": "Image", "m_color": [1, 0, 0, 1]}]},
    {"name": "Over", "rect": {"pos": [270, -20], "size": [40, 40]},
     "components": [{"type": "Image", "m_color": [0, 1, 0, 1]}]},
    {"name": "Texts", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "size": [0, 120]}}
  ]}]})";

const std::vector<std::string>& LanguageNames() {
    static const std::vector<std::string> names = {"English",   "Ру́сский",      "Deutsch",
                                                   "Français",  "Español",      "Italiano",
                                                   "Português", "中文（简体）", "日本語"};
    return names;
}

class RenderTest : public TestSupport::WorldTest {
protected:
    void SetUp() override {
        m_canvas = TestSupport::OpenFixtureScene(m_device, *m_world, kFixture);
        ASSERT_NE(m_canvas, nullptr);
        // One text per language name along the bottom, 70 units apart.
        Host::SceneObject* texts = m_canvas->Find("Texts");
        for (size_t i = 0; i < LanguageNames().size(); ++i) {
            Host::SceneObject* o = texts->CreateChild("Lang" + std::to_string(i));
            o->Rect().anchorMin = o->Rect().anchorMax = {0, 0};
            o->Rect().pivot = {0, 0};
            o->Rect().anchoredPosition = {5.0f + 70.0f * static_cast<float>(i), 10.0f};
            o->Rect().sizeDelta = {68, 40};
            auto& t = o->AddComponent<Host::Text>();
            t.fontSize = 14;
            t.wrap = false;
            t.SetText(LanguageNames()[i]);
        }
        ASSERT_TRUE(m_log.Errors().empty()) << m_log.Errors()[0];
        Draw();
    }

    void Draw() {
        m_world->Frame(1.0f / 60.0f);
        m_device.Render(*m_world);
        ASSERT_TRUE(m_device.ReadFrame(m_pixels, m_w, m_h));
    }
    // Screen coordinates, origin bottom-left.
    Color32 At(int x, int y) const { return m_pixels[static_cast<size_t>((m_h - 1 - y) * m_w + x)]; }
    static bool Near(Color32 c, int r, int g, int b, int tol = 6) {
        return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol;
    }
    // Pixels clearly brighter than the background inside a screen rectangle.
    int BrightPixels(int x0, int y0, int w, int h) const {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                if (At(x, y).r > 160 && At(x, y).g > 160) ++n;
        return n;
    }

    Host::Sdl::Device m_device;
    Host::SceneObject* m_canvas = nullptr;
    std::vector<Color32> m_pixels;
    int m_w = 0, m_h = 0;
};

TEST_F(RenderTest, ImagesLandOnTheirPixels) {
    // Bg (26, 51, 77); Red centred at (120, 280).
    EXPECT_TRUE(Near(At(5, 200), 26, 51, 77));
    EXPECT_TRUE(Near(At(120, 280), 255, 0, 0));
    EXPECT_TRUE(Near(At(120 + 45, 280), 26, 51, 77)) << "the red square ends at 40 units from its centre";

    // The green bar turned 45 degrees counter-clockwise about (320, 280).
    EXPECT_TRUE(Near(At(320 + 50, 280 + 50), 0, 255, 0));
    EXPECT_TRUE(Near(At(320 - 50, 280 - 50), 0, 255, 0));
    EXPECT_TRUE(Near(At(320 + 50, 280 - 50), 26, 51, 77));
    EXPECT_TRUE(Near(At(320 + 80, 280), 26, 51, 77)) << "unrotated it would cover this pixel";

    // A white square under a half-transparent group: halfway between white and the background.
    EXPECT_TRUE(Near(At(520, 280), (255 + 26) / 2, (255 + 51) / 2, (255 + 77) / 2, 8));

    // A mirrored sprite still covers its rectangle, tinted.
    EXPECT_TRUE(Near(At(120, 160), 0, 0, 255));

    // A quarter radial fill from twelve o'clock clockwise: the upper-right quarter only.
    EXPECT_TRUE(Near(At(220 + 20, 160 + 20), 255, 255, 0));
    EXPECT_TRUE(Near(At(220 - 20, 160 + 20), 26, 51, 77));
    EXPECT_TRUE(Near(At(220 + 20, 160 - 20), 26, 51, 77));

    // Half a horizontal fill: the left half.
    EXPECT_TRUE(Near(At(320 - 20, 160), 255, 0, 255));
    EXPECT_TRUE(Near(At(320 + 20, 160), 26, 51, 77));

    // The greyscale material turns pure red into its luminance.
    const Color32 g = At(420, 160);
    EXPECT_TRUE(Near(g, 77, 77, 77, 3)) << int(g.r) << "," << int(g.g) << "," << int(g.b);

    // Inactive objects are not drawn; a later sibling covers an earlier one.
    EXPECT_TRUE(Near(At(520, 160), 26, 51, 77));
    EXPECT_TRUE(Near(At(590, 160), 0, 255, 0));
}

TEST_F(RenderTest, EveryLanguageNameHasAllItsGlyphsAndShows) {
    auto& fonts = m_device.Fonts();
    ASSERT_GE(fonts.ChainLength("default"), 2u);
    for (size_t i = 0; i < LanguageNames().size(); ++i) {
        EXPECT_EQ(fonts.MissingGlyphs("default", LanguageNames()[i]), 0) << LanguageNames()[i];
        EXPECT_EQ(fonts.MissingGlyphs("bold", LanguageNames()[i]), 0) << LanguageNames()[i];
        EXPECT_GT(BrightPixels(5 + 70 * static_cast<int>(i), 10, 68, 40), 15)
            << LanguageNames()[i] << " drew nothing";
    }
    EXPECT_FALSE(fonts.Covers("default", 0x10FFFD)) << "a private-use code point is in no font";
}

TEST_F(RenderTest, TextsRasteriseOncePerChangeAndAtlasesUploadOnce) {
    const auto before = m_device.Ui().GetStats();
    Draw();
    Draw();
    const auto steady = m_device.Ui().GetStats();
    EXPECT_EQ(steady.textRasterisations, before.textRasterisations);
    EXPECT_EQ(steady.textureUploads, before.textureUploads);
    EXPECT_EQ(steady.texts, 9);

    auto* t = m_canvas->Find("Texts/Lang0")->GetComponent<Host::Text>();
    t->SetText("Deutsch");
    Draw();
    EXPECT_EQ(m_device.Ui().GetStats().textRasterisations, steady.textRasterisations + 1);
    t->color = {1, 0, 0, 1};  // colour is a tint: no new raster
    Draw();
    EXPECT_EQ(m_device.Ui().GetStats().textRasterisations, steady.textRasterisations + 1);
}

TEST_F(RenderTest, ATextUnderAScaleTweenRasterisesInStepsWithBoundedFonts) {
    auto* o = m_canvas->Find("Texts/Lang1");
    const auto start = m_device.Ui().GetStats().textRasterisations;
    for (int i = 0; i <= 60; ++i) {  // a scale from 1 to 3 over a second
        const float s = 1.0f + 2.0f * static_cast<float>(i) / 60.0f;
        o->Rect().localScale = {s, s, 1};
        Draw();
    }
    const auto rasters = m_device.Ui().GetStats().textRasterisations - start;
    EXPECT_LT(rasters, 30u) << "in steps, not on every frame";
    EXPECT_GT(rasters, 5u);
    EXPECT_LE(m_device.Fonts().OpenFonts(), 60u);
    EXPECT_GT(BrightPixels(5 + 70, 10, 68 * 3, 40 * 3), 40) << "still drawn at three times the size";
}

TEST_F(RenderTest, WrappedTextsBreakBetweenWordsAndBetweenIdeographs) {
    auto& fonts = m_device.Fonts();
    const auto one = fonts.LayOut("default", "Escape from Duskmoor", 20, 0);
    ASSERT_EQ(one.lines.size(), 1u);
    const auto wrapped = fonts.LayOut("default", "Escape from Duskmoor", 20, one.width / 2 + 10);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_EQ(wrapped.lines[0].runs[0].utf8, "Escape from");
    EXPECT_EQ(wrapped.lines[1].runs[0].utf8, "Duskmoor");
    const auto cjk = fonts.LayOut("default", "日本語のゲーム", 20, 70);
    EXPECT_GE(cjk.lines.size(), 2u);
    for (const auto& l : cjk.lines) EXPECT_LE(l.width, 70);
    // Explicit new lines, and a combining accent kept on its letter's line and font.
    EXPECT_EQ(fonts.LayOut("default", "a\nb\n\nc", 20, 0).lines.size(), 4u);
    const auto accent = fonts.LayOut("default", "Ру́сский язы́к", 20, 0);
    ASSERT_EQ(accent.lines.size(), 1u);
    EXPECT_EQ(accent.lines[0].runs.size(), 1u);
    EXPECT_EQ(accent.missingGlyphs, 0);
    // Broken bytes are drawn as replacement characters, not trusted.
    EXPECT_EQ(Host::Sdl::FontLibrary::DecodeUtf8("a\xC3(\xF0\x9F").size(), 5u);
}

// Lines broken as a typesetter would: a no-break space holds French punctuation and numbers
// together, Japanese lines never start with closing punctuation or a small kana nor end with
// an opening bracket, and a last line is not left with one or two characters.
TEST_F(RenderTest, WrappedTextsKeepTheirPunctuationAndLeaveNoLoneLastCharacters) {
    auto& fonts = m_device.Fonts();
    auto lines = [&](const std::string& text, int width) {
        std::vector<std::string> out;
        for (const auto& l : fonts.LayOut("default", text, 20, width).lines) {
            std::string line;
            for (const auto& r : l.runs) line += r.utf8;
            out.push_back(line);
        }
        return out;
    };
    auto widthOf = [&](const std::string& text) { return fonts.LayOut("default", text, 20, 0).width; };
    // "?" after a narrow no-break space, and 10 000 with a no-break space, at the width where
    // an ordinary space would have wrapped them.
    const std::string question = "Qui sonne \u00e0 la porte\u202f?";
    const auto q = lines(question, widthOf("Qui sonne \u00e0 la porte") + 2);
    ASSERT_GE(q.size(), 2u);
    EXPECT_NE(q.back(), "?");
    EXPECT_NE(q.back().find("porte"), std::string::npos) << "the question mark stays with its word";
    const auto number = lines("Il reste 10\u00a0000 pas", widthOf("Il reste 10") + 2);
    for (const auto& l : number)
        EXPECT_EQ(l.find("10") == std::string::npos, l.find("000") == std::string::npos) << l;
    // Japanese: the greedy break leaves "と。" alone; closing marks and small kana stay behind.
    const std::string japanese =
        "\u5927\u304d\u306a\u6642\u8a08\u304c\u305d\u3046\u8a00\u3063\u305f\u3068\u3002";
    const auto cjkWidth = widthOf("\u5927\u304d\u306a\u6642\u8a08\u304c\u305d\u3046\u8a00\u3063\u305f") + 2;
    const auto jp = lines(japanese, cjkWidth);
    ASSERT_EQ(jp.size(), 2u);
    EXPECT_GT(Host::Sdl::FontLibrary::DecodeUtf8(jp.back()).size(), 3u)
        << "the last line took more than と。";
    for (int w : {cjkWidth / 3, cjkWidth / 2, cjkWidth * 2 / 3})
        for (const auto& l : lines("\u300c\u6642\u8a08\u304c\u3061\u3087\u3063\u3068\u9045\u308c\u3066\u308b"
                                   "\u300d\u3068\u8a00\u3063\u305f\u3002",
                                   w)) {
            const auto cps = Host::Sdl::FontLibrary::DecodeUtf8(l);
            ASSERT_FALSE(cps.empty());
            for (std::uint32_t bad : {0x3002u, 0x300Du, 0x3063u, 0x3087u}) EXPECT_NE(cps.front(), bad) << l;
            EXPECT_NE(cps.back(), 0x300Cu) << l;
        }
}

TEST_F(RenderTest, PreferredHeightGrowsWithWrappedLines) {
    Host::SceneObject* o = m_canvas->CreateChild("Para");
    o->Rect().sizeDelta = {120, 40};
    auto& t = o->AddComponent<Host::Text>();
    t.fontSize = 20;
    t.SetText("one");
    const float single = t.PreferredHeight();
    t.SetText("one two three four five six seven");
    EXPECT_GE(t.PreferredHeight(), single * 3.0f);
}

// Best fit: a word that would be cut, or lines that would overflow the box, draw smaller; a
// text that fits keeps its size; the minimum holds, and a text that fits nowhere says which.
TEST_F(RenderTest, TextsShrinkToFitTheirBoxWithoutCuttingAWord) {
    auto& fonts = m_device.Fonts();
    Host::SceneObject* o = m_canvas->CreateChild("Label");
    auto& t = o->AddComponent<Host::Text>();
    t.fontSize = 40;
    struct Case {
        const char* text;
        float w, h;
        bool wrap;
        bool shrinks;
    };
    const Case cases[] = {
        {"Sound", 400, 60, true, false},              // fits as it is
        {"Geluidseffecten", 220, 60, true, true},     // one long word in a narrow box
        {"Geluidseffecten", 220, 60, false, true},    // the same on one line
        {"one two three four", 250, 60, true, true},  // wraps to two lines in a one-line box
        {"one two three four", 250, 0, true, false},  // no height to keep to
    };
    for (const Case& c : cases) {
        t.SetText(c.text);
        t.wrap = c.wrap;
        const float size = fonts.FitFontSize(t, c.w, c.h);
        EXPECT_EQ(size < 40.0f, c.shrinks) << c.text << " in " << c.w << "x" << c.h;
        const auto l =
            fonts.LayOut("default", c.text, static_cast<int>(size), c.wrap ? static_cast<int>(c.w) : 0);
        EXPECT_FALSE(l.brokeWord) << c.text;
        EXPECT_LE(l.width, c.w) << c.text;
        if (c.h > 0) {
            EXPECT_LE(l.height, c.h) << c.text;
        }
    }
    EXPECT_TRUE(m_log.Warnings().empty());

    // A line that overflows just at the first letter of a word wraps before that word: the text
    // keeps its size (a cut reported there shrank whole diary pages).
    const int one = fonts.LayOut("default", "one", 40, 0).width;
    const auto wrapped = fonts.LayOut("default", "one two", 40, one + 2);
    EXPECT_EQ(wrapped.lines.size(), 2u);
    EXPECT_FALSE(wrapped.brokeWord);
    t.SetText("one two");
    t.wrap = true;
    EXPECT_EQ(fonts.FitFontSize(t, static_cast<float>(one + 2), 0), 40.0f);

    t.SetText("Geluidseffecten");
    t.bestFit = false;
    EXPECT_EQ(fonts.FitFontSize(t, 100, 60), 40.0f);
    t.bestFit = true;
    t.minFontSize = 30;
    t.origin = "settings_sfx (nl)";
    EXPECT_EQ(fonts.FitFontSize(t, 100, 60), 30.0f);
    ASSERT_EQ(m_log.Warnings().size(), 1u);
    EXPECT_NE(m_log.Warnings()[0].find("settings_sfx (nl)"), std::string::npos) << m_log.Warnings()[0];
}

TEST_F(RenderTest, FaintLargeAndTurnedPicturesDrawSafely) {
    // The software rasteriser has failed on big triangles and on the faintest alphas; every
    // mix of size, turn, mirror, fill and alpha must simply draw.
    for (float alpha : {1.0f / 255.0f, 0.5f / 255.0f, 1.5f / 255.0f, 0.3f, 1.0f})
        for (float size : {30.0f, 700.0f, 2000.0f})
            for (float turn : {0.0f, 33.0f})
                for (int fill = 0; fill < 3; ++fill) {
                    Host::SceneObject* o = m_canvas->CreateChild("Stress");
                    o->Rect().sizeDelta = {size, size * 0.6f};
                    o->Rect().localEulerAngles.z = turn;
                    o->Rect().localScale.x = fill == 1 ? -1.0f : 1.0f;
                    auto& img = o->AddComponent<Host::Image>();
                    img.SetSpriteByName("ui_white");
                    img.color = {1, 1, 1, alpha};
                    img.fillMethod = static_cast<Host::FillMethod>(fill);
                    img.fillAmount = fill == 2 ? 0.6f : 1.0f;
                    Draw();
                    o->Destroy();
                }
    Frames(1);
    Draw();
    EXPECT_TRUE(Near(At(120, 280), 255, 0, 0)) << "the fixture still draws as before";
}

TEST_F(RenderTest, AnUprightGradientDrawsAsTheSameTurnedOneDoes) {
    // Upright, a gradient is drawn in bands of rows; turned the least bit, as triangles. Both
    // run from the first colour at the bottom to the second at the top, vertical or not.
    for (bool vertical : {true, false}) {
        std::vector<Host::SceneObject*> made;
        for (float turn : {0.0f, 0.01f}) {
            Host::SceneObject* o = m_canvas->CreateChild("Gradient");
            o->Rect().anchoredPosition = {turn == 0.0f ? -150.0f : 150.0f, 0.0f};
            o->Rect().sizeDelta = {200, 200};
            o->Rect().localEulerAngles.z = turn;
            o->AddComponent<Host::Image>().color = {1, 1, 1, 1};
            auto& g = o->AddComponent<Host::Gradient>();
            g.m_colorA = {0.0f, 0.2f, 1.0f, 1.0f};
            g.m_colorB = {1.0f, 0.6f, 0.0f, 1.0f};
            g.m_vertical = vertical;
            g.m_blend = Host::GradientBlend::Override;
            made.push_back(o);
        }
        Draw();
        for (int step = 5; step < 200; step += 10) {
            // Upright from (70, 80), turned from (370, 80).
            const int x = vertical ? 100 : 70 + step, y = vertical ? 80 + step : 180;
            const Color32 upright = At(x, y), turned = At(x + 300, y);
            const float t = (static_cast<float>(step) + 0.5f) / 200.0f;
            EXPECT_TRUE(Near(upright, static_cast<int>(255 * t), static_cast<int>(51 + 102 * t),
                             static_cast<int>(255 * (1 - t)), 2))
                << (vertical ? "row " : "column ") << step;
            EXPECT_TRUE(Near(upright, turned.r, turned.g, turned.b, 2))
                << (vertical ? "row " : "column ") << step;
        }
        for (Host::SceneObject* o : made) o->Destroy();
        Frames(1);
    }
}

// How far two frames of one size are apart: the pixels off by more than `tolerance` in
// some channel, and the largest difference.
struct FrameDifference {
    int pixels = 0;
    int largest = 0;
};
FrameDifference Compare(const std::vector<Color32>& a, const std::vector<Color32>& b, int tolerance) {
    FrameDifference d;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int diff =
            std::max({std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b)});
        d.largest = std::max(d.largest, diff);
        if (diff > tolerance) ++d.pixels;
    }
    return d;
}

// The same frames drawn through the caches (the still draws from the layer, scaled and
// tinted pictures prepared at their size, unchanged frames not drawn again) and drawn from
// scratch look the same.
TEST_F(RenderTest, CachedFramesMatchFramesDrawnFromScratch) {
    Host::SceneObject* tinted = m_canvas->CreateChild("Tinted");
    tinted->Rect().anchoredPosition = {60, -120};
    tinted->Rect().sizeDelta = {90, 50};
    auto& tint = tinted->AddComponent<Host::Image>();
    tint.SetSpriteByName("ui_button");
    tint.color = {1.0f, 0.6f, 0.3f, 0.7f};
    // A picture larger than the screen, on top, fading in steps.
    Host::SceneObject* wide = m_canvas->CreateChild("Wide");
    wide->Rect().sizeDelta = {900, 500};
    auto& veil = wide->AddComponent<Host::Image>();
    veil.SetSpriteByName("ui_button");
    veil.color = {0.9f, 1.0f, 0.8f, 0.0f};
    Host::SceneObject* over = m_canvas->Find("Over");
    Host::SceneObject* grey = m_canvas->Find("Grey");
    // Each frame moves a picture near the end of the drawing order and resizes one before it,
    // so the layer grows, breaks and is drawn anew, only the part that changed is drawn again,
    // and prepared pictures come and go; now and then the veil fades a step.
    auto step = [&](int i) {
        over->Rect().anchoredPosition.x = 270.0f - 9.0f * static_cast<float>(i);
        if (i % 3 == 2) grey->Rect().sizeDelta = {40.0f + static_cast<float>(i), 40.0f};
        if (i % 4 == 1) veil.color.a = 0.1f + 0.12f * static_cast<float>(i);
    };
    auto& ui = m_device.Ui();
    std::vector<std::vector<Color32>> cached;
    int fromLayer = 0;
    for (int i = 0; i < 8; ++i) {
        step(i);
        Draw();
        fromLayer += ui.GetStats().layerDraws;
        Draw();  // the same again: not drawn again
        cached.push_back(m_pixels);
    }
    EXPECT_GT(fromLayer, 0);
    EXPECT_GT(ui.GetStats().framesPartial, 0u);
    EXPECT_GT(ui.GetStats().prepared, 0);
    EXPECT_GE(ui.GetStats().framesSkipped, 8u);

    ui.SetCaching(false);
    grey->Rect().sizeDelta = {40, 40};
    veil.color.a = 0.0f;
    for (int i = 0; i < 8; ++i) {
        step(i);
        Draw();
        const FrameDifference d = Compare(cached[static_cast<size_t>(i)], m_pixels, 3);
        EXPECT_LE(d.pixels, m_w * m_h / 500) << "frame " << i << ", largest difference " << d.largest;
    }
    ui.SetCaching(true);
}

// A veil of one colour over the screen is blended by our own code onto our surface; it gives
// the very pixels the software renderer's blended fill does.
TEST_F(RenderTest, ATranslucentFillGivesTheRenderersOwnPixels) {
    Host::SceneObject* o = m_canvas->CreateChild("Veil");
    o->Rect().anchorMin = {0, 0};
    o->Rect().anchorMax = {1, 1};
    o->Rect().sizeDelta = {-0.5f, -0.5f};  // not on whole pixels
    auto& veil = o->AddComponent<Host::Image>();
    auto& ui = m_device.Ui();
    for (float alpha : {0.02f, 0.3f, 0.5f, 0.93f, 1.0f}) {
        veil.color = {0.8f, 0.3f, 0.1f, alpha};
        ui.SetCaching(true);
        Draw();
        const std::vector<Color32> ours = m_pixels;
        ui.SetCaching(false);
        Draw();
        // Where only the background and the veil are (both fills).
        int differing = 0;
        for (int y = 190; y < 240; ++y)
            for (int x = 0; x < 40; ++x) {
                const size_t i = static_cast<size_t>((m_h - 1 - y) * m_w + x);
                differing +=
                    ours[i].r != m_pixels[i].r || ours[i].g != m_pixels[i].g || ours[i].b != m_pixels[i].b;
            }
        EXPECT_EQ(differing, 0) << "alpha " << alpha;
        const Color32 c = At(20, 200);
        const int a = static_cast<int>(alpha * 255.0f + 0.5f);
        EXPECT_TRUE(Near(c, (204 * a + 26 * (255 - a)) / 255, (77 * a + 51 * (255 - a)) / 255,
                         (26 * a + 77 * (255 - a)) / 255, 2))
            << "alpha " << alpha;
    }
    ui.SetCaching(true);
}

// A window drawn on the processor: its pixels have no alpha byte. They get the same colours
// as the offscreen surface's, and a frame reports only the part it changed, which is what
// goes to the display.
TEST_F(RenderTest, PixelsWithoutAlphaDrawTheSameAndReportWhatChanged) {
    const std::vector<Color32> withAlpha = m_pixels;
    Host::Sdl::DeviceOptions o;
    o.headless = true;
    o.width = m_w;
    o.height = m_h;
    o.noAlpha = true;
    ASSERT_TRUE(m_device.Open(o));
    Draw();
    EXPECT_EQ(m_device.Ui().LastChange(), (std::array<int, 4>{0, 0, m_w, m_h}));
    FrameDifference d = Compare(withAlpha, m_pixels, 3);
    EXPECT_LE(d.pixels, m_w * m_h / 500) << "largest difference " << d.largest;

    // A 40 x 40 picture moves 9 units to the left, twice: the first change keeps what lies
    // under it in the layer, the second covers both places and little else.
    Host::SceneObject* over = m_canvas->Find("Over");
    over->Rect().anchoredPosition.x -= 18.0f;
    Draw();
    const std::vector<Color32> moved = m_pixels;
    ASSERT_TRUE(m_device.Open(o));
    over->Rect().anchoredPosition.x += 18.0f;
    Draw();
    for (int i = 0; i < 2; ++i) {
        over->Rect().anchoredPosition.x -= 9.0f;
        Draw();
    }
    const auto change = m_device.Ui().LastChange();
    EXPECT_GE(change[2], 49);
    EXPECT_GE(change[3], 40);
    EXPECT_LE(change[2] * change[3], 60 * 50);
    EXPECT_GT(m_device.Ui().GetStats().framesPartial, 0u);
    d = Compare(moved, m_pixels, 3);
    EXPECT_LE(d.pixels, m_w * m_h / 500) << "largest difference " << d.largest;
}

// The shipped menu, with its tweens and particles running, through the caches and without.
class SceneRenderTest : public TestSupport::SceneTest {};

TEST_F(SceneRenderTest, MenuDrawsTheSameThroughTheCaches) {
    OpenScene("Menu");
    auto& ui = m_device.Ui();
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        m_device.Render(*m_world);
    }
    std::vector<Color32> cached, plain;
    int w = 0, h = 0;
    ASSERT_TRUE(m_device.ReadFrame(cached, w, h));
    ui.SetCaching(false);
    m_device.Render(*m_world);
    ASSERT_TRUE(m_device.ReadFrame(plain, w, h));
    ui.SetCaching(true);
    const FrameDifference d = Compare(cached, plain, 3);
    EXPECT_LE(d.pixels, w * h / 500) << "largest difference " << d.largest;
}

// The menu's particles float over the menu but under the windows that come up over it.
TEST_F(RenderTest, ParticlesDrawAtTheirLayerUnderEverythingAfterIt) {
    Host::SceneObject* layer = m_canvas->CreateChild("ParticleLayer");
    layer->AddComponent<Host::ParticleLayer>();
    Host::SceneObject* window = m_canvas->CreateChild("Window");
    window->Rect().anchoredPosition = {-250, -120};  // screen (70, 60)
    window->Rect().sizeDelta = {40, 40};
    window->AddComponent<Host::Image>().color = {0, 0, 1, 1};
    Host::SceneObject* fx = m_canvas->CreateChild("Fx");
    fx->Rect().anchoredPosition = {-250, -120};
    auto& emitter = fx->AddComponent<Host::ParticleEmitter>();
    emitter.looping = false;
    emitter.rate = 0;
    emitter.speedMin = emitter.speedMax = 0;
    emitter.lifetime = 100;
    emitter.startSize = emitter.endSize = 100;
    emitter.startColor = emitter.endColor = {1, 1, 1, 1};
    emitter.Play();
    emitter.Emit(1);
    Draw();
    EXPECT_TRUE(Near(At(70, 60), 0, 0, 255)) << "the window covers the particle";
    EXPECT_GT(At(70 + 25, 60).r, 100) << "the particle shows beside the window";

    layer->SetActive(false);  // no layer: particles go over everything
    Draw();
    EXPECT_FALSE(Near(At(70, 60), 0, 0, 255));
}

TEST_F(RenderTest, ScreenshotIsWrittenAsPng) {
    TestSupport::TempDir dir;
    const std::string file = dir.File("shot.png");
    ASSERT_TRUE(m_device.SaveScreenshot(file));
    auto bytes = Host::Files::ReadText(file);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->substr(1, 3), "PNG");
    EXPECT_FALSE(m_device.SaveScreenshot(dir.File("no/such/folder/shot.png")));
}

}  // namespace

namespace {

// Fonts are read when a text first needs them: the fallback of a Latin menu is never read, and
// a broken one is one error line when a text in its script comes, and the text still lays out.
TEST(FontLoadingTest, FallbacksAreReadOnlyWhenATextNeedsThem) {
    Host::LogCapture log;
    TestSupport::TempDir dir;
    const std::string shipped = Host::Resources::Root();
    ASSERT_TRUE(Host::Files::CreateDirectory(dir.File("fonts")));
    const auto latin = Host::Files::ReadText(shipped + "/fonts/DejaVuSans.ttf", 8 << 20);
    ASSERT_TRUE(latin);
    ASSERT_TRUE(Host::Files::WriteTextAtomic(dir.File("fonts/Latin.ttf"), *latin));
    ASSERT_TRUE(Host::Files::WriteTextAtomic(dir.File("fonts/Broken.ttf"), "not a font at all"));
    ASSERT_TRUE(Host::Files::WriteTextAtomic(
        dir.File("fonts/fonts.json"),
        R"({"faces": {"default": ["fonts/Latin.ttf", "fonts/Broken.ttf"], "bold": ["fonts/Latin.ttf"]}})"));
    Host::Resources::SetRoot(dir.Path());
    {
        Host::Sdl::FontLibrary fonts;
        const bool loaded = fonts.Load();
        EXPECT_TRUE(loaded);
        EXPECT_EQ(fonts.ChainLength("default"), 2u);
        EXPECT_GT(fonts.LayOut("default", "Play", 20, 0).width, 0);
        EXPECT_TRUE(log.Errors().empty()) << "the fallback is not read for Latin letters";
        const auto layout = fonts.LayOut("default", "Play 日記", 20, 0);
        EXPECT_GT(layout.width, 0);
        EXPECT_EQ(layout.missingGlyphs, 2);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("Broken.ttf"), std::string::npos) << log.Errors()[0];
        fonts.LayOut("default", "日記", 20, 0);
        EXPECT_EQ(log.Errors().size(), 1u) << "a broken font is reported once";
    }
    Host::Resources::SetRoot(shipped);
}

}  // namespace

// A first window takes two thirds of the display at the game's 16:9, whatever the display's
// own shape, and never more than the display.
TEST(WindowSizeTest, AFirstWindowFitsTheDisplayItOpensOn) {
    struct Case {
        int displayW, displayH, width, height;
    };
    for (const Case c :
         {Case{1920, 1050, 1244, 700}, Case{3840, 2100, 2488, 1400}, Case{2560, 1080, 1280, 720},
          Case{1366, 738, 874, 492}, Case{800, 600, 640, 360}, Case{600, 400, 600, 360}}) {
        int w = 0, h = 0;
        Host::Sdl::Device::FitToDisplay(c.displayW, c.displayH, w, h);
        EXPECT_EQ(w, c.width) << c.displayW << "x" << c.displayH;
        EXPECT_EQ(h, c.height) << c.displayW << "x" << c.displayH;
    }
}
