/*
 * Compares two recorded frames draw by draw and works out which screen pixels a draw may touch.
 * CommonStart walks both lists from the front through SameDraw, which compares the fields that
 * matter for the draw's kind; for geometry these include the vertices and indices its first/count
 * pairs select from the list's arrays. DrawBounds starts from the draw's rectangle, or from
 * TriangleExtent for geometry, and clips the box to the list's width and height. Callers must pass
 * draw indices that lie inside the lists.
 */
#include "platform/sdl/DrawList.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Host::Sdl {
namespace {

bool SameFloats(const float* a, const float* b, int n) {
    for (int k = 0; k < n; ++k)
        if (!(a[k] == b[k])) return false;
    return true;
}

template <class T>
bool SameRange(const T* a, const T* b, std::uint32_t n, bool (*same)(const T&, const T&)) {
    for (std::uint32_t k = 0; k < n; ++k)
        if (!same(a[k], b[k])) return false;
    return true;
}

bool SameIndex(const int& a, const int& b) {
    return a == b;
}

// The two draws may keep their triangles at different offsets in their lists. Index values are
// compared as stored, with no adjustment for firstVertex.
bool SameTriangles(const DrawList& a, const DrawCmd& x, const DrawList& b, const DrawCmd& y) {
    // Never empty: the renderer writes down no draw without triangles.
    return x.vertexCount == y.vertexCount && x.indexCount == y.indexCount && x.vertexCount > 0 &&
           x.indexCount > 0 &&
           SameRange(a.vertices.data() + x.firstVertex, b.vertices.data() + y.firstVertex, x.vertexCount,
                     SameVertex) &&
           SameRange(a.indices.data() + x.firstIndex, b.indices.data() + y.firstIndex, x.indexCount,
                     SameIndex);
}

}  // namespace

DrawList::DrawList() = default;
DrawList::~DrawList() = default;
DrawList::DrawList(DrawList&&) noexcept = default;
DrawList& DrawList::operator=(DrawList&&) noexcept = default;

// Width and height stay as they are, and the vectors keep their capacity for the next frame.
void DrawList::Clear() {
    cmds.clear();
    vertices.clear();
    indices.clear();
}

// `other` must be a different list: vector::assign may not be given a range of the vector itself.
void DrawList::Assign(const DrawList& other) {
    cmds.assign(other.cmds.begin(), other.cmds.end());
    vertices.assign(other.vertices.begin(), other.vertices.end());
    indices.assign(other.indices.begin(), other.indices.end());
    width = other.width;
    height = other.height;
}

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
           a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a;
}

bool SameDraw(const DrawList& a, std::size_t i, const DrawList& b, std::size_t j) {
    const DrawCmd& x = a.cmds[i];
    const DrawCmd& y = b.cmds[j];
    // (An id stands for one texture's pixels: an atlas decoded again keeps its own.)
    if (x.kind != y.kind || x.textureId != y.textureId || !std::equal(x.rgba, x.rgba + 4, y.rgba))
        return false;
    // Fields a kind does not use are left out: the src of two fills or the dst of two geometry
    // draws may differ and the draws still match.
    switch (x.kind) {
        case DrawCmd::Kind::Fill:
            return SameFloats(x.dst, y.dst, 4);
        case DrawCmd::Kind::Copy:
            return x.hasSrc == y.hasSrc && std::equal(x.src, x.src + 4, y.src) && SameFloats(x.dst, y.dst, 4);
        case DrawCmd::Kind::Geometry:
            return SameTriangles(a, x, b, y);
    }
    // Reached only by a kind outside the enum, which counts as different.
    return false;
}

std::size_t CommonStart(const DrawList& a, const DrawList& b, std::size_t limit) {
    // With limit 5 and lists of 3 and 4 draws, n is 3; if draw 2 is the first to differ, the
    // result is 2.
    const std::size_t n = std::min({limit, a.cmds.size(), b.cmds.size()});
    std::size_t i = 0;
    while (i < n && SameDraw(a, i, b, i)) ++i;
    return i;
}

bool TriangleExtent(const DrawList& list, const DrawCmd& c, float box[4]) {
    if (c.vertexCount == 0) return false;
    const SDL_Vertex* v = list.vertices.data() + c.firstVertex;
    float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
    for (std::uint32_t k = 1; k < c.vertexCount; ++k) {
        x0 = std::min(x0, v[k].position.x);
        x1 = std::max(x1, v[k].position.x);
        y0 = std::min(y0, v[k].position.y);
        y1 = std::max(y1, v[k].position.y);
    }
    box[0] = x0;
    box[1] = y0;
    box[2] = x1;
    box[3] = y1;
    return x0 > -1e6f && y0 > -1e6f && x1 < 1e6f && y1 < 1e6f;
}

bool DrawBounds(const DrawList& list, std::size_t i, SDL_Rect& out) {
    const DrawCmd& c = list.cmds[i];
    float box[4] = {c.dst[0], c.dst[1], c.dst[0] + c.dst[2], c.dst[1] + c.dst[3]};
    // The negated test also turns away a NaN rectangle. The limit of a million keeps the casts to
    // int below in range.
    if (c.kind == DrawCmd::Kind::Geometry
            ? !TriangleExtent(list, c, box)
            : !(box[0] > -1e6f && box[1] > -1e6f && box[2] < 1e6f && box[3] < 1e6f))
        return false;
    const float x0 = box[0], y0 = box[1], x1 = box[2], y1 = box[3];
    // A pixel of margin all round: whatever the rasteriser rounds, it stays inside.
    const int l = std::max(static_cast<int>(std::floor(x0)) - 1, 0);
    const int t = std::max(static_cast<int>(std::floor(y0)) - 1, 0);
    // Right and bottom are exclusive: x from 10.2 to 20.5 gives l = 9 and r = 23, 14 pixels wide,
    // if the list is that wide.
    const int r = std::min(static_cast<int>(std::ceil(x1)) + 2, list.width);
    const int b = std::min(static_cast<int>(std::ceil(y1)) + 2, list.height);
    // Nothing is left after clipping when the draw lies off the screen; `out` is then not written.
    if (l >= r || t >= b) return false;
    out = {l, t, r - l, b - t};
    return true;
}

}  // namespace Host::Sdl
