#pragma once
// The engine system that fetches the promotion feed and its pictures, at most once per
// interval, and hands an accepted feed to its persister. Everything runs as one routine on
// the game thread; the network is polled once per frame.
#include <cstdint>
#include <string>

#include <memory>
#include <vector>

#include "core/ISystem.h"
#include "crosspromo/CrossPromoPersisterData.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/WebRequest.h"

namespace Velmora {
class GamePersisters;
}

namespace CrossPromo {

class CrossPromoPersister;

class CrossPromoManager final : public Host::Component, public Velmora::ISystem {
public:
    static constexpr const char* m_folderName = "crosspromo";

    void InitSystem() override { m_isGameStart = true; }
    void StartSystem(Velmora::Core::VelEngine& engine) override;
    void UpdateSystem(float) override {}
    void OnChangeScene(int index) override;

    // The store build's feed (the Amazon one or the other), then a download.
    void SetJsonUrl(bool isAmazon);
    void DownloadJson();
    bool GetIsGameStart() const { return m_isGameStart; }
    void SetIsGameStart(bool isStart) { m_isGameStart = isStart; }
    void SetAdsStatus(bool) {}

    bool IsDownloading() const { return m_isDownloading; }
    const std::string& JsonUrl() const { return m_jsonURL; }
    CrossPromoPersister* Persister() const { return m_persister; }

    // `--promo-feed URL`: this address instead of the build's feed, for this run.
    static void SetFeedOverride(std::string url);
    // Whether this run may go online for the build's own feed: a game in a window may; headless
    // runs, the walkthrough and the test programs may not. A feed given with SetFeedOverride is
    // always fetched.
    static void SetMayGoOnline(bool may);
    // Nothing is requested, feed or picture, before the player has accepted the privacy policy
    // and the terms, at this start or an earlier one; the menu says when they have.
    void SetConsented(bool consented) { m_consented = consented; }
    bool Consented() const { return m_consented; }

    void Fields(Host::FieldVisitor& v) override;

    std::string m_jsonUrlIOS;
    std::string m_jsonUrlAndroid;
    std::string m_jsonUrlAmazon;
    int m_loadJsonInterval = 3600;
    // Limits of the downloads: the feed, each picture, and the time every request may take.
    int m_feedMaxBytes = 256 * 1024;
    int m_pictureMaxBytes = 4 * 1024 * 1024;
    float m_connectTimeout = 5.0f;
    float m_totalTimeout = 20.0f;

private:
    Host::Routine GetJson();
    std::shared_ptr<Host::WebRequest> BeginJson();
    // False when the attempt ends here (no feed, or not a feed).
    bool OnJsonDone(const Host::WebRequest& request);
    // The next picture that is not cached yet, or null when there is none (or one failed).
    std::shared_ptr<Host::WebRequest> NextPicture();
    bool OnPictureDone(const Host::WebRequest& picture);
    void FinishAttempt();
    bool CheckDifferent(const std::vector<IconData>& downloaded, const std::vector<IconData>& stored);
    Host::WebLimits Limits(int maxBytes) const;
    // What the views show after an attempt that brought no new feed, for the end of a log line.
    std::string ShownInstead() const;
    // One line for a failed download: an info line when the network is just not there (no
    // connection, a timeout), a warning when a server answered with something we refuse.
    void LogLoadFailed(const std::string& error, Host::WebError kind);

    Velmora::GamePersisters* m_gamePersisters = nullptr;
    CrossPromoPersister* m_persister = nullptr;
    std::string m_jsonURL;
    bool m_isImagesDownloadFailed = false;
    bool m_isDifferentVersion = false;
    bool m_isGameStart = true;
    bool m_isDownloading = false;
    bool m_consented = false;
    std::string m_whyNot;       // why nothing is fetched, said once while it holds
    std::string m_lastOffline;  // the last offline line, not repeated while the network stays away
    // The attempt in progress: its feed, and the list and entry whose picture comes next.
    CrossPromoPersisterData m_attempt;
    int m_list = 0;
    std::size_t m_entry = 0;
    bool m_listStarted = false;
    std::string m_picturePath;
};

}  // namespace CrossPromo
