#pragma once
// Large triangles cut small for SDL's software rasteriser, which overflows on triangles of more
// than about 2^19 square pixels (twice the area) and writes out of bounds. Positions, colours
// and texture coordinates are affine across a triangle, so the parts draw exactly what the
// whole would have.
#include <vector>

struct SDL_Vertex;

namespace Host::Sdl {

// False when every triangle of `vertices` and `indices` is small enough; otherwise `outVertices`
// and `outIndices` hold the same triangles cut small (a quad as a regular grid of cells, with
// no T-junctions and so no seams).
bool SplitLarge(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                std::vector<SDL_Vertex>& outVertices, std::vector<int>& outIndices);

// SDL's software renderer copies two triangles that follow each other, share an edge and cover an
// upright rectangle as one rectangle, reading the texture at two opposite corners only: a picture
// turned by a quarter would come out mirrored, in pieces where it was cut small. Such a pair has its
// second triangle name a copy of a shared corner (the same point), so each is drawn as a triangle.
// Pictures drawn upright, or mirrored, are left as they are.
void KeepTurnedRectanglesApart(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);

}  // namespace Host::Sdl
