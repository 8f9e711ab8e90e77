#include "platform/sdl/PngUpload.h"

#include <SDL.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <new>

namespace Host::Sdl {
namespace {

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

// A picture that does not decode fails as a whole; the caller says so.
[[noreturn]] void Fail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// A palette whose only transparency is one fully clear entry is a colour key: its keyed pixels
// arrive clear black rather than clear in their palette colour, as they always have.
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

// The picture's header as libpng read it.
struct Header {
    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0, interlace = 0;
    bool transparency = false;
};

// What a decode does once the header is read: Prepare sets the transforms it wants (false: not
// a picture it takes), Rows reads every row; Abandon follows a failure after Prepare. libpng
// leaves them by a longjmp on an error, so they hold no locals with destructors.
class Sink {
public:
    virtual ~Sink() = default;
    virtual bool Prepare(png_structp png, png_infop info, const Header& h) = 0;
    virtual void Rows(png_structp png, png_infop info, const Header& h) = 0;
    virtual void Abandon() {}
};

// libpng is set up here alone. Plain C data only between setjmp and a longjmp out of it.
bool Read(Source* source, Sink* sink) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Quiet);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        sink->Abandon();
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_set_read_fn(png, source, ReadFromMemory);
    png_read_info(png, info);
    Header h;
    png_get_IHDR(png, info, &h.width, &h.height, &h.depth, &h.colourType, &h.interlace, nullptr, nullptr);
    h.transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (h.width == 0 || h.height == 0 || !sink->Prepare(png, info, h)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_read_update_info(png, info);
    sink->Rows(png, info, h);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Every pixel as B, G, R, A in memory (ARGB8888 on a little-endian machine, the only kind
// taken here), whatever the file's own format.
class PixelSink final : public Sink {
public:
    explicit PixelSink(Target& target) : m_target(target) {}
    bool Prepare(png_structp png, png_infop info, const Header& h) override {
        png_set_expand(png);
        if (h.depth == 16) png_set_strip_16(png);
        if (!(h.colourType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
        png_set_bgr(png);
        if (!(h.colourType & PNG_COLOR_MASK_ALPHA) && !h.transparency)
            png_set_filler(png, 0xff, PNG_FILLER_AFTER);
        // A colour key's pixels arrive clear black rather than clear in their own colour.
        m_keyed = h.transparency && (h.colourType != PNG_COLOR_TYPE_PALETTE || ColourKeyed(png, info));
        m_passes = png_set_interlace_handling(png);
        return true;
    }
    void Rows(png_structp png, png_infop info, const Header& h) override {
        if (png_get_rowbytes(png, info) != static_cast<png_size_t>(h.width) * 4)
            png_error(png, "unexpected row size");
        unsigned char* rows = nullptr;
        int pitch = 0;
        if (!m_target.Open(static_cast<int>(h.width), static_cast<int>(h.height), rows, pitch))
            png_error(png, "no room");
        m_opened = true;
        for (int pass = 0; pass < m_passes; ++pass)
            for (png_uint_32 y = 0; y < h.height; ++y)
                png_read_row(png, rows + static_cast<std::size_t>(y) * pitch, nullptr);
        if (m_keyed) ClearKeyed(rows, pitch, h);
        width = static_cast<int>(h.width);
        height = static_cast<int>(h.height);
        m_opened = false;
        m_target.Close(true);
    }
    void Abandon() override {
        if (m_opened) m_target.Close(false);
        m_opened = false;
    }
    int width = 0, height = 0;

private:
    static void ClearKeyed(unsigned char* rows, int pitch, const Header& h) {
        for (png_uint_32 y = 0; y < h.height; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::size_t>(y) * pitch);
            for (png_uint_32 x = 0; x < h.width; ++x)
                if ((row[x] >> 24) == 0) row[x] = 0;
        }
    }

    Target& m_target;
    bool m_keyed = false;
    bool m_opened = false;
    int m_passes = 1;
};

bool Decode(Source* source, Target* target, int* width, int* height) {
    PixelSink sink(*target);
    if (!Read(source, &sink)) return false;
    *width = sink.width;
    *height = sink.height;
    return true;
}

bool IsPng(std::string_view bytes) {
    return SDL_BYTEORDER == SDL_LIL_ENDIAN && bytes.size() >= 8 &&
           png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0;
}

}  // namespace

SDL_Texture* UploadPng(SDL_Renderer* renderer, std::string_view bytes, int& width, int& height) {
    if (!IsPng(bytes)) return nullptr;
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

// An 8-bit palette picture's indices and the colours they stand for, exactly as the expansion
// in PixelSink gives them: entries past the palette are black, alpha past the transparency
// list opaque, and a colour key's pixels clear black.
class IndexSink final : public Sink {
public:
    explicit IndexSink(PngIndices& out) : m_out(out) {}
    bool Prepare(png_structp png, png_infop info, const Header& h) override {
        if (h.depth != 8 || h.colourType != PNG_COLOR_TYPE_PALETTE || h.interlace != PNG_INTERLACE_NONE)
            return false;
        png_colorp palette = nullptr;
        int colours = 0;
        png_get_PLTE(png, info, &palette, &colours);
        png_bytep alpha = nullptr;
        int alphas = 0;
        if (h.transparency) {
            png_color_16p colour = nullptr;
            png_get_tRNS(png, info, &alpha, &alphas, &colour);
        }
        const bool keyed = h.transparency && ColourKeyed(png, info);
        for (int i = 0; i < 256; ++i) {
            const std::uint32_t a = i < alphas ? alpha[i] : 255u;
            std::uint32_t c = a << 24;
            if (i < colours)
                c |= std::uint32_t{palette[i].red} << 16 | std::uint32_t{palette[i].green} << 8 |
                     palette[i].blue;
            m_out.colours[i] = keyed && a == 0 ? 0u : c;
        }
        return true;
    }
    void Rows(png_structp png, png_infop info, const Header& h) override {
        if (png_get_rowbytes(png, info) != static_cast<png_size_t>(h.width))
            png_error(png, "unexpected row size");
        m_out.indices.reset(new (std::nothrow) unsigned char[static_cast<std::size_t>(h.width) * h.height]);
        if (!m_out.indices) png_error(png, "no room");
        for (png_uint_32 y = 0; y < h.height; ++y)
            png_read_row(png, m_out.indices.get() + static_cast<std::size_t>(y) * h.width, nullptr);
        m_out.width = static_cast<int>(h.width);
        m_out.height = static_cast<int>(h.height);
    }

private:
    PngIndices& m_out;
};

}  // namespace

bool DecodePngIndices(std::string_view bytes, PngIndices& out) {
    out.indices.reset();
    out.width = out.height = 0;
    if (!IsPng(bytes)) return false;
    Source source{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0};
    IndexSink sink(out);
    if (Read(&source, &sink)) return true;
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
