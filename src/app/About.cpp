/*
 * Joins the build's version and commit into one text.
 */
#include "app/About.h"

#include "app/Version.h"

namespace Duskmoor {

std::string VersionText() {
    std::string text = DUSKMOOR_VERSION;
    // An empty commit leaves the version bare.
    if (*DUSKMOOR_COMMIT) text += std::string(" (commit ") + DUSKMOOR_COMMIT + ")";
    return text;
}

}  // namespace Duskmoor
