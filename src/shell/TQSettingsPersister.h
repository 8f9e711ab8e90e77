#pragma once
// Keeps the settings record. Settings survive a new game.
#include <string>

#include "locale/LocaleCode.h"
#include "platform/SystemLocale.h"
#include "serialization/CPersister.h"
#include "shell/SettingsData.h"

namespace Velmora::Tapquest {

class TQSettingsPersister final : public Serialization::CPersister<SettingsData> {
public:
    static constexpr Serialization::PersisterFile kFile{"settingsdata", "settings",
                                                        Serialization::ResetPolicy::Keep};
    static std::string GetPath() { return kFile.Path(); }
    TQSettingsPersister() : CPersister(kFile) {}

    float SfxVolume() const { return m_model.FxVolume; }
    void SetSfxVolume(float v) { m_model.FxVolume = v; }
    float BgmVolume() const { return m_model.BgmVolume; }
    void SetBgmVolume(float v) { m_model.BgmVolume = v; }
    const std::string& Lang() const { return m_model.Lang; }
    void SetLang(std::string lang) { m_model.Lang = std::move(lang); }

    // Writes the record now, outside the save-all points; false when the write failed.
    bool SaveSettings() { return SaveNow(); }

protected:
    // The very first start speaks the system's preferred language when we offer it; the
    // player's later choice is saved and wins from then on.
    SettingsData CreateDefault() const override {
        SettingsData settings;
        for (const std::string& code : Host::SystemLocale::PreferredLanguages()) {
            if (auto offered = Locale::FromSystemLanguage(code)) {
                settings.Lang = Locale::LocaleId(*offered);
                break;
            }
        }
        return settings;
    }
};

}  // namespace Velmora::Tapquest
