/*
 * Downloads the promotion feed, then its missing pictures one after another, and makes the feed
 * the stored one only when all its pictures are cached and it differs from the stored feed.
 * StartSystem() has to find the persister and SetJsonUrl() has to choose an address before
 * DownloadJson() can start anything. DownloadJson() holds all the conditions for going online;
 * GetJson() then runs the steps and waits between them. The steps share the attempt's state in
 * members, so only one attempt may run at a time.
 */
#include "crosspromo/CrossPromoManager.h"

#include "core/VelEngine.h"
#include "crosspromo/CrossPromoPersister.h"
#include "crosspromo/CrossPromoUtils.h"
#include "platform/Log.h"
#include "platform/Pictures.h"
#include "platform/Resources.h"
#include "serialization/GamePersisters.h"

namespace CrossPromo {
namespace {
// A static inside the function is built at first use, so the address can be set before any manager
// exists; all managers share it.
std::string& FeedOverride() {
    static std::string url;
    return url;
}

bool& MayGoOnline() {
    static bool may = false;
    return may;
}

std::string ListText(const std::vector<IconData>& list) {
    std::string out = "[";
    for (size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + list[i].img;
    return out + "]";
}
}  // namespace

void CrossPromoManager::SetFeedOverride(std::string url) {
    FeedOverride() = std::move(url);
}

void CrossPromoManager::SetMayGoOnline(bool may) {
    MayGoOnline() = may;
}

void CrossPromoManager::StartSystem(Velmora::Core::VelEngine& engine) {
    // The engine starts systems only after creating all of them, so the order of the templates
    // does not matter for this lookup.
    m_gamePersisters = engine.GetSystem<Velmora::GamePersisters>();
    m_persister = m_gamePersisters ? m_gamePersisters->GetPersister<CrossPromoPersister>() : nullptr;
    if (!m_persister) Host::Log::Error("cross promo : no feed persister among the persisters");
    const std::string folder = CrossPromoUtils::CacheFolder();
    if (!Host::Files::IsDirectory(folder) && !Host::Files::CreateDirectory(folder))
        Host::Log::Warning("cross promo : cannot create the picture folder " + folder);
}

void CrossPromoManager::OnChangeScene(int) {
    // Scene loads fetch nothing until SetIsGameStart(false) has been called.
    if (!m_isGameStart) DownloadJson();
}

void CrossPromoManager::SetJsonUrl(bool isAmazon) {
    m_jsonURL = isAmazon ? m_jsonUrlAmazon : m_jsonUrlAndroid;
    if (!FeedOverride().empty()) m_jsonURL = FeedOverride();
    DownloadJson();
}

void CrossPromoManager::DownloadJson() {
    // A second routine would overwrite m_attempt and the list position of the running one.
    if (m_isDownloading) {
        Host::Log::Info("cross promo : try to load json, but still downloading last request");
        return;
    }
    if (m_jsonURL.empty()) {
        Host::Log::Info("cross promo : empty json url");
        return;
    }
    // A feed override lifts only the online restriction; consent is still required below.
    const bool online = MayGoOnline() || !FeedOverride().empty();
    if (!m_consented || !online) {
        const char* why = !online
                              ? "cross promo : not going online in this run (no window, or the walkthrough; "
                                "--promo-feed gives it a feed)"
                              : "cross promo : the feed waits for the player's consent";
        if (m_whyNot != why) Host::Log::Info(m_whyNot = why);
        return;
    }
    m_whyNot.clear();
    // The steps of the routine use m_persister without checking it, so a null one has to stop
    // here.
    if (!m_persister) return;
    // Must stay the last condition: a passing check also notes the request time, so asking earlier
    // would use up the interval for a download that another condition then stops.
    if (m_persister->IsIntervalValid(m_loadJsonInterval))
        StartRoutine(GetJson());
    else
        Host::Log::Info("cross promo : try to load json, but interval too short");
}

Host::WebLimits CrossPromoManager::Limits(int maxBytes) const {
    Host::WebLimits limits;
    // Raised to at least 1 before the cast, since a negative int would turn into a huge unsigned
    // limit.
    limits.maxBytes = static_cast<std::size_t>(std::max(maxBytes, 1));
    limits.connectTimeoutMs = static_cast<long>(m_connectTimeout * 1000.0f);
    limits.totalTimeoutMs = static_cast<long>(m_totalTimeout * 1000.0f);
    limits.maxRedirects = 3;
    return limits;
}

std::string CrossPromoManager::ShownInstead() const {
    const bool cached = m_persister && (!m_persister->StoredData().banners.empty() ||
                                        !m_persister->StoredData().popups.empty());
    return cached ? "showing the cached feed" : "no feed cached, no promotion shown";
}

void CrossPromoManager::LogLoadFailed(const std::string& error, Host::WebError kind) {
    const std::string line =
        "cross promo : Load Failed: " + error + " -- " + Host::WebErrorName(kind) + "; " + ShownInstead();
    if (kind != Host::WebError::Connection && kind != Host::WebError::Timeout) {
        Host::Log::Warning(line);
        return;
    }
    // Offline, every scene change tries again and fails the same way: said once is enough.
    if (line == m_lastOffline) return;
    // The line includes the error and what is shown instead, so a change in either is logged
    // again.
    m_lastOffline = line;
    Host::Log::Info(line);
}

// Sets m_isDifferentVersion for a different length or a different entry at the same index, so
// swapping two unlike entries counts as a change. The flag is never cleared here: a change in the
// banners still holds after equal popups. Both parameters have the same type, so take care with
// their order.
bool CrossPromoManager::CheckDifferent(const std::vector<IconData>& downloaded,
                                       const std::vector<IconData>& stored) {
    if (!m_isDifferentVersion && !CrossPromoPersister::IsTotalDataSimilar(stored, downloaded))
        m_isDifferentVersion = true;
    for (size_t i = 0; i < downloaded.size() && !m_isDifferentVersion; ++i)
        if (!CrossPromoPersister::IsInStoredData(stored, downloaded[i], static_cast<int>(i)))
            m_isDifferentVersion = true;
    return m_isDifferentVersion;
}

// The routine only waits; the steps are plain functions, so no temporary lives across a wait.
Host::Routine CrossPromoManager::GetJson() {
    std::shared_ptr<Host::WebRequest> request = BeginJson();
    // The wait holds a plain pointer: the request lives in this frame until it is done.
    Host::WebRequest* json = request.get();
    co_await Host::WaitUntil([json] { return json->IsDone(); });
    if (!OnJsonDone(*request)) co_return;
    // The feed's request is no longer needed, as m_attempt holds its own copy of the entries.
    request.reset();
    for (;;) {
        std::shared_ptr<Host::WebRequest> picture = NextPicture();
        if (!picture) break;
        Host::WebRequest* pending = picture.get();
        co_await Host::WaitUntil([pending] { return pending->IsDone(); });
        // A failed picture still leads to FinishAttempt(), which clears m_isDownloading; without
        // that, no later download could start.
        if (!OnPictureDone(*picture)) break;
    }
    FinishAttempt();
}

std::shared_ptr<Host::WebRequest> CrossPromoManager::BeginJson() {
    m_isDownloading = true;
    Host::Log::Info("cross promo : try to load json ");
    return Host::WebRequest::Get(m_jsonURL, Limits(m_feedMaxBytes));
}

bool CrossPromoManager::OnJsonDone(const Host::WebRequest& request) {
    if (request.Error() != Host::WebError::None) {
        m_isImagesDownloadFailed = true;
        m_isDownloading = false;
        // Sets the last request time back to 0, so the next try need not wait for the interval.
        // The refused feed below makes no such call.
        m_persister->OnLoadFailed();
        LogLoadFailed(request.ErrorText(), request.Error());
        return false;
    }
    Host::Log::Info("cross promo : load json  success");
    m_lastOffline.clear();
    if (!m_persister->SetDownloadedData(request.Body())) {
        // The parser's warning said what was wrong; this says what the player sees.
        m_isDownloading = false;
        Host::Log::Info("cross promo : feed refused; " + ShownInstead());
        return false;
    }
    // A copy: the persister's downloaded record is cleaned when the attempt ends.
    m_attempt = m_persister->DownloadedData();
    m_isImagesDownloadFailed = false;
    m_isDifferentVersion = false;
    m_list = 0;
    m_entry = 0;
    m_listStarted = false;
    return true;
}

// Resumes where the last call stopped, through m_list and m_entry: if only banner 1 is missing,
// the first call returns its request and leaves m_entry at 2, and the next call goes on from there
// to the popups. Null means either that nothing is left or that the attempt failed;
// m_isImagesDownloadFailed tells which.
std::shared_ptr<Host::WebRequest> CrossPromoManager::NextPicture() {
    for (; m_list < 2 && !m_isImagesDownloadFailed; ++m_list, m_entry = 0, m_listStarted = false) {
        const std::vector<IconData>& list = m_list == 0 ? m_attempt.banners : m_attempt.popups;
        const std::vector<IconData>& stored =
            m_list == 0 ? m_persister->StoredData().banners : m_persister->StoredData().popups;
        if (!m_listStarted) {
            m_listStarted = true;
            Host::Log::Info(std::string("cross promo : Start downloading, Image ") +
                            (m_list == 0 ? "banner" : "popup") + " total : " + std::to_string(list.size()));
            // Done once per list and also for an empty one, so a feed that drops all its popups is
            // seen as changed.
            CheckDifferent(list, stored);
        }
        for (; m_entry < list.size(); ++m_entry) {
            const std::string fileName = CrossPromoUtils::GetFileName(list[m_entry].img);
            const std::optional<std::string> path = CrossPromoUtils::CachePath(fileName);
            if (!path) {
                m_isImagesDownloadFailed = true;
                m_persister->OnLoadFailed();
                return nullptr;
            }
            // Cached pictures are never fetched again.
            if (Host::Files::Exists(*path)) continue;
            Host::Log::Info("cross promo : Load Icon " + ListText(stored) + " " + std::to_string(m_entry) +
                            " - fileName : " + fileName);
            m_picturePath = *path;
            // Moved on before returning, because the return skips the loop's own increment; hence
            // the m_entry - 1 in the request.
            ++m_entry;
            return Host::WebRequest::Get(list[m_entry - 1].img, Limits(m_pictureMaxBytes));
        }
    }
    return nullptr;
}

// Downloads, converts and writes in turn, stopping at the first failure. The file must be in place
// before NextPicture() runs again: a second entry with the same address then finds it and is
// skipped.
bool CrossPromoManager::OnPictureDone(const Host::WebRequest& picture) {
    std::string png, error;
    Host::WebError kind = picture.Error();
    if (kind != Host::WebError::None) {
        error = picture.ErrorText();
    } else if (!Host::Pictures::ToPng(picture.Body(), CrossPromoUtils::kMaxPictureSide, png, error)) {
        // A picture that does not decode, or is too large, is never cached or shown.
        kind = Host::WebError::Protocol;
    } else if (!Host::Files::WriteTextAtomic(m_picturePath, png)) {
        error = "cannot write " + m_picturePath;
        // Protocol makes LogLoadFailed() write a warning; a local failure must not pass for being
        // offline.
        kind = Host::WebError::Protocol;
    }
    // The text decides, not `kind`, so a failing branch has to fill `error`.
    if (error.empty()) return true;
    m_isImagesDownloadFailed = true;
    m_persister->OnLoadFailed();
    LogLoadFailed(error, kind);
    return false;
}

// Stores the feed before the downloaded record is cleaned, since that record is what
// OnLoadSuccess() stores. After a failure the old feed stays, and pictures already written remain
// cached for the next attempt.
void CrossPromoManager::FinishAttempt() {
    if (!m_isImagesDownloadFailed && m_isDifferentVersion) {
        Host::Log::Info("cross promo : refresh stored json");
        m_persister->OnLoadSuccess();
    }
    m_isDownloading = false;
    m_attempt.ResetData();
    m_persister->CleanDownloadedData();
}

// Only the settings are visited; consent, the chosen address and the attempt's progress are not.
void CrossPromoManager::Fields(Host::FieldVisitor& v) {
    v("m_jsonUrlIOS", m_jsonUrlIOS);
    v("m_jsonUrlAndroid", m_jsonUrlAndroid);
    v("m_jsonUrlAmazon", m_jsonUrlAmazon);
    v("m_loadJsonInterval", m_loadJsonInterval);
    v("m_feedMaxBytes", m_feedMaxBytes);
    v("m_pictureMaxBytes", m_pictureMaxBytes);
    v("m_connectTimeout", m_connectTimeout);
    v("m_totalTimeout", m_totalTimeout);
}

}  // namespace CrossPromo
