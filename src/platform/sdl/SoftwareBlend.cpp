/*
 * Mixes 32-bit pixels, blue in the lowest byte, straight into the memory of an SDL surface with
 * whole-number arithmetic. BlendOnto and FillOnto work out once which rows and columns to touch,
 * then hand each row to BlendRow or FillRow, which take four pixels at a time under SSE2 and
 * finish in a plain loop. The two loops must give the same numbers, because one row can pass
 * through both. CopyRows moves pixels unmixed between a surface and a packed buffer of its size.
 */
#include "platform/sdl/SoftwareBlend.h"

#include <SDL.h>

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstddef>
#include <cstring>

namespace Host::Sdl {
namespace {

// One pixel of `s` with alpha `a` (0 < a < 255) over `d`, the way SDL's blend blit computes it
// on this machine: each channel's two shares cut to whole numbers on their own.
inline std::uint32_t BlendPixel(std::uint32_t s, std::uint32_t a, std::uint32_t d) {
    const std::uint32_t ia = 255 - a;
    // Each share is cut before the sum, so white over white at a = 128 gives 127 + 126 = 253, not
    // 255. The sum stays at 254 or below, so no channel carries into the next.
    const std::uint32_t b = (((s & 255) * a) >> 8) + (((d & 255) * ia) >> 8);
    const std::uint32_t g = ((((s >> 8) & 255) * a) >> 8) + ((((d >> 8) & 255) * ia) >> 8);
    const std::uint32_t r = ((((s >> 16) & 255) * a) >> 8) + ((((d >> 16) & 255) * ia) >> 8);
    const std::uint32_t al = ((255 * a) >> 8) + (((d >> 24) * ia) >> 8);
    return b | g << 8 | r << 16 | al << 24;
}

// A row of n pixels put down over `d`, each blended by its alpha (times `alpha` when that is
// below 255): opaque ones copied, clear ones leaving `d` as it was. Four at a time where the
// processor has SSE2, with the very same arithmetic.
void BlendRow(std::uint32_t* d, const std::uint32_t* src, int n, std::uint32_t alpha) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(255);
    const __m128i alphaByte = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i fade = _mm_set1_epi32(static_cast<int>(alpha));
    const __m128i by255 = _mm_set1_epi32(0x8081);  // x / 255 = (x * 0x8081) >> 23 for x < 65536
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i a = _mm_srli_epi32(s, 24);
        // Both factors are at most 255, so the product fits 16 bits. The high half of the multiply
        // shifts by 16 and this shift by 7 more, 23 in all: 200 * 128 = 25600 gives 100.
        if (alpha != 255) a = _mm_srli_epi32(_mm_mulhi_epu16(_mm_mullo_epi16(a, fade), by255), 7);
        const __m128i opaque = _mm_cmpeq_epi32(a, full);
        const __m128i clear = _mm_cmpeq_epi32(a, zero);
        const int opaqueMask = _mm_movemask_epi8(opaque), clearMask = _mm_movemask_epi8(clear);
        // Four clear pixels leave the target untouched, without even reading it.
        if (clearMask == 0xFFFF) continue;
        __m128i* out = reinterpret_cast<__m128i*>(d + i);
        if (opaqueMask == 0xFFFF) {
            _mm_storeu_si128(out, s);
            continue;
        }
        const __m128i dv = _mm_loadu_si128(out);
        // The alpha goes into both 16-bit halves of its pixel, and the unpacking below doubles
        // that, so each of the four channels has its own factor. The lo values serve pixels 0 and
        // 1, the hi values pixels 2 and 3.
        const __m128i pairs = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), pairs);
        const __m128i aLo = _mm_unpacklo_epi32(pairs, pairs), aHi = _mm_unpackhi_epi32(pairs, pairs);
        const __m128i iLo = _mm_unpacklo_epi32(inverse, inverse), iHi = _mm_unpackhi_epi32(inverse, inverse);
        const __m128i sv = _mm_or_si128(s, alphaByte);  // the source's own alpha counts as 255
        // Products reach 65025, which fits 16 bits only as unsigned, hence the logical shift.
        const __m128i lo =
            _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(sv, zero), aLo), 8),
                          _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), iLo), 8));
        const __m128i hi =
            _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(sv, zero), aHi), 8),
                          _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), iHi), 8));
        const __m128i mixed = _mm_packus_epi16(lo, hi);
        // The mix is not exact at the ends: at a = 255 a source channel of 255 would come out as
        // 254, and at a = 0 the target would darken the same way. These pixels are therefore
        // picked from s and dv instead.
        const __m128i keep = _mm_or_si128(opaque, clear);
        _mm_storeu_si128(out, _mm_or_si128(_mm_andnot_si128(keep, mixed),
                                           _mm_or_si128(_mm_and_si128(opaque, s), _mm_and_si128(clear, dv))));
    }
#endif
    // Takes the last n % 4 pixels, or the whole row without SSE2.
    for (; i < n; ++i) {
        const std::uint32_t p = src[i];
        const std::uint32_t a = alpha == 255 ? p >> 24 : (p >> 24) * alpha / 255;
        if (a == 255)
            d[i] = p;
        else if (a != 0)
            d[i] = BlendPixel(p, a, d[i]);
    }
}

// x / 255 for x up to 255 * 255, as SDL's fills divide.
inline std::uint32_t By255(std::uint32_t x) {
    // Exact without a division: 65025 + 1 + 254 = 65280 gives 255, while 254 + 1 + 0 = 255 gives
    // 0.
    return (x + 1 + (x >> 8)) >> 8;
}

// A row of n pixels with `add` (the colour premultiplied, packed as a pixel) over each, the
// pixel's own channels kept at `inverse` / 255 of themselves. `alphaMask` clears the fourth byte
// of a surface without alpha.
void FillRow(std::uint32_t* d, int n, std::uint32_t add, std::uint32_t inverse, std::uint32_t alphaMask) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i inv = _mm_set1_epi16(static_cast<short>(inverse));
    const __m128i one = _mm_set1_epi16(1);
    const __m128i addv = _mm_set1_epi32(static_cast<int>(add));
    const __m128i mask = _mm_set1_epi32(static_cast<int>(alphaMask));
    for (; i + 4 <= n; i += 4) {
        __m128i* out = reinterpret_cast<__m128i*>(d + i);
        const __m128i dv = _mm_loadu_si128(out);
        auto scale = [&](__m128i v) {
            const __m128i x = _mm_mullo_epi16(v, inv);
            // The same steps as By255. The largest sum is 65280, so the 16-bit lanes do not
            // overflow.
            return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
        };
        const __m128i kept =
            _mm_packus_epi16(scale(_mm_unpacklo_epi8(dv, zero)), scale(_mm_unpackhi_epi8(dv, zero)));
        // The bytes cannot wrap as long as `add` was premultiplied with the alpha that `inverse`
        // complements: the shares are then at most a and 255 - a.
        _mm_storeu_si128(out, _mm_and_si128(_mm_add_epi8(kept, addv), mask));
    }
#endif
    for (; i < n; ++i) {
        std::uint32_t p = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const std::uint32_t channel = By255(((d[i] >> shift) & 255) * inverse) + ((add >> shift) & 255);
            p |= channel << shift;
        }
        d[i] = p & alphaMask;
    }
}

}  // namespace

// Needs four bytes a pixel and `pixels` that can be written directly. An empty overlap draws
// nothing.
void FillOnto(SDL_Surface* to, const SDL_Rect* clip, const SDL_Rect& rect, const std::uint8_t rgba[4]) {
    SDL_Rect part{};
    const SDL_Rect all{0, 0, to->w, to->h};
    // The second cut, against the surface, matters when `clip` itself reaches past its edges.
    if (!SDL_IntersectRect(&rect, clip ? clip : &all, &part) || !SDL_IntersectRect(&part, &all, &part))
        return;
    const std::uint32_t a = rgba[3];
    const bool alpha = to->format->Amask != 0;
    // The colour arrives as red, green, blue, alpha and is packed with blue lowest. Red 200 at
    // alpha 128 becomes 100 in bits 16 to 23. The alpha byte is `a` itself, being 255 * a / 255.
    const std::uint32_t add =
        By255(rgba[2] * a) | By255(rgba[1] * a) << 8 | By255(rgba[0] * a) << 16 | (alpha ? a << 24 : 0u);
    for (int row = part.y; row < part.y + part.h; ++row) {
        // The pitch counts bytes, so the row is found on a byte pointer before the cast to pixels.
        auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(to->pixels) +
                                                   static_cast<std::ptrdiff_t>(row) * to->pitch);
        FillRow(d + part.x, part.w, add, 255 - a, alpha ? 0xFFFFFFFFu : 0x00FFFFFFu);
    }
}

void BlendOnto(SDL_Surface* to, const SDL_Rect* clip, int x, int y, const std::uint32_t* from, int w, int h,
               int stride, std::uint32_t alpha) {
    const SDL_Rect all{0, 0, to->w, to->h};
    if (!clip) clip = &all;
    const int x0 = std::max(x, clip->x), y0 = std::max(y, clip->y);
    const int x1 = std::min(x + w, clip->x + clip->w), y1 = std::min(y + h, clip->y + clip->h);
    if (x0 >= x1 || y0 >= y1 || alpha == 0) return;
    for (int row = y0; row < y1; ++row) {
        auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(to->pixels) +
                                                   static_cast<std::ptrdiff_t>(row) * to->pitch);
        // Whatever is cut off at the left or top is skipped in the source too: with x = -10 and x0
        // = 0 the row starts at its eleventh pixel. `stride` counts pixels, unlike the pitch.
        BlendRow(d + x0, from + static_cast<std::ptrdiff_t>(row - y) * stride + (x0 - x), x1 - x0, alpha);
    }
}

// `part` is used as given, so it must lie within the surface. The buffer holds surface->w pixels a
// row, with `part` at the same place in it as on the surface.
void CopyRows(SDL_Surface* surface, std::uint32_t* pixels, bool toSurface, const SDL_Rect* part) {
    const SDL_Rect all{0, 0, surface->w, surface->h};
    if (!part) part = &all;
    const std::size_t row = static_cast<std::size_t>(part->w) * 4;
    // Goes row by row because the surface's pitch may be wider than its pixels.
    for (int y = part->y; y < part->y + part->h; ++y) {
        auto* line = static_cast<std::uint8_t*>(surface->pixels) +
                     static_cast<std::ptrdiff_t>(y) * surface->pitch +
                     static_cast<std::ptrdiff_t>(part->x) * 4;
        std::uint32_t* own = pixels + static_cast<std::ptrdiff_t>(y) * surface->w + part->x;
        if (toSurface)
            std::memcpy(line, own, row);
        else
            std::memcpy(own, line, row);
    }
}

}  // namespace Host::Sdl
