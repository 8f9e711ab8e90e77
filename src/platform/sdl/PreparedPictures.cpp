#include "platform/sdl/PreparedPictures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/AtlasCache.h"

namespace Host::Sdl {
namespace {

// Pictures prepared at their drawn size, all together at least this many pixels (8 MB) and
// otherwise five screens' worth (a cross-fade shows two rooms, each a background and its
// continuation, with the pictures on them); a single one larger than three quarters of it is
// drawn the plain way.
constexpr std::size_t kMinBudget = 2u << 20;
constexpr std::size_t kScreens = 5;

std::size_t Area(int w, int h) {
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
}

bool Untinted(const std::uint8_t rgba[4]) {
    return rgba[0] == 255 && rgba[1] == 255 && rgba[2] == 255;
}

// To 1/256 of a pixel from the box's corner: the same triangles moved come out a rounding apart.
SDL_Vertex Relative(const SDL_Vertex& v, float ox, float oy) {
    SDL_Vertex r = v;
    r.position.x = std::round((r.position.x - ox) * 256.0f) / 256.0f;
    r.position.y = std::round((r.position.y - oy) * 256.0f) / 256.0f;
    return r;
}

// The oldest of `pictures` goes, unless this frame uses it; false when none could.
template <class Map, class PixelsOf>
bool DropOldest(Map& pictures, std::size_t& held, std::uint64_t frame, PixelsOf pixelsOf) {
    auto oldest = pictures.begin();
    for (auto it = pictures.begin(); it != pictures.end(); ++it)
        if (it->second.lastFrame < oldest->second.lastFrame) oldest = it;
    if (oldest->second.lastFrame == frame) return false;  // all in use by this frame
    if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
    held -= pixelsOf(oldest->second);
    pictures.erase(oldest);
    return true;
}

// Lets go of those not drawn from for a while.
template <class Map, class PixelsOf>
void DropIdle(Map& pictures, std::size_t& held, std::uint64_t frame, PixelsOf pixelsOf) {
    for (auto it = pictures.begin(); it != pictures.end();) {
        if (frame - it->second.lastFrame > kTextureIdleFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            held -= pixelsOf(it->second);
            it = pictures.erase(it);
        } else {
            ++it;
        }
    }
}

std::size_t PicturePixels(const PreparedPictures::Picture& p) {
    return p.pixels;
}
std::size_t TrianglePixels(const PreparedPictures::Triangles& p) {
    return Area(p.w, p.h);
}

}  // namespace

PreparedPictures::Triangles::Triangles() = default;
PreparedPictures::Triangles::~Triangles() = default;
PreparedPictures::Triangles::Triangles(Triangles&&) noexcept = default;
PreparedPictures::Triangles& PreparedPictures::Triangles::operator=(Triangles&&) noexcept = default;

PreparedPictures::PreparedPictures(SDL_Renderer* renderer, AtlasCache& atlases, RenderStats& stats,
                                   const std::uint64_t& frame)
    : m_renderer(renderer), m_atlases(atlases), m_stats(stats), m_frame(frame) {}

PreparedPictures::~PreparedPictures() {
    Clear();
}

void PreparedPictures::Clear() {
    for (auto& [key, p] : m_pictures)
        if (p.texture) SDL_DestroyTexture(p.texture);
    m_pictures.clear();
    m_pixels = 0;
    for (auto& [hash, p] : m_triangles)
        if (p.texture) SDL_DestroyTexture(p.texture);
    m_triangles.clear();
    m_trianglePixels = 0;
    if (m_scratch) SDL_DestroyTexture(m_scratch);
    m_scratch = nullptr;
    m_scratchWidth = m_scratchHeight = 0;
    Count();
}

void PreparedPictures::Count() {
    m_stats.prepared = static_cast<int>(m_pictures.size() + m_triangles.size());
    m_stats.preparedPixels = m_pixels + m_trianglePixels;
}

bool PreparedPictures::Key::operator==(const Key& o) const {
    return textureId == o.textureId && std::equal(src, src + 4, o.src) && w == o.w && h == o.h &&
           std::equal(rgba, rgba + 4, o.rgba) && std::equal(clip, clip + 4, o.clip);
}

std::size_t PreparedPictures::KeyHash::operator()(const Key& k) const {
    std::uint64_t h = k.textureId * 0x9E3779B97F4A7C15ull;
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001B3ull; };
    for (int v : k.src) mix(static_cast<std::uint32_t>(v));
    mix(static_cast<std::uint32_t>(k.w));
    mix(static_cast<std::uint32_t>(k.h));
    mix(std::uint64_t{k.rgba[0]} | std::uint64_t{k.rgba[1]} << 8 | std::uint64_t{k.rgba[2]} << 16 |
        std::uint64_t{k.rgba[3]} << 24);
    for (int v : k.clip) mix(static_cast<std::uint32_t>(v));
    return static_cast<std::size_t>(h ^ (h >> 29));
}

std::size_t PreparedPictures::Budget(const DrawList& list) {
    return std::max(kMinBudget, kScreens * Area(std::max(list.width, 0), std::max(list.height, 0)));
}

void PreparedPictures::Restore(SDL_Texture* target, const SDL_Rect* clip) {
    SDL_SetRenderTarget(m_renderer, target);
    if (!target && clip) SDL_RenderSetClipRect(m_renderer, clip);
}

SDL_Texture* PreparedPictures::Scratch(int width, int height) {
    if (m_scratch && m_scratchWidth == width && m_scratchHeight == height) return m_scratch;
    if (m_scratch) SDL_DestroyTexture(m_scratch);
    m_scratch =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    m_scratchWidth = m_scratch ? width : 0;
    m_scratchHeight = m_scratch ? height : 0;
    return m_scratch;
}

bool PreparedPictures::ReadBack(SDL_Texture* done, int x, int y, int w, int h,
                                std::unique_ptr<std::uint32_t[]>& argb) {
    // Every pixel is written by the read: no need to clear them first.
    argb.reset(new std::uint32_t[Area(w, h)]);
    const SDL_Rect corner{x, y, w, h};
    const bool ok =
        SDL_RenderReadPixels(m_renderer, &corner, SDL_PIXELFORMAT_ARGB8888, argb.get(), w * 4) == 0;
    if (done) SDL_DestroyTexture(done);
    if (!ok) argb.reset();
    return ok;
}

bool PreparedPictures::KeyFor(const DrawList& list, const DrawCmd& c, int tw, int th, Key& key,
                              std::size_t& pixels) const {
    // The software renderer places a copy on whole pixels, its corner and size cut to
    // integers; the prepared picture has exactly that size and is copied one to one.
    const int x = static_cast<int>(c.dst[0]), y = static_cast<int>(c.dst[1]);
    const int w = static_cast<int>(c.dst[2]), h = static_cast<int>(c.dst[3]);
    if (w <= 0 || h <= 0) return false;
    const int src[4] = {c.hasSrc ? c.src[0] : 0, c.hasSrc ? c.src[1] : 0, c.hasSrc ? c.src[2] : tw,
                        c.hasSrc ? c.src[3] : th};
    if (src[2] == w && src[3] == h && Untinted(c.rgba) && c.rgba[3] == 255) return false;  // copied as it is
    // Onto our surface the alpha is left to the moment the picture is put down, and a picture
    // larger than the screen is kept only as far as the screen shows it (one that moves in
    // from the side keeps all of itself, and so its picture while it moves).
    int clip[4] = {0, 0, w, h};
    if (m_own && Area(w, h) > Area(list.width, list.height)) {
        const int x0 = std::max(x, 0), y0 = std::max(y, 0);
        const int x1 = std::min(x + w, list.width), y1 = std::min(y + h, list.height);
        if (x0 >= x1 || y0 >= y1) return false;  // nothing of it shows
        clip[0] = x0 - x;
        clip[1] = y0 - y;
        clip[2] = x1 - x0;
        clip[3] = y1 - y0;
    }
    pixels = Area(clip[2], clip[3]);
    if (pixels > Budget(list) / 4 * 3) return false;  // too large
    const std::uint8_t alpha = m_own ? 255 : c.rgba[3];
    key = {c.textureId, {src[0], src[1], src[2], src[3]},         w,
           h,           {c.rgba[0], c.rgba[1], c.rgba[2], alpha}, {clip[0], clip[1], clip[2], clip[3]}};
    return true;
}

bool PreparedPictures::MakeRoom(std::size_t pixels, std::size_t budget) {
    // Over the budget, the pictures used longest ago go first (a fade leaves one per step).
    while (m_pixels + pixels > budget && !m_pictures.empty())
        if (!DropOldest(m_pictures, m_pixels, m_frame, PicturePixels)) return false;
    return true;
}

bool PreparedPictures::MakeTriangleRoom(std::size_t pixels, std::size_t budget) {
    while (m_trianglePixels + pixels > budget && !m_triangles.empty())
        if (!DropOldest(m_triangles, m_trianglePixels, m_frame, TrianglePixels)) return false;
    return true;
}

SDL_Texture* PreparedPictures::Draw(const DrawList& list, const DrawCmd& c, SDL_Texture* source,
                                    const Key& key, SDL_Texture*& scratch, bool& cutAfter) {
    const int w = key.w, h = key.h;
    const int* clip = key.clip;
    const bool whole = clip[2] == w && clip[3] == h;
    // Onto our surface a picture that fits the screen is prepared in the corner of one target
    // kept for it; copied there it lands on the very pixels it would in a target of its size.
    scratch =
        m_own && whole && w <= list.width && h <= list.height ? Scratch(list.width, list.height) : nullptr;
    // One cut to the screen and not tinted is scaled whole, in a target of its size, and the
    // part the screen shows read back: the same pixels as the cut copy (both take the plain
    // stretch), without the renderer's detour through a scratch copy of the whole.
    cutAfter = m_own && !whole && Untinted(c.rgba) && Area(w, h) <= 4 * Area(list.width, list.height);
    SDL_Texture* t = scratch
                         ? scratch
                         : SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             cutAfter ? w : clip[2], cutAfter ? h : clip[3]);
    if (!t) return nullptr;
    // Drawn with the renderer's own scaling and tint, replacing the pixels (alpha too), so
    // that the prepared picture is what the plain copy would have put down before blending.
    SDL_SetRenderTarget(m_renderer, t);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &mode);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, c.rgba[0], c.rgba[1], c.rgba[2]);
    SDL_SetTextureAlphaMod(source, key.rgba[3]);
    const SDL_Rect from{key.src[0], key.src[1], key.src[2], key.src[3]};
    const SDL_Rect cut{-clip[0], -clip[1], w, h};
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderCopy(m_renderer, source, &from, (whole && !scratch) || cutAfter ? nullptr : &cut);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(source, mode);
    return t;
}

bool PreparedPictures::Scale(SDL_Texture* source, const Key& key, Picture& p) {
    // Only what the renderer's stretch would do on its own: no tint, no fade, the nearest pixel.
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    Uint32 format = 0;
    if (!m_own || !Untinted(key.rgba) || key.rgba[3] != 255 || SDL_GetTextureScaleMode(source, &mode) != 0 ||
        mode != SDL_ScaleModeNearest || SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(source, nullptr, &pixels, &pitch) != 0) return false;  // not a streaming one
    // The stretch samples the middle of each step of 1/65536 of a source pixel: row and column i
    // of the picture come from source pixel (i * step + step / 2) >> 16.
    const std::uint64_t stepX =
        (static_cast<std::uint64_t>(key.src[2]) << 16) / static_cast<std::uint64_t>(key.w);
    const std::uint64_t stepY =
        (static_cast<std::uint64_t>(key.src[3]) << 16) / static_cast<std::uint64_t>(key.h);
    m_columns.resize(static_cast<std::size_t>(p.w));
    for (int i = 0; i < p.w; ++i)
        m_columns[static_cast<std::size_t>(i)] =
            key.src[0] + static_cast<int>((static_cast<std::uint64_t>(p.x + i) * stepX + stepX / 2) >> 16);
    p.argb.reset(new std::uint32_t[Area(p.w, p.h)]);
    for (int j = 0; j < p.h; ++j) {
        const int sy =
            key.src[1] + static_cast<int>((static_cast<std::uint64_t>(p.y + j) * stepY + stepY / 2) >> 16);
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels) +
                                                                 static_cast<std::ptrdiff_t>(sy) * pitch);
        std::uint32_t* out = p.argb.get() + static_cast<std::ptrdiff_t>(j) * p.w;
        for (int i = 0; i < p.w; ++i) out[i] = row[m_columns[static_cast<std::size_t>(i)]];
    }
    SDL_UnlockTexture(source);
    KeepOneRowIfUniform(p);
    return true;
}

void PreparedPictures::KeepOneRowIfUniform(Picture& p) {
    // One colour all over (a veil over the screen, a plain panel) is kept as one row.
    const std::uint32_t* px = p.argb.get();
    const std::uint32_t first = px[0];
    if (p.h > 1 && std::all_of(px, px + p.pixels, [first](std::uint32_t v) { return v == first; })) {
        p.argb.reset(new std::uint32_t[static_cast<std::size_t>(p.w)]);
        std::fill_n(p.argb.get(), p.w, first);
        p.uniform = true;
        p.pixels = static_cast<std::size_t>(p.w);
    }
}

bool PreparedPictures::Keep(Picture& p, SDL_Texture* drawn, SDL_Texture* scratch, bool cutAfter) {
    if (!m_own) {
        SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_BLEND);
        p.texture = drawn;
        return true;
    }
    const bool read = cutAfter ? ReadBack(drawn, p.x, p.y, p.w, p.h, p.argb)
                               : ReadBack(scratch ? nullptr : drawn, 0, 0, p.w, p.h, p.argb);
    if (!read) return false;
    KeepOneRowIfUniform(p);
    return true;
}

PreparedPictures::Picture* PreparedPictures::For(const DrawList& list, const DrawCmd& c,
                                                 const SDL_Rect* clip) {
    if (!c.texture && !c.atlas) return nullptr;
    int tw = 0, th = 0;
    if (c.atlas) {
        tw = c.atlas->width;
        th = c.atlas->height;
    } else if (!c.hasSrc && SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th) != 0) {
        return nullptr;
    }
    Key key{};
    std::size_t pixels = 0;
    if (!KeyFor(list, c, tw, th, key, pixels)) return nullptr;
    // Even a picture drawn once (a step of a fade) is cheaper prepared: the software
    // renderer's scaled and tinted blending is its slowest path.
    if (auto found = m_pictures.find(key); found != m_pictures.end()) {
        found->second.lastFrame = m_frame;
        return &found->second;
    }
    SDL_Texture* source = m_atlases.SourceOf(c);
    if (!source || !MakeRoom(pixels, Budget(list))) return nullptr;
    Picture p;
    p.x = key.clip[0];
    p.y = key.clip[1];
    p.w = key.clip[2];
    p.h = key.clip[3];
    p.lastFrame = m_frame;
    p.pixels = pixels;
    if (!Scale(source, key, p)) {
        SDL_Texture* target = SDL_GetRenderTarget(m_renderer);
        SDL_Texture* scratch = nullptr;
        bool cutAfter = false;
        SDL_Texture* drawn = Draw(list, c, source, key, scratch, cutAfter);
        if (!drawn) return nullptr;
        const bool kept = Keep(p, drawn, scratch, cutAfter);
        Restore(target, clip);
        if (!kept) return nullptr;
    }
    const std::size_t held = p.pixels;
    Picture& placed = m_pictures[key] = std::move(p);
    m_pixels += held;
    // An atlas that is one picture (a background, its continuation) has given all it has to
    // this one: it goes at once rather than beside the next room's while they cross-fade.
    AtlasEntry* a = c.atlas;
    if (m_own && a && a->comebacks == 0 &&
        (a->plainFrame == 0 || m_frame - a->plainFrame > kPixelsIdleFrames) &&
        static_cast<long long>(key.src[2]) * key.src[3] * 10 >= static_cast<long long>(tw) * th * 9)
        m_atlases.LetGoSpent(*a);
    m_stats.prepared = static_cast<int>(m_pictures.size());
    return &placed;
}

bool PreparedPictures::TrianglesOf(const DrawList& list, const DrawCmd& c, TriangleBox& box) {
    float extent[4];
    if (c.indexCount == 0 || !TriangleExtent(list, c, extent)) return false;
    const float x0 = extent[0], y0 = extent[1], x1 = extent[2], y1 = extent[3];
    const SDL_Vertex* v = list.vertices.data() + c.firstVertex;
    // Moved by whole pixels the triangles cover exactly the same pixels, so the picture is
    // drawn once for them wherever they go.
    box.ox = std::floor(x0);
    box.oy = std::floor(y0);
    box.w = static_cast<int>(std::ceil(x1) - box.ox) + 1;
    box.h = static_cast<int>(std::ceil(y1) - box.oy) + 1;
    if (box.w <= 0 || box.h <= 0 || Area(box.w, box.h) > Budget(list) / 4 * 3) return false;
    std::uint64_t hash =
        c.textureId * 0x9E3779B97F4A7C15ull ^ (std::uint64_t{c.vertexCount} << 32 | c.indexCount);
    auto mix = [&hash](const void* data, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (std::size_t k = 0; k < n; ++k) hash = (hash ^ b[k]) * 0x100000001B3ull;
    };
    for (std::uint32_t k = 0; k < c.vertexCount; ++k) {
        const SDL_Vertex r = Relative(v[k], box.ox, box.oy);
        mix(&r, sizeof r);
    }
    mix(list.indices.data() + c.firstIndex, c.indexCount * sizeof(int));
    box.hash = hash;
    return true;
}

bool PreparedPictures::SameTriangles(const Triangles& p, const DrawList& list, const DrawCmd& c,
                                     const TriangleBox& box) {
    if (p.textureId != c.textureId || p.vertices.size() != c.vertexCount || p.indices.size() != c.indexCount)
        return false;
    const SDL_Vertex* v = list.vertices.data() + c.firstVertex;
    for (std::uint32_t k = 0; k < c.vertexCount; ++k)
        if (!SameVertex(Relative(v[k], box.ox, box.oy), p.vertices[k])) return false;
    return std::equal(p.indices.begin(), p.indices.end(), list.indices.begin() + c.firstIndex);
}

void PreparedPictures::DrawTriangles(SDL_Texture* into, SDL_Texture* source, const Triangles& p) {
    // Drawn onto clear pixels replacing them (alpha too), so that the picture holds what the
    // triangles would have put down before blending.
    SDL_SetRenderTarget(m_renderer, into);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    SDL_BlendMode textureMode = SDL_BLENDMODE_BLEND, drawMode = SDL_BLENDMODE_BLEND;
    if (source) {
        SDL_GetTextureBlendMode(source, &textureMode);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    }
    SDL_GetRenderDrawBlendMode(m_renderer, &drawMode);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(m_renderer, source, p.vertices.data(), static_cast<int>(p.vertices.size()),
                       p.indices.data(), static_cast<int>(p.indices.size()));
    SDL_SetRenderDrawBlendMode(m_renderer, drawMode);
    if (source) SDL_SetTextureBlendMode(source, textureMode);
}

PreparedPictures::Triangles* PreparedPictures::TrianglesFor(const DrawList& list, const DrawCmd& c,
                                                            SDL_Rect& to, const SDL_Rect* clip) {
    TriangleBox box;
    if (!TrianglesOf(list, c, box)) return nullptr;
    const std::size_t pixels = Area(box.w, box.h);
    to = {static_cast<int>(box.ox), static_cast<int>(box.oy), box.w, box.h};
    if (auto found = m_triangles.find(box.hash); found != m_triangles.end()) {
        if (!SameTriangles(found->second, list, c, box)) return nullptr;  // another draw with the same hash
        found->second.lastFrame = m_frame;
        return &found->second;
    }
    // Prepared the second time they are seen: triangles that change every frame (particles,
    // a turning dial) are drawn plainly rather than prepared over and over.
    std::uint64_t& seen = m_trianglesSeen[box.hash % m_trianglesSeen.size()];
    if (seen != box.hash) {
        seen = box.hash;
        return nullptr;
    }
    if (!MakeTriangleRoom(pixels, Budget(list))) return nullptr;
    SDL_Texture* source = m_atlases.SourceOf(c);
    if (!source && c.atlas) return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, box.w, box.h);
    if (!t) return nullptr;
    Triangles p;
    p.texture = t;
    p.lastFrame = m_frame;
    p.textureId = c.textureId;
    p.w = box.w;
    p.h = box.h;
    const SDL_Vertex* v = list.vertices.data() + c.firstVertex;
    p.vertices.reserve(c.vertexCount);
    for (std::uint32_t k = 0; k < c.vertexCount; ++k) p.vertices.push_back(Relative(v[k], box.ox, box.oy));
    p.indices.assign(list.indices.begin() + c.firstIndex, list.indices.begin() + c.firstIndex + c.indexCount);
    SDL_Texture* target = SDL_GetRenderTarget(m_renderer);
    DrawTriangles(t, source, p);
    if (m_own) {
        p.texture = nullptr;
        const bool read = ReadBack(t, 0, 0, box.w, box.h, p.argb);
        Restore(target, clip);
        if (!read) return nullptr;
    } else {
        Restore(target, clip);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    m_trianglePixels += pixels;
    return &m_triangles.emplace(box.hash, std::move(p)).first->second;
}

bool PreparedPictures::Hold(const DrawList& list, const DrawCmd& c) {
    if (c.kind == DrawCmd::Kind::Geometry) {
        TriangleBox box;
        if (!TrianglesOf(list, c, box)) return false;
        const auto found = m_triangles.find(box.hash);
        if (found == m_triangles.end() || !SameTriangles(found->second, list, c, box)) return false;
        found->second.lastFrame = m_frame;
        return true;
    }
    if (c.kind != DrawCmd::Kind::Copy || !c.atlas) return false;
    Key key{};
    std::size_t pixels = 0;
    if (!KeyFor(list, c, c.atlas->width, c.atlas->height, key, pixels)) return false;
    const auto found = m_pictures.find(key);
    if (found == m_pictures.end()) return false;
    found->second.lastFrame = m_frame;
    return true;
}

void PreparedPictures::KeepShown(const DrawList& shown) {
    for (const DrawCmd& c : shown.cmds) {
        if (c.kind == DrawCmd::Kind::Copy && c.hasSrc) {
            Key key{};
            std::size_t pixels = 0;
            if (KeyFor(shown, c, 0, 0, key, pixels))
                if (auto found = m_pictures.find(key); found != m_pictures.end())
                    found->second.lastFrame = m_frame;
        } else if (c.kind == DrawCmd::Kind::Geometry) {
            TriangleBox box;
            if (TrianglesOf(shown, c, box))
                if (auto found = m_triangles.find(box.hash); found != m_triangles.end())
                    found->second.lastFrame = m_frame;
        }
    }
}

void PreparedPictures::Prune() {
    DropIdle(m_pictures, m_pixels, m_frame, PicturePixels);
    DropIdle(m_triangles, m_trianglePixels, m_frame, TrianglePixels);
    Count();
}

}  // namespace Host::Sdl
