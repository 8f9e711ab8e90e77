/*
 * Runs the promotion banner and popup over a feed held by a persister, with no network involved.
 * Each test stores feed JSON, writes pictures into the cache under the names the views look up,
 * and builds the view's objects by hand before InitView. From there Show, OnPress and OnClose
 * drive the view, while the persister keeps the popup's place in the list. Opened links are
 * checked through the log.
 */
#include <gtest/gtest.h>

#include "crosspromo/CrossPromoBanner.h"
#include "crosspromo/CrossPromoPersister.h"
#include "crosspromo/CrossPromoPopup.h"
#include "crosspromo/CrossPromoUtils.h"
#include "platform/Resources.h"
#include "serialization/JsonDataSerializer.h"
#include "support/TestSupport.h"

namespace {

using namespace CrossPromo;

// The banner and the popup over a stored feed whose pictures are (mostly) cached.
class CrossPromoViewsTest : public TestSupport::WorldTest {
protected:
    CrossPromoViewsTest() {
        // The folder has to exist before Cache writes a picture into it.
        Host::Files::CreateDirectory(CrossPromoUtils::CacheFolder());
        m_root = m_world->CreateObject("Root");
        m_root->Rect().sizeDelta = {1920, 1080};
        m_persister = &m_root->AddComponent<CrossPromoPersister>();
        m_persister->Init(m_serializer);
    }
    // The cached file's name is derived from the picture's address, so img must match the feed
    // entry exactly. The content is a real PNG from the game's own sprites.
    void Cache(const std::string& img) {
        const std::string png =
            Host::Files::ReadText(Host::Resources::PathOf("sprites/menu.png")).value_or("");
        ASSERT_TRUE(Host::Files::WriteTextAtomic(
            *CrossPromoUtils::CachePath(CrossPromoUtils::GetFileName(img)), png));
    }
    void Store(const std::string& feed) {
        ASSERT_TRUE(m_persister->SetDownloadedData(feed));
        m_persister->OnLoadSuccess();
    }
    // Builds n comma-separated feed objects numbered from 0: Entries(2, "b") describes b0 and b1.
    // The caller supplies the surrounding brackets.
    static std::string Entries(int n, const std::string& kind) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += std::string(i ? ", " : "") + R"({"img": "https://p.duskmoor.example/)" + kind +
                   std::to_string(i) + R"(.png", "url": "https://games.duskmoor.example/)" + kind +
                   std::to_string(i) + "\"}";
        return out;
    }
    std::string Img(const std::string& kind, int i) {
        return "https://p.duskmoor.example/" + kind + std::to_string(i) + ".png";
    }

    Velmora::Serialization::JsonDataSerializer m_serializer;
    Host::SceneObject* m_root = nullptr;
    CrossPromoPersister* m_persister = nullptr;
};

TEST_F(CrossPromoViewsTest, TheBannerShowsTheCachedEntriesOfItsSlotsEvenlyAndStaysUpWhenPressed) {
    // There are three entries for two slots. Entry b2 is cached but does not move up into the slot
    // of the uncached b1.
    Store(R"({"banners": [)" + Entries(3, "b") + "]}");
    Cache(Img("b", 0));  // the second entry is not cached yet
    Cache(Img("b", 2));
    Host::SceneObject* strip = m_root->CreateChild("Banner");
    auto& banner = strip->AddComponent<CrossPromoBanner>();
    banner.m_scaleSize = 0.0f;  // taken as 1
    for (int i = 0; i < 2; ++i) {
        Host::SceneObject* o = strip->CreateChild("Icon" + std::to_string(i));
        o->Rect().sizeDelta = {200, 80};
        auto& icon = o->AddComponent<BannerIcon>();
        icon.m_image = &o->AddComponent<Host::Image>();
        banner.m_icons.push_back(&icon);
    }
    banner.InitView(m_persister, false);
    EXPECT_FALSE(banner.IsVisible());
    EXPECT_TRUE(banner.m_icons[0]->IsShown());
    EXPECT_FALSE(banner.m_icons[1]->IsShown())
        << "an entry whose picture is not cached keeps its slot hidden";
    EXPECT_EQ(banner.m_icons[0]->Url(), "https://games.duskmoor.example/b0");
    // Two slots along a 1920 strip: gaps of (1920 - 2 * 200) / 3 on both sides and between.
    const float gap = (1920.0f - 400.0f) / 3.0f;
    // The gap is 1520 / 3 = 506.67, so the icon centres land at -353.33 and 353.33, symmetric
    // about the strip's centre. The hidden second slot is still laid out.
    EXPECT_NEAR(banner.m_icons[0]->Rect().anchoredPosition.x, 100.0f + gap - 960.0f, 0.01f);
    EXPECT_NEAR(banner.m_icons[1]->Rect().anchoredPosition.x, 100.0f + gap - 960.0f + 200.0f + gap, 0.01f);
    EXPECT_NEAR(banner.m_icons[0]->Rect().anchoredPosition.y, 40.0f - 50.0f, 0.01f);
    EXPECT_FLOAT_EQ(banner.m_icons[0]->Rect().localScale.x, 1.0f);

    banner.Show(0.5f);
    // The delay is 0.5: 0.3 is too early, and the second step brings the total to 0.6.
    banner.UpdateView(0.3f);
    EXPECT_FALSE(banner.IsVisible());
    banner.UpdateView(0.3f);
    EXPECT_TRUE(banner.IsVisible());
    banner.m_icons[0]->OnPress();
    EXPECT_TRUE(m_log.Contains("open link: https://games.duskmoor.example/b0"));
    EXPECT_TRUE(banner.IsVisible());

    // An icon waits one to four seconds, then pulses up by 0.15, down to -0.1 and back.
    BannerIcon& icon = *banner.m_icons[0];
    float highest = 1.0f, lowest = 1.0f;
    // Six simulated seconds cover the longest wait of four and leave two for the pulse.
    for (int i = 0; i < 60 * 6; ++i) {
        icon.UpdateIcon(1.0f / 60.0f);
        highest = std::max(highest, icon.Scale());
        lowest = std::min(lowest, icon.Scale());
    }
    // The near-exact comparison means the pulse has to land on its extremes, although frames of
    // 1/60 need not hit them.
    EXPECT_FLOAT_EQ(highest, 1.15f);
    EXPECT_FLOAT_EQ(lowest, 0.9f);
}

TEST_F(CrossPromoViewsTest, ThePopupRotatesThroughTheStoredEntriesAndANewShorterFeedWrapsItsPlace) {
    Store(R"({"popups": [)" + Entries(3, "p") + "]}");
    for (int i = 0; i < 3; ++i) Cache(Img("p", i));
    Host::SceneObject* o = m_root->CreateChild("Popup");
    auto& popup = o->AddComponent<CrossPromoPopup>();
    o->AddComponent<Host::AlphaGroup>();
    Host::SceneObject* iconObject = o->CreateChild("Icon");
    iconObject->Rect().sizeDelta = {600, 400};
    popup.m_icon = &iconObject->AddComponent<PopupIcon>();
    popup.m_icon->m_image = &iconObject->AddComponent<Host::Image>();
    popup.m_closeButton = o->CreateChild("Close");
    popup.m_scaleSize = 0.5f;
    popup.InitView(m_persister, true);
    // At scale 0.5 the 600 by 400 icon measures 300 by 200, so its corner is at (-150, 100). The
    // button sits 2.5 inside it on both axes.
    EXPECT_EQ(popup.m_closeButton->Rect().anchoredPosition.x, 2.5f - 150.0f)
        << "at the icon's top-left corner";
    EXPECT_EQ(popup.m_closeButton->Rect().anchoredPosition.y, 100.0f - 2.5f);

    popup.Show(0.0f);
    ASSERT_TRUE(popup.IsVisible());
    EXPECT_EQ(popup.m_icon->Url(), "https://games.duskmoor.example/p0");
    // Every close moves on by one, even the second, made when the popup is already closed: p0, p1,
    // p2.
    popup.OnClose();
    popup.OnClose();
    EXPECT_EQ(popup.m_icon->Url(), "https://games.duskmoor.example/p2");
    popup.Show(0.0f);
    EXPECT_FLOAT_EQ(o->GetComponent<Host::AlphaGroup>()->alpha, 1.0f)
        << "shown again after a close, not see-through";
    popup.m_icon->OnPress();  // opens the link and closes, moving on (and round to the first)
    EXPECT_TRUE(m_log.Contains("open link: https://games.duskmoor.example/p2"));
    EXPECT_FALSE(popup.IsVisible());
    EXPECT_EQ(popup.m_icon->Url(), "https://games.duskmoor.example/p0");

    // Two closes take the place from 0 to 2, which is past the end of the two-entry feed stored
    // next.
    popup.OnClose();
    popup.OnClose();
    ASSERT_EQ(m_persister->PopupIndex(), 2);
    Store(R"({"popups": [)" + Entries(2, "p") + "]}");
    EXPECT_EQ(m_persister->PopupIndex(), 0) << "the place wraps into the new, shorter list";
    EXPECT_EQ(m_persister->GetPopupURL(), "https://games.duskmoor.example/p0");
    // With no entries there is nothing to wrap into, so the picture address comes back empty.
    Store(R"({"popups": []})");
    EXPECT_EQ(m_persister->GetPopupImage(), "");
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(m_log.Errors().empty()) << m_log.Errors().front();
}

}  // namespace
