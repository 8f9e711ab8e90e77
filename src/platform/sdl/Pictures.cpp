// Decoding and encoding of outside pictures (declared in platform/Pictures.h): a PNG is decoded by
// the game's one PNG decoder, a JPEG by SDL_image; the result is written as a PNG by SDL_image.
#include "platform/Pictures.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/sdl/PngUpload.h"

namespace Host {
namespace {

// Collects what IMG_SavePNG_RW writes.
struct PngSink {
    std::string* out;
};

// SDL expects the number of whole objects written, not bytes, so a smaller return value would
// count as a failed write.
size_t SinkWrite(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
    auto* sink = static_cast<PngSink*>(ctx->hidden.unknown.data1);
    sink->out->append(static_cast<const char*>(ptr), size * num);
    return num;
}

Sint64 SinkSize(SDL_RWops* ctx) {
    return static_cast<Sint64>(static_cast<PngSink*>(ctx->hidden.unknown.data1)->out->size());
}

// The sink can only append, so the offset is ignored and the end position reported; bytes written
// after a seek back would still land at the end.
Sint64 SinkSeek(SDL_RWops* ctx, Sint64, int) {
    return SinkSize(ctx);
}

size_t SinkRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

// Frees the stream object alone: the PngSink lives on ToPng's stack and the string belongs to
// ToPng's caller.
int SinkClose(SDL_RWops* ctx) {
    SDL_FreeRW(ctx);
    return 0;
}

bool IsPngFile(std::string_view bytes) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= 8 &&
           std::equal(kSignature, kSignature + 8, reinterpret_cast<const unsigned char*>(bytes.data()));
}

// The picture as a surface of its own; null, with `error` said, when it does not decode.
SDL_Surface* DecodeOutside(std::string_view bytes, const PictureSize& size, std::string& error) {
    if (IsPngFile(bytes)) {
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (s && Sdl::DecodePngInto(bytes, {static_cast<unsigned char*>(s->pixels), s->pitch, s->w, s->h}))
            return s;
        if (s) SDL_FreeSurface(s);
        error = "picture does not decode: a broken PNG";
        return nullptr;
    }
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = in ? IMG_Load_RW(in, 1) : nullptr;
    if (!surface) error = std::string("picture does not decode: ") + IMG_GetError();
    return surface;
}

}  // namespace

bool Pictures::ToPng(std::string_view bytes, int maxSide, std::string& png, std::string& error) {
    png.clear();
    std::string refused;
    const std::optional<PictureSize> size =
        CheckPictureHeader(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &refused);
    if (!size) {
        error = "picture refused: " + refused;
        return false;
    }
    if (size->width > maxSide || size->height > maxSide) {
        error = "picture is " + std::to_string(size->width) + "x" + std::to_string(size->height) +
                ", larger than " + std::to_string(maxSide) + "x" + std::to_string(maxSide);
        return false;
    }
    SDL_Surface* surface = DecodeOutside(bytes, *size, error);
    if (!surface) return false;
    // The decoder's own idea of the size must agree with the header that was checked.
    if (surface->w != size->width || surface->h != size->height) {
        SDL_FreeSurface(surface);
        error = "picture size differs from its header";
        return false;
    }
    PngSink sink{&png};
    SDL_RWops* out = SDL_AllocRW();
    bool ok = false;
    if (out) {
        out->size = SinkSize;
        out->seek = SinkSeek;
        out->read = SinkRead;
        out->write = SinkWrite;
        out->close = SinkClose;
        out->hidden.unknown.data1 = &sink;
        ok = IMG_SavePNG_RW(surface, out, 1) == 0;
    }
    SDL_FreeSurface(surface);
    if (!ok || png.empty()) {
        png.clear();
        error = std::string("picture could not be encoded: ") + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace Host
