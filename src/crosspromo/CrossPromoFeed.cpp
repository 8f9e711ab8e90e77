/*
 * Turns downloaded text into promotion data in two stages: the JSON is read into a local record,
 * then both lists are checked entry by entry. The first problem found ends the work with a
 * message, and the caller's data is replaced only after everything has passed.
 */
#include "crosspromo/CrossPromoFeed.h"

#include <cctype>
#include <vector>

#include "platform/FieldJson.h"
#include "platform/Links.h"
#include "platform/WebRequest.h"

namespace CrossPromo {
namespace {

// A picture's address must name a picture: a path that ends in a name, with no climbing
// segments in plain or escaped form. Cache names do not come from it, but a feed that tries
// such names is not one of ours.
bool NamesAPicture(const std::string& img) {
    // Lower case lets one spelling of each escape below match both, such as %2E and %2e.
    std::string lower;
    for (unsigned char ch : img) lower += static_cast<char>(std::tolower(ch));
    const size_t scheme = lower.find("://");
    // The search starts after "://", so it finds the slash that ends the host. The address must
    // contain "://", which is why CheckList tests for a web address first.
    const size_t slash = lower.find('/', scheme + 3);
    if (slash == std::string::npos) return false;
    // Query and fragment are cut off: /x/cat.png?v=1 is judged as /x/cat.png.
    const std::string path = lower.substr(slash, lower.find_first_of("?#", slash) - slash);
    if (path.empty() || path.back() == '/') return false;
    // The added slash lets "/../" also match a path that ends in "/..".
    for (const char* bad : {"/../", "/./", "%2e", "%2f", "%5c", "\\"})
        if ((path + "/").find(bad) != std::string::npos) return false;
    return true;
}

// Stops at the first bad entry and names it in the error, for example "banners[2].img". An empty
// list passes.
bool CheckList(const std::vector<IconData>& list, const char* name, const FeedLimits& limits,
               std::string& error) {
    if (list.size() > limits.maxEntries) {
        error = std::string(name) + " has " + std::to_string(list.size()) + " entries, more than " +
                std::to_string(limits.maxEntries);
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const IconData& e = list[i];
        const std::string where = std::string(name) + "[" + std::to_string(i) + "]";
        // Lengths are tested before the addresses are examined; one of exactly the maximum length
        // is accepted.
        if (e.img.size() > limits.maxAddressLength || e.url.size() > limits.maxAddressLength) {
            error = where + ": address too long";
            return false;
        }
        if (!Host::WebRequest::IsWebAddress(e.img)) {
            error = where + ".img is not an http or https address";
            return false;
        }
        if (!NamesAPicture(e.img)) {
            error = where + ".img does not name a picture";
            return false;
        }
        // An empty link is allowed: the icon is shown but opens nothing when pressed.
        if (!e.url.empty() && !Host::Links::IsAllowed(e.url)) {
            error = where + ".url is not an http, https or store link";
            return false;
        }
    }
    return true;
}

}  // namespace

bool ParseFeed(std::string_view text, CrossPromoPersisterData& out, std::string& error,
               const FeedLimits& limits) {
    // Filled in place of `out`, so that a failure part-way leaves the caller's data as it was.
    CrossPromoPersisterData feed;
    std::vector<std::string> errors;
    if (!Host::FieldJson::FromText(text, feed, Host::FieldMode::Lenient, &errors)) {
        error = errors.empty() ? std::string("not a JSON object") : errors.front();
        return false;
    }
    // Popups are checked only if the banners pass, so `error` keeps the first reason.
    if (!CheckList(feed.banners, "banners", limits, error) ||
        !CheckList(feed.popups, "popups", limits, error))
        return false;
    out = std::move(feed);
    return true;
}

}  // namespace CrossPromo
