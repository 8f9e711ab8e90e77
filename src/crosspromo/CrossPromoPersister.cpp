/*
 * Holds two records: the downloaded feed, filled by SetDownloadedData, and m_model, the stored
 * feed that the views read. OnLoadSuccess moves the first into the second by way of the file. The
 * request time and the popup index sit beside them and are not part of the stored record.
 */
#include "crosspromo/CrossPromoPersister.h"

#include "crosspromo/CrossPromoFeed.h"
#include "crosspromo/CrossPromoUtils.h"
#include "platform/Log.h"

namespace CrossPromo {

void CrossPromoPersister::Init(Velmora::Serialization::IDataSerializer& serializer) {
    CPersister::Init(serializer);
    m_downloadedData.ResetData();
    CheckStoredDataExist();
    // The rotation is not saved, so it starts at the first popup after each Init.
    m_indexPopup = 0;
}

void CrossPromoPersister::CheckStoredDataExist() {
    // A missing serializer takes the same path as a missing file and leaves an empty feed.
    if (Serializer() && Serializer()->Exists(GetPath())) return;
    Host::Log::Info("cross promo : cross promo doesnt exist, create new");
    m_model.ResetData();
    SaveNow();
}

bool CrossPromoPersister::SetDownloadedData(const std::string& jsonString) {
    std::string error;
    m_downloadedData.ResetData();
    if (!ParseFeed(jsonString, m_downloadedData, error)) {
        Host::Log::Warning("cross promo : the feed is not usable: " + error);
        return false;
    }
    return true;
}

void CrossPromoPersister::OnLoadSuccess() {
    // When the save fails, m_model is untouched and the views keep the old feed.
    if (!Serializer() || !Serializer()->Save(m_downloadedData, GetPath())) return;
    RefreshStoredData();
}

void CrossPromoPersister::RefreshStoredData() {
    if (Serializer())
        if (auto loaded = Serializer()->Load<CrossPromoPersisterData>(GetPath()))
            m_model = std::move(*loaded);
    // The new feed may have fewer popups than the index has reached.
    WrapPopupIndex();
}

bool CrossPromoPersister::IsInStoredData(const std::vector<IconData>& storedIcon,
                                         const IconData& downloadedIcon, int iconIndex) {
    if (iconIndex >= 0 && static_cast<size_t>(iconIndex) < storedIcon.size())
        return IsIconsEqual(storedIcon[static_cast<size_t>(iconIndex)], downloadedIcon);
    for (const IconData& icon : storedIcon)
        if (IsIconsEqual(icon, downloadedIcon)) return true;
    return false;
}

bool CrossPromoPersister::IsIntervalValid(std::int64_t interval) {
    const std::int64_t now = CrossPromoUtils::GetCurrentSecond();
    // Example with an interval of 3600 and a last load at 10000: at 13000 the answer is false, at
    // 13600 it is true and 13600 is noted. OnLoadFailed sets the time to 0, which lets the next
    // call through.
    if (m_lastTimeLoad > now) m_lastTimeLoad = 0;
    if (now - m_lastTimeLoad < interval) return false;
    m_lastTimeLoad = now;
    return true;
}

void CrossPromoPersister::WrapPopupIndex() {
    const int n = static_cast<int>(m_model.popups.size());
    // Brings any index into 0 to n - 1: with n = 3, 5 becomes 2 and -1 becomes 2. An empty list
    // gives 0 and avoids a division by zero.
    m_indexPopup = n == 0 ? 0 : ((m_indexPopup % n) + n) % n;
}

void CrossPromoPersister::AddPopUpIndex() {
    ++m_indexPopup;
    // Also covers an empty list, where the index returns to 0.
    if (m_indexPopup >= static_cast<int>(m_model.popups.size())) m_indexPopup = 0;
}

std::string CrossPromoPersister::GetPopupImage() const {
    if (m_indexPopup < 0 || m_indexPopup >= static_cast<int>(m_model.popups.size())) return {};
    return m_model.popups[static_cast<size_t>(m_indexPopup)].img;
}

std::string CrossPromoPersister::GetPopupURL() const {
    if (m_indexPopup < 0 || m_indexPopup >= static_cast<int>(m_model.popups.size())) return {};
    return m_model.popups[static_cast<size_t>(m_indexPopup)].url;
}

}  // namespace CrossPromo
