#pragma once
// A sprite atlas decoded straight into a texture, row by row: no decoded copy of the whole
// picture is ever held beside the texture (a room's background is some 8 MB of pixels).
#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;

namespace Host::Sdl {

// A streaming ARGB8888 texture holding the PNG's pixels exactly as SDL_image would decode
// them, or null when the picture is not one this reader takes (it is not an 8-bit PNG, or
// has transparency outside a palette) or does not decode; the caller then takes SDL_image's way,
// which reports what is wrong. The size has been checked from the header already.
SDL_Texture* UploadPng(SDL_Renderer* renderer, std::string_view bytes, int& width, int& height);

// Off, every atlas takes SDL_image's way (tests compare the two).
void SetPngUpload(bool on);

}  // namespace Host::Sdl
