#pragma once
// Draws a world's UI: every canvas root in sorting order, each tree depth first in sibling
// order (later siblings on top), images and texts as textured triangles, alpha groups
// multiplying the alpha below them.
//
// A frame is first written down as a list of draws (DrawList) and then carried out. A frame
// whose list equals the last one is not drawn at all; the draws it shares from its start with
// the frames before it are kept drawn in the still layer (StillLayer), and only the part that
// changed is drawn again onto a surface we hold. Atlases come and go with what the screen
// shows (AtlasCache), texts are rasterised once (TextCache), and in the software renderer
// pictures drawn scaled or tinted are prepared at their size (PreparedPictures) and put down by
// our own blending (SoftwareBlend). This file owns the frame: writing the list from the scene
// (SceneDraws.cpp) and carrying it out (UiRenderer.cpp).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/AtlasCache.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/PreparedPictures.h"
#include "platform/sdl/RenderStats.h"
#include "platform/sdl/StillLayer.h"
#include "platform/sdl/TextCache.h"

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
class Gradient;
class Text;
class ParticleEmitter;
struct Particle;
struct Sprite;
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
    // Off (the game as it plays): a frame that needs an atlas not decoded yet is not drawn; the
    // worker decodes it while the target keeps showing the last frame, and a later frame draws
    // it. The first frame, and any after the target lost what it showed, still waits. On (the
    // default: screenshots, tests): every frame is drawn whole, decoding what it needs.
    void SetWaitForPictures(bool on) { m_wait = on; }

    using Stats = RenderStats;
    const Stats& GetStats() const { return m_stats; }
    // Drops every cached texture (after the renderer lost them, or in tests).
    void ClearCaches();

private:
    // What a draw takes its pixels from: a text's texture, an atlas, or nothing (a plain colour).
    struct Source {
        SDL_Texture* texture = nullptr;
        std::uint64_t id = 0;
        AtlasEntry* atlas = nullptr;
    };

    // Writing the list (SceneDraws.cpp).
    void WriteList(const World& world, int width, int height);
    void DrawObject(SceneObject& o, const Affine2& parentWorld, float alpha);
    // The picture of an object that hides what its earlier siblings draw under it (opaque, at
    // full strength, upright on screen), with its box on screen; null for any other.
    static const Image* OpaqueCover(const SceneObject& o, const Affine2& parentWorld, Host::Rect& box);
    // Whether everything o and the objects below it draw lies inside `cover` (screen space)
    // where it is on screen; texts never count as covered.
    bool Covered(const SceneObject& o, const Affine2& parentWorld, const Host::Rect& cover) const;
    void DrawImage(const Image& img, const Affine2& world, float alpha);
    // A radial fill: a fan from the centre, starting at twelve o'clock.
    // `uv`: the texture coordinates at the rectangle's lower-left and upper-right.
    struct Tint {
        const Gradient* gradient = nullptr;
        float alpha = 1.0f;
    };
    void DrawRadial(const Image& img, const Affine2& world, const Host::Rect& r, std::array<Vector2, 2> uv,
                    Tint tint, std::uint8_t rgba[4], const Source& source);
    // An upright gradient with no picture, as fills of the rows (or columns) of each colour:
    // the software renderer blends triangles with a colour at each corner pixel by pixel.
    // False when it is to be drawn as triangles. `r`: the image's rectangle; `q`: its filled part.
    bool GradientBands(const Image& img, const Gradient& gradient, const Affine2& world, const Host::Rect& r,
                       const Host::Rect& q, float alpha);
    // One band, `from` to `to` along the gradient, across `box` (left, top, right, bottom).
    void PushBand(bool vertical, std::array<float, 4> box, float from, float to, const std::uint8_t rgba[4]);
    static constexpr std::size_t kMaxGradientBands = 256;
    void DrawText(const Text& txt, const Affine2& world, float alpha);
    // Live particles of the emitters a particle camera shows, on top of the canvases.
    void DrawParticles();
    // One particle's triangles: its sprite, or a soft dot without one.
    void PushParticle(const Particle& p, const Sprite* sprite, const AtlasEntry* atlas);
    static Source FromAtlas(AtlasEntry* atlas, bool grey);
    // Writes down the triangles gathered in m_vertices and m_indices as one draw.
    void Submit(const Source& source);
    void Record(const Source& source, const std::vector<SDL_Vertex>& vertices,
                const std::vector<int>& indices);
    // Draws a (possibly rotated or mirrored) rectangle with the renderer's copy; false when
    // the transform skews it and triangles must be used.
    bool CopyQuad(const Source& source, const SDL_Rect* src, const Affine2& world, const Host::Rect& local,
                  const std::uint8_t rgba[4]);
    void PushVertex(const Affine2& world, Vector2 local, Vector2 uv, const std::uint8_t rgba[4]);
    // Lets go of atlases and pictures nothing has drawn from for a while.
    void PruneTextures();

    // Carrying out the list (UiRenderer.cpp).
    // Whether every draw this frame carries out has the pixels it needs; asks the worker for
    // those that do not.
    bool PixelsReady();
    // Prepares the pictures of this frame whose atlases have their pixels, for a slice of the
    // frame's time; false when some are left (or wait for their atlas), and the frame is held
    // back.
    bool PreparePictures();
    // Draws this frame from the still layer up, onto our surface or through a layer texture;
    // the index of the first draw still to be carried out, and whether the target was cleared.
    std::size_t DrawFromLayer(std::size_t still, bool sameSize, bool& cleared);
    std::size_t DrawOntoSurface(std::size_t still, bool& cleared);
    std::size_t DrawThroughLayerTexture(std::size_t still);
    void Execute(const DrawList& list, std::size_t begin, std::size_t end);
    // Carries out the triangles at `i` (and those after it of the same texture, batched);
    // the index after them.
    std::size_t ExecuteGeometry(const DrawList& list, std::size_t i, std::size_t end);
    void ExecuteCopy(const DrawCmd& c);
    void ExecuteFill(const DrawCmd& c);
    // Onto our surface, which shows the last frame: only the part that changed is drawn again,
    // from the layer up. False when that is most of the screen (then it is drawn in full).
    bool DrawChanges(std::size_t still);
    // The rectangle drawing is cut to now, or null.
    const SDL_Rect* Clip(SDL_Rect& out) const;
    void Clear();

    SDL_Renderer* m_renderer;
    std::uint64_t m_frame = 0;
    RenderStats m_stats;
    TextureIds m_ids;
    AtlasCache m_atlases;
    TextCache m_texts;
    PreparedPictures m_pictures;
    StillLayer m_layer;
    SDL_Surface* m_surface = nullptr;  // set when we draw onto it ourselves as well
    std::array<int, 4> m_change{};     // see LastChange
    float m_screenHeight = 0.0f;
    std::vector<SDL_Vertex> m_vertices;  // the triangles of the draw being written down
    std::vector<int> m_indices;
    std::vector<SDL_Vertex> m_split;  // large triangles cut small for the software rasteriser
    std::vector<int> m_splitIndices;
    std::vector<SceneObject*> m_canvases;
    std::vector<const ParticleEmitter*> m_emitters;
    bool m_particlesDrawn = false;  // this frame, at a particle layer or at the end

    bool m_caching = true;
    bool m_wait = true;       // see SetWaitForPictures
    bool m_software = false;  // SDL's software renderer: pictures are prepared at their size
    DrawList m_list;          // this frame's draws
    DrawList m_previous;      // the last frame's
    bool m_previousValid = false;
    bool m_clipping = false;  // drawing only within m_clip (x, y, w, h)
    int m_clip[4] = {0, 0, 0, 0};
    std::vector<SDL_Vertex> m_batchVertices;
    std::vector<int> m_batchIndices;
    std::vector<std::size_t> m_unprepared;  // draws whose pictures PreparePictures looks at
};

}  // namespace Host::Sdl
