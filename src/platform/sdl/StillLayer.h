#pragma once
// The still layer: the draws a frame shares from its start with the frames before it (the
// room's background and whatever has not moved) kept drawn, so that a frame starts from a copy
// of it. Onto a surface we hold it is plain pixels; otherwise a target texture.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/DrawList.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace Host::Sdl {

class StillLayer {
public:
    explicit StillLayer(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~StillLayer() { Destroy(); }
    StillLayer(const StillLayer&) = delete;
    StillLayer& operator=(const StillLayer&) = delete;

    // Whether it still shows the start of `list` (of `width` x `height`); forgets what it
    // shows when not.
    bool Holds(const DrawList& list, int width, int height);
    // Made (or kept) for frames of `width` x `height`: pixels when `surface` is ours, a target
    // texture otherwise. False when it cannot be.
    bool Ensure(int width, int height, SDL_Surface* surface);
    // It now shows the first `count` draws of `list`.
    void Shows(const DrawList& list, std::size_t count);
    void Forget();
    void Destroy();

    bool Made() const { return m_texture || !m_pixels.empty(); }
    std::size_t Count() const { return m_count; }
    SDL_Texture* Texture() const { return m_texture; }
    std::uint32_t* Pixels() { return m_pixels.data(); }
    bool HasPixels() const { return !m_pixels.empty(); }

private:
    SDL_Renderer* m_renderer;
    DrawList m_list;  // the draws it shows, the first m_count of a frame
    std::size_t m_count = 0;
    SDL_Texture* m_texture = nullptr;
    std::vector<std::uint32_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace Host::Sdl
