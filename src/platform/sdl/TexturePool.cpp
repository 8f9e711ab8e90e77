#include "platform/sdl/TexturePool.h"

#include <SDL.h>

#include <algorithm>

namespace Host::Sdl {
namespace {

// Two backgrounds' worth: what one room change lets go of and the next room asks for.
constexpr std::size_t kPoolBytes = 17u << 20;
// Kept this many frames at most when nobody takes it: the next room's atlases are asked for in
// the frames right after the last room's are let go, and memory held longer would only raise
// the peak.
constexpr std::uint64_t kKeptFrames = 4;

std::size_t BytesOf(int w, int h) {
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}

}  // namespace

SDL_Texture* TexturePool::Take(int w, int h) {
    for (auto it = m_kept.begin(); it != m_kept.end(); ++it) {
        if (it->w != w || it->h != h) continue;
        SDL_Texture* t = it->texture;
        m_bytes -= BytesOf(w, h);
        m_kept.erase(it);
        return t;
    }
    return SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
}

void TexturePool::Give(SDL_Texture* t) {
    if (!t) return;
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    const bool reusable = SDL_QueryTexture(t, &format, &access, &w, &h) == 0 &&
                          format == SDL_PIXELFORMAT_ARGB8888 && access == SDL_TEXTUREACCESS_STREAMING;
    if (!m_keeping || !reusable || m_bytes + BytesOf(w, h) > kPoolBytes) {
        SDL_DestroyTexture(t);
        return;
    }
    // As a fresh one comes: drawn plainly, not tinted.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    m_kept.push_back({t, w, h, m_frame});
    m_bytes += BytesOf(w, h);
}

void TexturePool::Prune() {
    auto oldest = std::min_element(m_kept.begin(), m_kept.end(),
                                   [](const Kept& a, const Kept& b) { return a.since < b.since; });
    if (oldest == m_kept.end() || m_frame - oldest->since <= kKeptFrames) return;
    SDL_DestroyTexture(oldest->texture);
    m_bytes -= BytesOf(oldest->w, oldest->h);
    m_kept.erase(oldest);
}

void TexturePool::Clear() {
    for (const Kept& k : m_kept) SDL_DestroyTexture(k.texture);
    m_kept.clear();
    m_bytes = 0;
}

}  // namespace Host::Sdl
