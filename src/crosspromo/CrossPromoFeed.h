#pragma once
// Reading a downloaded feed. A plain function over the text, so it can be fed anything.
#include <cstddef>
#include <string>
#include <string_view>

#include "crosspromo/CrossPromoPersisterData.h"

namespace CrossPromo {

struct FeedLimits {
    std::size_t maxEntries = 16;  // per list
    std::size_t maxAddressLength = 2048;
};

// Parses `text` into `out`. False, with the reason in `error` and `out` untouched, when the
// text is not a feed: not a JSON object, a value of the wrong type, too many entries, a
// picture address that is not http or https, or a link the game would refuse to open.
bool ParseFeed(std::string_view text, CrossPromoPersisterData& out, std::string& error,
               const FeedLimits& limits = {});

}  // namespace CrossPromo
