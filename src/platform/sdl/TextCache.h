#pragma once
// The text cache: each text on screen rasterised once into a texture, again only when it, its
// size on screen or its wrap width changed, and let go when its text goes or has not been drawn
// for a while. Its best-fit size is worked out again only when the text or its box changes.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/sdl/RenderStats.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Host {
class Component;
class Text;
}  // namespace Host

namespace Host::Sdl {

class FontLibrary;

class TextCache {
public:
    struct Entry {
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
        unsigned fitRevision = ~0u;
        float fitWidth = -1.0f, fitHeight = -1.0f, fitNominal = -1.0f, fitSize = 0.0f;
    };

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts, RenderStats& stats, TextureIds& ids,
              const std::uint64_t& frame);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The entry of `txt`, with the best-fit font size for a box of `width` x `height` units.
    Entry& Fit(const Text& txt, float width, float height);
    // `e` rasterised at `pixelSize` (wrapped at `wrapWidth` pixels, 0: not wrapped), drawn in this
    // frame; false when there is nothing to draw.
    bool Raster(Entry& e, const Text& txt, int pixelSize, int wrapWidth, int align);
    // Lets go of the texts that went or were not drawn for a while.
    void Prune();
    void Clear();

private:
    SDL_Renderer* m_renderer;
    FontLibrary& m_fonts;
    RenderStats& m_stats;
    TextureIds& m_ids;
    const std::uint64_t& m_frame;
    std::unordered_map<const Text*, Entry> m_texts;
};

}  // namespace Host::Sdl
