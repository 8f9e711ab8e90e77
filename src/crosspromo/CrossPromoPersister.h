#pragma once
// Keeps the accepted promotion feed in "crosspromo.txt" and the one being downloaded in
// memory. A new game keeps the feed and its cached pictures.
#include <cstdint>
#include <string>
#include <vector>

#include "crosspromo/CrossPromoPersisterData.h"
#include "serialization/CPersister.h"

namespace CrossPromo {

class CrossPromoPersister final : public Velmora::Serialization::CPersister<CrossPromoPersisterData> {
public:
    static constexpr const char* filename = "crosspromo.txt";
    static constexpr Velmora::Serialization::PersisterFile kFile{
        filename, nullptr, Velmora::Serialization::ResetPolicy::Keep, true};
    static std::string GetPath() { return kFile.Path(); }
    CrossPromoPersister() : CPersister(kFile) {}

    void Init(Velmora::Serialization::IDataSerializer& serializer) override;

    // Parses a downloaded feed into the downloaded record; false (with a warning) when it is
    // not a feed, and the downloaded record is then empty.
    bool SetDownloadedData(const std::string& jsonString);
    const CrossPromoPersisterData& DownloadedData() const { return m_downloadedData; }
    const CrossPromoPersisterData& StoredData() const { return m_model; }

    // The downloaded feed becomes the stored one: written, then read back.
    void OnLoadSuccess();
    void OnLoadFailed() { m_lastTimeLoad = 0; }
    void CleanDownloadedData() { m_downloadedData.ResetData(); }
    void RefreshStoredData();
    void CheckStoredDataExist();

    // With an index inside the stored list, the entry there; otherwise any stored entry.
    static bool IsInStoredData(const std::vector<IconData>& storedIcon, const IconData& downloadedIcon,
                               int iconIndex);
    static bool IsTotalDataSimilar(const std::vector<IconData>& storedIcon,
                                   const std::vector<IconData>& downloadedIcon) {
        return storedIcon.size() == downloadedIcon.size();
    }
    static bool IsIconsEqual(const IconData& icon1, const IconData& icon2) { return icon1 == icon2; }

    // True (and the request time noted) when `interval` seconds have passed since the last
    // request. A last request in the future (the clock was set back) counts as none.
    bool IsIntervalValid(std::int64_t interval);
    std::int64_t LastTimeLoad() const { return m_lastTimeLoad; }
    void SetLastTimeLoad(std::int64_t t) { m_lastTimeLoad = t; }

    // Popup rotation over the stored popup entries.
    void AddPopUpIndex();
    int PopupIndex() const { return m_indexPopup; }
    std::string GetPopupImage() const;
    std::string GetPopupURL() const;

private:
    void WrapPopupIndex();

    CrossPromoPersisterData m_downloadedData;
    std::int64_t m_lastTimeLoad = 0;
    int m_indexPopup = 0;
};

}  // namespace CrossPromo
