/*
 * Asks the installed provider for the system's languages and cuts each down to a bare code, in the
 * provider's order.
 */
#include "platform/SystemLocale.h"

#include <cctype>

namespace Host {
namespace {
SystemLocale::Provider& InstalledProvider() {
    static SystemLocale::Provider provider;
    return provider;
}
}  // namespace

std::vector<std::string> SystemLocale::PreferredLanguages() {
    std::vector<std::string> out;
    if (!InstalledProvider()) return out;
    for (const std::string& raw : InstalledProvider()()) {
        // "pt_BR", "de-AT", "EN": the language part alone, lower case, letters only.
        std::string code;
        for (unsigned char ch : raw) {
            if (!std::isalpha(ch)) break;
            code += static_cast<char>(std::tolower(ch));
        }
        // "C" is too short and "english" too long, so both are dropped. Repeats stay: "en_US" and
        // "en_GB" give "en" twice.
        if (code.size() >= 2 && code.size() <= 3) out.push_back(code);
    }
    return out;
}

void SystemLocale::SetProvider(Provider provider) {
    InstalledProvider() = std::move(provider);
}

}  // namespace Host
