#pragma once
// The atlases a scene opens with, decoded on a worker thread while the game starts (the
// device, the audio, the engine's systems and the scene's objects are set up meanwhile): the
// menu's background alone was half of the first frame. The worker runs libpng only. A palette
// picture's indices are decoded as soon as the file is read; once the renderer exists, the game
// thread makes and locks a texture for each picture, the worker fills it, and the renderer
// takes it, unlocked, when it first asks for that atlas (waiting for the worker if need be).
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/PngUpload.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Host::Sdl {

class AtlasPrefetch {
public:
    // Reads the files (as sprites name them: resource paths, "sprites/menu_bg.png") here and starts decoding
    // them, in order. A file that cannot be read or decoded is left to the renderer, which reads it again and
    // says what is wrong. The newest one is the current one.
    explicit AtlasPrefetch(const std::vector<std::string>& atlases);
    // Stops after the picture being decoded and lets go of the textures nobody took: before
    // the renderer goes.
    ~AtlasPrefetch();
    AtlasPrefetch(const AtlasPrefetch&) = delete;
    AtlasPrefetch& operator=(const AtlasPrefetch&) = delete;

    // The textures to decode into, made by `renderer` (game thread, once).
    void MakeTextures(SDL_Renderer* renderer);
    // The decoded texture of `atlas` (the caller's from now on), waiting for the worker if it
    // is not done yet; null when it was not asked for, was taken already, belongs to another
    // renderer or did not decode.
    SDL_Texture* Take(const std::string& atlas, SDL_Renderer* renderer, int& width, int& height);

    // The one the renderer asks (game thread), or null.
    static AtlasPrefetch* Current();

private:
    struct Job {
        std::string atlas;
        int width = 0, height = 0;  // from the header
        // Shared with the worker, under m_mutex.
        std::string bytes;
        PixelRows into;  // the locked texture's pixels, once made
        bool done = false;
        bool decoded = false;
        // The game thread's.
        SDL_Texture* texture = nullptr;
        bool taken = false;
    };
    void Work();
    void Release(Job& job);

    std::vector<Job> m_jobs;  // fixed before the worker starts
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_texturesMade = false;
    bool m_stopping = false;
    SDL_Renderer* m_renderer = nullptr;
    AtlasPrefetch* m_previous = nullptr;
    std::thread m_worker;
};

}  // namespace Host::Sdl
