/*
 * Rewrites triangle lists before they are drawn. SplitLarge cuts a list with an oversized triangle
 * into smaller ones, a four-corner quad into a grid through SplitQuad and other lists by repeated
 * halving in Split. KeepTurnedRectanglesApart then breaks up neighbouring pairs that form an
 * upright rectangle with a turned texture. It belongs after SplitLarge, because the vertex it adds
 * would keep a quad from being recognised by its four vertices.
 */
#include "platform/sdl/TriangleSplit.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace Host::Sdl {
namespace {

// Compared with twice the area: a right triangle with sides of 256 and 512 is exactly at the limit
// and still passes. This is a quarter of the 2^19 at which trouble starts.
constexpr float kMaxTwiceArea = 131072.0f;

SDL_Vertex Mid(const SDL_Vertex& a, const SDL_Vertex& b) {
    SDL_Vertex m;
    m.position = {(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f};
    m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f};
    // The added 1 rounds halves up, so 0 and 255 meet at 128. The order of the ends makes no
    // difference, so triangles sharing an edge get the same midpoint.
    m.color = {static_cast<Uint8>((a.color.r + b.color.r + 1) / 2),
               static_cast<Uint8>((a.color.g + b.color.g + 1) / 2),
               static_cast<Uint8>((a.color.b + b.color.b + 1) / 2),
               static_cast<Uint8>((a.color.a + b.color.a + 1) / 2)};
    return m;
}

// The absolute value makes the result independent of the winding.
float TwiceArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                     (c.position.x - a.position.x) * (b.position.y - a.position.y));
}

float Dist2(const SDL_Vertex& a, const SDL_Vertex& b) {
    const float dx = a.position.x - b.position.x, dy = a.position.y - b.position.y;
    return dx * dx + dy * dy;
}

// Halves along the longest side until small.
void Split(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, std::vector<SDL_Vertex>& out,
           int depth) {
    // Each cut halves the area, so sides of 1024 and 1024 (eight times the limit) take three
    // levels and give eight parts. The depth limit caps one triangle at 4096 parts, and parts at
    // that depth are kept whatever their size.
    if (depth >= 12 || TwiceArea(a, b, c) <= kMaxTwiceArea) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
        return;
    }
    const float ab = Dist2(a, b), bc = Dist2(b, c), ca = Dist2(c, a);
    // Cutting the longest side keeps the parts from becoming slivers. Each branch keeps the corner
    // order, so the winding survives.
    if (ab >= bc && ab >= ca) {
        const SDL_Vertex m = Mid(a, b);
        Split(a, m, c, out, depth + 1);
        Split(m, b, c, out, depth + 1);
    } else if (bc >= ca) {
        const SDL_Vertex m = Mid(b, c);
        Split(a, b, m, out, depth + 1);
        Split(a, m, c, out, depth + 1);
    } else {
        const SDL_Vertex m = Mid(c, a);
        Split(a, b, m, out, depth + 1);
        Split(m, b, c, out, depth + 1);
    }
}

// The point at (u, t) of a quad given lower-left, upper-left, upper-right, lower-right.
SDL_Vertex QuadPoint(const SDL_Vertex* q, float u, float t) {
    // `u` runs from left to right and `t` from the lower edge to the upper. At 0 and 1 the weights
    // give the corner's own value, so the outline stays in place.
    auto mix = [&](float a0, float a1, float a2, float a3) {
        return (a0 * (1 - u) + a3 * u) * (1 - t) + (a1 * (1 - u) + a2 * u) * t;
    };
    auto channel = [&](Uint8 c0, Uint8 c1, Uint8 c2, Uint8 c3) {
        return static_cast<Uint8>(std::lround(mix(c0, c1, c2, c3)));
    };
    SDL_Vertex v;
    v.position = {mix(q[0].position.x, q[1].position.x, q[2].position.x, q[3].position.x),
                  mix(q[0].position.y, q[1].position.y, q[2].position.y, q[3].position.y)};
    v.tex_coord = {mix(q[0].tex_coord.x, q[1].tex_coord.x, q[2].tex_coord.x, q[3].tex_coord.x),
                   mix(q[0].tex_coord.y, q[1].tex_coord.y, q[2].tex_coord.y, q[3].tex_coord.y)};
    v.color = {channel(q[0].color.r, q[1].color.r, q[2].color.r, q[3].color.r),
               channel(q[0].color.g, q[1].color.g, q[2].color.g, q[3].color.g),
               channel(q[0].color.b, q[1].color.b, q[2].color.b, q[3].color.b),
               channel(q[0].color.a, q[1].color.a, q[2].color.a, q[3].color.a)};
    return v;
}

// Takes its size from the lower and left edges only, so the opposite edges should be about as
// long. `out` must be empty, as the indices count from 0.
void SplitQuad(const SDL_Vertex* q, std::vector<SDL_Vertex>& out, std::vector<int>& outIndices) {
    const float w = std::sqrt(Dist2(q[0], q[3])), h = std::sqrt(Dist2(q[0], q[1]));
    // Cells are at most 256 long up to 64 a side, and grow beyond 16384. A 1920 x 1080 quad gets 8
    // x 5 cells, with 54 vertices and 240 indices.
    const int nx = std::clamp(static_cast<int>(std::ceil(w / 256.0f)), 1, 64);
    const int ny = std::clamp(static_cast<int>(std::ceil(h / 256.0f)), 1, 64);
    for (int j = 0; j <= ny; ++j) {
        const float t = static_cast<float>(j) / static_cast<float>(ny);
        for (int i = 0; i <= nx; ++i)
            out.push_back(QuadPoint(q, static_cast<float>(i) / static_cast<float>(nx), t));
    }
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int a = j * (nx + 1) + i, b = a + nx + 1;  // a: lower row, b: upper row
            for (int k : {a, b, b + 1, a, b + 1, a + 1}) outIndices.push_back(k);
        }
}

// Four corners on two columns and two rows: an upright rectangle.
bool Upright(const std::vector<SDL_Vertex>& v, const std::array<int, 4>& corners) {
    for (int a : corners) {
        int sameX = 0, sameY = 0;
        for (int b : corners) {
            if (b == a) continue;
            const SDL_FPoint &p = v[static_cast<std::size_t>(a)].position,
                             &q = v[static_cast<std::size_t>(b)].position;
            // The comparison is exact: each corner must share its column with one other corner and
            // its row with one other, so a slightly tilted rectangle does not count.
            sameX += p.x == q.x ? 1 : 0;
            sameY += p.y == q.y ? 1 : 0;
        }
        if (sameX != 1 || sameY != 1) return false;
    }
    return true;
}

// Whether the texture runs across the corners' columns or rows rather than along them.
bool TextureTurned(const std::vector<SDL_Vertex>& v, const std::array<int, 4>& corners) {
    for (int a : corners)
        for (int b : corners) {
            const SDL_Vertex &p = v[static_cast<std::size_t>(a)], &q = v[static_cast<std::size_t>(b)];
            // Upright and mirrored pictures have one texture x down a column and one texture y
            // along a row. After a quarter turn the texture x changes down the column instead.
            if (p.position.x == q.position.x && p.tex_coord.x != q.tex_coord.x) return true;
            if (p.position.y == q.position.y && p.tex_coord.y != q.tex_coord.y) return true;
        }
    return false;
}

}  // namespace

// Neighbours are recognised by shared indices, not positions, so the triangles from Split, which
// have vertices of their own, pass through unchanged.
void KeepTurnedRectanglesApart(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    for (std::size_t t = 3; t + 2 < indices.size(); t += 3) {
        const int* prev = &indices[t - 3];
        int* cur = &indices[t];
        int shared = -1, count = 0, own = -1;
        for (int k = 0; k < 3; ++k) {
            bool inPrev = false;
            for (int j = 0; j < 3; ++j) inPrev = inPrev || cur[k] == prev[j];
            if (inPrev) {
                ++count;
                shared = k;
            } else {
                own = cur[k];
            }
        }
        // Exactly two shared corners make an edge, and with three different corners before them,
        // `own` is the rectangle's fourth.
        if (count != 2 || own < 0 || prev[0] == prev[1] || prev[1] == prev[2] || prev[0] == prev[2]) continue;
        const std::array<int, 4> corners = {prev[0], prev[1], prev[2], own};
        if (!Upright(vertices, corners) || !TextureTurned(vertices, corners)) continue;
        // In the 8 x 5 grid, (0, 9, 10) is followed by (0, 10, 1). The last shared corner, 10, is
        // copied to index 54 and the second triangle becomes (0, 54, 1), the same shape with one
        // shared index left.
        const SDL_Vertex copy = vertices[static_cast<std::size_t>(cur[shared])];
        vertices.push_back(copy);
        cur[shared] = static_cast<int>(vertices.size()) - 1;
    }
}

// The output vectors are left untouched when the answer is false. They must not be the input
// vectors, since they are cleared before the input is read again.
bool SplitLarge(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                std::vector<SDL_Vertex>& outVertices, std::vector<int>& outIndices) {
    auto at = [&](std::size_t i) -> const SDL_Vertex& {
        return vertices[static_cast<std::size_t>(indices[i])];
    };
    bool large = false;
    for (std::size_t i = 0; i + 2 < indices.size() && !large; i += 3)
        large = TwiceArea(at(i), at(i + 1), at(i + 2)) > kMaxTwiceArea;
    if (!large) return false;
    outVertices.clear();
    outIndices.clear();
    // Such a list is taken for a quad with its corners in the order QuadPoint expects; its indices
    // are not looked at.
    if (vertices.size() == 4 && indices.size() == 6) {
        SplitQuad(vertices.data(), outVertices, outIndices);
        return true;
    }
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        Split(at(i), at(i + 1), at(i + 2), outVertices, 0);
    // Split adds three vertices for each triangle in drawing order, so the indices simply count
    // up.
    for (int k = 0; k < static_cast<int>(outVertices.size()); ++k) outIndices.push_back(k);
    return true;
}

}  // namespace Host::Sdl
