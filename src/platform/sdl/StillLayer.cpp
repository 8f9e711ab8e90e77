/*
 * Keeps one off-screen picture together with the draw list it was made from and the number of
 * draws it shows. Ensure provides the storage, Shows records what was drawn there, and Holds
 * compares that record with the next list. A failed comparison drops the record but keeps the
 * storage for redrawing.
 */
#include "platform/sdl/StillLayer.h"

#include <SDL.h>

namespace Host::Sdl {

bool StillLayer::Holds(const DrawList& list, int width, int height) {
    const bool holds = Made() && m_width == width && m_height == height && m_count > 0 &&
                       m_count <= list.cmds.size() && CommonStart(list, m_list, m_count) == m_count;
    if (!holds) Forget();
    return holds;
}

bool StillLayer::Ensure(int width, int height, SDL_Surface* surface) {
    if (Made() && m_width == width && m_height == height) return true;
    // A new size also loses the record, since Destroy calls Forget.
    Destroy();
    if (width <= 0 || height <= 0) return false;
    if (surface) {
        if (width != surface->w || height != surface->h) return false;
        m_pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    } else {
        m_texture =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!m_texture) return false;  // drawn without one
    }
    m_width = width;
    m_height = height;
    return true;
}

void StillLayer::Shows(const DrawList& list, std::size_t count) {
    m_count = count;
    m_list.Assign(list);
}

void StillLayer::Forget() {
    m_count = 0;
    m_list.Clear();
}

void StillLayer::Destroy() {
    if (m_texture) SDL_DestroyTexture(m_texture);
    m_texture = nullptr;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<std::uint32_t>().swap(m_pixels);
    m_width = m_height = 0;
    Forget();
}

}  // namespace Host::Sdl
