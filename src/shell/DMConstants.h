#pragma once
#include <string>

namespace Duskmoor {

// Used by the scene authoring tool only.
struct DMConstants {
    // The resource sub-folder of the shipped adventure-scene templates.
    static constexpr const char* SavedDataPath = "saveddata/scenedata";
    // The same sub-folder in the source tree's resources, where the tool writes new templates.
    static const std::string FullSavedDataPath;
};

}  // namespace Duskmoor
