#pragma once
// Draws a world's UI: every canvas root in sorting order, each tree depth first in sibling
// order (later siblings on top), images and texts as textured triangles, alpha groups
// multiplying the alpha below them. Sprites are uploaded once per atlas and the atlas is let
// go a while after nothing draws from it (a room's pictures leave with the room); a text is
// rasterised again only when it, its size or its wrap width changed.
//
// A frame is first written down as a list of draws and then carried out. A frame whose list
// equals the last one is not drawn at all. The draws a frame shares from its start with the
// frames before it (the room's background and whatever has not moved) are kept drawn in a
// layer texture, and the frame starts from a copy of it. In the software renderer a picture
// drawn scaled or tinted is prepared once at its size and tint and then copied pixel for
// pixel; consecutive triangles of one texture go out as one batch.
//
// Offscreen (the renderer draws into a surface we hold), the prepared pictures and the layer
// are kept as plain pixels and put down on the surface by our own blending: the same
// arithmetic as SDL's blend blit, pixel for pixel, at a fraction of its cost. A prepared
// picture then leaves the alpha to the moment it is put down, so one picture serves every
// step of a fade, and one larger than the screen (a background's continuation) is kept only
// as far as the screen shows it.
//
// An atlas is decoded when a draw first needs its pixels (its size comes from the file's
// header), so a frame that opens a room holds no more atlases at once than it must. Where
// pictures are prepared, an atlas whose own pixels no draw has needed for a while (every draw
// from it came from a prepared picture or from the layer) lets go of its texture and keeps only
// its size and ids; it is decoded again, to the same pixels, the first time a draw needs them,
// and then kept longer each time. An atlas that is one picture (a background) goes as soon as
// that picture is prepared, and one that a frame does not draw from at all (a room left) in
// that frame. The prepared pictures of whatever the screen shows are kept, drawn again or not,
// so that a fade over a still room finds them ready. A picture of one colour all over is kept
// as one row.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;
struct SDL_Surface;

namespace Host {
class World;
class SceneObject;
class Component;
class Image;
class Text;
class ParticleEmitter;
}  // namespace Host

namespace Host::Sdl {

class FontLibrary;

// Whether the renderer is SDL's own software one, which draws into a surface.
bool IsSoftwareRenderer(SDL_Renderer* renderer);

class UiRenderer {
public:
    // `surface`: the surface a software renderer draws into, when we can draw on it too
    // (headless, or a window's own pixels).
    UiRenderer(SDL_Renderer* renderer, FontLibrary& fonts, SDL_Surface* surface = nullptr);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Clears to the background colour and draws the world's canvases. False when the frame
    // equals the one drawn last and nothing was drawn (the target still shows it).
    bool Draw(const World& world);
    // A frame that is not drawn (headless, nobody looks): pictures nothing draws from still
    // age by it and go as they would have.
    void SkipFrame();
    // The next frame is drawn in full, even if it equals the last (the window was exposed).
    void Invalidate() { m_previousValid = false; }
    // The surface the renderer draws into now (a window's pixels are made anew when it is
    // resized); the next frame is drawn in full.
    void SetSurface(SDL_Surface* surface);
    // The part of the target the last drawn frame changed, {x, y, w, h} (w 0: none).
    std::array<int, 4> LastChange() const { return m_change; }
    // Off: every frame is drawn from scratch with no layer and no prepared pictures (tests
    // compare both ways).
    void SetCaching(bool on);

    struct Stats {
        int images = 0;
        int texts = 0;
        int particles = 0;
        std::uint64_t textRasterisations = 0;  // since construction
        std::uint64_t textureUploads = 0;      // atlas textures, since construction
        std::uint64_t texturesPrefetched = 0;  // of those, decoded while the game started
        std::uint64_t framesSkipped = 0;       // equal to the last, since construction
        std::uint64_t layerBuilds = 0;         // the layer drawn from scratch, since construction
        std::uint64_t framesPartial = 0;       // only the changed part drawn again, since construction
        std::uint64_t atlasesLetGo = 0;        // textures let go while drawn, since construction
        int atlases = 0;                       // atlas textures held now
        int prepared = 0;                      // prepared pictures held now
        std::size_t preparedPixels = 0;        // the pixels they hold
        int layerDraws = 0;                    // draws of this frame taken from the layer
        int draws = 0;                         // draws of this frame
    };
    const Stats& GetStats() const { return m_stats; }
    // Drops every cached texture (after the renderer lost them, or in tests).
    void ClearCaches();

private:
    struct AtlasTexture {
        const std::string* path = nullptr;  // its key
        SDL_Texture* normal = nullptr;
        SDL_Texture* grey = nullptr;
        std::uint64_t normalId = 0;
        std::uint64_t greyId = 0;
        std::uint64_t lastFrame = 0;     // drawn from, through a prepared picture or not
        std::uint64_t lastRawFrame = 0;  // its own pixels drawn or prepared from
        std::uint64_t plainFrame = 0;    // a copy of its own pixels shown, no picture prepared (0: never)
        int width = 0;
        int height = 0;
        bool failed = false;
        bool greyFailed = false;
        bool letGo = false;    // no textures now (not yet decoded, or let go); the ids stay
        bool decoded = false;  // at least once
        int comebacks = 0;     // decoded again after it was let go: kept that many times longer
    };
    struct TextEntry {
        std::weak_ptr<Component*> owner;
        unsigned revision = 0;
        std::string text;
        std::string font;
        int pixelSize = 0;
        int wrapWidth = 0;
        int align = 0;
        float lineSpacing = 1.0f;
        SDL_Texture* texture = nullptr;
        std::uint64_t textureId = 0;
        int width = 0;
        int height = 0;
        std::uint64_t lastFrame = 0;
        // The best-fit size, worked out again only when the text or its box changes.
        unsigned fitRevision = ~0u;
        float fitWidth = -1.0f, fitHeight = -1.0f, fitNominal = -1.0f, fitSize = 0.0f;
    };
    // One draw of a frame. Textures are told apart by id, never by address: a freed texture's
    // address may come back for another. A draw from an atlas reaches its texture through the
    // atlas (which may have let it go), never through `texture`.
    struct DrawCmd {
        enum class Kind : std::uint8_t { Fill, Copy, Geometry };
        Kind kind = Kind::Fill;
        bool hasSrc = false;
        std::uint8_t rgba[4] = {0, 0, 0, 0};
        SDL_Texture* texture = nullptr;
        std::uint64_t textureId = 0;
        AtlasTexture* atlas = nullptr;
        int src[4] = {0, 0, 0, 0};
        float dst[4] = {0, 0, 0, 0};
        std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    // The draws of one frame with the triangles they refer to.
    struct DrawList {
        std::vector<DrawCmd> cmds;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        int width = 0;
        int height = 0;
        void Clear();
    };
    struct PreparedKey {
        std::uint64_t textureId;
        int src[4];
        int w, h;
        std::uint8_t rgba[4];
        int clip[4];  // the part kept, within the drawn size (all of it unless cut to the screen)
        bool operator==(const PreparedKey& o) const;
    };
    struct PreparedHash {
        std::size_t operator()(const PreparedKey& k) const;
    };
    struct Prepared {
        SDL_Texture* texture = nullptr;
        std::unique_ptr<std::uint32_t[]> argb;  // in place of the texture, drawing onto our surface
        int x = 0, y = 0, w = 0, h = 0;         // the part kept, within the drawn size
        std::uint64_t lastFrame = 0;
        std::size_t pixels = 0;  // held
        bool uniform = false;    // every pixel the same: argb holds one row of them
    };
    // Triangles prepared in a picture of their bounding box: the triangles moved to its
    // corner (whole pixels), kept to tell them from others of the same hash.
    struct PreparedTriangles {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastFrame = 0;
        std::uint64_t textureId = 0;
        int w = 0, h = 0;
        std::unique_ptr<std::uint32_t[]> argb;  // in place of the texture, drawing onto our surface
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    void DrawObject(SceneObject& o, const Affine2& parentWorld, float alpha);
    // The picture of an object that hides what its earlier siblings draw under it (opaque, at
    // full strength, upright on screen), with its box on screen; null for any other.
    static const Image* OpaqueCover(const SceneObject& o, const Affine2& parentWorld, Host::Rect& box);
    // Whether everything o and the objects below it draw lies inside `cover` (screen space)
    // where it is on screen; texts never count as covered.
    bool Covered(const SceneObject& o, const Affine2& parentWorld, const Host::Rect& cover) const;
    void DrawImage(const Image& img, const Affine2& world, float alpha);
    void DrawText(const Text& txt, const Affine2& world, float alpha);
    // Live particles of the emitters a particle camera shows, on top of the canvases.
    void DrawParticles();
    AtlasTexture* Atlas(const std::string& path, bool grey);
    // Decodes what `a` lacks of its texture (and of its grey one, when asked), keeping the ids it
    // had; false when it cannot be read.
    bool LoadAtlas(AtlasTexture& a, bool grey);
    // The texture a draw takes its pixels from, decoded again if its atlas let it go; null
    // when there is none (or it cannot be had).
    SDL_Texture* SourceOf(const DrawCmd& c);
    void LetGo(AtlasTexture& a);
    // A decoded picture as a texture, converted into the texture's own pixels; null if it
    // cannot be done that way.
    SDL_Texture* UploadDirect(SDL_Surface* loaded);
    // What a draw takes its pixels from: a text's texture, an atlas, or nothing (a plain colour).
    struct Source {
        SDL_Texture* texture = nullptr;
        std::uint64_t id = 0;
        AtlasTexture* atlas = nullptr;
    };
    static Source FromAtlas(AtlasTexture* atlas, bool grey);
    // Writes down the triangles gathered in m_vertices and m_indices as one draw.
    void Submit(const Source& source);
    void Record(const Source& source, const std::vector<SDL_Vertex>& vertices,
                const std::vector<int>& indices);
    // Draws a (possibly rotated or mirrored) rectangle with the renderer's copy; false when
    // the transform skews it and triangles must be used.
    bool CopyQuad(const Source& source, const SDL_Rect* src, const Affine2& world, const Host::Rect& local,
                  const std::uint8_t rgba[4]);
    void PushVertex(const Affine2& world, Vector2 local, Vector2 uv, const std::uint8_t rgba[4]);
    void PruneTexts();
    // Lets go of atlases and prepared pictures nothing has drawn from for a while, and of the
    // textures of atlases whose pixels nothing needed for a while.
    void PruneTextures();
    std::uint64_t NextTextureId() { return ++m_lastTextureId; }

    // Carrying out the list.
    static bool SameDraw(const DrawList& a, std::size_t i, const DrawList& b, std::size_t j);
    static std::size_t CommonStart(const DrawList& a, const DrawList& b, std::size_t limit);
    void Execute(const DrawList& list, std::size_t begin, std::size_t end);
    void ExecuteCopy(const DrawCmd& c);
    // The key of the picture a copy of `list` is prepared as (`tw` x `th`: the texture's size,
    // for a copy of all of it) and the pixels it holds; false when it is drawn the plain way.
    bool KeyFor(const DrawList& list, const DrawCmd& c, int tw, int th, PreparedKey& key,
                std::size_t& pixels) const;
    // The picture of a copy at its drawn size and tint, or null to draw it the plain way.
    Prepared* PreparedFor(const DrawCmd& c);
    // Triangles of a draw in whole pixels of their bounding box, hashed as moved to its corner.
    struct TriangleBox {
        float ox = 0.0f, oy = 0.0f;
        int w = 0, h = 0;
        std::uint64_t hash = 0;
    };
    static bool TrianglesOf(const DrawList& list, const DrawCmd& c, TriangleBox& box);
    // The triangles of a draw as a picture to copy to `to`, or null to draw them the plain way.
    PreparedTriangles* PreparedTrianglesFor(const DrawList& list, const DrawCmd& c, SDL_Rect& to);
    // All prepared pictures together hold at most this many pixels: a few screens' worth.
    static std::size_t PreparedBudget(const DrawList& list);
    // The w x h pixels at (x, y) of the target the renderer draws into now, read back;
    // `done` (if any) is destroyed after.
    bool ReadBack(SDL_Texture* done, int x, int y, int w, int h, std::unique_ptr<std::uint32_t[]>& argb);
    // A screen-sized target to prepare pictures in, made once.
    SDL_Texture* Scratch();
    void DropPreparedTriangles();
    // Every prepared picture, prepared triangle and the still layer.
    void DropPrepared();
    bool UpdateLayer(int width, int height);
    // The screen pixels a draw may touch; false when it touches none.
    static bool Bounds(const DrawList& list, std::size_t i, SDL_Rect& out);
    // Onto our surface, which shows the last frame: only the part that changed is drawn again,
    // from the layer up. False when that is most of the screen (then it is drawn in full).
    bool DrawChanges(std::size_t still);
    // Back to drawing on `target` after drawing into a picture, cut as before.
    void RestoreTarget(SDL_Texture* target);
    // The rectangle drawing is cut to now, or null.
    const SDL_Rect* Clip(SDL_Rect& out) const;
    void DestroyLayer();

    SDL_Renderer* m_renderer;
    FontLibrary& m_fonts;
    SDL_Surface* m_surface = nullptr;  // set when we draw onto it ourselves as well
    std::array<int, 4> m_change{};     // see LastChange
    float m_screenHeight = 0.0f;
    std::unordered_map<std::string, AtlasTexture> m_atlases;
    std::unordered_map<const Text*, TextEntry> m_texts;
    std::vector<SDL_Vertex> m_vertices;  // the triangles of the draw being written down
    std::vector<int> m_indices;
    std::vector<SDL_Vertex> m_split;  // large triangles cut small for the software rasteriser
    std::vector<int> m_splitIndices;
    std::vector<SceneObject*> m_canvases;
    std::vector<const ParticleEmitter*> m_emitters;
    bool m_particlesDrawn = false;  // this frame, at a particle layer or at the end
    std::uint64_t m_frame = 0;
    std::uint64_t m_lastTextureId = 0;
    Stats m_stats;

    bool m_caching = true;
    bool m_software = false;  // SDL's software renderer: pictures are prepared at their size
    DrawList m_list;          // this frame's draws
    DrawList m_previous;      // the last frame's
    bool m_previousValid = false;
    DrawList m_layerList;  // the draws the layer shows, the first m_layerCount of a frame
    std::size_t m_layerCount = 0;
    SDL_Texture* m_layer = nullptr;
    std::vector<std::uint32_t> m_layerPixels;  // the layer, drawing onto our surface
    SDL_Texture* m_scratch = nullptr;          // where pictures are prepared, drawing onto our surface
    int m_scratchWidth = 0, m_scratchHeight = 0;
    bool m_clipping = false;  // drawing only within m_clip (x, y, w, h)
    int m_clip[4] = {0, 0, 0, 0};
    int m_layerWidth = 0;
    int m_layerHeight = 0;
    std::unordered_map<PreparedKey, Prepared, PreparedHash> m_prepared;
    std::size_t m_preparedPixels = 0;
    std::unordered_map<std::uint64_t, PreparedTriangles> m_preparedTriangles;
    std::size_t m_preparedTrianglePixels = 0;
    std::array<std::uint64_t, 4096> m_trianglesSeen{};  // hashes of triangles seen once
    std::vector<SDL_Vertex> m_batchVertices;
    std::vector<int> m_batchIndices;
};

}  // namespace Host::Sdl
