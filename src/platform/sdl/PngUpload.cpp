#include "platform/sdl/PngUpload.h"

#include <SDL.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>

namespace Host::Sdl {
namespace {

bool g_enabled = true;

struct Source {
    const unsigned char* data;
    std::size_t size;
    std::size_t at;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* s = static_cast<Source*>(png_get_io_ptr(png));
    if (count > s->size - s->at) png_error(png, "the picture ends early");
    std::memcpy(out, s->data + s->at, count);
    s->at += count;
}

// libpng's warnings (a stray chunk) change nothing about the pixels.
void Quiet(png_structp, png_const_charp) {}

// SDL_image keeps a palette whose only transparency is one fully clear entry as a colour
// key, and the keyed pixels then arrive clear black rather than clear in their palette
// colour: such pictures are decoded the same way.
bool ColourKeyed(png_structp png, png_infop info) {
    png_bytep alpha = nullptr;
    int count = 0;
    png_color_16p colour = nullptr;
    png_get_tRNS(png, info, &alpha, &count, &colour);
    int clear = 0;
    for (int i = 0; i < count; ++i) {
        if (alpha[i] == 0) {
            ++clear;
        } else if (alpha[i] != 255) {
            return false;  // real translucency
        }
    }
    return clear == 1;
}

// Plain C data only between setjmp and a longjmp out of libpng.
SDL_Texture* Decode(SDL_Renderer* renderer, Source* source, int* width, int* height) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, Quiet);
    if (!png) return nullptr;
    png_infop info = png_create_info_struct(png);
    SDL_Texture* volatile texture = nullptr;
    volatile bool locked = false;
    if (!info || setjmp(png_jmpbuf(png))) {
        if (locked) SDL_UnlockTexture(texture);
        if (texture) SDL_DestroyTexture(texture);
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return nullptr;
    }
    png_set_read_fn(png, source, ReadFromMemory);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colourType, &interlace, nullptr, nullptr);
    // 8-bit palettes and 8-bit colour; transparency only in a palette (SDL_image makes any
    // other a colour key of its own).
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    const bool taken =
        depth == 8 && w > 0 && h > 0 &&
        (colourType == PNG_COLOR_TYPE_PALETTE ||
         (!transparency && (colourType == PNG_COLOR_TYPE_RGB || colourType == PNG_COLOR_TYPE_RGB_ALPHA)));
    if (!taken) {
        png_destroy_read_struct(&png, &info, nullptr);
        return nullptr;
    }
    // B, G, R, A in memory: ARGB8888 on a little-endian machine (the only kind taken here).
    png_set_expand(png);
    png_set_bgr(png);
    if (!(colourType & PNG_COLOR_MASK_ALPHA) && !transparency) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    const bool keyed = transparency && ColourKeyed(png, info);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w) * 4) png_error(png, "unexpected row size");
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                static_cast<int>(w), static_cast<int>(h));
    if (!texture) png_error(png, "no texture");
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) png_error(png, "texture not writable");
    locked = true;
    auto* rows = static_cast<unsigned char*>(pixels);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < h; ++y)
            png_read_row(png, rows + static_cast<std::size_t>(y) * pitch, nullptr);
    if (keyed) {
        for (png_uint_32 y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::size_t>(y) * pitch);
            for (png_uint_32 x = 0; x < w; ++x)
                if ((row[x] >> 24) == 0) row[x] = 0;
        }
    }
    png_read_end(png, nullptr);
    SDL_UnlockTexture(texture);
    locked = false;
    png_destroy_read_struct(&png, &info, nullptr);
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return texture;
}

}  // namespace

void SetPngUpload(bool on) {
    g_enabled = on;
}

SDL_Texture* UploadPng(SDL_Renderer* renderer, std::string_view bytes, int& width, int& height) {
    if (!g_enabled || SDL_BYTEORDER != SDL_LIL_ENDIAN || bytes.size() < 8 ||
        png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0)
        return nullptr;
    Source source{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0};
    SDL_Texture* texture = Decode(renderer, &source, &width, &height);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace Host::Sdl
