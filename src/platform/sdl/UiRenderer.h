#pragma once
// Draws a world's UI: every canvas root in sorting order, each tree depth first in sibling
// order (later siblings on top), images and texts as textured triangles, alpha groups
// multiplying the alpha below them. Sprites are uploaded once per atlas; a text is
// rasterised again only when it, its size or its wrap width changed.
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

class UiRenderer {
public:
    UiRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Clears to the background colour and draws the world's canvases.
    void Draw(const World& world);

    struct Stats {
        int images = 0;
        int texts = 0;
        int particles = 0;
        std::uint64_t textRasterisations = 0;  // since construction
        std::uint64_t textureUploads = 0;      // atlas textures, since construction
    };
    const Stats& GetStats() const { return m_stats; }
    // Drops every cached texture (after the renderer lost them, or in tests).
    void ClearCaches();

private:
    struct AtlasTexture {
        SDL_Texture* normal = nullptr;
        SDL_Texture* grey = nullptr;
        int width = 0;
        int height = 0;
        bool failed = false;
        bool greyFailed = false;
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
        int width = 0;
        int height = 0;
        std::uint64_t lastFrame = 0;
        // The best-fit size, worked out again only when the text or its box changes.
        unsigned fitRevision = ~0u;
        float fitWidth = -1.0f, fitHeight = -1.0f, fitNominal = -1.0f, fitSize = 0.0f;
    };

    void DrawObject(SceneObject& o, const Affine2& parentWorld, float alpha);
    void DrawImage(const Image& img, const Affine2& world, float alpha);
    void DrawText(const Text& txt, const Affine2& world, float alpha);
    // Live particles of the emitters a particle camera shows, on top of the canvases.
    void DrawParticles();
    AtlasTexture* Atlas(const std::string& path, bool grey);
    void Submit(SDL_Texture* texture);
    // Draws a (possibly rotated or mirrored) rectangle with the renderer's copy; false when
    // the transform skews it and triangles must be used.
    bool CopyQuad(SDL_Texture* texture, const SDL_Rect* src, const Affine2& world, const Host::Rect& local,
                  const std::uint8_t rgba[4]);
    void PushVertex(const Affine2& world, Vector2 local, Vector2 uv, const std::uint8_t rgba[4]);
    void PruneTexts();

    SDL_Renderer* m_renderer;
    FontLibrary& m_fonts;
    float m_screenHeight = 0.0f;
    std::unordered_map<std::string, AtlasTexture> m_atlases;
    std::unordered_map<const Text*, TextEntry> m_texts;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<SDL_Vertex> m_split;  // large triangles cut small for the software rasteriser
    std::vector<int> m_splitIndices;
    std::vector<SceneObject*> m_canvases;
    std::vector<const ParticleEmitter*> m_emitters;
    std::uint64_t m_frame = 0;
    Stats m_stats;
};

}  // namespace Host::Sdl
