#pragma once
// The languages the player's system prefers, most preferred first, as lower-case language
// codes without region ("de", "zh", "pt"). The device layer installs the system's list; without
// one (headless runs, tests) the list is empty, so a run's language never depends on the
// machine it runs on.
#include <functional>
#include <string>
#include <vector>

namespace Host {

class SystemLocale {
public:
    static std::vector<std::string> PreferredLanguages();

    using Provider = std::function<std::vector<std::string>()>;
    static void SetProvider(Provider provider);
};

}  // namespace Host
