#pragma once
// What a picture file says about its size, read from its header before anything is decoded:
// a hostile or broken file must not make us decode gigabytes only to refuse them afterwards.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Host {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// No side longer than this...
inline constexpr int kMaxPictureSide = 8192;
// ...and no more pixels than this in all (64 MB once decoded to four bytes a pixel).
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{4096} * 4096;
// A picture file itself is never larger than this.
inline constexpr size_t kMaxPictureFileBytes = size_t{32} << 20;

// The width and height that a PNG or JPEG file's header gives, when they are within the limits
// above. Nothing otherwise, and `error` says why: not a PNG or JPEG, a header cut short or
// broken, a side of zero, or a size beyond the limits. Reads only `size` bytes of `data`.
std::optional<PictureSize> CheckPictureHeader(const unsigned char* data, size_t size,
                                              std::string* error = nullptr);

}  // namespace Host
