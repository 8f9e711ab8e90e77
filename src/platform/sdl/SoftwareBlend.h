#pragma once
// Software blending onto a surface we hold: the same arithmetic as SDL's blend blit, pixel for
// pixel, at a fraction of its cost (four pixels at a time where the processor has SSE2).
#include <cstdint>

struct SDL_Surface;
struct SDL_Rect;

namespace Host::Sdl {

// Puts a picture of w x h pixels down at (x, y), blended by its own alpha times `alpha`, and cut
// to the surface (and to `clip`, if any). The alpha is multiplied in as SDL's modulated copy
// does, so the result equals that of a picture prepared with the alpha and then blended. Its
// rows lie `stride` pixels apart (0: one row for all of them).
void BlendOnto(SDL_Surface* to, const SDL_Rect* clip, int x, int y, const std::uint32_t* from, int w, int h,
               int stride, std::uint32_t alpha);

// Fills `rect` (cut to the surface and to `clip`, if any) with one colour blended by its alpha,
// the way SDL's blended fill computes it: the colour premultiplied, each channel cut to whole
// numbers on its own. A surface without alpha gets none.
void FillOnto(SDL_Surface* to, const SDL_Rect* clip, const SDL_Rect& rect, const std::uint8_t rgba[4]);

// A part of a surface (all of it by default) to or from pixels of the surface's size.
void CopyRows(SDL_Surface* surface, std::uint32_t* pixels, bool toSurface, const SDL_Rect* part = nullptr);

}  // namespace Host::Sdl
