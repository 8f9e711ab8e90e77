#pragma once
// The player's settings, saved in "settingsdata.txt".
#include <string>

#include "platform/Fields.h"

namespace Velmora {

struct SettingsData {
    float FxVolume = 1.0f;
    float BgmVolume = 1.0f;
    std::string Lang = "en";  // a language id: "en", "ru", ...

    void Fields(Host::FieldVisitor& v) {
        v("FxVolume", FxVolume);
        v("BgmVolume", BgmVolume);
        v("Lang", Lang);
    }
};

}  // namespace Velmora
