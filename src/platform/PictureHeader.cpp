/*
 * Works out a picture's size from its leading bytes and rejects sizes outside the limits.
 * CheckPictureHeader picks a reader by the file's signature, and the reader passes the raw sides
 * back through its width and height references. The PictureSize a reader returns is an empty
 * success mark; the real one is built after the limits have been checked. Rejections go through
 * Refuse, which pairs the empty result with a reason.
 */
#include "platform/PictureHeader.h"

#include <cstring>

namespace Host {
namespace {

// Bytes are widened to unsigned before shifting, since a byte of 0x80 or more shifted by 24 would
// not fit a signed int.
std::uint32_t Big32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
unsigned Big16(const unsigned char* p) {
    return (unsigned{p[0]} << 8) | p[1];
}

std::optional<PictureSize> Refuse(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

// PNG: the signature, then the IHDR chunk, which must come first: length 13, "IHDR", width,
// height.
std::optional<PictureSize> ReadPng(const unsigned char* data, size_t size, std::string* error,
                                   std::uint64_t& width, std::uint64_t& height) {
    // Eight bytes each for the signature, the chunk's length and type, and the two sides; the
    // reads below end at byte 23.
    if (size < 8 + 8 + 8) return Refuse(error, "its PNG header is cut short");
    if (Big32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return Refuse(error, "its PNG header does not begin with IHDR");
    width = Big32(data + 16);
    height = Big32(data + 20);
    return PictureSize{};
}

// JPEG: segments from the start marker until a start-of-frame, which holds the height and
// then the width.
std::optional<PictureSize> ReadJpeg(const unsigned char* data, size_t size, std::string* error,
                                    std::uint64_t& width, std::uint64_t& height) {
    // Skips the two-byte start marker that the caller has already matched.
    size_t at = 2;
    for (;;) {
        // Fill bytes before a marker are allowed.
        while (at < size && data[at] == 0xFF && at + 1 < size && data[at + 1] == 0xFF) ++at;
        // The marker and its length field take four bytes, so this covers the reads up to at + 3.
        if (at + 4 > size) return Refuse(error, "its JPEG header is cut short");
        if (data[at] != 0xFF) return Refuse(error, "its JPEG header is broken");
        const unsigned char marker = data[at + 1];
        // Markers without a length.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        // End of image or start of scan: a frame header has to come before either, so the search
        // ends here.
        if (marker == 0xD9 || marker == 0xDA) return Refuse(error, "its JPEG header has no frame");
        const unsigned length = Big16(data + at + 2);
        // The length counts its own two bytes, so a smaller value is invalid.
        if (length < 2) return Refuse(error, "its JPEG header is broken");
        // C4, C8 and CC lie inside the frame range but mark Huffman tables, a reserved extension
        // and arithmetic coding conditions.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Seven bytes cover the length, one byte of sample precision, the height and the
            // width.
            if (length < 7 || at + 2 + 7 > size) return Refuse(error, "its JPEG header is cut short");
            height = Big16(data + at + 5);
            width = Big16(data + at + 7);
            return PictureSize{};
        }
        // The marker's two bytes are not part of the length: a segment at 2 with length 16 is
        // followed by one at 20.
        at += 2 + length;
    }
}

}  // namespace

std::optional<PictureSize> CheckPictureHeader(const unsigned char* data, size_t size, std::string* error) {
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::uint64_t width = 0, height = 0;
    std::optional<PictureSize> read;
    if (data && size >= 8 && std::memcmp(data, kPng, 8) == 0)
        read = ReadPng(data, size, error, width, height);
    else if (data && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        read = ReadJpeg(data, size, error, width, height);
    else
        return Refuse(error, "it is not a PNG or JPEG picture");
    if (!read) return read;
    if (width == 0 || height == 0) return Refuse(error, "its header gives a side of 0 pixels");
    // Both tests matter: 8192x4096 passes on its sides but has 33554432 pixels, twice the limit,
    // while 8192x2048 just fits. The product is taken in 64 bits, which holds even two full 32-bit
    // sides.
    if (width > kMaxPictureSide || height > kMaxPictureSide ||
        width * height > std::uint64_t(kMaxPicturePixels))
        return Refuse(error, "it is " + std::to_string(width) + "x" + std::to_string(height) +
                                 " pixels, more than the " + std::to_string(kMaxPictureSide) + "x" +
                                 std::to_string(kMaxPictureSide) + " and " +
                                 std::to_string(kMaxPicturePixels) + " pixels allowed");
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace Host
