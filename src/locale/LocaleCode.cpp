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

std::optional<LocaleCode> FromSystemLanguage(const std::string& code) {
    // Our ids follow the codes of the systems but for two.
    if (code == "zh") return LocaleCode::ch;
    if (code == "ja") return LocaleCode::jp;
    if (code == "ch" || code == "jp") return std::nullopt;  // not the system's codes for these
    return ParseLocaleId(code);
}

const std::map<LocaleCode, std::string>& LocaleConstant::LocaleStrings() {
    static const std::map<LocaleCode, std::string> names = {
        {LocaleCode::en, "English"},
        {LocaleCode::es, "español"},
        {LocaleCode::it, "italiano"},
        {LocaleCode::nl, "Nederlands"},
        {LocaleCode::de, "Deutsch"},
        {LocaleCode::ch, "中文"},
        {LocaleCode::jp, "日本語"},
        {LocaleCode::fr, "français"},
        // Without the stress mark: speakers write the name plainly, and the mark draws as a
        // stray accent in most fonts.
        {LocaleCode::ru, "русский"},
    };
    return names;
}

}  // namespace Velmora::Locale
