/*
 * Keeps one texture for each text, keyed by the text's address. Fit finds or makes the entry and
 * its best-fit size, Raster takes that entry and redraws its texture if an input changed, and
 * Prune, going by the frame counter, drops what has gone unused. An entry's reference holds until
 * Prune or Clear erases it.
 */
#include "platform/sdl/TextCache.h"

#include <SDL.h>

#include "platform/Widgets.h"
#include "platform/sdl/FontLibrary.h"

namespace Host::Sdl {

// A text not drawn for this many frames is let go.
constexpr std::uint64_t kTextIdleFrames = 60;

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts, RenderStats& stats, TextureIds& ids,
                     const std::uint64_t& frame)
    : m_renderer(renderer), m_fonts(fonts), m_stats(stats), m_ids(ids), m_frame(frame) {}

TextCache::~TextCache() {
    Clear();
}

void TextCache::Clear() {
    for (auto& [t, e] : m_texts)
        if (e.texture) SDL_DestroyTexture(e.texture);
    m_texts.clear();
}

TextCache::Entry& TextCache::Fit(const Text& txt, float width, float height) {
    Entry& e = m_texts[&txt];
    // An expired owner means a new entry, or another text now living at the address of one that
    // went, so stored values cannot be relied on.
    if (e.fitRevision != txt.revision || e.fitWidth != width || e.fitHeight != height ||
        e.fitNominal != txt.fontSize || e.owner.expired()) {
        e.fitRevision = txt.revision;
        e.fitWidth = width;
        e.fitHeight = height;
        e.fitNominal = txt.fontSize;
        e.fitSize = m_fonts.FitFontSize(txt, width, height);
    }
    return e;
}

bool TextCache::Raster(Entry& e, const Text& txt, int pixelSize, int wrapWidth, int align) {
    const bool same = !e.owner.expired() && e.revision == txt.revision && e.pixelSize == pixelSize &&
                      e.wrapWidth == wrapWidth && e.align == align && e.lineSpacing == txt.lineSpacing &&
                      e.font == txt.font && e.text == txt.text;
    if (!same) {
        // The entry holds a bare pointer, so the old texture must go before the assignment below
        // overwrites it.
        if (e.texture) SDL_DestroyTexture(e.texture);
        Entry fresh;
        // The fit depends on other inputs than the raster, so it is carried over rather than
        // worked out again.
        fresh.fitRevision = e.fitRevision;
        fresh.fitWidth = e.fitWidth;
        fresh.fitHeight = e.fitHeight;
        fresh.fitNominal = e.fitNominal;
        fresh.fitSize = e.fitSize;
        fresh.owner = txt.Handle();
        fresh.revision = txt.revision;
        fresh.text = txt.text;
        fresh.font = txt.font;
        fresh.pixelSize = pixelSize;
        fresh.wrapWidth = wrapWidth;
        fresh.align = align;
        fresh.lineSpacing = txt.lineSpacing;
        e = std::move(fresh);
        const FontLibrary::Layout layout =
            m_fonts.LayOut(txt.font, txt.text, pixelSize, wrapWidth, txt.lineSpacing);
        // Without a surface the entry keeps its new key and no texture, so later calls return
        // false without trying again until an input changes.
        if (SDL_Surface* s = m_fonts.Render(txt.font, layout, pixelSize, align)) {
            e.texture = SDL_CreateTextureFromSurface(m_renderer, s);
            if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            e.textureId = m_ids.Next();
            e.width = s->w;
            e.height = s->h;
            SDL_FreeSurface(s);
        }
        ++m_stats.textRasterisations;
    }
    e.lastFrame = m_frame;
    return e.texture != nullptr;
}

void TextCache::Prune() {
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        // A text last drawn in frame 100 stays through frame 160 and goes at 161. An entry that
        // was fitted but never rastered has no owner and goes at once.
        if (it->second.owner.expired() || m_frame - it->second.lastFrame > kTextIdleFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = m_texts.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Host::Sdl
