#include "platform/sdl/UiRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cmath>
#include <cstring>

#include "platform/EventSystem.h"
#include "platform/Gradient.h"
#include "platform/Log.h"
#include "platform/ParticleEmitter.h"
#include "platform/PictureHeader.h"
#include "platform/Resources.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/sdl/AtlasPrefetch.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/PngUpload.h"

namespace Host::Sdl {
namespace {

constexpr float kPi = 3.14159265358979f;

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The greyscale material: luminance in place of colour, alpha kept.
void MakeGrey(SDL_Surface* s) {
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            const Uint32 r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            const Uint32 l = (r * 77 + g * 150 + b * 29) >> 8;
            row[x] = (p & 0xFF000000u) | (l << 16) | (l << 8) | l;
        }
    }
    SDL_UnlockSurface(s);
}

// One pixel of `s` with alpha `a` (0 < a < 255) over `d`, the way SDL's blend blit computes it
// on this machine: each channel's two shares cut to whole numbers on their own.
inline std::uint32_t BlendPixel(std::uint32_t s, std::uint32_t a, std::uint32_t d) {
    const std::uint32_t ia = 255 - a;
    const std::uint32_t b = (((s & 255) * a) >> 8) + (((d & 255) * ia) >> 8);
    const std::uint32_t g = ((((s >> 8) & 255) * a) >> 8) + ((((d >> 8) & 255) * ia) >> 8);
    const std::uint32_t r = ((((s >> 16) & 255) * a) >> 8) + ((((d >> 16) & 255) * ia) >> 8);
    const std::uint32_t al = ((255 * a) >> 8) + (((d >> 24) * ia) >> 8);
    return b | g << 8 | r << 16 | al << 24;
}

// A row of n pixels put down over `d`, each blended by its alpha (times `alpha` when that is
// below 255): opaque ones copied, clear ones leaving `d` as it was. Four at a time where the
// processor has SSE2, with the very same arithmetic.
void BlendRow(std::uint32_t* d, const std::uint32_t* src, int n, std::uint32_t alpha) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(255);
    const __m128i alphaByte = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i fade = _mm_set1_epi32(static_cast<int>(alpha));
    const __m128i by255 = _mm_set1_epi32(0x8081);  // x / 255 = (x * 0x8081) >> 23 for x < 65536
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i a = _mm_srli_epi32(s, 24);
        if (alpha != 255) a = _mm_srli_epi32(_mm_mulhi_epu16(_mm_mullo_epi16(a, fade), by255), 7);
        const __m128i opaque = _mm_cmpeq_epi32(a, full);
        const __m128i clear = _mm_cmpeq_epi32(a, zero);
        const int opaqueMask = _mm_movemask_epi8(opaque), clearMask = _mm_movemask_epi8(clear);
        if (clearMask == 0xFFFF) continue;
        __m128i* out = reinterpret_cast<__m128i*>(d + i);
        if (opaqueMask == 0xFFFF) {
            _mm_storeu_si128(out, s);
            continue;
        }
        const __m128i dv = _mm_loadu_si128(out);
        const __m128i pairs = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), pairs);
        const __m128i aLo = _mm_unpacklo_epi32(pairs, pairs), aHi = _mm_unpackhi_epi32(pairs, pairs);
        const __m128i iLo = _mm_unpacklo_epi32(inverse, inverse), iHi = _mm_unpackhi_epi32(inverse, inverse);
        const __m128i sv = _mm_or_si128(s, alphaByte);  // the source's own alpha counts as 255
        const __m128i lo =
            _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(sv, zero), aLo), 8),
                          _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), iLo), 8));
        const __m128i hi =
            _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(sv, zero), aHi), 8),
                          _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), iHi), 8));
        const __m128i mixed = _mm_packus_epi16(lo, hi);
        const __m128i keep = _mm_or_si128(opaque, clear);
        _mm_storeu_si128(out, _mm_or_si128(_mm_andnot_si128(keep, mixed),
                                           _mm_or_si128(_mm_and_si128(opaque, s), _mm_and_si128(clear, dv))));
    }
#endif
    for (; i < n; ++i) {
        const std::uint32_t p = src[i];
        const std::uint32_t a = alpha == 255 ? p >> 24 : (p >> 24) * alpha / 255;
        if (a == 255)
            d[i] = p;
        else if (a != 0)
            d[i] = BlendPixel(p, a, d[i]);
    }
}

// Puts a picture of w x h pixels down at (x, y), blended by its own alpha times `alpha`, and cut
// to the surface. The alpha is multiplied in as SDL's modulated copy does, so the result equals
// that of a picture prepared with the alpha and then blended. Its rows lie `stride` pixels
// apart (0: one row for all of them).
void BlendOnto(SDL_Surface* to, const SDL_Rect* clip, int x, int y, const std::uint32_t* from, int w, int h,
               int stride, std::uint32_t alpha) {
    const SDL_Rect all{0, 0, to->w, to->h};
    if (!clip) clip = &all;
    const int x0 = std::max(x, clip->x), y0 = std::max(y, clip->y);
    const int x1 = std::min(x + w, clip->x + clip->w), y1 = std::min(y + h, clip->y + clip->h);
    if (x0 >= x1 || y0 >= y1 || alpha == 0) return;
    for (int row = y0; row < y1; ++row) {
        auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(to->pixels) +
                                                   static_cast<std::ptrdiff_t>(row) * to->pitch);
        BlendRow(d + x0, from + static_cast<std::ptrdiff_t>(row - y) * stride + (x0 - x), x1 - x0, alpha);
    }
}

// A part of a surface (all of it by default) to or from pixels of the same size.
void CopyRows(SDL_Surface* surface, std::uint32_t* pixels, bool toSurface, const SDL_Rect* part = nullptr) {
    const SDL_Rect all{0, 0, surface->w, surface->h};
    if (!part) part = &all;
    const std::size_t row = static_cast<std::size_t>(part->w) * 4;
    for (int y = part->y; y < part->y + part->h; ++y) {
        auto* line = static_cast<std::uint8_t*>(surface->pixels) +
                     static_cast<std::ptrdiff_t>(y) * surface->pitch +
                     static_cast<std::ptrdiff_t>(part->x) * 4;
        std::uint32_t* own = pixels + static_cast<std::ptrdiff_t>(y) * surface->w + part->x;
        if (toSurface)
            std::memcpy(line, own, row);
        else
            std::memcpy(own, line, row);
    }
}

int HorizontalOf(TextAlign a) {
    return static_cast<int>(a) % 3;
}
int VerticalOf(TextAlign a) {
    return static_cast<int>(a) / 3;
}

}  // namespace

// Pictures prepared at their drawn size, all together at least this many pixels (8 MB) and
// otherwise five screens' worth (a cross-fade shows two rooms, each a background and its
// continuation, with the pictures on them); a single one larger than three quarters of it is
// drawn the plain way.
constexpr std::size_t kMinPreparedBudget = 2u << 20;
constexpr std::size_t kPreparedScreens = 5;
// An atlas or prepared picture nothing drew from for this many frames is let go.
constexpr std::uint64_t kTextureIdleFrames = 15;
// An atlas whose own pixels no draw needed for this many frames (a second at 60 Hz) lets go of
// them; one that had to be decoded again keeps them twice as long each time, up to 64 times.
constexpr std::uint64_t kPixelsIdleFrames = 60;
constexpr int kMaxComebacks = 6;
// Enough of a picture file for its header (a JPEG's may follow a thumbnail).
constexpr std::size_t kHeaderBytes = 64u << 10;

bool IsSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 &&
           ((info.flags & SDL_RENDERER_SOFTWARE) != 0 || (info.name && std::string(info.name) == "software"));
}

UiRenderer::UiRenderer(SDL_Renderer* renderer, FontLibrary& fonts, SDL_Surface* surface)
    : m_renderer(renderer), m_fonts(fonts), m_software(IsSoftwareRenderer(renderer)) {
    m_vertices.reserve(64);
    m_indices.reserve(96);
    SDL_RendererInfo info{};
    // Both the layer and the prepared pictures are drawn into.
    if (SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) == 0)
        m_caching = false;
    SetSurface(surface);
}

void UiRenderer::SetSurface(SDL_Surface* surface) {
    // Ours is four bytes a pixel, blue first: with alpha (offscreen) or without (a window's,
    // whose fourth byte nobody shows; the blend's colours never read it).
    const bool usable = m_software && surface && !SDL_MUSTLOCK(surface) &&
                        (surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                         surface->format->format == SDL_PIXELFORMAT_RGB888);
    m_surface = usable ? surface : nullptr;
    m_previousValid = false;
    m_layerCount = 0;
    m_layerList.Clear();
}

UiRenderer::~UiRenderer() {
    ClearCaches();
}

void UiRenderer::ClearCaches() {
    for (auto& [path, a] : m_atlases) {
        if (a.normal) SDL_DestroyTexture(a.normal);
        if (a.grey) SDL_DestroyTexture(a.grey);
    }
    m_atlases.clear();
    for (auto& [t, e] : m_texts)
        if (e.texture) SDL_DestroyTexture(e.texture);
    m_texts.clear();
    DropPrepared();
    m_previousValid = false;
    m_stats.atlases = m_stats.prepared = 0;
    m_stats.preparedPixels = 0;
}

void UiRenderer::DropPrepared() {
    for (auto& [key, p] : m_prepared)
        if (p.texture) SDL_DestroyTexture(p.texture);
    m_prepared.clear();
    m_preparedPixels = 0;
    DropPreparedTriangles();
    DestroyLayer();
    if (m_scratch) SDL_DestroyTexture(m_scratch);
    m_scratch = nullptr;
    m_scratchWidth = m_scratchHeight = 0;
}

void UiRenderer::DrawList::Clear() {
    cmds.clear();
    vertices.clear();
    indices.clear();
}

void UiRenderer::SetCaching(bool on) {
    m_caching = on;
    if (!on) DropPrepared();
    m_previousValid = false;
}

void UiRenderer::DestroyLayer() {
    if (m_layer) SDL_DestroyTexture(m_layer);
    m_layer = nullptr;
    std::vector<std::uint32_t>().swap(m_layerPixels);
    m_layerCount = 0;
    m_layerWidth = m_layerHeight = 0;
    m_layerList.Clear();
}

SDL_Texture* UiRenderer::UploadDirect(SDL_Surface* loaded) {
    SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                       loaded->w, loaded->h);
    if (!t) return nullptr;
    SDL_Surface* into = nullptr;
    bool ok = SDL_LockTextureToSurface(t, nullptr, &into) == 0 && into;
    if (ok) {
        // Every pixel as it is, alpha included; keyed pixels are left clear.
        if (SDL_HasColorKey(loaded)) SDL_FillRect(into, nullptr, 0);
        SDL_SetSurfaceBlendMode(loaded, SDL_BLENDMODE_NONE);
        ok = SDL_BlitSurface(loaded, nullptr, into, nullptr) == 0;
        SDL_UnlockTexture(t);
    }
    if (!ok) {
        SDL_DestroyTexture(t);
        return nullptr;  // the caller takes the long way
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

UiRenderer::AtlasTexture* UiRenderer::Atlas(const std::string& path, bool grey) {
    auto [it, made] = m_atlases.try_emplace(path);
    AtlasTexture& a = it->second;
    if (made) {
        a.path = &it->first;
        // Its size from the file's header: it is decoded when a draw first needs its pixels,
        // so that a frame that opens several atlases holds no more of them at once than it
        // must (a background is let go as soon as it is prepared). When the header does not
        // say, it is decoded now, which also says what is wrong with it.
        const std::string file = !path.empty() && path[0] == '/' ? path : Resources::PathOf(path);
        const auto head = Files::ReadStart(file, kHeaderBytes);
        if (head)
            if (const auto size =
                    CheckPictureHeader(reinterpret_cast<const unsigned char*>(head->data()), head->size())) {
                a.width = size->width;
                a.height = size->height;
                a.normalId = NextTextureId();
                a.letGo = true;
            }
    }
    if (a.failed) return nullptr;
    a.lastFrame = m_frame;
    // One without its textures gets them only when a draw needs its pixels.
    if (a.letGo) {
        if (grey && a.greyId == 0 && !a.greyFailed) a.greyId = NextTextureId();
        return &a;
    }
    if (a.normal && (!grey || a.grey || a.greyFailed)) return &a;
    return LoadAtlas(a, grey) ? &a : nullptr;
}

SDL_Texture* UiRenderer::SourceOf(const DrawCmd& c) {
    if (!c.atlas) return c.texture;
    AtlasTexture& a = *c.atlas;
    a.lastRawFrame = m_frame;
    if (a.letGo) {
        // Needed again after it was let go: kept twice as long from now on, so that one drawn
        // now and then in new sizes does not come and go every time.
        if (a.decoded) a.comebacks = std::min(a.comebacks + 1, kMaxComebacks);
        if (!LoadAtlas(a, a.greyId != 0)) return nullptr;
    }
    return c.textureId == a.greyId && a.grey ? a.grey : a.normal;
}

bool UiRenderer::LoadAtlas(AtlasTexture& a, bool grey) {
    const std::string& path = *a.path;
    a.letGo = false;
    a.lastRawFrame = m_frame;
    // A texture decoded again after it was let go keeps its id: its pixels are the same, and so
    // are the pictures prepared from them.
    auto took = [&](SDL_Texture* t, int w, int h) {
        a.normal = t;
        a.width = w;
        a.height = h;
        if (a.normalId == 0) a.normalId = NextTextureId();
        a.decoded = true;
        ++m_stats.textureUploads;
    };
    if (!a.normal && !grey)
        if (AtlasPrefetch* prefetch = AtlasPrefetch::Current())
            if (SDL_Texture* t = prefetch->Take(path, m_renderer, a.width, a.height)) {
                // Decoded while the game started.
                took(t, a.width, a.height);
                ++m_stats.texturesPrefetched;
                return true;
            }
    // The header's size is checked before a byte is decoded. Atlases are resources; an
    // absolute path is a picture the game cached in its data folder.
    const std::string file = !path.empty() && path[0] == '/' ? path : Resources::PathOf(path);
    Files::ReadFailure unread;
    const auto bytes = Files::ReadText(file, kMaxPictureFileBytes, &unread);
    std::string refused;
    if (!bytes ||
        !CheckPictureHeader(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size(), &refused)) {
        Log::Error("cannot read sprite atlas " + path + ": " + (bytes ? refused : unread.what));
        a.failed = true;
        return false;
    }
    if (!a.normal && !grey) {
        // The usual case: straight into the texture, with no decoded copy in between.
        int w = 0, h = 0;
        if (SDL_Texture* t = UploadPng(m_renderer, *bytes, w, h)) {
            took(t, w, h);
            return true;
        }
    }
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!loaded) {
        Log::Error("cannot read sprite atlas " + path + ": " + IMG_GetError());
        a.failed = true;
        return false;
    }
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxPictureSide || loaded->h > kMaxPictureSide) {
        Log::Error("sprite atlas " + path + " is " + std::to_string(loaded->w) + "x" +
                   std::to_string(loaded->h) + " pixels, larger than the " + std::to_string(kMaxPictureSide) +
                   " allowed");
        SDL_FreeSurface(loaded);
        a.failed = true;
        return false;
    }
    if (!a.normal && !grey) {
        // Otherwise converted straight into the texture, with no second copy of the whole
        // picture in between.
        if (SDL_Texture* t = UploadDirect(loaded)) {
            took(t, loaded->w, loaded->h);
            SDL_FreeSurface(loaded);
            return true;
        }
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        a.failed = true;
        return false;
    }
    a.width = s->w;
    a.height = s->h;
    if (!a.normal) {
        if (SDL_Texture* t = SDL_CreateTextureFromSurface(m_renderer, s)) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            took(t, s->w, s->h);
        } else {
            Log::Error("cannot upload sprite atlas " + path + ": " + SDL_GetError());
            a.failed = true;
        }
    }
    if (grey && !a.failed) {
        MakeGrey(s);
        a.grey = SDL_CreateTextureFromSurface(m_renderer, s);
        if (a.grey) {
            SDL_SetTextureBlendMode(a.grey, SDL_BLENDMODE_BLEND);
            if (a.greyId == 0) a.greyId = NextTextureId();
            ++m_stats.textureUploads;
        } else {
            a.greyFailed = true;
        }
    }
    SDL_FreeSurface(s);
    return !a.failed;
}

void UiRenderer::SkipFrame() {
    ++m_frame;
    if (m_frame % 5 == 0) PruneTextures();
    if (m_frame % 120 == 0) PruneTexts();
}

bool UiRenderer::Draw(const World& world) {
    ++m_frame;
    m_stats.images = m_stats.texts = 0;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    m_screenHeight = static_cast<float>(h);
    m_list.Clear();
    m_list.width = w;
    m_list.height = h;
    EventSystem::CanvasRoots(world, m_canvases);
    m_particlesDrawn = false;
    for (SceneObject* root : m_canvases) DrawObject(*root, Affine2{}, 1.0f);
    if (!m_particlesDrawn) DrawParticles();
    // An atlas this frame does not draw from at all (a room left, a close-up closed) lets go of
    // its pixels before any other is decoded; its prepared pictures stay a while. One that had
    // to come back after that is left to the rules below.
    if (m_caching && m_software)
        for (auto& [path, a] : m_atlases)
            if (a.normal && a.comebacks == 0 && a.lastFrame != m_frame) LetGo(a);
    if (m_frame % 5 == 0) PruneTextures();
    if (m_frame % 120 == 0) PruneTexts();

    const std::size_t n = m_list.cmds.size();
    m_stats.draws = static_cast<int>(n);
    m_stats.layerDraws = 0;
    const bool sameSize = m_previousValid && m_previous.width == w && m_previous.height == h;
    if (m_caching && sameSize && m_previous.cmds.size() == n && CommonStart(m_list, m_previous, n) == n) {
        ++m_stats.framesSkipped;
        return false;  // the target still shows this very frame
    }
    std::size_t start = 0;
    bool cleared = false;
    m_change = {0, 0, w, h};
    if (m_caching) {
        // The draws this frame shares with the last, from the start, are the still part of the
        // picture; the layer keeps as many of them as it can.
        const std::size_t still = sameSize ? CommonStart(m_list, m_previous, n) : 0;
        const bool layerHolds = (m_layer || !m_layerPixels.empty()) && m_layerWidth == w &&
                                m_layerHeight == h && m_layerCount > 0 && m_layerCount <= n &&
                                CommonStart(m_list, m_layerList, m_layerCount) == m_layerCount;
        if (!layerHolds) {
            m_layerCount = 0;
            m_layerList.Clear();
        }
        if (m_surface && sameSize && still <= m_layerCount && (m_layerCount == 0 || !m_layerPixels.empty()) &&
            DrawChanges(still)) {
            start = n;  // drawn
        } else if (m_surface) {
            // Onto our own surface: the layer's pixels go down first, the still draws it does not
            // hold yet are drawn on them, and the layer is taken again from the surface.
            if (m_layerCount > 0) {
                SDL_RenderFlush(m_renderer);
                CopyRows(m_surface, m_layerPixels.data(), true);
                start = m_layerCount;
            } else {
                SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
                SDL_RenderClear(m_renderer);
                cleared = true;
            }
            if (still > m_layerCount && UpdateLayer(w, h)) {
                if (m_layerCount == 0) ++m_stats.layerBuilds;
                Execute(m_list, m_layerCount, still);
                SDL_RenderFlush(m_renderer);
                CopyRows(m_surface, m_layerPixels.data(), false);
                m_layerCount = still;
                m_layerList = m_list;
                start = still;
            }
            m_stats.layerDraws = static_cast<int>(m_layerCount);
        } else if (still > m_layerCount ? UpdateLayer(w, h) : m_layerCount > 0) {
            // Made only once there is something still to keep in it (not for a first frame).
            if (still > m_layerCount) {
                // Grown from where it stops (or drawn anew): only the new draws are drawn in.
                SDL_SetRenderTarget(m_renderer, m_layer);
                if (m_layerCount == 0) {
                    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
                    SDL_RenderClear(m_renderer);
                    ++m_stats.layerBuilds;
                }
                Execute(m_list, m_layerCount, still);
                SDL_SetRenderTarget(m_renderer, nullptr);
                m_layerCount = still;
                m_layerList = m_list;
            }
            if (m_layerCount > 0) {
                SDL_SetTextureBlendMode(m_layer, SDL_BLENDMODE_NONE);
                SDL_RenderCopy(m_renderer, m_layer, nullptr, nullptr);
                start = m_layerCount;
                m_stats.layerDraws = static_cast<int>(m_layerCount);
            }
        }
    }
    if (start == 0 && !cleared) {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
    }
    Execute(m_list, start, n);
    std::swap(m_previous, m_list);
    m_previousValid = true;
    return true;
}

bool UiRenderer::Bounds(const DrawList& list, std::size_t i, SDL_Rect& out) {
    const DrawCmd& c = list.cmds[i];
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (c.kind == DrawCmd::Kind::Geometry) {
        if (c.vertexCount == 0) return false;
        const SDL_Vertex* v = list.vertices.data() + c.firstVertex;
        x0 = x1 = v[0].position.x;
        y0 = y1 = v[0].position.y;
        for (std::uint32_t k = 1; k < c.vertexCount; ++k) {
            x0 = std::min(x0, v[k].position.x);
            x1 = std::max(x1, v[k].position.x);
            y0 = std::min(y0, v[k].position.y);
            y1 = std::max(y1, v[k].position.y);
        }
    } else {
        x0 = c.dst[0];
        y0 = c.dst[1];
        x1 = c.dst[0] + c.dst[2];
        y1 = c.dst[1] + c.dst[3];
    }
    if (!(x0 > -1e6f && y0 > -1e6f && x1 < 1e6f && y1 < 1e6f)) return false;
    // A pixel of margin all round: whatever the rasteriser rounds, it stays inside.
    const int l = std::max(static_cast<int>(std::floor(x0)) - 1, 0);
    const int t = std::max(static_cast<int>(std::floor(y0)) - 1, 0);
    const int r = std::min(static_cast<int>(std::ceil(x1)) + 2, list.width);
    const int b = std::min(static_cast<int>(std::ceil(y1)) + 2, list.height);
    if (l >= r || t >= b) return false;
    out = {l, t, r - l, b - t};
    return true;
}

bool UiRenderer::DrawChanges(std::size_t still) {
    const std::size_t n = m_list.cmds.size(), before = m_previous.cmds.size();
    // The draws that changed lie between the start both frames share and the end they share.
    std::size_t shared = 0;
    while (still + shared < n && still + shared < before &&
           SameDraw(m_list, n - 1 - shared, m_previous, before - 1 - shared))
        ++shared;
    SDL_Rect damage{0, 0, 0, 0};
    auto add = [&damage](const SDL_Rect& r) {
        if (damage.w == 0)
            damage = r;
        else
            SDL_UnionRect(&damage, &r, &damage);
    };
    SDL_Rect r{};
    for (std::size_t i = still; i < n - shared; ++i)
        if (Bounds(m_list, i, r)) add(r);
    for (std::size_t i = still; i < before - shared; ++i)
        if (Bounds(m_previous, i, r)) add(r);
    const long long area = static_cast<long long>(damage.w) * damage.h;
    // Most of the screen changed (a fade): drawn in full.
    if (area * 5 > static_cast<long long>(m_list.width) * m_list.height * 3) return false;
    ++m_stats.framesPartial;
    m_stats.layerDraws = static_cast<int>(m_layerCount);
    m_change = {damage.x, damage.y, damage.w, damage.h};
    if (area == 0) return true;  // what changed shows nowhere
    // Everything else on the surface is the last frame, which equals this one there. Within the
    // damage, the layer's pixels, then every later draw that reaches into it, cut to it.
    SDL_RenderFlush(m_renderer);
    if (m_layerCount > 0) {
        CopyRows(m_surface, m_layerPixels.data(), true, &damage);
    } else {
        SDL_FillRect(m_surface, &damage, 0xFF000000u);
    }
    m_clip[0] = damage.x;
    m_clip[1] = damage.y;
    m_clip[2] = damage.w;
    m_clip[3] = damage.h;
    m_clipping = true;
    SDL_RenderSetClipRect(m_renderer, &damage);
    for (std::size_t i = m_layerCount; i < n; ++i)
        if (Bounds(m_list, i, r) && SDL_HasIntersection(&r, &damage)) Execute(m_list, i, i + 1);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipping = false;
    return true;
}

bool UiRenderer::UpdateLayer(int width, int height) {
    if ((m_layer || !m_layerPixels.empty()) && m_layerWidth == width && m_layerHeight == height) return true;
    DestroyLayer();
    if (width <= 0 || height <= 0) return false;
    if (m_surface) {
        if (width != m_surface->w || height != m_surface->h) return false;
        m_layerPixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        m_layerWidth = width;
        m_layerHeight = height;
        return true;
    }
    m_layer =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!m_layer) return false;  // drawn without one
    m_layerWidth = width;
    m_layerHeight = height;
    return true;
}

bool UiRenderer::SameDraw(const DrawList& a, std::size_t i, const DrawList& b, std::size_t j) {
    const DrawCmd& x = a.cmds[i];
    const DrawCmd& y = b.cmds[j];
    // (An id stands for one texture's pixels: an atlas decoded again keeps its own.)
    if (x.kind != y.kind || x.textureId != y.textureId || std::memcmp(x.rgba, y.rgba, sizeof x.rgba) != 0)
        return false;
    switch (x.kind) {
        case DrawCmd::Kind::Fill:
            return std::memcmp(x.dst, y.dst, sizeof x.dst) == 0;
        case DrawCmd::Kind::Copy:
            return x.hasSrc == y.hasSrc && std::memcmp(x.src, y.src, sizeof x.src) == 0 &&
                   std::memcmp(x.dst, y.dst, sizeof x.dst) == 0;
        case DrawCmd::Kind::Geometry:
            // Never empty: Submit writes down no draw without triangles.
            return x.vertexCount == y.vertexCount && x.indexCount == y.indexCount && x.vertexCount > 0 &&
                   x.indexCount > 0 &&
                   std::memcmp(a.vertices.data() + x.firstVertex, b.vertices.data() + y.firstVertex,
                               x.vertexCount * sizeof(SDL_Vertex)) == 0 &&
                   std::memcmp(a.indices.data() + x.firstIndex, b.indices.data() + y.firstIndex,
                               x.indexCount * sizeof(int)) == 0;
    }
    return false;
}

std::size_t UiRenderer::CommonStart(const DrawList& a, const DrawList& b, std::size_t limit) {
    const std::size_t n = std::min({limit, a.cmds.size(), b.cmds.size()});
    std::size_t i = 0;
    while (i < n && SameDraw(a, i, b, i)) ++i;
    return i;
}

void UiRenderer::Execute(const DrawList& list, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end;) {
        const DrawCmd& c = list.cmds[i];
        if (c.kind == DrawCmd::Kind::Fill) {
            SDL_SetRenderDrawColor(m_renderer, c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]);
            const SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
            SDL_RenderFillRectF(m_renderer, &dst);
            ++i;
            continue;
        }
        if (c.kind == DrawCmd::Kind::Copy) {
            ExecuteCopy(c);
            ++i;
            continue;
        }
        if (m_caching && m_software) {
            SDL_Rect to{};
            if (PreparedTriangles* p = PreparedTrianglesFor(list, c, to)) {
                if (p->texture) {
                    SDL_RenderCopy(m_renderer, p->texture, nullptr, &to);
                } else {
                    SDL_RenderFlush(m_renderer);
                    SDL_Rect clip{};
                    BlendOnto(m_surface, Clip(clip), to.x, to.y, p->argb.get(), p->w, p->h, p->w, 255);
                }
                ++i;
                continue;
            }
        }
        // Triangles of one texture that follow each other go out together.
        std::size_t j = i + 1;
        // (In the software renderer with its caches, triangles go one draw at a time, each
        // as its prepared picture or, failing that, plainly.)
        while (j < end && !(m_caching && m_software) && list.cmds[j].kind == DrawCmd::Kind::Geometry &&
               list.cmds[j].textureId == c.textureId)
            ++j;
        SDL_Texture* texture = SourceOf(c);
        if (!texture && c.atlas) {
            i = j;  // its atlas is gone from the disk (said once)
            continue;
        }
        if (j == i + 1) {
            SDL_RenderGeometry(m_renderer, texture, list.vertices.data() + c.firstVertex,
                               static_cast<int>(c.vertexCount), list.indices.data() + c.firstIndex,
                               static_cast<int>(c.indexCount));
        } else {
            m_batchVertices.clear();
            m_batchIndices.clear();
            for (std::size_t k = i; k < j; ++k) {
                const DrawCmd& g = list.cmds[k];
                const int base = static_cast<int>(m_batchVertices.size());
                m_batchVertices.insert(m_batchVertices.end(), list.vertices.begin() + g.firstVertex,
                                       list.vertices.begin() + g.firstVertex + g.vertexCount);
                for (std::uint32_t n = 0; n < g.indexCount; ++n)
                    m_batchIndices.push_back(base + list.indices[g.firstIndex + n]);
            }
            SDL_RenderGeometry(m_renderer, texture, m_batchVertices.data(),
                               static_cast<int>(m_batchVertices.size()), m_batchIndices.data(),
                               static_cast<int>(m_batchIndices.size()));
        }
        i = j;
    }
}

void UiRenderer::ExecuteCopy(const DrawCmd& c) {
    const SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
    if (m_caching && m_software) {
        // (Placed on whole pixels, as the software renderer places a copy.)
        const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
        const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
        if (Prepared* p = PreparedFor(c)) {
            if (p->texture) {
                const SDL_Rect to{x, y, w, h};
                SDL_RenderCopy(m_renderer, p->texture, nullptr, &to);
            } else {
                SDL_RenderFlush(m_renderer);
                SDL_Rect clip{};
                BlendOnto(m_surface, Clip(clip), x + p->x, y + p->y, p->argb.get(), p->w, p->h,
                          p->uniform ? 0 : p->w, c.rgba[3]);
            }
            return;
        }
    }
    SDL_Texture* texture = SourceOf(c);
    if (!texture) return;
    const SDL_Rect src{c.src[0], c.src[1], c.src[2], c.src[3]};
    SDL_SetTextureColorMod(texture, c.rgba[0], c.rgba[1], c.rgba[2]);
    SDL_SetTextureAlphaMod(texture, c.rgba[3]);
    SDL_RenderCopyF(m_renderer, texture, c.hasSrc ? &src : nullptr, &dst);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

bool UiRenderer::PreparedKey::operator==(const PreparedKey& o) const {
    return textureId == o.textureId && std::memcmp(src, o.src, sizeof src) == 0 && w == o.w && h == o.h &&
           std::memcmp(rgba, o.rgba, sizeof rgba) == 0 && std::memcmp(clip, o.clip, sizeof clip) == 0;
}

std::size_t UiRenderer::PreparedHash::operator()(const PreparedKey& k) const {
    std::uint64_t h = k.textureId * 0x9E3779B97F4A7C15ull;
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001B3ull; };
    for (int v : k.src) mix(static_cast<std::uint32_t>(v));
    mix(static_cast<std::uint32_t>(k.w));
    mix(static_cast<std::uint32_t>(k.h));
    mix(std::uint64_t{k.rgba[0]} | std::uint64_t{k.rgba[1]} << 8 | std::uint64_t{k.rgba[2]} << 16 |
        std::uint64_t{k.rgba[3]} << 24);
    for (int v : k.clip) mix(static_cast<std::uint32_t>(v));
    return static_cast<std::size_t>(h ^ (h >> 29));
}

std::size_t UiRenderer::PreparedBudget(const DrawList& list) {
    const std::size_t screen = static_cast<std::size_t>(std::max(list.width, 0)) *
                               static_cast<std::size_t>(std::max(list.height, 0));
    return std::max(kMinPreparedBudget, kPreparedScreens * screen);
}

const SDL_Rect* UiRenderer::Clip(SDL_Rect& out) const {
    if (!m_clipping) return nullptr;
    out = {m_clip[0], m_clip[1], m_clip[2], m_clip[3]};
    return &out;
}

void UiRenderer::RestoreTarget(SDL_Texture* target) {
    SDL_SetRenderTarget(m_renderer, target);
    SDL_Rect clip{};
    if (!target && Clip(clip)) SDL_RenderSetClipRect(m_renderer, &clip);
}

SDL_Texture* UiRenderer::Scratch() {
    if (m_scratch && m_scratchWidth == m_list.width && m_scratchHeight == m_list.height) return m_scratch;
    if (m_scratch) SDL_DestroyTexture(m_scratch);
    m_scratch = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  m_list.width, m_list.height);
    m_scratchWidth = m_scratch ? m_list.width : 0;
    m_scratchHeight = m_scratch ? m_list.height : 0;
    return m_scratch;
}

bool UiRenderer::ReadBack(SDL_Texture* done, int x, int y, int w, int h,
                          std::unique_ptr<std::uint32_t[]>& argb) {
    // Every pixel is written by the read: no need to clear them first.
    argb.reset(new std::uint32_t[static_cast<std::size_t>(w) * static_cast<std::size_t>(h)]);
    const SDL_Rect corner{x, y, w, h};
    const bool ok =
        SDL_RenderReadPixels(m_renderer, &corner, SDL_PIXELFORMAT_ARGB8888, argb.get(), w * 4) == 0;
    if (done) SDL_DestroyTexture(done);
    if (!ok) argb.reset();
    return ok;
}

bool UiRenderer::KeyFor(const DrawList& list, const DrawCmd& c, int tw, int th, PreparedKey& key,
                        std::size_t& pixels) const {
    // The software renderer places a copy on whole pixels, its corner and size cut to
    // integers; the prepared picture has exactly that size and is copied one to one.
    const int x = static_cast<int>(c.dst[0]), y = static_cast<int>(c.dst[1]);
    const int w = static_cast<int>(c.dst[2]), h = static_cast<int>(c.dst[3]);
    if (w <= 0 || h <= 0) return false;
    const int src[4] = {c.hasSrc ? c.src[0] : 0, c.hasSrc ? c.src[1] : 0, c.hasSrc ? c.src[2] : tw,
                        c.hasSrc ? c.src[3] : th};
    const bool plain = src[2] == w && src[3] == h && c.rgba[0] == 255 && c.rgba[1] == 255 &&
                       c.rgba[2] == 255 && c.rgba[3] == 255;
    if (plain) return false;  // copied as it is anyway
    // Onto our surface the alpha is left to the moment the picture is put down, and a picture
    // larger than the screen is kept only as far as the screen shows it (one that moves in
    // from the side keeps all of itself, and so its picture while it moves).
    const bool own = m_surface != nullptr;
    int clip[4] = {0, 0, w, h};
    const std::size_t screen = static_cast<std::size_t>(list.width) * static_cast<std::size_t>(list.height);
    if (own && static_cast<std::size_t>(w) * static_cast<std::size_t>(h) > screen) {
        const int x0 = std::max(x, 0), y0 = std::max(y, 0);
        const int x1 = std::min(x + w, list.width), y1 = std::min(y + h, list.height);
        if (x0 >= x1 || y0 >= y1) return false;  // nothing of it shows
        clip[0] = x0 - x;
        clip[1] = y0 - y;
        clip[2] = x1 - x0;
        clip[3] = y1 - y0;
    }
    pixels = static_cast<std::size_t>(clip[2]) * static_cast<std::size_t>(clip[3]);
    if (pixels > PreparedBudget(list) / 4 * 3) return false;  // too large
    const std::uint8_t alpha = own ? 255 : c.rgba[3];
    key = {c.textureId, {src[0], src[1], src[2], src[3]},         w,
           h,           {c.rgba[0], c.rgba[1], c.rgba[2], alpha}, {clip[0], clip[1], clip[2], clip[3]}};
    return true;
}

UiRenderer::Prepared* UiRenderer::PreparedFor(const DrawCmd& c) {
    if (!c.texture && !c.atlas) return nullptr;
    int tw = 0, th = 0;
    if (c.atlas) {
        tw = c.atlas->width;
        th = c.atlas->height;
    } else if (!c.hasSrc && SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th) != 0) {
        return nullptr;
    }
    PreparedKey key{};
    std::size_t pixels = 0;
    if (!KeyFor(m_list, c, tw, th, key, pixels)) return nullptr;
    const bool own = m_surface != nullptr;
    const std::size_t budget = PreparedBudget(m_list);
    const int w = key.w, h = key.h;
    const int* src = key.src;
    const int* clip = key.clip;
    const std::uint8_t alpha = key.rgba[3];
    const std::size_t screen =
        static_cast<std::size_t>(m_list.width) * static_cast<std::size_t>(m_list.height);
    // Even a picture drawn once (a step of a fade) is cheaper prepared: the software
    // renderer's scaled and tinted blending is its slowest path.
    auto found = m_prepared.find(key);
    if (found != m_prepared.end()) {
        found->second.lastFrame = m_frame;
        return &found->second;
    }
    SDL_Texture* source = SourceOf(c);
    if (!source) return nullptr;
    // Over the budget, the pictures used longest ago go first (a fade leaves one per step).
    while (m_preparedPixels + pixels > budget && !m_prepared.empty()) {
        auto oldest = m_prepared.begin();
        for (auto it = m_prepared.begin(); it != m_prepared.end(); ++it)
            if (it->second.lastFrame < oldest->second.lastFrame) oldest = it;
        if (oldest->second.lastFrame == m_frame) return nullptr;  // all in use by this frame
        if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
        m_preparedPixels -= oldest->second.pixels;
        m_prepared.erase(oldest);
    }
    const bool whole = clip[2] == w && clip[3] == h;
    // Onto our surface a picture that fits the screen is prepared in the corner of one target
    // kept for it; copied there it lands on the very pixels it would in a target of its size.
    SDL_Texture* scratch = own && whole && w <= m_list.width && h <= m_list.height ? Scratch() : nullptr;
    // One cut to the screen and not tinted is scaled whole, in a target of its size, and the
    // part the screen shows read back: the same pixels as the cut copy (both take the plain
    // stretch), without the renderer's detour through a scratch copy of the whole.
    const bool cutAfter = own && !whole && c.rgba[0] == 255 && c.rgba[1] == 255 && c.rgba[2] == 255 &&
                          static_cast<std::size_t>(w) * static_cast<std::size_t>(h) <= 4 * screen;
    SDL_Texture* t = scratch
                         ? scratch
                         : SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             cutAfter ? w : clip[2], cutAfter ? h : clip[3]);
    if (!t) return nullptr;
    // Drawn with the renderer's own scaling and tint, replacing the pixels (alpha too), so
    // that the prepared picture is what the plain copy would have put down before blending.
    SDL_Texture* target = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, t);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &mode);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, c.rgba[0], c.rgba[1], c.rgba[2]);
    SDL_SetTextureAlphaMod(source, alpha);
    const SDL_Rect from{src[0], src[1], src[2], src[3]};
    const SDL_Rect cut{-clip[0], -clip[1], w, h};
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderCopy(m_renderer, source, &from, (whole && !scratch) || cutAfter ? nullptr : &cut);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(source, mode);
    Prepared p;
    p.x = clip[0];
    p.y = clip[1];
    p.w = clip[2];
    p.h = clip[3];
    p.lastFrame = m_frame;
    p.pixels = pixels;
    if (own) {
        const bool read = cutAfter ? ReadBack(t, p.x, p.y, p.w, p.h, p.argb)
                                   : ReadBack(scratch ? nullptr : t, 0, 0, p.w, p.h, p.argb);
        RestoreTarget(target);
        if (!read) return nullptr;
        // One colour all over (a veil over the screen, a plain panel) is kept as one row.
        const std::uint32_t* px = p.argb.get();
        const std::uint32_t first = px[0];
        std::size_t k = 1;
        while (k < pixels && px[k] == first) ++k;
        if (k == pixels && p.h > 1) {
            p.argb.reset(new std::uint32_t[static_cast<std::size_t>(p.w)]);
            std::fill_n(p.argb.get(), p.w, first);
            p.uniform = true;
            p.pixels = static_cast<std::size_t>(p.w);
        }
    } else {
        RestoreTarget(target);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        p.texture = t;
    }
    const std::size_t held = p.pixels;
    Prepared& placed = m_prepared[key] = std::move(p);
    m_preparedPixels += held;
    // An atlas that is one picture (a background, its continuation) has given all it has to
    // this one: it goes at once rather than beside the next room's while they cross-fade.
    if (own && c.atlas && c.atlas->comebacks == 0 &&
        (c.atlas->plainFrame == 0 || m_frame - c.atlas->plainFrame > kPixelsIdleFrames) &&
        static_cast<long long>(src[2]) * src[3] * 10 >= static_cast<long long>(tw) * th * 9)
        LetGo(*c.atlas);
    m_stats.prepared = static_cast<int>(m_prepared.size());
    return &placed;
}

namespace {
// To 1/256 of a pixel from the box's corner: the same triangles moved come out a rounding apart.
SDL_Vertex Relative(const SDL_Vertex& v, float ox, float oy) {
    SDL_Vertex r = v;
    r.position.x = std::round((r.position.x - ox) * 256.0f) / 256.0f;
    r.position.y = std::round((r.position.y - oy) * 256.0f) / 256.0f;
    return r;
}
}  // namespace

bool UiRenderer::TrianglesOf(const DrawList& list, const DrawCmd& c, TriangleBox& box) {
    if (c.vertexCount == 0 || c.indexCount == 0) return false;
    const SDL_Vertex* v = list.vertices.data() + c.firstVertex;
    const int* idx = list.indices.data() + c.firstIndex;
    float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
    for (std::uint32_t k = 1; k < c.vertexCount; ++k) {
        x0 = std::min(x0, v[k].position.x);
        x1 = std::max(x1, v[k].position.x);
        y0 = std::min(y0, v[k].position.y);
        y1 = std::max(y1, v[k].position.y);
    }
    if (!(x0 > -1e6f && y0 > -1e6f && x1 < 1e6f && y1 < 1e6f)) return false;
    // Moved by whole pixels the triangles cover exactly the same pixels, so the picture is
    // drawn once for them wherever they go.
    box.ox = std::floor(x0);
    box.oy = std::floor(y0);
    box.w = static_cast<int>(std::ceil(x1) - box.ox) + 1;
    box.h = static_cast<int>(std::ceil(y1) - box.oy) + 1;
    const std::size_t pixels = static_cast<std::size_t>(box.w) * static_cast<std::size_t>(box.h);
    if (box.w <= 0 || box.h <= 0 || pixels > PreparedBudget(list) / 4 * 3) return false;
    std::uint64_t hash =
        c.textureId * 0x9E3779B97F4A7C15ull ^ (std::uint64_t{c.vertexCount} << 32 | c.indexCount);
    auto mix = [&hash](const void* data, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (std::size_t k = 0; k < n; ++k) hash = (hash ^ b[k]) * 0x100000001B3ull;
    };
    for (std::uint32_t k = 0; k < c.vertexCount; ++k) {
        const SDL_Vertex r = Relative(v[k], box.ox, box.oy);
        mix(&r, sizeof r);
    }
    mix(idx, c.indexCount * sizeof(int));
    box.hash = hash;
    return true;
}

UiRenderer::PreparedTriangles* UiRenderer::PreparedTrianglesFor(const DrawList& list, const DrawCmd& c,
                                                                SDL_Rect& to) {
    TriangleBox box;
    if (!TrianglesOf(list, c, box)) return nullptr;
    const SDL_Vertex* v = list.vertices.data() + c.firstVertex;
    const int* idx = list.indices.data() + c.firstIndex;
    const float ox = box.ox, oy = box.oy;
    const int w = box.w, h = box.h;
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const std::size_t budget = PreparedBudget(list);
    const std::uint64_t hash = box.hash;
    auto relative = [&](std::uint32_t k) { return Relative(v[k], ox, oy); };
    auto same = [&](const PreparedTriangles& p) {
        if (p.textureId != c.textureId || p.vertices.size() != c.vertexCount ||
            p.indices.size() != c.indexCount)
            return false;
        for (std::uint32_t k = 0; k < c.vertexCount; ++k) {
            const SDL_Vertex r = relative(k);
            if (std::memcmp(&r, &p.vertices[k], sizeof r) != 0) return false;
        }
        return std::memcmp(idx, p.indices.data(), c.indexCount * sizeof(int)) == 0;
    };
    to = {static_cast<int>(ox), static_cast<int>(oy), w, h};
    auto found = m_preparedTriangles.find(hash);
    if (found != m_preparedTriangles.end()) {
        if (!same(found->second)) return nullptr;  // another draw with the same hash: drawn plainly
        found->second.lastFrame = m_frame;
        return &found->second;
    }
    // Prepared the second time they are seen: triangles that change every frame (particles,
    // a turning dial) are drawn plainly rather than prepared over and over.
    std::uint64_t& seen = m_trianglesSeen[hash % m_trianglesSeen.size()];
    if (seen != hash) {
        seen = hash;
        return nullptr;
    }
    while (m_preparedTrianglePixels + pixels > budget && !m_preparedTriangles.empty()) {
        auto oldest = m_preparedTriangles.begin();
        for (auto it = m_preparedTriangles.begin(); it != m_preparedTriangles.end(); ++it)
            if (it->second.lastFrame < oldest->second.lastFrame) oldest = it;
        if (oldest->second.lastFrame == m_frame) return nullptr;
        if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
        m_preparedTrianglePixels -=
            static_cast<std::size_t>(oldest->second.w) * static_cast<std::size_t>(oldest->second.h);
        m_preparedTriangles.erase(oldest);
    }
    SDL_Texture* source = SourceOf(c);
    if (!source && c.atlas) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    PreparedTriangles p;
    p.texture = t;
    p.lastFrame = m_frame;
    p.textureId = c.textureId;
    p.w = w;
    p.h = h;
    p.vertices.reserve(c.vertexCount);
    for (std::uint32_t k = 0; k < c.vertexCount; ++k) p.vertices.push_back(relative(k));
    p.indices.assign(idx, idx + c.indexCount);
    // Drawn onto clear pixels replacing them (alpha too), so that the picture holds what the
    // triangles would have put down before blending.
    SDL_Texture* target = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, t);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    SDL_BlendMode textureMode = SDL_BLENDMODE_BLEND, drawMode = SDL_BLENDMODE_BLEND;
    if (source) {
        SDL_GetTextureBlendMode(source, &textureMode);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    }
    SDL_GetRenderDrawBlendMode(m_renderer, &drawMode);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(m_renderer, source, p.vertices.data(), static_cast<int>(p.vertices.size()),
                       p.indices.data(), static_cast<int>(p.indices.size()));
    SDL_SetRenderDrawBlendMode(m_renderer, drawMode);
    if (source) SDL_SetTextureBlendMode(source, textureMode);
    if (m_surface) {
        p.texture = nullptr;
        const bool read = ReadBack(t, 0, 0, w, h, p.argb);
        RestoreTarget(target);
        if (!read) return nullptr;
    } else {
        RestoreTarget(target);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    m_preparedTrianglePixels += pixels;
    return &m_preparedTriangles.emplace(hash, std::move(p)).first->second;
}

void UiRenderer::DropPreparedTriangles() {
    for (auto& [hash, p] : m_preparedTriangles)
        if (p.texture) SDL_DestroyTexture(p.texture);
    m_preparedTriangles.clear();
    m_preparedTrianglePixels = 0;
}

void UiRenderer::LetGo(AtlasTexture& a) {
    if (a.normal) SDL_DestroyTexture(a.normal);
    if (a.grey) SDL_DestroyTexture(a.grey);
    a.normal = a.grey = nullptr;
    a.letGo = true;
    ++m_stats.atlasesLetGo;
}

void UiRenderer::PruneTextures() {
    // The pictures of what the screen shows stay, whether the frames since drew them again,
    // took them from the layer or left them where they were.
    if (m_previousValid && m_caching && m_software) {
        for (const DrawCmd& c : m_previous.cmds) {
            if (c.kind == DrawCmd::Kind::Copy && c.hasSrc) {
                PreparedKey key{};
                std::size_t pixels = 0;
                if (KeyFor(m_previous, c, 0, 0, key, pixels))
                    if (auto found = m_prepared.find(key); found != m_prepared.end())
                        found->second.lastFrame = m_frame;
            } else if (c.kind == DrawCmd::Kind::Geometry) {
                TriangleBox box;
                if (TrianglesOf(m_previous, c, box))
                    if (auto found = m_preparedTriangles.find(box.hash); found != m_preparedTriangles.end())
                        found->second.lastFrame = m_frame;
            }
        }
    }
    // Atlases whose pixels only prepared pictures and the layer need can let go of them.
    const bool served = m_caching && m_software;
    int held = 0;
    for (auto it = m_atlases.begin(); it != m_atlases.end();) {
        AtlasTexture& a = it->second;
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
    for (auto it = m_prepared.begin(); it != m_prepared.end();) {
        if (m_frame - it->second.lastFrame > kTextureIdleFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            m_preparedPixels -= it->second.pixels;
            it = m_prepared.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_preparedTriangles.begin(); it != m_preparedTriangles.end();) {
        if (m_frame - it->second.lastFrame > kTextureIdleFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            m_preparedTrianglePixels -=
                static_cast<std::size_t>(it->second.w) * static_cast<std::size_t>(it->second.h);
            it = m_preparedTriangles.erase(it);
        } else {
            ++it;
        }
    }
    m_stats.atlases = held;
    m_stats.prepared = static_cast<int>(m_prepared.size() + m_preparedTriangles.size());
    m_stats.preparedPixels = m_preparedPixels + m_preparedTrianglePixels;
}

void UiRenderer::DrawParticles() {
    m_particlesDrawn = true;
    m_stats.particles = 0;
    ParticleDrawing::CollectVisible(m_emitters);
    const Affine2 screen{};  // particles live in screen pixels already
    for (const ParticleEmitter* e : m_emitters) {
        const Sprite* sprite = e->GetSprite();
        AtlasTexture* atlas = sprite ? Atlas(sprite->atlas, false) : nullptr;
        for (const Particle& p : e->Particles()) {
            const float half = p.size * 0.5f;
            if (half <= 0.0f || p.color.a <= 0.0f) continue;
            const std::uint8_t rgba[4] = {ToByte(p.color.r), ToByte(p.color.g), ToByte(p.color.b),
                                          ToByte(p.color.a)};
            const int base = static_cast<int>(m_vertices.size());
            if (atlas) {
                const Host::Rect px = sprite->pixelRect;
                const float aw = static_cast<float>(atlas->width), ah = static_cast<float>(atlas->height);
                const Vector2 uv0{px.x / aw, (px.y + px.height) / ah}, uv1{(px.x + px.width) / aw, px.y / ah};
                PushVertex(screen, p.position + Vector2{-half, -half}, uv0, rgba);
                PushVertex(screen, p.position + Vector2{half, -half}, {uv1.x, uv0.y}, rgba);
                PushVertex(screen, p.position + Vector2{half, half}, uv1, rgba);
                PushVertex(screen, p.position + Vector2{-half, half}, {uv0.x, uv1.y}, rgba);
                for (int i : {0, 1, 2, 0, 2, 3}) m_indices.push_back(base + i);
            } else {
                // Without a sprite a particle is a soft dot: full colour at the centre, clear at the rim.
                const std::uint8_t rim[4] = {rgba[0], rgba[1], rgba[2], 0};
                PushVertex(screen, p.position, {0, 0}, rgba);
                for (int k = 0; k < 8; ++k) {
                    const float a = static_cast<float>(k) * 0.7853982f;
                    PushVertex(screen, p.position + Vector2{std::cos(a) * half, std::sin(a) * half}, {0, 0},
                               rim);
                }
                for (int k = 0; k < 8; ++k) {
                    m_indices.push_back(base);
                    m_indices.push_back(base + 1 + k);
                    m_indices.push_back(base + 1 + (k + 1) % 8);
                }
            }
            ++m_stats.particles;
        }
        Submit(atlas ? FromAtlas(atlas, false) : Source{});
    }
}

namespace {
// The screen box of a rectangle under a transform, and whether the transform keeps it a
// rectangle with its sides along the screen's.
Host::Rect ScreenBox(const Affine2& world, const Host::Rect& r, bool* upright = nullptr) {
    const Vector2 p[4] = {world.Apply({r.x, r.y}), world.Apply({r.x + r.width, r.y}),
                          world.Apply({r.x, r.y + r.height}), world.Apply({r.x + r.width, r.y + r.height})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vector2& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    if (upright) *upright = world.b == 0.0f && world.c == 0.0f;
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void UiRenderer::DrawObject(SceneObject& o, const Affine2& parentWorld, float alpha) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    if (const auto* g = o.GetComponent<AlphaGroup>())
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    if (alpha <= 0.0f) return;  // nothing below can show
    const Affine2 world = parentWorld * o.Rect().LocalMatrix();
    for (const auto& c : o.Components()) {
        if (const auto* img = dynamic_cast<const Image*>(c.get())) {
            if (img->enabled) DrawImage(*img, world, alpha);
        } else if (const auto* txt = dynamic_cast<const Text*>(c.get())) {
            if (txt->enabled) DrawText(*txt, world, alpha);
        }
    }
    if (!m_particlesDrawn && o.GetComponent<ParticleLayer>()) DrawParticles();
    const auto& kids = o.Children();
    // The last child that is an opaque picture at full strength hides the children before it
    // that lie under it, pictures and all below them: a background's continuation past the
    // screen's edges (at 16:9 wholly under the background), or a close-up's picture under the
    // one it changed to. They are left out, so their atlases need not even be loaded.
    std::size_t coverAt = 0;
    Host::Rect cover;
    for (std::size_t i = kids.size(); i-- > 1;) {
        if (OpaqueCover(*kids[i], world, cover)) {
            coverAt = i;
            break;
        }
    }
    for (size_t i = 0; i < kids.size(); ++i) {
        if (i < coverAt && Covered(*kids[i], world, cover)) continue;
        DrawObject(*kids[i], world, alpha);
    }
}

const Image* UiRenderer::OpaqueCover(const SceneObject& o, const Affine2& parentWorld, Host::Rect& box) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return nullptr;
    // At full strength among its siblings: a group of its own would let what is under show.
    if (const auto* g = o.GetComponent<AlphaGroup>(); g && g->alpha < 1.0f) return nullptr;
    const auto* img = o.GetComponent<Image>();
    if (!img || !img->enabled || !img->sprite || !img->sprite->opaque || img->color.a < 1.0f ||
        img->fillAmount < 1.0f || img->preserveAspect)
        return nullptr;
    if (const auto* gradient = o.GetComponent<Gradient>(); gradient && gradient->m_enabled) return nullptr;
    bool upright = false;
    box = ScreenBox(parentWorld * o.Rect().LocalMatrix(), o.Rect().GetRect(), &upright);
    return upright ? img : nullptr;
}

bool UiRenderer::Covered(const SceneObject& o, const Affine2& parentWorld, const Host::Rect& cover) const {
    if (!o.ActiveSelf() || o.IsDestroyed()) return true;  // draws nothing anyway
    const Affine2 world = parentWorld * o.Rect().LocalMatrix();
    bool draws = false;
    for (const auto& c : o.Components()) {
        // A text may run past its box; only pictures are known to stay inside theirs.
        if (dynamic_cast<const Text*>(c.get())) return false;
        const auto* img = dynamic_cast<const Image*>(c.get());
        draws = draws || (img && img->enabled);
    }
    if (draws) {
        // What of it is on screen, a pixel wider all round for rounding, must lie inside the
        // cover (the box of a turned picture holds all of it).
        const Host::Rect under = ScreenBox(world, o.Rect().GetRect());
        const float x0 = std::max(under.x - 1.0f, 0.0f), y0 = std::max(under.y - 1.0f, 0.0f);
        const float x1 = std::min(under.x + under.width + 1.0f, static_cast<float>(m_list.width));
        const float y1 = std::min(under.y + under.height + 1.0f, static_cast<float>(m_list.height));
        constexpr float kSlack = 0.01f;
        if (x1 > x0 && y1 > y0 &&
            !(cover.x <= x0 + kSlack && cover.y <= y0 + kSlack && cover.x + cover.width >= x1 - kSlack &&
              cover.y + cover.height >= y1 - kSlack))
            return false;
    }
    for (const auto& kid : o.Children())
        if (!Covered(*kid, world, cover)) return false;
    return true;
}

bool UiRenderer::CopyQuad(const Source& source, const SDL_Rect* src, const Affine2& world,
                          const Host::Rect& local, const std::uint8_t rgba[4]) {
    // Only rectangles that stay rectangles on screen (no skew from a non-uniform scale under a
    // rotation); the rest are drawn as triangles.
    const float dot = world.a * world.c + world.b * world.d;
    const float lx = std::sqrt(world.a * world.a + world.b * world.b),
                ly = std::sqrt(world.c * world.c + world.d * world.d);
    if (lx <= 1e-6f || ly <= 1e-6f || std::fabs(dot) > 1e-4f * lx * ly) return false;
    auto toScreen = [&](Vector2 p) {
        const Vector2 w = world.Apply(p);
        return Vector2{w.x, m_screenHeight - w.y};
    };
    const Vector2 tl = toScreen({local.x, local.y + local.height});
    const Vector2 tr = toScreen({local.x + local.width, local.y + local.height});
    const Vector2 bl = toScreen({local.x, local.y});
    const Vector2 br = toScreen({local.x + local.width, local.y});
    const float w = Vector2::Distance(tl, tr), h = Vector2::Distance(tl, bl);
    if (w < 1e-3f || h < 1e-3f) return true;  // nothing to see
    // Screen y runs down: an unmirrored picture has its left side a quarter turn clockwise
    // from its top. Mirrored, it is drawn flipped with its bottom edge as the reference.
    const float cross = (tr.x - tl.x) * (bl.y - tl.y) - (tr.y - tl.y) * (bl.x - tl.x);
    const bool flipped = cross < 0.0f;
    const Vector2 edge = flipped ? br - bl : tr - tl;
    double angle = std::atan2(edge.y, edge.x) * 180.0 / kPi;
    if (std::fabs(angle) < 1e-3) angle = 0.0;
    const Vector2 c = (tl + br) * 0.5f;
    const SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    // Turned or mirrored pictures go as triangles: the software renderer's own rotation and
    // flip make a scratch copy of the picture on every call.
    if (angle != 0.0 || flipped) return false;
    const bool textured = source.texture || source.atlas;
    DrawCmd& cmd = m_list.cmds.emplace_back();
    cmd.kind = textured ? DrawCmd::Kind::Copy : DrawCmd::Kind::Fill;
    cmd.texture = source.texture;
    cmd.textureId = source.id;
    cmd.atlas = source.atlas;
    std::memcpy(cmd.rgba, rgba, sizeof cmd.rgba);
    cmd.dst[0] = dst.x;
    cmd.dst[1] = dst.y;
    cmd.dst[2] = dst.w;
    cmd.dst[3] = dst.h;
    if (textured && src) {
        cmd.hasSrc = true;
        cmd.src[0] = src->x;
        cmd.src[1] = src->y;
        cmd.src[2] = src->w;
        cmd.src[3] = src->h;
    }
    // A copy no picture is prepared for (at its own size, or too large) shows the atlas's own
    // pixels, even while it is taken from the layer: the atlas keeps them for the next frame
    // drawn in full.
    PreparedKey key{};
    std::size_t pixels = 0;
    if (cmd.atlas && !KeyFor(m_list, cmd, cmd.atlas->width, cmd.atlas->height, key, pixels))
        cmd.atlas->lastRawFrame = cmd.atlas->plainFrame = m_frame;
    return true;
}

void UiRenderer::PushVertex(const Affine2& world, Vector2 local, Vector2 uv, const std::uint8_t rgba[4]) {
    const Vector2 p = world.Apply(local);
    SDL_Vertex v;
    v.position = {p.x, m_screenHeight - p.y};
    v.color = {rgba[0], rgba[1], rgba[2], rgba[3]};
    v.tex_coord = {uv.x, uv.y};
    m_vertices.push_back(v);
}

namespace {
// SDL's software rasteriser overflows on triangles of more than about 2^19 square pixels
// (twice the area) and writes out of bounds. Large triangles are cut in halves along their
// longest side until they are small; positions, colours and texture coordinates are affine
// across a triangle, so the halves draw exactly what the whole would have.
constexpr float kMaxTwiceArea = 131072.0f;

SDL_Vertex Mid(const SDL_Vertex& a, const SDL_Vertex& b) {
    SDL_Vertex m;
    m.position = {(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f};
    m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f};
    m.color = {static_cast<Uint8>((a.color.r + b.color.r + 1) / 2),
               static_cast<Uint8>((a.color.g + b.color.g + 1) / 2),
               static_cast<Uint8>((a.color.b + b.color.b + 1) / 2),
               static_cast<Uint8>((a.color.a + b.color.a + 1) / 2)};
    return m;
}

float TwiceArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                     (c.position.x - a.position.x) * (b.position.y - a.position.y));
}

float Dist2(const SDL_Vertex& a, const SDL_Vertex& b) {
    const float dx = a.position.x - b.position.x, dy = a.position.y - b.position.y;
    return dx * dx + dy * dy;
}

void Split(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, std::vector<SDL_Vertex>& out,
           int depth) {
    if (depth >= 12 || TwiceArea(a, b, c) <= kMaxTwiceArea) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
        return;
    }
    const float ab = Dist2(a, b), bc = Dist2(b, c), ca = Dist2(c, a);
    if (ab >= bc && ab >= ca) {
        const SDL_Vertex m = Mid(a, b);
        Split(a, m, c, out, depth + 1);
        Split(m, b, c, out, depth + 1);
    } else if (bc >= ca) {
        const SDL_Vertex m = Mid(b, c);
        Split(a, b, m, out, depth + 1);
        Split(a, m, c, out, depth + 1);
    } else {
        const SDL_Vertex m = Mid(c, a);
        Split(a, b, m, out, depth + 1);
        Split(m, b, c, out, depth + 1);
    }
}
}  // namespace

UiRenderer::Source UiRenderer::FromAtlas(AtlasTexture* atlas, bool grey) {
    // (A grey picture that could not be made is drawn in colour.)
    if (grey && atlas->greyId != 0) return {atlas->grey, atlas->greyId, atlas};
    return {atlas->normal, atlas->normalId, atlas};
}

void UiRenderer::Record(const Source& source, const std::vector<SDL_Vertex>& vertices,
                        const std::vector<int>& indices) {
    DrawCmd& cmd = m_list.cmds.emplace_back();
    cmd.kind = DrawCmd::Kind::Geometry;
    cmd.texture = source.texture;
    cmd.textureId = source.id;
    cmd.atlas = source.atlas;
    cmd.firstVertex = static_cast<std::uint32_t>(m_list.vertices.size());
    cmd.vertexCount = static_cast<std::uint32_t>(vertices.size());
    cmd.firstIndex = static_cast<std::uint32_t>(m_list.indices.size());
    cmd.indexCount = static_cast<std::uint32_t>(indices.size());
    m_list.vertices.insert(m_list.vertices.end(), vertices.begin(), vertices.end());
    m_list.indices.insert(m_list.indices.end(), indices.begin(), indices.end());
}

void UiRenderer::Submit(const Source& source) {
    if (m_vertices.empty()) return;
    bool large = false;
    for (size_t i = 0; i + 2 < m_indices.size() && !large; i += 3)
        large = TwiceArea(m_vertices[static_cast<size_t>(m_indices[i])],
                          m_vertices[static_cast<size_t>(m_indices[i + 1])],
                          m_vertices[static_cast<size_t>(m_indices[i + 2])]) > kMaxTwiceArea;
    if (large && m_vertices.size() == 4 && m_indices.size() == 6) {
        // A quad becomes a regular grid of small cells: no T-junctions, so no seams.
        const SDL_Vertex* q = m_vertices.data();  // lower-left, upper-left, upper-right, lower-right
        const float w = std::sqrt(Dist2(q[0], q[3])), h = std::sqrt(Dist2(q[0], q[1]));
        const int nx = std::clamp(static_cast<int>(std::ceil(w / 256.0f)), 1, 64);
        const int ny = std::clamp(static_cast<int>(std::ceil(h / 256.0f)), 1, 64);
        m_split.clear();
        m_splitIndices.clear();
        for (int j = 0; j <= ny; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(ny);
            for (int i = 0; i <= nx; ++i) {
                const float u = static_cast<float>(i) / static_cast<float>(nx);
                auto mix = [&](float a0, float a1, float a2, float a3) {
                    return (a0 * (1 - u) + a3 * u) * (1 - t) + (a1 * (1 - u) + a2 * u) * t;
                };
                SDL_Vertex v;
                v.position = {mix(q[0].position.x, q[1].position.x, q[2].position.x, q[3].position.x),
                              mix(q[0].position.y, q[1].position.y, q[2].position.y, q[3].position.y)};
                v.tex_coord = {mix(q[0].tex_coord.x, q[1].tex_coord.x, q[2].tex_coord.x, q[3].tex_coord.x),
                               mix(q[0].tex_coord.y, q[1].tex_coord.y, q[2].tex_coord.y, q[3].tex_coord.y)};
                auto channel = [&](Uint8 c0, Uint8 c1, Uint8 c2, Uint8 c3) {
                    return static_cast<Uint8>(std::lround(mix(c0, c1, c2, c3)));
                };
                v.color = {channel(q[0].color.r, q[1].color.r, q[2].color.r, q[3].color.r),
                           channel(q[0].color.g, q[1].color.g, q[2].color.g, q[3].color.g),
                           channel(q[0].color.b, q[1].color.b, q[2].color.b, q[3].color.b),
                           channel(q[0].color.a, q[1].color.a, q[2].color.a, q[3].color.a)};
                m_split.push_back(v);
            }
        }
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                const int a = j * (nx + 1) + i, b = a + nx + 1;  // a: lower row, b: upper row
                for (int k : {a, b, b + 1, a, b + 1, a + 1}) m_splitIndices.push_back(k);
            }
        Record(source, m_split, m_splitIndices);
    } else if (large) {
        m_split.clear();
        for (size_t i = 0; i + 2 < m_indices.size(); i += 3)
            Split(m_vertices[static_cast<size_t>(m_indices[i])],
                  m_vertices[static_cast<size_t>(m_indices[i + 1])],
                  m_vertices[static_cast<size_t>(m_indices[i + 2])], m_split, 0);
        m_splitIndices.clear();
        for (int k = 0; k < static_cast<int>(m_split.size()); ++k) m_splitIndices.push_back(k);
        Record(source, m_split, m_splitIndices);
    } else {
        Record(source, m_vertices, m_indices);
    }
    m_vertices.clear();
    m_indices.clear();
}

void UiRenderer::DrawImage(const Image& img, const Affine2& world, float alpha) {
    const float a = img.color.a * alpha;
    if (a <= 0.0f || img.fillAmount <= 0.0f) return;
    Host::Rect r = img.Object().Rect().GetRect();
    if (r.width == 0.0f || r.height == 0.0f) return;
    const Gradient* gradient = img.Object().GetComponent<Gradient>();
    if (gradient && !gradient->m_enabled) gradient = nullptr;
    std::uint8_t rgba[4] = {ToByte(img.color.r), ToByte(img.color.g), ToByte(img.color.b), ToByte(a)};

    Source source;
    Vector2 uv0{0, 0}, uv1{1, 1};  // uv0 at the rectangle's lower-left, uv1 at its upper-right
    if (img.sprite) {
        AtlasTexture* atlas = Atlas(img.sprite->atlas, img.material == ImageMaterial::Greyscale);
        if (!atlas) return;
        source = FromAtlas(atlas, img.material == ImageMaterial::Greyscale);
        const Host::Rect& px = img.sprite->pixelRect;
        const float aw = static_cast<float>(atlas->width), ah = static_cast<float>(atlas->height);
        // Atlas rows run downwards; the rectangle's y runs upwards.
        uv0 = {px.x / aw, (px.y + px.height) / ah};
        uv1 = {(px.x + px.width) / aw, px.y / ah};
        if (img.preserveAspect && px.width > 0 && px.height > 0) {
            const float s = std::min(r.width / px.width, r.height / px.height);
            const Vector2 size{px.width * s, px.height * s};
            r = {r.x + (r.width - size.x) * 0.5f, r.y + (r.height - size.y) * 0.5f, size.x, size.y};
        }
    }
    ++m_stats.images;
    auto push = [&](Vector2 local, Vector2 uv) {
        if (gradient) {
            const float t = gradient->m_vertical ? (local.y - r.y) / r.height : (local.x - r.x) / r.width;
            const Color c = gradient->Apply({img.color.r, img.color.g, img.color.b, a}, t);
            rgba[0] = ToByte(c.r);
            rgba[1] = ToByte(c.g);
            rgba[2] = ToByte(c.b);
            rgba[3] = ToByte(c.a);
        }
        PushVertex(world, local, uv, rgba);
    };
    auto uvAt = [&](Vector2 local) {
        const float tx = (local.x - r.x) / r.width, ty = (local.y - r.y) / r.height;
        return Vector2{uv0.x + (uv1.x - uv0.x) * tx, uv0.y + (uv1.y - uv0.y) * ty};
    };
    const float fill = std::min(img.fillAmount, 1.0f);
    if (img.fillMethod == FillMethod::Radial && fill < 1.0f) {
        // A fan from the centre, starting at twelve o'clock; corner angles split the sweep so
        // that each triangle's outer edge lies on one side of the rectangle.
        const Vector2 c = r.Center();
        const Vector2 half{r.width * 0.5f, r.height * 0.5f};
        const float dir = img.fillClockwise ? -1.0f : 1.0f;
        const float start = kPi * 0.5f, sweep = 2.0f * kPi * fill;
        float offsets[7];
        int n = 0;
        offsets[n++] = 0.0f;
        const float corners[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                                  std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)};
        for (float ca : corners) {
            float off = (ca - start) * dir;
            while (off <= 0.0f) off += 2.0f * kPi;
            while (off > 2.0f * kPi) off -= 2.0f * kPi;
            if (off < sweep) offsets[n++] = off;
        }
        offsets[n++] = sweep;
        for (int i = 1; i < n; ++i)  // a handful of values: insertion sort
            for (int k = i; k > 0 && offsets[k - 1] > offsets[k]; --k) std::swap(offsets[k - 1], offsets[k]);
        push(c, uvAt(c));
        for (int i = 0; i < n; ++i) {
            const float ang = start + dir * offsets[i];
            const Vector2 d{std::cos(ang), std::sin(ang)};
            const float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f;
            const float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f;
            const Vector2 p = c + d * std::min(tx, ty);
            push(p, uvAt(p));
            if (i > 0) {
                m_indices.push_back(0);
                m_indices.push_back(i);
                m_indices.push_back(i + 1);
            }
        }
        Submit(source);
        return;
    }
    Host::Rect q = r;
    SDL_Rect src{};
    if (img.sprite) {
        const Host::Rect& px = img.sprite->pixelRect;
        src = {static_cast<int>(px.x), static_cast<int>(px.y), static_cast<int>(px.width),
               static_cast<int>(px.height)};
    }
    if (fill < 1.0f) {
        if (img.fillMethod == FillMethod::Vertical) {
            q.height *= fill;
            // Filled from the bottom: the sprite's lower rows.
            const int h = static_cast<int>(std::lround(static_cast<float>(src.h) * fill));
            src.y += src.h - h;
            src.h = h;
        } else {
            q.width *= fill;
            src.w = static_cast<int>(std::lround(static_cast<float>(src.w) * fill));
        }
    }
    if (!gradient && CopyQuad(source, img.sprite ? &src : nullptr, world, q, rgba)) return;
    const Vector2 corners[4] = {
        {q.x, q.y}, {q.x, q.y + q.height}, {q.x + q.width, q.y + q.height}, {q.x + q.width, q.y}};
    for (const Vector2& p : corners) push(p, uvAt(p));
    for (int i : {0, 1, 2, 0, 2, 3}) m_indices.push_back(i);
    Submit(source);
}

void UiRenderer::DrawText(const Text& txt, const Affine2& world, float alpha) {
    const float a = txt.color.a * alpha;
    if (a <= 0.0f || txt.text.empty()) return;
    const Host::Rect r = txt.Object().Rect().GetRect();
    // Rasterise at the size the text has on screen, so it stays sharp under the canvas scale.
    const float sx = std::sqrt(world.a * world.a + world.b * world.b);
    const float sy = std::sqrt(world.c * world.c + world.d * world.d);
    if (sx <= 1e-6f || sy <= 1e-6f) return;
    if (!(txt.fontSize > 0.0f)) return;
    TextEntry& e = m_texts[&txt];
    if (e.fitRevision != txt.revision || e.fitWidth != r.width || e.fitHeight != r.height ||
        e.fitNominal != txt.fontSize || e.owner.expired()) {
        e.fitRevision = txt.revision;
        e.fitWidth = r.width;
        e.fitHeight = r.height;
        e.fitNominal = txt.fontSize;
        e.fitSize = m_fonts.FitFontSize(txt, r.width, r.height);
    }
    const float fontSize = e.fitSize;
    // The size on screen, in steps: a text under a scale tween rasterises a few times over the
    // tween rather than on every frame, and is drawn scaled in between.
    const float onScreen = fontSize * sy;
    const int pixelSize = onScreen <= 24.0f   ? std::max(1, static_cast<int>(std::lround(onScreen)))
                          : onScreen <= 64.0f ? 2 * static_cast<int>(std::lround(onScreen / 2.0f))
                                              : 4 * static_cast<int>(std::lround(onScreen / 4.0f));
    const float texelsPerUnit = static_cast<float>(pixelSize) / fontSize;
    const int wrapWidth =
        txt.wrap ? std::max(1, static_cast<int>(std::floor(r.width * texelsPerUnit + 0.5f))) : 0;
    const int align = HorizontalOf(txt.alignment);

    const bool same = !e.owner.expired() && e.revision == txt.revision && e.pixelSize == pixelSize &&
                      e.wrapWidth == wrapWidth && e.align == align && e.lineSpacing == txt.lineSpacing &&
                      e.font == txt.font && e.text == txt.text;
    if (!same) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        const TextEntry fit = e;
        e = TextEntry{};
        e.fitRevision = fit.fitRevision;
        e.fitWidth = fit.fitWidth;
        e.fitHeight = fit.fitHeight;
        e.fitNominal = fit.fitNominal;
        e.fitSize = fit.fitSize;
        e.owner = txt.Handle();
        e.revision = txt.revision;
        e.text = txt.text;
        e.font = txt.font;
        e.pixelSize = pixelSize;
        e.wrapWidth = wrapWidth;
        e.align = align;
        e.lineSpacing = txt.lineSpacing;
        const FontLibrary::Layout layout =
            m_fonts.LayOut(txt.font, txt.text, pixelSize, wrapWidth, txt.lineSpacing);
        if (SDL_Surface* s = m_fonts.Render(txt.font, layout, pixelSize, align)) {
            e.texture = SDL_CreateTextureFromSurface(m_renderer, s);
            if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            e.textureId = NextTextureId();
            e.width = s->w;
            e.height = s->h;
            SDL_FreeSurface(s);
        }
        ++m_stats.textRasterisations;
    }
    e.lastFrame = m_frame;
    if (!e.texture) return;
    ++m_stats.texts;

    const float qw = static_cast<float>(e.width) / texelsPerUnit,
                qh = static_cast<float>(e.height) / texelsPerUnit;
    const int v = VerticalOf(txt.alignment);
    float x0 = align == 0 ? r.x : align == 1 ? r.x + (r.width - qw) * 0.5f : r.x + r.width - qw;
    float y0 = v == 0 ? r.y + r.height - qh : v == 1 ? r.y + (r.height - qh) * 0.5f : r.y;
    Affine2 m = world;
    if (std::fabs(world.b) < 1e-6f && std::fabs(world.c) < 1e-6f) {
        // Unrotated: put the texture's pixels on whole screen pixels, copied one to one.
        const Vector2 topLeft = world.Apply({x0, y0 + qh});
        m.tx += std::round(topLeft.x) - topLeft.x;
        m.ty += std::round(topLeft.y) - topLeft.y;
    }
    const std::uint8_t rgba[4] = {ToByte(txt.color.r), ToByte(txt.color.g), ToByte(txt.color.b), ToByte(a)};
    const SDL_Rect src{0, 0, e.width, e.height};
    const Source text{e.texture, e.textureId, nullptr};
    if (CopyQuad(text, &src, m, {x0, y0, qw, qh}, rgba)) return;
    PushVertex(m, {x0, y0}, {0, 1}, rgba);
    PushVertex(m, {x0, y0 + qh}, {0, 0}, rgba);
    PushVertex(m, {x0 + qw, y0 + qh}, {1, 0}, rgba);
    PushVertex(m, {x0 + qw, y0}, {1, 1}, rgba);
    for (int i : {0, 1, 2, 0, 2, 3}) m_indices.push_back(i);
    Submit(text);
}

void UiRenderer::PruneTexts() {
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (it->second.owner.expired() || m_frame - it->second.lastFrame > 60) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = m_texts.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Host::Sdl
