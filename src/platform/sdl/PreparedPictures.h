#pragma once
// Prepared pictures, for the software renderer: a picture drawn scaled or tinted is prepared
// once at its drawn size and tint and then copied pixel for pixel, and triangles seen twice
// alike are prepared as a picture of their bounding box. All of them together stay within a
// budget of a few screens; those nothing drew from for a while go.
//
// Onto a surface we hold they are kept as plain pixels that our own blending puts down; the
// alpha is then left to that moment, so one picture serves every step of a fade, one larger
// than the screen (a background's continuation) is kept only as far as the screen shows it,
// and one of a single colour all over is kept as one row.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/sdl/DrawList.h"
#include "platform/sdl/RenderStats.h"

struct SDL_Renderer;

namespace Host::Sdl {

class AtlasCache;

class PreparedPictures {
public:
    struct Key {
        std::uint64_t textureId;
        int src[4];
        int w, h;
        std::uint8_t rgba[4];
        int clip[4];  // the part kept, within the drawn size (all of it unless cut to the screen)
        bool operator==(const Key& o) const;
    };
    struct Picture {
        SDL_Texture* texture = nullptr;
        std::unique_ptr<std::uint32_t[]> argb;  // in place of the texture, drawing onto our surface
        int x = 0, y = 0, w = 0, h = 0;         // the part kept, within the drawn size
        std::uint64_t lastFrame = 0;
        std::size_t pixels = 0;  // held
        bool uniform = false;    // every pixel the same: argb holds one row of them
    };
    // Triangles prepared in a picture of their bounding box: the triangles moved to its
    // corner (whole pixels), kept to tell them from others of the same hash.
    struct Triangles {
        Triangles();
        ~Triangles();
        Triangles(Triangles&&) noexcept;
        Triangles& operator=(Triangles&&) noexcept;
        SDL_Texture* texture = nullptr;
        std::uint64_t lastFrame = 0;
        std::uint64_t textureId = 0;
        int w = 0, h = 0;
        std::unique_ptr<std::uint32_t[]> argb;  // in place of the texture, drawing onto our surface
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    PreparedPictures(SDL_Renderer* renderer, AtlasCache& atlases, RenderStats& stats,
                     const std::uint64_t& frame);
    ~PreparedPictures();
    PreparedPictures(const PreparedPictures&) = delete;
    PreparedPictures& operator=(const PreparedPictures&) = delete;

    // Whether pictures are kept as pixels for our own blending (a surface we draw onto).
    void SetOwnSurface(bool own) { m_own = own; }
    // The key of the picture a copy of `list` is prepared as (`tw` x `th`: the texture's size,
    // for a copy of all of it) and the pixels it holds; false when it is drawn the plain way.
    bool KeyFor(const DrawList& list, const DrawCmd& c, int tw, int th, Key& key, std::size_t& pixels) const;
    // The picture of a copy at its drawn size and tint, or null to draw it the plain way.
    // `clip`: what drawing is cut to now, restored after.
    Picture* For(const DrawList& list, const DrawCmd& c, const SDL_Rect* clip);
    // The triangles of a draw as a picture to copy to `to`, or null to draw them the plain way.
    Triangles* TrianglesFor(const DrawList& list, const DrawCmd& c, SDL_Rect& to, const SDL_Rect* clip);
    // Whether a copy or triangles of `list` will be drawn from a picture prepared already,
    // needing no pixels of their texture; such a picture is kept through this frame.
    bool Hold(const DrawList& list, const DrawCmd& c);
    // The pictures `shown` (the frame on screen) draws stay, drawn again or not.
    void KeepShown(const DrawList& shown);
    // Lets go of the pictures nothing drew from for a while.
    void Prune();
    void Clear();

private:
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    // Triangles of a draw in whole pixels of their bounding box, hashed as moved to its corner.
    struct TriangleBox {
        float ox = 0.0f, oy = 0.0f;
        int w = 0, h = 0;
        std::uint64_t hash = 0;
    };
    static bool TrianglesOf(const DrawList& list, const DrawCmd& c, TriangleBox& box);
    static bool SameTriangles(const Triangles& p, const DrawList& list, const DrawCmd& c,
                              const TriangleBox& box);
    // All prepared pictures together hold at most this many pixels: a few screens' worth.
    static std::size_t Budget(const DrawList& list);
    bool MakeRoom(std::size_t pixels, std::size_t budget);
    bool MakeTriangleRoom(std::size_t pixels, std::size_t budget);
    // Draws the copy `c` as its picture `key` into a target; null when none could be made.
    SDL_Texture* Draw(const DrawList& list, const DrawCmd& c, SDL_Texture* source, const Key& key,
                      SDL_Texture*& scratch, bool& cutAfter);
    // Scales the copy's source straight into `p`'s pixels, as the renderer's own stretch would;
    // false where that is not how the renderer would draw it (then it is drawn and read back).
    bool Scale(SDL_Texture* source, const Key& key, Picture& p);
    static void KeepOneRowIfUniform(Picture& p);
    // Takes the drawn pixels into `p`; false when they cannot be read.
    bool Keep(Picture& p, SDL_Texture* drawn, SDL_Texture* scratch, bool cutAfter);
    void DrawTriangles(SDL_Texture* into, SDL_Texture* source, const Triangles& p);
    // The w x h pixels at (x, y) of the target the renderer draws into now, read back;
    // `done` (if any) is destroyed after.
    bool ReadBack(SDL_Texture* done, int x, int y, int w, int h, std::unique_ptr<std::uint32_t[]>& argb);
    // A screen-sized target to prepare pictures in, made once.
    SDL_Texture* Scratch(int width, int height);
    void Restore(SDL_Texture* target, const SDL_Rect* clip);
    void Count();

    SDL_Renderer* m_renderer;
    AtlasCache& m_atlases;
    RenderStats& m_stats;
    const std::uint64_t& m_frame;
    bool m_own = false;
    std::unordered_map<Key, Picture, KeyHash> m_pictures;
    std::size_t m_pixels = 0;
    std::unordered_map<std::uint64_t, Triangles> m_triangles;
    std::size_t m_trianglePixels = 0;
    std::array<std::uint64_t, 4096> m_trianglesSeen{};  // hashes of triangles seen once
    std::vector<int> m_columns;                         // the source column of each column being scaled
    SDL_Texture* m_scratch = nullptr;                   // where pictures are prepared, onto our surface
    int m_scratchWidth = 0, m_scratchHeight = 0;
};

}  // namespace Host::Sdl
