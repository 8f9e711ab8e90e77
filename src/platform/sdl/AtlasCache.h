#pragma once
// Atlas residency and decoding: which sprite atlases have their pixels in a texture now.
//
// An atlas is decoded when a draw first needs its pixels (its size comes from the file's
// header), so a frame that opens a room holds no more atlases at once than it must. Where
// pictures are prepared, an atlas whose own pixels no draw has needed for a while (every draw
// from it came from a prepared picture or from the layer) lets go of its texture and keeps only
// its size and ids; it is decoded again, to the same pixels, the first time a draw needs them,
// and then kept longer each time. An atlas nothing draws from at all goes after a while.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sdl/DecodeWorker.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/RenderStats.h"
#include "platform/sdl/TexturePool.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Host::Sdl {

// An atlas nothing drew from for this many frames is let go, and so is a prepared picture.
inline constexpr std::uint64_t kTextureIdleFrames = 15;
// An atlas whose own pixels no draw needed for this many frames (a second at 60 Hz) lets go of
// them; one that had to be decoded again keeps them twice as long each time, up to 64 times.
inline constexpr std::uint64_t kPixelsIdleFrames = 60;

struct AtlasEntry {
    const std::string* path = nullptr;  // its key
    SDL_Texture* normal = nullptr;
    SDL_Texture* grey = nullptr;
    std::uint64_t normalId = 0;
    std::uint64_t greyId = 0;
    std::uint64_t lastFrame = 0;     // drawn from, through a prepared picture or not
    std::uint64_t lastRawFrame = 0;  // its own pixels drawn or prepared from
    std::uint64_t plainFrame = 0;    // a copy of its own pixels shown, no picture prepared (0: never)
    int width = 0;
    int height = 0;
    bool failed = false;
    bool greyFailed = false;
    bool letGo = false;    // no textures now (not yet decoded, or let go); the ids stay
    bool decoded = false;  // at least once
    int comebacks = 0;     // decoded again after it was let go: kept that many times longer
    // Being decoded on the worker into these (locked) textures; 0: not.
    std::uint64_t job = 0;
    SDL_Texture* comingNormal = nullptr;
    SDL_Texture* comingGrey = nullptr;
};

class AtlasCache {
public:
    // `frame`: the renderer's frame counter, read on every call.
    AtlasCache(SDL_Renderer* renderer, RenderStats& stats, TextureIds& ids, const std::uint64_t& frame);
    ~AtlasCache();
    AtlasCache(const AtlasCache&) = delete;
    AtlasCache& operator=(const AtlasCache&) = delete;

    // The atlas of `path` (a resource path, or an absolute one for a picture the game cached),
    // drawn from in this frame; null when it cannot be read. Its pixels may not be decoded yet.
    AtlasEntry* Find(const std::string& path, bool grey);
    // The texture of `textureId` (the atlas's own or its grey one), decoded again if the atlas
    // let it go; null when it cannot be had.
    SDL_Texture* PixelsOf(AtlasEntry& a, std::uint64_t textureId);
    // The texture a draw takes its pixels from: a text's own, or its atlas's (see PixelsOf);
    // null for a plain colour or when the atlas cannot be had.
    SDL_Texture* SourceOf(const DrawCmd& c) { return c.atlas ? PixelsOf(*c.atlas, c.textureId) : c.texture; }
    // Whether a draw from `textureId` of `a` has its pixels now, with no decode or wait.
    static bool HasPixels(const AtlasEntry& a, std::uint64_t textureId) {
        const bool grey = textureId != 0 && textureId == a.greyId && !a.greyFailed;
        return !a.letGo && a.normal && (!grey || a.grey);
    }
    void LetGo(AtlasEntry& a);
    // An atlas whose pixels a prepared picture has used up: let go now, or (see
    // SetLetGoAfterFrame) once the frame is drawn, by LetGoSpent().
    void LetGoSpent(AtlasEntry& a);
    void LetGoSpent();
    void SetLetGoAfterFrame(bool after) { m_letGoAfterFrame = after; }
    // Whether textures let go of are kept a few frames for the worker to decode the next atlases
    // into (as the game plays: frames do not wait, and atlases are asked of the worker).
    void SetReuseTextures(bool reuse) { m_pool.SetKeeping(reuse); }
    // Once a frame, drawn or not.
    void PruneReused() { m_pool.Prune(); }
    // Whether a draw from `textureId` of `a` has its pixels now. When not, they are asked of the
    // worker (within the memory budget for pictures being decoded) and the caller draws
    // without them.
    bool Ready(AtlasEntry& a, std::uint64_t textureId);
    // Takes the atlases the worker has finished (game thread, once a frame).
    void Collect();
    // Every atlas this frame did not draw from at all (a room left, a close-up closed) lets go
    // of its pixels, unless it had to come back before.
    void LetGoUndrawn();
    // Forgets atlases nothing drew from for a while; with `served` (pictures are prepared) also
    // lets go of the pixels of those whose own pixels nothing needed for a while.
    void Prune(bool served);
    void Clear();

private:
    bool Load(AtlasEntry& a, bool grey);
    bool TakePrefetched(AtlasEntry& a);
    bool LoadGrey(AtlasEntry& a, const std::string& bytes);
    void Took(AtlasEntry& a, SDL_Texture* t, int w, int h);
    // Asked of the worker (or to be asked again next frame), or it cannot be.
    enum class Asked { Yes, Cannot };
    Asked Request(AtlasEntry& a, bool grey);
    // The worker's job for `a` done: its textures taken (or, failed, let go).
    void Finish(AtlasEntry& a, bool decoded);
    // Its job cancelled and its textures let go.
    void Abandon(AtlasEntry& a);
    // A texture being decoded into, unlocked and kept for reuse.
    void Drop(SDL_Texture*& t);
    std::size_t ComingBytes(const AtlasEntry& a) const;
    static std::size_t HeldBytes(const AtlasEntry& a);
    // Lets go of the atlases this frame does not need, needed longest ago first, until `bytes`
    // more fit the budget for decoded atlases.
    void MakeRoomFor(std::size_t bytes);

    SDL_Renderer* m_renderer;
    RenderStats& m_stats;
    TextureIds& m_ids;
    const std::uint64_t& m_frame;
    TexturePool m_pool;  // the textures atlases let go of, for the next to decode into
    std::unordered_map<std::string, AtlasEntry> m_atlases;
    DecodeWorker m_worker;
    std::unordered_map<std::uint64_t, AtlasEntry*> m_jobs;
    std::size_t m_comingBytes = 0;  // of the textures being decoded into
    std::vector<std::pair<std::uint64_t, bool>> m_finished;
    bool m_letGoAfterFrame = false;
    std::vector<AtlasEntry*> m_spent;
    // Jobs given up on while the worker was decoding them: their textures go once it is done.
    struct Orphan {
        std::uint64_t job = 0;
        SDL_Texture* normal = nullptr;
        SDL_Texture* grey = nullptr;
        std::size_t bytes = 0;
    };
    std::vector<Orphan> m_orphans;
    // Whether `job` was an orphan's (its textures now let go).
    bool FinishOrphan(std::uint64_t job);
};

}  // namespace Host::Sdl
