#pragma once
// File names, cached pictures and the clock of the promotion feed.
#include <cstdint>
#include <optional>
#include <string>

namespace Host {
struct Sprite;
}

namespace CrossPromo {

class CrossPromoUtils {
public:
    static constexpr const char* kFolderName = "crosspromo";
    static constexpr int kMaxPictureSide = 2048;

    // The cache name of a picture address: a hash of the whole address (with "?raw=1"
    // dropped, so both forms share one file) and ".png", the format every cached picture is
    // written in. Nothing of the address itself reaches the file system.
    static std::string GetFileName(const std::string& filePath);
    // The data folder's "crosspromo" folder.
    static std::string CacheFolder();
    // The cache path of a file name, or nothing (with a warning) for a name that is not
    // plain or a path that would leave the cache folder.
    static std::optional<std::string> CachePath(const std::string& fileName);
    // A sprite of the whole cached picture, centred; null when it is not cached.
    static const Host::Sprite* LoadTexture(const std::string& fileName);
    // Whole seconds since 1970-01-01 00:00:00 UTC.
    static std::int64_t GetCurrentSecond();
};

}  // namespace CrossPromo
