/*
 * Joins the build's resource root and SavedDataPath into one folder path.
 */
#include "shell/DMConstants.h"

namespace Duskmoor {

const std::string DMConstants::FullSavedDataPath =
    std::string(DUSKMOOR_SOURCE_RESOURCES) + "/" + SavedDataPath;

}  // namespace Duskmoor
