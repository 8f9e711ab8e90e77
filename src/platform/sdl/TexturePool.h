#pragma once
// Atlas textures kept for reuse: a room's backgrounds and close-ups are mostly of one size, so
// the texture an atlas lets go of is the one the next atlas of that size is decoded into. A
// fresh texture of a few megabytes costs the game thread its mapping and the page faults of
// clearing it, and freeing one costs the unmapping: reused, neither happens while a room is
// entered. Only a few are kept, for a few frames: the pool holds no memory over a quiet screen
// and does not raise the peak.
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace Host::Sdl {

class TexturePool {
public:
    // `frame`: the renderer's frame counter, read on every call.
    TexturePool(SDL_Renderer* renderer, const std::uint64_t& frame) : m_renderer(renderer), m_frame(frame) {}
    ~TexturePool() { Clear(); }
    TexturePool(const TexturePool&) = delete;
    TexturePool& operator=(const TexturePool&) = delete;

    // A streaming ARGB texture of `w` x `h` (unlocked, its pixels whatever they were), kept or
    // made; null when none can be made.
    SDL_Texture* Take(int w, int h);
    // Kept for a later Take when it is a streaming ARGB texture and there is room, destroyed
    // otherwise. It must be unlocked. Null is ignored.
    void Give(SDL_Texture* t);
    // Destroys the oldest texture nobody took for a while (at most one a call, once a frame).
    void Prune();
    // Off: every texture given is destroyed at once (and those kept go), as when frames wait
    // for their pictures and nothing asks the worker for a texture to decode into.
    void SetKeeping(bool keeping) {
        m_keeping = keeping;
        if (!keeping) Clear();
    }
    void Clear();
    std::size_t Bytes() const { return m_bytes; }

private:
    struct Kept {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t since = 0;
    };
    SDL_Renderer* m_renderer;
    const std::uint64_t& m_frame;
    std::vector<Kept> m_kept;
    std::size_t m_bytes = 0;
    bool m_keeping = true;
};

}  // namespace Host::Sdl
