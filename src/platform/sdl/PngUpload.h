#pragma once
// A sprite atlas decoded straight into a texture, row by row: no decoded copy of the whole
// picture is ever held beside the texture (a room's background is some 8 MB of pixels).
#include <cstdint>
#include <memory>
#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;

namespace Host::Sdl {

// The game's one PNG decoder, libpng set up in one place.
//
// A streaming ARGB8888 texture holding the PNG's pixels (any bit depth and colour type; a
// colour key's pixels clear black), or null when it is not a PNG or does not decode. The size
// has been checked from the header already.
SDL_Texture* UploadPng(SDL_Renderer* renderer, std::string_view bytes, int& width, int& height);

// Memory to decode into, such as a locked texture's: row y at rows + y * pitch.
struct PixelRows {
    unsigned char* rows = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
};

// The pixels UploadPng would put in its texture, decoded into `into` (which must be of the
// picture's size) with libpng alone and no SDL call: safe off the game thread. False where
// UploadPng would give null; `into` then holds nothing useful.
bool DecodePngInto(std::string_view bytes, const PixelRows& into);

// The same in two halves, for an 8-bit palette picture: the indices (most of the work, and a
// quarter of the memory), then the colours they stand for. False for any other picture.
struct PngIndices {
    std::unique_ptr<unsigned char[]> indices;
    std::uint32_t colours[256] = {};
    int width = 0;
    int height = 0;
};
bool DecodePngIndices(std::string_view bytes, PngIndices& out);
bool ExpandPngIndices(const PngIndices& from, const PixelRows& into);

}  // namespace Host::Sdl
