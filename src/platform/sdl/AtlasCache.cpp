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
    : m_renderer(renderer), m_stats(stats), m_ids(ids), m_frame(frame) {}

AtlasCache::~AtlasCache() {
    Clear();
}

void AtlasCache::Clear() {
    for (auto& [path, a] : m_atlases) {
        if (a.normal) SDL_DestroyTexture(a.normal);
        if (a.grey) SDL_DestroyTexture(a.grey);
    }
    m_atlases.clear();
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
    if (a.normal && (!grey || a.grey || a.greyFailed)) return &a;
    return Load(a, grey) ? &a : nullptr;
}

SDL_Texture* AtlasCache::PixelsOf(AtlasEntry& a, std::uint64_t textureId) {
    a.lastRawFrame = m_frame;
    if (a.letGo) {
        // Needed again after it was let go: kept twice as long from now on, so that one drawn
        // now and then in new sizes does not come and go every time.
        if (a.decoded) a.comebacks = std::min(a.comebacks + 1, kMaxComebacks);
        if (!Load(a, a.greyId != 0)) return nullptr;
    }
    return textureId == a.greyId && a.grey ? a.grey : a.normal;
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
    a.letGo = false;
    a.lastRawFrame = m_frame;
    if (!a.normal && !grey && TakePrefetched(a)) return true;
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
    if (a.normal) SDL_DestroyTexture(a.normal);
    if (a.grey) SDL_DestroyTexture(a.grey);
    a.normal = a.grey = nullptr;
    a.letGo = true;
    ++m_stats.atlasesLetGo;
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
            if (a.normal) SDL_DestroyTexture(a.normal);
            if (a.grey) SDL_DestroyTexture(a.grey);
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
