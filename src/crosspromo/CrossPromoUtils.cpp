/*
 * Maps a picture address to a cache file and a cache file to a sprite. The download and
 * LoadTexture both use GetFileName and CachePath, so they agree on where a picture lies. Nothing
 * is kept here between calls apart from the sprites added to the Host registry, and failures come
 * back as an empty optional or null.
 */
#include "crosspromo/CrossPromoUtils.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/Log.h"
#include "platform/Pictures.h"
#include "platform/Resources.h"
#include "platform/Widgets.h"

namespace fs = std::filesystem;

namespace CrossPromo {

std::string CrossPromoUtils::GetFileName(const std::string& filePath) {
    std::string address = filePath;
    // Removes each occurrence, wherever it stands in the address.
    for (size_t at; (at = address.find("?raw=1")) != std::string::npos;) address.erase(at, 6);
    // FNV-1a, 64 bits: stable across runs and builds, so the cache outlives an update.
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char ch : address) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    char name[32];
    // Sixteen hex digits, padded with zeros, and ".png" make 20 characters, which fit the buffer.
    std::snprintf(name, sizeof name, "%016llx.png", static_cast<unsigned long long>(h));
    return name;
}

std::string CrossPromoUtils::CacheFolder() {
    return Host::Files::Combine(Host::Files::DataDir(), kFolderName);
}

std::optional<std::string> CrossPromoUtils::CachePath(const std::string& fileName) {
    if (!Host::Files::IsPlainName(fileName)) {
        Host::Log::Warning("cross promo : refused cache name outside the cache folder");
        return std::nullopt;
    }
    const fs::path folder = CacheFolder();
    const fs::path path = folder / fileName;
    // The folder itself must be a real folder, and the file must land directly in it.
    std::error_code ec;
    // weakly_canonical accepts a path whose end does not exist yet, so a picture can be checked
    // before it is written.
    const fs::path realFolder = fs::weakly_canonical(folder, ec);
    const fs::path realPath = ec ? fs::path() : fs::weakly_canonical(path, ec);
    // Comparing resolved paths also catches a link at the file's own place that points elsewhere.
    if (ec || fs::is_symlink(fs::symlink_status(folder, ec)) || realPath.parent_path() != realFolder) {
        Host::Log::Warning("cross promo : refused cache path " + path.string() +
                           ", it leaves the cache folder");
        return std::nullopt;
    }
    return path.string();
}

const Host::Sprite* CrossPromoUtils::LoadTexture(const std::string& fileName) {
    const std::optional<std::string> path = CachePath(fileName);
    if (!path) return nullptr;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return nullptr;
    std::string head(64, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than 64 bytes is cut to what was read, so HeaderSize sees no padding.
    head.resize(static_cast<size_t>(in.gcount()));
    const std::optional<Host::PictureSize> size = Host::Pictures::HeaderSize(head);
    // A side of exactly 2048 still passes.
    if (!size || size->width > kMaxPictureSide || size->height > kMaxPictureSide) return nullptr;
    const std::string spriteName = std::string("crosspromo:") + fileName;
    Host::Sprites::Add(
        Host::Sprite{spriteName, *path,
                     Host::Rect(0, 0, static_cast<float>(size->width), static_cast<float>(size->height))});
    // Returns the registry's sprite, not the temporary passed to Add.
    return Host::Sprites::Find(spriteName);
}

std::int64_t CrossPromoUtils::GetCurrentSecond() {
    using namespace std::chrono;
    // Wall clock time, which can jump back; IsIntervalValid allows for that.
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace CrossPromo
