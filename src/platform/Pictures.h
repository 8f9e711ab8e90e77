#pragma once
// Pictures that come from outside the game (the promotion feed's banners): their size is
// read from the header before anything is decoded, and only a picture that decodes is
// written back, always as PNG.
#include <string>
#include <string_view>

#include "platform/PictureHeader.h"

namespace Host {

class Pictures {
public:
    // Width and height from a PNG or JPEG header within the host's limits; nothing otherwise.
    static std::optional<PictureSize> HeaderSize(std::string_view bytes) {
        return CheckPictureHeader(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    }
    // Checks the header against maxSide, decodes the picture and encodes it as PNG into `png`.
    // False with a reason in `error` when it is too large, not a picture, or does not decode.
    // (Decoding lives in the device layer.)
    static bool ToPng(std::string_view bytes, int maxSide, std::string& png, std::string& error);
};

}  // namespace Host
