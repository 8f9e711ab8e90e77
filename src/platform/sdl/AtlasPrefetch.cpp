/*
 * Decodes a list of pictures on one background thread and hands each out as a finished SDL
 * texture. The constructor reads the files and checks their headers, MakeTextures creates and
 * locks the textures, Work fills them in list order, and Take waits for one picture and gives its
 * texture away. SDL calls stay out of Work, which sees only the locked pixel rows. Take yields
 * nothing until MakeTextures has run with the same renderer.
 */
#include "platform/sdl/AtlasPrefetch.h"

#include <SDL.h>

#include "platform/PictureHeader.h"
#include "platform/Resources.h"

namespace Host::Sdl {
namespace {

AtlasPrefetch* g_current = nullptr;

}  // namespace

AtlasPrefetch::AtlasPrefetch(const std::vector<std::string>& atlases) {
    for (const std::string& atlas : atlases) {
        bool known = false;
        for (const Job& j : m_jobs) known = known || j.atlas == atlas;
        if (known) continue;
        // Read here, as every other read is; the header's size is checked before the worker
        // decodes a byte.
        const std::string file = !atlas.empty() && atlas[0] == '/' ? atlas : Resources::PathOf(atlas);
        auto bytes = Files::ReadText(file, kMaxPictureFileBytes);
        if (!bytes) continue;
        const auto size =
            CheckPictureHeader(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size());
        if (!size) continue;
        // A job is added only after both checks pass, so a rejected file has none and Take returns
        // null for it.
        Job& job = m_jobs.emplace_back();
        job.atlas = atlas;
        job.width = size->width;
        job.height = size->height;
        job.bytes = std::move(*bytes);
    }
    m_previous = g_current;
    g_current = this;
    // Started last, because Work keeps references into m_jobs and a later insertion could move the
    // elements.
    if (!m_jobs.empty()) m_worker = std::thread([this] { Work(); });
}

AtlasPrefetch::~AtlasPrefetch() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    // Joined before the textures are released: the worker may still be writing into their locked
    // pixels.
    if (m_worker.joinable()) m_worker.join();
    for (Job& job : m_jobs) Release(job);
    if (g_current == this) g_current = m_previous;
}

AtlasPrefetch* AtlasPrefetch::Current() {
    return g_current;
}

void AtlasPrefetch::Release(Job& job) {
    if (!job.texture) return;
    // A texture still held by a job is always locked: MakeTextures keeps only those it could lock,
    // and Take clears the pointer before unlocking.
    SDL_UnlockTexture(job.texture);
    SDL_DestroyTexture(job.texture);
    job.texture = nullptr;
}

void AtlasPrefetch::MakeTextures(SDL_Renderer* renderer) {
    if (m_renderer || !renderer) return;
    m_renderer = renderer;
    std::vector<PixelRows> made(m_jobs.size());
    for (std::size_t i = 0; i < m_jobs.size(); ++i) {
        Job& job = m_jobs[i];
        job.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                        job.width, job.height);
        if (!job.texture) continue;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(job.texture, nullptr, &pixels, &pitch) != 0) {
            SDL_DestroyTexture(job.texture);
            job.texture = nullptr;
            continue;
        }
        made[i] = PixelRows{static_cast<unsigned char*>(pixels), pitch, job.width, job.height};
    }
    {
        std::lock_guard lock(m_mutex);
        for (std::size_t i = 0; i < m_jobs.size(); ++i) m_jobs[i].into = made[i];
        m_texturesMade = true;
    }
    m_changed.notify_all();
}

void AtlasPrefetch::Work() {
    for (Job& job : m_jobs) {
        std::string bytes;
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping) return;
            // Takes the file's bytes out of the job, so decoding needs no lock and they are freed
            // when this round ends.
            bytes.swap(job.bytes);
        }
        // A palette's indices need no texture yet; anything else is decoded straight into it.
        PngIndices indices;
        const bool palette = DecodePngIndices(bytes, indices);
        PixelRows into;
        {
            std::unique_lock lock(m_mutex);
            // Stopping also ends this wait, otherwise the destructor's join would hang if
            // MakeTextures was never called.
            m_changed.wait(lock, [&] { return m_texturesMade || m_stopping; });
            if (m_stopping) return;
            into = job.into;
        }
        bool decoded = false;
        if (into.rows) decoded = palette ? ExpandPngIndices(indices, into) : DecodePngInto(bytes, into);
        std::lock_guard lock(m_mutex);
        job.decoded = decoded;
        // Set after a failed decode too, since Take waits for this flag alone.
        job.done = true;
        m_changed.notify_all();
    }
}

SDL_Texture* AtlasPrefetch::Take(const std::string& atlas, SDL_Renderer* renderer, int& width, int& height) {
    // Before MakeTextures m_renderer is null, so this also keeps Take from waiting for a worker
    // that cannot finish yet.
    if (!renderer || renderer != m_renderer) return nullptr;
    for (Job& job : m_jobs) {
        if (job.atlas != atlas || job.taken) continue;
        {
            std::unique_lock lock(m_mutex);
            // Jobs are decoded in order, so asking for the third picture may mean waiting for the
            // first two as well.
            m_changed.wait(lock, [&] { return job.done; });
        }
        job.taken = true;
        if (!job.decoded || !job.texture) {
            Release(job);
            return nullptr;
        }
        SDL_Texture* texture = job.texture;
        job.texture = nullptr;
        // Unlocking is what hands the written pixels to the renderer, so it comes before any draw.
        SDL_UnlockTexture(texture);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        width = job.width;
        height = job.height;
        return texture;
    }
    return nullptr;
}

}  // namespace Host::Sdl
