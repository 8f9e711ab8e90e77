#pragma once
// The offered languages. Member names double as the language ids used in files and saves.
#include <map>
#include <optional>
#include <string>

#include "platform/Fields.h"

namespace Velmora::Locale {

enum class LocaleCode { en = 0, es = 1, it = 2, nl = 3, de = 4, ch = 5, jp = 6, fr = 7, ru = 8 };

// "en" for LocaleCode::en; an empty string for a number outside the enumeration.
std::string LocaleId(LocaleCode code);
std::optional<LocaleCode> ParseLocaleId(const std::string& id);
// The offered language for a system language code ("de", "zh", "ja"); none when not offered.
std::optional<LocaleCode> FromSystemLanguage(const std::string& code);

struct LocaleConstant {
    static inline const std::string NotFoundLocaleText = "??";
    // Each language's name in its own words.
    static const std::map<LocaleCode, std::string>& LocaleStrings();
};

// One offered language, set in the scene.
struct LocaleLangData {
    LocaleCode m_code = LocaleCode::en;
    void Fields(Host::FieldVisitor& v) { v("m_code", m_code); }
};

}  // namespace Velmora::Locale
