#include "platform/sdl/PngUpload.h"

#include <SDL.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <new>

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

// A picture that does not decode here is left to SDL_image, which says what is wrong.
[[noreturn]] void Fail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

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

// Where the decoded rows go: row y at rows + y * pitch. Open is called once the size is
// known; Close always follows an Open that succeeded, told whether every row arrived.
class Target {
public:
    virtual ~Target() = default;
    virtual bool Open(int width, int height, unsigned char*& rows, int& pitch) = 0;
    virtual void Close(bool complete) = 0;
};

// Straight into a streaming texture (game thread only).
class TextureTarget final : public Target {
public:
    explicit TextureTarget(SDL_Renderer* renderer) : m_renderer(renderer) {}
    bool Open(int width, int height, unsigned char*& rows, int& pitch) override {
        texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width,
                                    height);
        if (!texture) return false;
        void* pixels = nullptr;
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
            return false;
        }
        rows = static_cast<unsigned char*>(pixels);
        return true;
    }
    void Close(bool complete) override {
        SDL_UnlockTexture(texture);
        if (!complete) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    }
    SDL_Texture* texture = nullptr;

private:
    SDL_Renderer* m_renderer;
};

// Into memory the caller holds, of exactly the picture's size: libpng alone, any thread.
class MemoryTarget final : public Target {
public:
    explicit MemoryTarget(const PixelRows& into) : m_into(into) {}
    bool Open(int width, int height, unsigned char*& rows, int& pitch) override {
        if (width != m_into.width || height != m_into.height || !m_into.rows) return false;
        rows = m_into.rows;
        pitch = m_into.pitch;
        return true;
    }
    void Close(bool) override {}

private:
    PixelRows m_into;
};

// Plain C data only between setjmp and a longjmp out of libpng.
bool Decode(Source* source, Target* target, int* width, int* height) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Quiet);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    volatile bool opened = false;
    if (!info || setjmp(png_jmpbuf(png))) {
        if (opened) target->Close(false);
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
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
        return false;
    }
    // B, G, R, A in memory: ARGB8888 on a little-endian machine (the only kind taken here).
    png_set_expand(png);
    png_set_bgr(png);
    if (!(colourType & PNG_COLOR_MASK_ALPHA) && !transparency) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    const bool keyed = transparency && ColourKeyed(png, info);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w) * 4) png_error(png, "unexpected row size");
    unsigned char* rows = nullptr;
    int pitch = 0;
    if (!target->Open(static_cast<int>(w), static_cast<int>(h), rows, pitch)) png_error(png, "no room");
    opened = true;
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
    opened = false;
    target->Close(true);
    png_destroy_read_struct(&png, &info, nullptr);
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

bool IsPng(std::string_view bytes) {
    return SDL_BYTEORDER == SDL_LIL_ENDIAN && bytes.size() >= 8 &&
           png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0;
}

}  // namespace

void SetPngUpload(bool on) {
    g_enabled = on;
}

bool PngUploadOn() {
    return g_enabled;
}

SDL_Texture* UploadPng(SDL_Renderer* renderer, std::string_view bytes, int& width, int& height) {
    if (!g_enabled || !IsPng(bytes)) return nullptr;
    Source source{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0};
    TextureTarget target(renderer);
    if (!Decode(&source, &target, &width, &height)) return nullptr;
    SDL_SetTextureBlendMode(target.texture, SDL_BLENDMODE_BLEND);
    return target.texture;
}

bool DecodePngInto(std::string_view bytes, const PixelRows& into) {
    if (!IsPng(bytes)) return false;
    Source source{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0};
    MemoryTarget target(into);
    int width = 0, height = 0;
    return Decode(&source, &target, &width, &height);
}

namespace {

// Plain C data only between setjmp and a longjmp out of libpng.
bool DecodeIndices(Source* source, PngIndices* out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Quiet);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_set_read_fn(png, source, ReadFromMemory);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colourType, &interlace, nullptr, nullptr);
    if (depth != 8 || colourType != PNG_COLOR_TYPE_PALETTE || interlace != PNG_INTERLACE_NONE || w == 0 ||
        h == 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // The colours exactly as the expansion in Decode gives them: entries past the palette are
    // black, alpha past the transparency list opaque, and a colour key's pixels clear black.
    png_colorp palette = nullptr;
    int colours = 0;
    png_get_PLTE(png, info, &palette, &colours);
    png_bytep alpha = nullptr;
    int alphas = 0;
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparency) {
        png_color_16p colour = nullptr;
        png_get_tRNS(png, info, &alpha, &alphas, &colour);
    }
    const bool keyed = transparency && ColourKeyed(png, info);
    for (int i = 0; i < 256; ++i) {
        const std::uint32_t a = i < alphas ? alpha[i] : 255u;
        std::uint32_t c = a << 24;
        if (i < colours)
            c |= std::uint32_t{palette[i].red} << 16 | std::uint32_t{palette[i].green} << 8 | palette[i].blue;
        out->colours[i] = keyed && a == 0 ? 0u : c;
    }
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w)) png_error(png, "unexpected row size");
    out->indices.reset(new (std::nothrow) unsigned char[static_cast<std::size_t>(w) * h]);
    if (!out->indices) png_error(png, "no room");
    for (png_uint_32 y = 0; y < h; ++y)
        png_read_row(png, out->indices.get() + static_cast<std::size_t>(y) * w, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    out->width = static_cast<int>(w);
    out->height = static_cast<int>(h);
    return true;
}

}  // namespace

bool DecodePngIndices(std::string_view bytes, PngIndices& out) {
    out.indices.reset();
    out.width = out.height = 0;
    if (!IsPng(bytes)) return false;
    Source source{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0};
    if (DecodeIndices(&source, &out)) return true;
    out.indices.reset();
    out.width = out.height = 0;
    return false;
}

bool ExpandPngIndices(const PngIndices& from, const PixelRows& into) {
    if (!from.indices || from.width != into.width || from.height != into.height || !into.rows) return false;
    for (int y = 0; y < from.height; ++y) {
        const unsigned char* in = from.indices.get() + static_cast<std::size_t>(y) * from.width;
        auto* row = reinterpret_cast<std::uint32_t*>(into.rows + static_cast<std::size_t>(y) * into.pitch);
        for (int x = 0; x < from.width; ++x) row[x] = from.colours[in[x]];
    }
    return true;
}

}  // namespace Host::Sdl
