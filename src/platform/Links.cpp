/*
 * Filters links by shape and scheme before handing them to one process-wide opener. Open runs
 * IsAllowed first, so the opener is called only with a link that passed; a refusal or a failed
 * opener is logged as a warning and returns false.
 */
#include "platform/Links.h"

#include <cctype>

#include "platform/Log.h"

namespace Host {
namespace {
// A function-local static is built on first use, so it exists whenever SetOpener is called.
Links::Opener& InstalledOpener() {
    static Links::Opener opener;
    return opener;
}

constexpr size_t kMaxLinkLength = 2048;

std::string Printable(const std::string& url) {
    std::string out;
    // Keeps a refused link to one short log line: at most 200 bytes, with control bytes shown as
    // '?'.
    for (unsigned char ch : url.substr(0, 200))
        out += (ch < 0x20 || ch == 0x7f) ? '?' : static_cast<char>(ch);
    return out;
}
}  // namespace

bool Links::IsAllowed(const std::string& url) {
    if (url.empty() || url.size() > kMaxLinkLength) return false;
    // Whitespace or control characters have no place in a link and could smuggle arguments
    // into whatever the system hands it to.
    for (unsigned char ch : url)
        if (ch <= 0x20 || ch == 0x7f) return false;
    const size_t colon = url.find("://");
    if (colon == std::string::npos || colon == 0) return false;
    std::string scheme;
    for (size_t i = 0; i < colon; ++i)
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    const bool web = scheme == "http" || scheme == "https";
    const bool store = scheme == "market" || scheme == "itms-apps" || scheme == "itms-appss";
    if (!web && !store) return false;
    // Something must follow the scheme.
    return url.size() > colon + 3;
}

bool Links::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Warning("refused to open link '" + Printable(url) +
                     "': only http, https and store links are opened");
        return false;
    }
    const Opener& opener = InstalledOpener();
    // Without an opener, logging counts as success.
    if (!opener) {
        Log::Info("open link: " + url);
        return true;
    }
    if (!opener(url)) {
        Log::Warning("the system could not open link " + url);
        return false;
    }
    return true;
}

void Links::SetOpener(Opener opener) {
    InstalledOpener() = std::move(opener);
}

}  // namespace Host
