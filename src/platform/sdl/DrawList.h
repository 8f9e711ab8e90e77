#pragma once
// The draw list: a frame written down as draws before any is carried out, so that it can be
// compared with the frame before (a frame equal to the last is not drawn at all, and the draws
// both share from the start are the still layer). Owns the list, the comparison of two lists
// and the screen box of a draw.
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;

namespace Host::Sdl {

struct AtlasEntry;

// One draw of a frame. A draw from an atlas reaches its texture through the atlas (which may
// have let it go), never through `texture`.
struct DrawCmd {
    enum class Kind : std::uint8_t { Fill, Copy, Geometry };
    Kind kind = Kind::Fill;
    bool hasSrc = false;
    std::uint8_t rgba[4] = {0, 0, 0, 0};
    SDL_Texture* texture = nullptr;
    std::uint64_t textureId = 0;
    AtlasEntry* atlas = nullptr;
    int src[4] = {0, 0, 0, 0};
    float dst[4] = {0, 0, 0, 0};
    std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
};

// The draws of one frame with the triangles they refer to.
struct DrawList {
    // (Out of line: SDL's vertex is only declared here.)
    DrawList();
    ~DrawList();
    DrawList(DrawList&&) noexcept;
    DrawList& operator=(DrawList&&) noexcept;
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    std::vector<DrawCmd> cmds;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    int width = 0;
    int height = 0;
    void Clear();
    // Copies `other` into the memory this list already holds (no fresh allocation once it has
    // grown to a frame's size).
    void Assign(const DrawList& other);
};

// Whether two vertices put down the same pixels. Positions and texture coordinates are
// compared as numbers, so 0 and -0 are the same and a NaN equals nothing (such a frame is
// simply drawn again).
bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b);
// Whether draw i of a and draw j of b put down the same pixels.
bool SameDraw(const DrawList& a, std::size_t i, const DrawList& b, std::size_t j);
// How many draws a and b share from their start, at most `limit`.
std::size_t CommonStart(const DrawList& a, const DrawList& b, std::size_t limit);
// The box {x0, y0, x1, y1} of a draw's triangles; false when it has none or they lie far off.
bool TriangleExtent(const DrawList& list, const DrawCmd& c, float box[4]);
// The screen pixels draw i may touch, a pixel of margin all round; false when it touches none.
bool DrawBounds(const DrawList& list, std::size_t i, SDL_Rect& out);

}  // namespace Host::Sdl
