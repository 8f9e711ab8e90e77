#pragma once
// Opening external links. Only web pages (http, https) and store-application links
// (market://, itms-apps://, itms-appss://) leave the game; anything else is refused with a
// warning, since link addresses come from settings and from a downloaded feed.
#include <functional>
#include <string>

namespace Host {

class Links {
public:
    // Hands an allowed link to the system; false when it is refused or the system fails.
    static bool Open(const std::string& url);
    static bool IsAllowed(const std::string& url);

    // The device layer installs the system's opener; without one (headless, tests) links
    // are logged instead of opened.
    using Opener = std::function<bool(const std::string&)>;
    static void SetOpener(Opener opener);
};

}  // namespace Host
