#include "locale/LocaleCode.h"

#include <array>

namespace Velmora::Locale {
namespace {
constexpr std::array<const char*, 9> kIds = {"en", "es", "it", "nl", "de", "ch", "jp", "fr", "ru"};
}

std::string LocaleId(LocaleCode code) {
    const auto i = static_cast<size_t>(code);
    return i < kIds.size() ? kIds[i] : "";
}

std::optional<LocaleCode> ParseLocaleId(const std::string& id) {
    for (size_t i = 0; i < kIds.size(); ++i)
        if (id == kIds[i]) return static_cast<LocaleCode>(i);
    return std::nullopt;
}

const std::map<LocaleCode, std::string>& LocaleConstant::LocaleStrings() {
    static const std::map<LocaleCode, std::string> names = {
        {LocaleCode::en, "English"},
        {LocaleCode::es, "español"},
        {LocaleCode::it, "italiano"},
        {LocaleCode::nl, "Nederlands"},
        {LocaleCode::de, "Deutsche"},
        {LocaleCode::ch, "中文"},
        {LocaleCode::jp, "日本語"},
        {LocaleCode::fr, "français"},
        // A combining acute accent (U+0301) sits on the second letter, as the name was given to us.
        {LocaleCode::ru, "ру\u0301сский"},
    };
    return names;
}

}  // namespace Velmora::Locale
