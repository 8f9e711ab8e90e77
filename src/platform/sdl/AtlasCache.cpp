#include "platform/sdl/AtlasCache.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/PictureHeader.h"
#include "platform/Resources.h"
#include "platform/sdl/AtlasPrefetch.h"
#include "platform/sdl/PngUpload.h"

namespace Host::Sdl {
namespace {

constexpr int kMaxComebacks = 6;
// The textures being decoded into on the worker hold at most this much (bytes) at once, or one
// atlas larger than that (a background), so that what is asked ahead does not raise the peak.
constexpr std::size_t kComingBudget = 4u << 20;
// The atlases decoded, being decoded or not, hold at most this much (bytes): those the frame
// does not need make room for those it does, whatever the worker's timing kept until then.
constexpr std::size_t kDecodedBudget = 24u << 20;
// Enough of a picture file for its header (a JPEG's may follow a thumbnail).
constexpr std::size_t kHeaderBytes = 64u << 10;

// The greyscale material: luminance in place of colour, alpha kept.
void MakeGrey(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            const Uint32 r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            const Uint32 l = (r * 77 + g * 150 + b * 29) >> 8;
            row[x] = (p & 0xFF000000u) | (l << 16) | (l << 8) | l;
        }
    }
}

// Atlases are resources; an absolute path is a picture the game cached in its data folder.
std::string FileOf(const std::string& path) {
    return !path.empty() && path[0] == '/' ? path : Resources::PathOf(path);
}

SDL_Texture* TextureOf(SDL_Renderer* renderer, SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace

AtlasCache::AtlasCache(SDL_Renderer* renderer, RenderStats& stats, TextureIds& ids,
                       const std::uint64_t& frame)
    : m_renderer(renderer), m_stats(stats), m_ids(ids), m_frame(frame), m_pool(renderer, frame) {}

AtlasCache::~AtlasCache() {
    Clear();
}

void AtlasCache::Clear() {
    m_spent.clear();
    for (auto& [path, a] : m_atlases) {
        Abandon(a);
        m_pool.Give(a.normal);
        m_pool.Give(a.grey);
    }
    m_atlases.clear();
    // Leaving (or after the renderer lost its textures): the worker is let finish first.
    for (Orphan& o : m_orphans) {
        m_worker.Wait(o.job);
        Drop(o.normal);
        Drop(o.grey);
    }
    m_orphans.clear();
    m_comingBytes = 0;
    m_pool.Clear();
}

AtlasEntry* AtlasCache::Find(const std::string& path, bool grey) {
    auto [it, made] = m_atlases.try_emplace(path);
    AtlasEntry& a = it->second;
    if (made) {
        a.path = &it->first;
        // Its size from the file's header: it is decoded when a draw first needs its pixels,
        // so that a frame that opens several atlases holds no more of them at once than it
        // must (a background is let go as soon as it is prepared). When the header does not
        // say, it is decoded now, which also says what is wrong with it.
        const auto head = Files::ReadStart(FileOf(path), kHeaderBytes);
        if (head)
            if (const auto size =
                    CheckPictureHeader(reinterpret_cast<const unsigned char*>(head->data()), head->size())) {
                a.width = size->width;
                a.height = size->height;
                a.normalId = m_ids.Next();
                a.letGo = true;
            }
    }
    if (a.failed) return nullptr;
    a.lastFrame = m_frame;
    // One without its textures gets them only when a draw needs its pixels.
    if (a.letGo) {
        if (grey && a.greyId == 0 && !a.greyFailed) a.greyId = m_ids.Next();
        return &a;
    }
    if (!a.normal) return Load(a, grey) ? &a : nullptr;
    // Its grey pixels are made when a draw first needs them.
    if (grey && a.greyId == 0 && !a.greyFailed) a.greyId = m_ids.Next();
    return &a;
}

SDL_Texture* AtlasCache::PixelsOf(AtlasEntry& a, std::uint64_t textureId) {
    a.lastRawFrame = m_frame;
    const bool grey = textureId == a.greyId && !a.greyFailed;
    if (a.letGo) {
        // Needed again after it was let go: kept twice as long from now on, so that one drawn
        // now and then in new sizes does not come and go every time.
        if (a.decoded && a.job == 0) a.comebacks = std::min(a.comebacks + 1, kMaxComebacks);
        if (!Load(a, a.greyId != 0)) return nullptr;
    } else if (grey && !a.grey && !Load(a, true)) {
        return nullptr;
    }
    return grey && a.grey ? a.grey : a.normal;
}

void AtlasCache::Took(AtlasEntry& a, SDL_Texture* t, int w, int h) {
    // A texture decoded again after it was let go keeps its id: its pixels are the same, and so
    // are the pictures prepared from them.
    a.normal = t;
    a.width = w;
    a.height = h;
    if (a.normalId == 0) a.normalId = m_ids.Next();
    a.decoded = true;
    ++m_stats.textureUploads;
}

bool AtlasCache::TakePrefetched(AtlasEntry& a) {
    AtlasPrefetch* prefetch = AtlasPrefetch::Current();
    SDL_Texture* t = prefetch ? prefetch->Take(*a.path, m_renderer, a.width, a.height) : nullptr;
    if (!t) return false;
    Took(a, t, a.width, a.height);
    ++m_stats.texturesPrefetched;
    return true;
}

bool AtlasCache::Load(AtlasEntry& a, bool grey) {
    const std::string& path = *a.path;
    ++m_stats.decodesWaited;
    if (a.job != 0) {
        // Asked of the worker already: waited for rather than decoded twice.
        const std::uint64_t job = a.job;
        Finish(a, m_worker.Wait(job));
        if (a.failed) return false;
        if (a.normal && (!grey || a.grey || a.greyFailed)) return true;
    }
    a.letGo = false;
    a.lastRawFrame = m_frame;
    if (!a.normal && !grey && TakePrefetched(a)) {
        --m_stats.decodesWaited;  // decoded while the game started
        return true;
    }
    // The header's size is checked before a byte is decoded.
    Files::ReadFailure unread;
    const auto bytes = Files::ReadText(FileOf(path), kMaxPictureFileBytes, &unread);
    std::string refused;
    const auto size = bytes ? CheckPictureHeader(reinterpret_cast<const unsigned char*>(bytes->data()),
                                                 bytes->size(), &refused)
                            : std::nullopt;
    if (!size) {
        Log::Error("cannot read sprite atlas " + path + ": " + (bytes ? refused : unread.what));
        a.failed = true;
        return false;
    }
    a.width = size->width;
    a.height = size->height;
    if (!a.normal && !grey) {
        // Straight into the texture, with no decoded copy in between.
        int w = 0, h = 0;
        if (SDL_Texture* t = UploadPng(m_renderer, *bytes, w, h)) {
            Took(a, t, w, h);
            return true;
        }
        Log::Error("cannot read sprite atlas " + path + ": it does not decode as a PNG picture");
        a.failed = true;
        return false;
    }
    return LoadGrey(a, *bytes);
}

bool AtlasCache::LoadGrey(AtlasEntry& a, const std::string& bytes) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, a.width, a.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s || !DecodePngInto(bytes, {static_cast<unsigned char*>(s->pixels), s->pitch, s->w, s->h})) {
        Log::Error("cannot read sprite atlas " + *a.path + ": it does not decode as a PNG picture");
        if (s) SDL_FreeSurface(s);
        a.failed = true;
        return false;
    }
    if (!a.normal) {
        if (SDL_Texture* t = TextureOf(m_renderer, s)) {
            Took(a, t, s->w, s->h);
        } else {
            Log::Error("cannot upload sprite atlas " + *a.path + ": " + SDL_GetError());
            a.failed = true;
        }
    }
    if (!a.failed) {
        MakeGrey(s);
        a.grey = TextureOf(m_renderer, s);
        if (a.grey) {
            if (a.greyId == 0) a.greyId = m_ids.Next();
            ++m_stats.textureUploads;
        } else {
            a.greyFailed = true;
        }
    }
    SDL_FreeSurface(s);
    return !a.failed;
}

void AtlasCache::LetGo(AtlasEntry& a) {
    m_pool.Give(a.normal);
    m_pool.Give(a.grey);
    a.normal = a.grey = nullptr;
    a.letGo = true;
    ++m_stats.atlasesLetGo;
}

void AtlasCache::LetGoSpent(AtlasEntry& a) {
    if (m_letGoAfterFrame)
        m_spent.push_back(&a);
    else
        LetGo(a);
}

void AtlasCache::LetGoSpent() {
    for (AtlasEntry* a : m_spent)
        if (a->normal) LetGo(*a);
    m_spent.clear();
}

void AtlasCache::LetGoUndrawn() {
    for (auto& [path, a] : m_atlases)
        if (a.normal && a.comebacks == 0 && a.lastFrame != m_frame) LetGo(a);
}

void AtlasCache::Prune(bool served) {
    int held = 0;
    for (auto it = m_atlases.begin(); it != m_atlases.end();) {
        AtlasEntry& a = it->second;
        if (!a.failed && m_frame - a.lastFrame > kTextureIdleFrames) {
            Abandon(a);
            m_pool.Give(a.normal);
            m_pool.Give(a.grey);
            it = m_atlases.erase(it);
            continue;
        }
        if (served && a.normal && m_frame - a.lastRawFrame > (kPixelsIdleFrames << a.comebacks)) LetGo(a);
        if (a.normal) ++held;
        ++it;
    }
    m_stats.atlases = held;
}

}  // namespace Host::Sdl

namespace Host::Sdl {
namespace {

// A streaming texture for the worker to decode into, locked; null when it cannot be had.
SDL_Texture* LockedTexture(TexturePool& pool, int w, int h, PixelRows& rows) {
    SDL_Texture* t = pool.Take(w, h);
    void* pixels = nullptr;
    int pitch = 0;
    if (t && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
        rows = {static_cast<unsigned char*>(pixels), pitch, w, h};
        return t;
    }
    if (t) SDL_DestroyTexture(t);
    return nullptr;
}

}  // namespace

bool AtlasCache::Ready(AtlasEntry& a, std::uint64_t textureId) {
    const bool grey = textureId != 0 && textureId == a.greyId && !a.greyFailed;
    // Needed by this frame: kept while the frame waits for the others it needs.
    a.lastRawFrame = m_frame;
    if (!a.letGo && a.normal && (!grey || a.grey)) return true;
    if (a.failed) return true;  // drawn without it, as it always is
    // One the worker cannot take is decoded on the game thread when a draw needs it.
    return Request(a, grey) == Asked::Cannot;
}

AtlasCache::Asked AtlasCache::Request(AtlasEntry& a, bool grey) {
    if (a.job != 0) return Asked::Yes;
    if (a.width <= 0 || a.height <= 0) return Asked::Cannot;
    const bool normal = !a.normal;
    if (normal && !grey && TakePrefetched(a)) {
        a.letGo = false;
        return Asked::Yes;
    }
    const std::size_t bytes = static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height) * 4 *
                              ((normal ? 1 : 0) + (grey ? 1 : 0));
    if (m_comingBytes > 0 && m_comingBytes + bytes > kComingBudget) return Asked::Yes;  // again next frame
    MakeRoomFor(bytes);
    PixelRows into, greyInto;
    if (normal) a.comingNormal = LockedTexture(m_pool, a.width, a.height, into);
    if (grey) a.comingGrey = LockedTexture(m_pool, a.width, a.height, greyInto);
    if ((normal && !a.comingNormal) || (grey && !a.comingGrey)) {
        Drop(a.comingNormal);
        Drop(a.comingGrey);
        return Asked::Cannot;
    }
    // Decoded again after it was let go: kept longer from now on (see PixelsOf).
    if (a.decoded && normal) a.comebacks = std::min(a.comebacks + 1, kMaxComebacks);
    a.job = m_worker.Start(FileOf(*a.path), into, greyInto);
    m_jobs[a.job] = &a;
    m_comingBytes += bytes;
    return Asked::Yes;
}

void AtlasCache::MakeRoomFor(std::size_t bytes) {
    std::size_t held = m_comingBytes;
    for (const auto& [path, e] : m_atlases) held += HeldBytes(e);
    while (held + bytes > kDecodedBudget) {
        AtlasEntry* oldest = nullptr;
        for (auto& [path, e] : m_atlases)
            if (HeldBytes(e) > 0 && e.lastRawFrame != m_frame &&
                (!oldest || e.lastRawFrame < oldest->lastRawFrame))
                oldest = &e;
        if (!oldest) return;  // all needed now: over the budget rather than never drawn
        held -= HeldBytes(*oldest);
        LetGo(*oldest);
    }
}

std::size_t AtlasCache::HeldBytes(const AtlasEntry& a) {
    const std::size_t each = static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height) * 4;
    return each * ((a.normal ? 1 : 0) + (a.grey ? 1 : 0));
}

void AtlasCache::Collect() {
    if (m_jobs.empty() && m_orphans.empty()) return;
    m_worker.TakeFinished(m_finished);
    for (const auto& [job, decoded] : m_finished) {
        if (FinishOrphan(job)) continue;
        if (auto it = m_jobs.find(job); it != m_jobs.end()) Finish(*it->second, decoded);
    }
}

bool AtlasCache::FinishOrphan(std::uint64_t job) {
    const auto it =
        std::find_if(m_orphans.begin(), m_orphans.end(), [job](const Orphan& o) { return o.job == job; });
    if (it == m_orphans.end()) return false;
    Drop(it->normal);
    Drop(it->grey);
    m_comingBytes -= std::min(m_comingBytes, it->bytes);
    m_orphans.erase(it);
    return true;
}

std::size_t AtlasCache::ComingBytes(const AtlasEntry& a) const {
    const std::size_t each = static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height) * 4;
    return each * ((a.comingNormal ? 1 : 0) + (a.comingGrey ? 1 : 0));
}

void AtlasCache::Finish(AtlasEntry& a, bool decoded) {
    m_jobs.erase(a.job);
    a.job = 0;
    m_comingBytes -= std::min(m_comingBytes, ComingBytes(a));
    if (!decoded) {
        Drop(a.comingNormal);
        Drop(a.comingGrey);
        Log::Error("cannot read sprite atlas " + *a.path + ": it does not decode as a PNG picture");
        a.failed = true;
        return;
    }
    for (SDL_Texture* t : {a.comingNormal, a.comingGrey}) {
        if (!t) continue;
        SDL_UnlockTexture(t);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    if (a.comingNormal) Took(a, a.comingNormal, a.width, a.height);
    if (a.comingGrey) {
        a.grey = a.comingGrey;
        if (a.greyId == 0) a.greyId = m_ids.Next();
        ++m_stats.textureUploads;
    }
    a.comingNormal = a.comingGrey = nullptr;
    a.letGo = false;
    a.lastRawFrame = m_frame;
}

void AtlasCache::Drop(SDL_Texture*& t) {
    if (!t) return;
    SDL_UnlockTexture(t);
    m_pool.Give(t);
    t = nullptr;
}

void AtlasCache::Abandon(AtlasEntry& a) {
    if (a.job == 0) return;
    m_jobs.erase(a.job);
    if (m_worker.Cancel(a.job)) {
        m_comingBytes -= std::min(m_comingBytes, ComingBytes(a));
        Drop(a.comingNormal);
        Drop(a.comingGrey);
    } else {
        // Being decoded now: its textures stay (and count) until the worker is done with them.
        m_orphans.push_back({a.job, a.comingNormal, a.comingGrey, ComingBytes(a)});
        a.comingNormal = a.comingGrey = nullptr;
    }
    a.job = 0;
}

}  // namespace Host::Sdl
