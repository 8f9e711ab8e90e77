/*
 * Builds save-file paths under the data folder, either from a base name plus the shared extension
 * or from a complete file name, and logs when a record starts new.
 */
#include "serialization/CPersister.h"

#include "platform/Log.h"
#include "platform/Resources.h"

namespace Velmora::Serialization {

std::string SavedFilePath(const std::string& baseName) {
    return Host::Files::Combine(Host::Files::DataDir(), baseName + SavedFileFormat);
}

std::string FixedFilePath(const std::string& fileName) {
    return Host::Files::Combine(Host::Files::DataDir(), fileName);
}

void LogCreateNew(const char* kind) {
    if (kind) Host::Log::Info(std::string(kind) + " data doesnt exist, create new");
}

}  // namespace Velmora::Serialization
