/*
 * Runs the cross-promotion download of the menu scene against a local HTTP server and checks what
 * it stores, refuses and logs. The fixture prepares the replies and points the manager at the
 * server before a scene is opened, because opening the menu can start a fetch by itself. Tests
 * then swap the reply for the feed, clear the time of the last request, start another attempt and
 * run frames until it ends. Results are judged by the server's hit counts, the log and snapshots
 * of the data folder, so a baseline has to be taken only once the first download is over.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "core/VelEngine.h"
#include "crosspromo/CrossPromoManager.h"
#include "crosspromo/CrossPromoPersister.h"
#include "crosspromo/CrossPromoUtils.h"
#include "platform/Pictures.h"
#include "platform/Resources.h"
#include "shell_promo/TestHttpServer.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using CrossPromo::CrossPromoManager;
using CrossPromo::CrossPromoPersister;
using CrossPromo::CrossPromoUtils;
using Reply = TestSupport::TestHttpServer::Reply;

// Every file under a folder with its size and time of change: a change anywhere shows.
using Snapshot = std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>>;
Snapshot Take(const std::string& folder, bool skipCache) {
    Snapshot s;
    std::error_code ec;
    // With an error code passed in, a folder that cannot be opened gives the end iterator, so a
    // missing folder yields an empty snapshot instead of an exception.
    for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string rel = fs::relative(it->path(), folder).string();
        // A match at position 0 drops the cache folder's own entry as well as its contents. It
        // compares text, not path parts, so a sibling whose name starts the same way is skipped
        // too.
        if (skipCache && rel.rfind(CrossPromoUtils::kFolderName, 0) == 0) continue;
        // Folders are recorded with size 0 and their own time of change, so they take part in the
        // comparison as well.
        s[rel] = {it->is_regular_file() ? it->file_size() : 0, fs::last_write_time(it->path(), ec)};
    }
    return s;
}

std::string Picture(const std::string& resource) {
    return Host::Files::ReadText(Host::Resources::PathOf(resource)).value_or("");
}

// A PNG header that claims a size, with nothing decodable behind it.
std::string PngHeader(std::uint32_t w, std::uint32_t h) {
    // The length is given because the literal holds zero bytes, at which a plain conversion would
    // stop: 8 bytes of signature, 4 of chunk length and 4 of chunk type make 16.
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores its sizes with the high byte first: 3000 is 0x0BB8 and goes out as 00 00 0B B8.
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xff);
    // Bit depth 8 and colour type 6 (RGBA), then compression, filter and interlace at 0. The 64
    // filler bytes stand where the checksum and the image data would be.
    b += std::string("\x08\x06\0\0\0", 5) + std::string(64, '\x5a');
    return b;
}

// The shipped menu fetching its feed from a real server on 127.0.0.1.
class CrossPromoDownloadTest : public TestSupport::SceneTest {
protected:
    CrossPromoDownloadTest() {
        m_server.Answer("/pics/banner1.png", Picture("sprites/menu.png"));
        m_server.Answer("/pics/banner2.png?raw=1", Picture("sprites/basic.png"));
        m_server.Answer("/pics/popup1.png", Picture("sprites/menu.png"));
        m_server.Answer("/feed.json", GoodFeed());
        // The override is static and outlives this fixture, so the destructor has to clear it or
        // the next test would inherit the address of a server that is gone.
        CrossPromoManager::SetFeedOverride(m_server.Url("/feed.json"));
    }
    ~CrossPromoDownloadTest() override { CrossPromoManager::SetFeedOverride(""); }

    // The parts are joined without JSON escaping, so neither argument may contain a quote or a
    // backslash.
    std::string Entry(const std::string& img, const std::string& url) {
        return R"({"img": ")" + img + R"(", "url": ")" + url + R"("})";
    }
    // Two banners and one popup with three different pictures: a complete first download is
    // therefore four requests, the feed included.
    std::string GoodFeed() {
        return R"({"banners": [)" +
               Entry(m_server.Url("/pics/banner1.png"), "https://games.duskmoor.example/one") + ", " +
               Entry(m_server.Url("/pics/banner2.png?raw=1"), "market://details?id=com.duskmoor.two") +
               R"(], "popups": [)" +
               Entry(m_server.Url("/pics/popup1.png"), "https://games.duskmoor.example/p") + "]}";
    }
    CrossPromoManager* Manager() {
        return Velmora::Core::VelEngine::Instance()->GetSystem<CrossPromoManager>();
    }
    // Runs frames until the attempt is over (the network works in wall-clock time).
    void WaitIdle(double seconds = 10.0) {
        // The deadline is in real time because frames alone say nothing about how far the network
        // has come; the short sleep gives the other threads room to work.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (Manager()->IsDownloading() && std::chrono::steady_clock::now() < end) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A failed ASSERT returns from this helper only; the test that called it carries on.
        ASSERT_FALSE(Manager()->IsDownloading()) << "the attempt did not end";
    }
    // Clearing the time of the last request first is what gets the new attempt past the minimum
    // interval between requests.
    void Again() {
        Manager()->Persister()->SetLastTimeLoad(0);
        Manager()->DownloadJson();
        WaitIdle();
    }
    // The marker keeps a missing file distinct from an empty one.
    std::string Stored() { return Host::Files::ReadText(CrossPromoPersister::GetPath()).value_or("(none)"); }

    TestSupport::TestHttpServer m_server;
};

TEST_F(CrossPromoDownloadTest, AGoodFeedIsStoredWithItsPicturesAndTheSameFeedAgainFetchesAndWritesNothing) {
    OpenScene("Menu");
    WaitIdle();
    const auto& stored = Manager()->Persister()->StoredData();
    ASSERT_EQ(stored.banners.size(), 2u);
    ASSERT_EQ(stored.popups.size(), 1u);
    EXPECT_EQ(stored.banners[1].url, "market://details?id=com.duskmoor.two");
    EXPECT_NE(Stored().find("banner2.png?raw=1"), std::string::npos);
    for (const auto* list : {&stored.banners, &stored.popups})
        for (const auto& e : *list) {
            const std::string name = CrossPromoUtils::GetFileName(e.img);
            // 16 characters of hash and 4 of ".png" make 20.
            EXPECT_EQ(name.size(), 20u) << "a hash and .png: " << name;
            const std::string png = Host::Files::ReadText(*CrossPromoUtils::CachePath(name)).value_or("");
            EXPECT_TRUE(Host::Pictures::HeaderSize(png).has_value()) << e.img << " cached as a picture";
            EXPECT_NE(CrossPromoUtils::LoadTexture(name), nullptr);
        }
    // The query takes no part in the cache name, so both addresses lead to the same file.
    EXPECT_EQ(CrossPromoUtils::GetFileName(m_server.Url("/pics/banner2.png?raw=1")),
              CrossPromoUtils::GetFileName(m_server.Url("/pics/banner2.png")));
    EXPECT_TRUE(m_log.Contains("cross promo : refresh stored json"));

    // Taken with the cache included. As times are compared too, rewriting a file with the same
    // bytes would also count as a change.
    const Snapshot before = Take(m_dataDir.Path(), false);
    // Leaving out the feed's own hits isolates the picture requests, which must not grow while the
    // feed is fetched again.
    const int pictureHits = m_server.TotalHits() - m_server.Hits("/feed.json");
    Again();
    EXPECT_EQ(m_server.Hits("/feed.json"), 2);
    EXPECT_EQ(m_server.TotalHits() - m_server.Hits("/feed.json"), pictureHits)
        << "cached pictures are not fetched";
    EXPECT_EQ(Take(m_dataDir.Path(), false), before) << "the same feed writes nothing";

    // Within the interval a second request is refused; a last request in the future (the
    // clock was set back) does not hold the feed back.
    Manager()->DownloadJson();
    EXPECT_TRUE(m_log.Contains("cross promo : try to load json, but interval too short"));
    // One day ahead, so the time elapsed since the last request comes out as -86400 seconds.
    Manager()->Persister()->SetLastTimeLoad(CrossPromoUtils::GetCurrentSecond() + 86400);
    Manager()->DownloadJson();
    WaitIdle();
    // One hit from opening the menu, one from the repeat, none from the refused request and one
    // from this last attempt.
    EXPECT_EQ(m_server.Hits("/feed.json"), 3);
    // The streamed front() is evaluated only when the expectation fails, that is, when there is an
    // error to show.
    EXPECT_TRUE(m_log.Errors().empty()) << m_log.Errors().front();
}

TEST_F(CrossPromoDownloadTest, AHostileServerLeavesTheStoredFeedAndEverythingOutsideTheCacheAlone) {
    OpenScene("Menu");
    WaitIdle();
    const std::string good = Stored();
    // Without a good feed in place, the checks below for an unchanged file would compare one
    // missing file with another and prove nothing.
    ASSERT_NE(good.find("banner1.png"), std::string::npos);
    Manager()->m_totalTimeout = 1.5f;  // the trickle is cut by the total timeout

    const std::string hostilePng = m_server.Url("/pics/hostile.png");
    const auto feedWith = [&](const std::string& img) {
        return R"({"banners": [)" + Entry(img, "https://games.duskmoor.example/x") + R"(], "popups": []})";
    };
    // The first header claims an acceptable size, so it is the decoding that has to fail; the next
    // two exceed the 2048x2048 limit by their claimed size alone.
    m_server.Answer("/pics/broken.png", PngHeader(64, 64));
    m_server.Answer("/pics/huge.png", PngHeader(30000, 30000));
    m_server.Answer("/pics/large.png", PngHeader(3000, 3000));
    // A genuine picture, so that the link is the only thing wrong with the entry that uses it.
    m_server.Answer("/pics/hostile.png", Picture("sprites/menu.png"));
    // When a case sends /feed.json to /r1, these hops lead back to /feed.json: a loop that never
    // reaches a body.
    m_server.Redirect("/r1", m_server.Url("/r2"));
    m_server.Redirect("/r2", m_server.Url("/r3"));
    m_server.Redirect("/r3", m_server.Url("/r4"));
    m_server.Redirect("/r4", m_server.Url("/feed.json"));
    const struct {
        const char* name;
        Reply reply;
    } cases[] = {
        {"garbage body", Reply{Reply::Kind::Fixed, 200, "\x01\x02 this is no feed {{{", {}}},
        {"a feed of the wrong shape", Reply{Reply::Kind::Fixed, 200, R"({"banners": {"img": 3}})", {}}},
        {"50 MB body", Reply{Reply::Kind::Endless, 200, {}, {}}},
        {"a body that trickles for a minute", Reply{Reply::Kind::Trickle, 200, {}, {}}},
        {"redirect to file:", Reply{Reply::Kind::Fixed, 302, {}, "file:///etc/passwd"}},
        {"redirect to another scheme", Reply{Reply::Kind::Fixed, 302, {}, "ftp://127.0.0.1/feed.json"}},
        {"four redirects", Reply{Reply::Kind::Fixed, 302, {}, m_server.Url("/r1")}},
        {"a server error", Reply{Reply::Kind::Fixed, 500, GoodFeed(), {}}},
        {"a picture named ..",
         Reply{Reply::Kind::Fixed, 200, feedWith(m_server.Url("/pics/../../settingsdata.txt")), {}}},
        {"a picture named /", Reply{Reply::Kind::Fixed, 200, feedWith(m_server.Url("/pics/")), {}}},
        {"a picture named %2e%2e",
         Reply{Reply::Kind::Fixed, 200, feedWith(m_server.Url("/pics/%2e%2e/%2E%2E/x.png")), {}}},
        {"a picture at an absolute path", Reply{Reply::Kind::Fixed, 200, feedWith("/etc/passwd"), {}}},
        {"a picture from file:", Reply{Reply::Kind::Fixed, 200, feedWith("file:///etc/passwd"), {}}},
        {"a link that is no web or store link",
         Reply{Reply::Kind::Fixed,
               200,
               R"({"banners": [)" + Entry(hostilePng, "javascript:alert(1)") + "]}",
               {}}},
        {"a picture that does not decode",
         Reply{Reply::Kind::Fixed, 200, feedWith(m_server.Url("/pics/broken.png")), {}}},
        {"a 3000 x 3000 picture",
         Reply{Reply::Kind::Fixed, 200, feedWith(m_server.Url("/pics/large.png")), {}}},
        {"a 30000 x 30000 picture",
         Reply{Reply::Kind::Fixed, 200, feedWith(m_server.Url("/pics/huge.png")), {}}},
    };
    // Both baselines come after the good download and are kept apart, so a failure tells whether
    // the cache or the rest of the data folder changed.
    const Snapshot outside = Take(m_dataDir.Path(), true);
    const Snapshot cache = Take(CrossPromoUtils::CacheFolder(), false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the reply behind the address changes, so the manager keeps asking for the same
        // feed.
        m_server.Route("/feed.json", c.reply);
        const auto start = std::chrono::steady_clock::now();
        Again();
        // Well above the 1.5 s total timeout and below the 10 s WaitIdle allows, so a case that is
        // merely slow to give up fails here.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
        EXPECT_EQ(Stored(), good);
        EXPECT_EQ(Manager()->Persister()->StoredData().banners.size(), 2u);
        EXPECT_EQ(Take(m_dataDir.Path(), true), outside) << "nothing written outside the cache folder";
        EXPECT_EQ(Take(CrossPromoUtils::CacheFolder(), false), cache) << "no hostile picture cached";
        Frames(5);  // and the game runs on
    }
    // Unchanged files do not tell why a reply was turned down; these lines show that the
    // individual limits really came into play.
    EXPECT_TRUE(m_log.Contains("too large"));
    EXPECT_TRUE(m_log.Contains("timeout"));
    EXPECT_TRUE(m_log.Contains("redirect refused"));
    EXPECT_TRUE(m_log.Contains("larger than 2048x2048"));
    EXPECT_TRUE(m_log.Errors().empty()) << m_log.Errors().front();
}

// At the very first start nothing goes out, feed or picture, until the player has accepted the
// privacy policy and the terms; then the feed comes at once. Without a feed of its own a test
// run (headless, the walkthrough) stays off the network altogether.
TEST_F(CrossPromoDownloadTest, TheFirstStartSendsNoRequestBeforeAccept) {
    OpenScene("Menu", true);
    // Sixty sleeps of 2 ms leave at least 120 ms of real time in which a request sent too early
    // could reach the server and be counted.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(m_server.TotalHits(), 0);
    EXPECT_FALSE(Manager()->IsDownloading());
    EXPECT_TRUE(
        m_log.Contains(Host::LogLevel::Info, "cross promo : the feed waits for the player's consent"));
    TapOn("VelEngine/PrivacyPolicyManager/Content/Panel/Accept");
    // WaitIdle returns at once when no download is running, so the tap gets two frames to start
    // one first.
    Frames(2);
    WaitIdle();
    EXPECT_EQ(m_server.Hits("/feed.json"), 1);
    EXPECT_EQ(m_server.TotalHits(), 4) << "the feed and its three pictures";

    // A later start without --promo-feed: the build's feed is not asked for in a test run.
    CrossPromoManager::SetFeedOverride("");
    // Emptied before the reload, since the download after Accept has left its own lines and the
    // last check wants none about loading the feed.
    m_log.Clear();
    m_world->RequestLoad("Menu");
    Frames(5);
    EXPECT_FALSE(Manager()->IsDownloading());
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Info, "cross promo : not going online in this run"));
    EXPECT_FALSE(m_log.Contains("try to load json"));
}

// Without a network the menu keeps the feed it has, and one info line says what happened and
// what shows instead: no warning, since a phone without a network is nothing to warn about.
TEST_F(CrossPromoDownloadTest, OfflineTheCachedFeedStaysUpAndOneInfoLineSaysSo) {
    OpenScene("Menu");
    WaitIdle();
    const std::string good = Stored();
    CrossPromoManager::SetFeedOverride("http://127.0.0.1:1/feed.json");  // nothing listens there
    // The override was changed while the manager was already up, so it has to take over the new
    // address before the next download.
    Manager()->SetJsonUrl(false);
    m_log.Clear();
    Manager()->Persister()->SetLastTimeLoad(0);
    Manager()->DownloadJson();
    WaitIdle();
    Frames(5);
    std::vector<std::string> lines;
    // Lines of every level are gathered, so a second report at another level would break the count
    // of one; the level itself is checked separately.
    for (const Host::LogLine& l : m_log.Lines())
        if (l.text.find("Load Failed") != std::string::npos) lines.push_back(l.text);
    // This must be an ASSERT, because lines[0] is read further down.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Info, "cross promo : Load Failed"));
    EXPECT_NE(lines[0].find("connection error; showing the cached feed"), std::string::npos) << lines[0];
    EXPECT_TRUE(m_log.Warnings().empty()) << m_log.Warnings().front();
    EXPECT_EQ(Stored(), good);
    EXPECT_TRUE(m_world->Find("Canvas/Banner")->ActiveInHierarchy());
}

}  // namespace
