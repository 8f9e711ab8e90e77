#include "platform/sdl/UiRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/sdl/SoftwareBlend.h"

namespace Host::Sdl {
namespace {

// A frame that does not wait prepares pictures for about this long; what is left is prepared
// by the frames after it, which are held back meanwhile.
constexpr std::chrono::microseconds kPreparingSlice{2500};

}  // namespace

bool IsSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 &&
           ((info.flags & SDL_RENDERER_SOFTWARE) != 0 || (info.name && std::string(info.name) == "software"));
}

UiRenderer::UiRenderer(SDL_Renderer* renderer, FontLibrary& fonts, SDL_Surface* surface)
    : m_renderer(renderer),
      m_atlases(renderer, m_stats, m_ids, m_frame),
      m_texts(renderer, fonts, m_stats, m_ids, m_frame),
      m_pictures(renderer, m_atlases, m_stats, m_frame),
      m_layer(renderer),
      m_software(IsSoftwareRenderer(renderer)) {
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
    m_pictures.SetOwnSurface(m_surface != nullptr);
    m_previousValid = false;
    m_layer.Forget();
}

UiRenderer::~UiRenderer() {
    ClearCaches();
}

void UiRenderer::ClearCaches() {
    m_atlases.Clear();
    m_texts.Clear();
    Clear();
    m_previousValid = false;
    m_stats.atlases = m_stats.prepared = 0;
    m_stats.preparedPixels = 0;
}

void UiRenderer::Clear() {
    m_pictures.Clear();
    m_layer.Destroy();
}

void UiRenderer::SetCaching(bool on) {
    m_caching = on;
    if (!on) Clear();
    m_previousValid = false;
}

void UiRenderer::SkipFrame() {
    ++m_frame;
    m_atlases.PruneReused();
    if (m_frame % 5 == 0) PruneTextures();
    if (m_frame % 120 == 0) m_texts.Prune();
}

void UiRenderer::PruneTextures() {
    const bool served = m_caching && m_software;
    // The pictures of what the screen shows stay, whether the frames since drew them again,
    // took them from the layer or left them where they were.
    if (m_previousValid && served) m_pictures.KeepShown(m_previous);
    // Atlases whose pixels only prepared pictures and the layer need can let go of them.
    m_atlases.Prune(served);
    m_pictures.Prune();
}

bool UiRenderer::Draw(const World& world) {
    ++m_frame;
    m_atlases.SetReuseTextures(!m_wait);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    WriteList(world, w, h);
    // An atlas this frame does not draw from at all (a room left, a close-up closed) lets go of
    // its pixels before any other is decoded; its prepared pictures stay a while. One that had
    // to come back after that is left to the rules below.
    if (m_caching && m_software) m_atlases.LetGoUndrawn();
    if (m_frame % 5 == 0) PruneTextures();
    if (m_frame % 120 == 0) m_texts.Prune();
    m_atlases.PruneReused();
    m_atlases.Collect();

    const std::size_t n = m_list.cmds.size();
    m_stats.draws = static_cast<int>(n);
    m_stats.layerDraws = 0;
    const bool sameSize = m_previousValid && m_previous.width == w && m_previous.height == h;
    if (m_caching && sameSize && m_previous.cmds.size() == n && CommonStart(m_list, m_previous, n) == n) {
        ++m_stats.framesSkipped;
        return false;  // the target still shows this very frame
    }
    // A frame that does not wait lets go of the atlases its pictures used up once it is drawn:
    // a later draw of it may need them still, and it checked they were there.
    m_atlases.SetLetGoAfterFrame(!m_wait);
    if (!m_wait && m_previousValid) {
        // Meanwhile the pictures whose atlases are there are prepared, a slice of a frame's time
        // at a time, and the atlases they used up let go: the atlases of a room do not pile up
        // while it waits for the last of them, and the frame drawn at last prepares nothing.
        const bool pixels = PixelsReady();
        if (!PreparePictures() || !pixels) {
            m_atlases.LetGoSpent();
            ++m_stats.framesDeferred;
            return false;  // the target still shows the last frame drawn
        }
    }
    m_change = {0, 0, w, h};
    bool cleared = false;
    // The draws this frame shares with the last, from the start, are the still part of the
    // picture; the layer keeps as many of them as it can.
    const std::size_t start =
        m_caching ? DrawFromLayer(sameSize ? CommonStart(m_list, m_previous, n) : 0, sameSize, cleared) : 0;
    if (start == 0 && !cleared) {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
    }
    Execute(m_list, start, n);
    m_atlases.LetGoSpent();
    std::swap(m_previous, m_list);
    m_previousValid = true;
    return true;
}

bool UiRenderer::PixelsReady() {
    const bool served = m_caching && m_software;
    // What the layer holds is not drawn again.
    const std::size_t from =
        m_caching && m_layer.Holds(m_list, m_list.width, m_list.height) ? m_layer.Count() : 0;
    bool ready = true;
    for (std::size_t i = from; i < m_list.cmds.size(); ++i) {
        const DrawCmd& c = m_list.cmds[i];
        if (!c.atlas || (served && m_pictures.Hold(m_list, c))) continue;
        ready = m_atlases.Ready(*c.atlas, c.textureId) && ready;
    }
    return ready;
}

bool UiRenderer::PreparePictures() {
    if (!m_caching || !m_software) return true;
    const auto start = std::chrono::steady_clock::now();
    const std::size_t from = m_layer.Holds(m_list, m_list.width, m_list.height) ? m_layer.Count() : 0;
    // Those prepared already are kept through this frame first, so that making room for the
    // others cannot drop them.
    m_unprepared.clear();
    for (std::size_t i = from; i < m_list.cmds.size(); ++i) {
        const DrawCmd& c = m_list.cmds[i];
        if (c.kind == DrawCmd::Kind::Copy && (c.texture || (c.atlas && !m_pictures.Hold(m_list, c))))
            m_unprepared.push_back(i);
    }
    for (std::size_t k = 0; k < m_unprepared.size(); ++k) {
        const DrawCmd& c = m_list.cmds[m_unprepared[k]];
        // One whose atlas has no pixels yet waits for the worker.
        if (c.atlas && !m_atlases.HasPixels(*c.atlas, c.textureId)) continue;
        if (k > 0 && std::chrono::steady_clock::now() - start > kPreparingSlice) return false;
        m_pictures.For(m_list, c, nullptr);
    }
    return true;
}

std::size_t UiRenderer::DrawFromLayer(std::size_t still, bool sameSize, bool& cleared) {
    m_layer.Holds(m_list, m_list.width, m_list.height);
    const std::size_t held = m_layer.Count();
    if (m_surface && sameSize && still <= held && (held == 0 || m_layer.HasPixels()) && DrawChanges(still))
        return m_list.cmds.size();  // drawn
    return m_surface ? DrawOntoSurface(still, cleared) : DrawThroughLayerTexture(still);
}

std::size_t UiRenderer::DrawOntoSurface(std::size_t still, bool& cleared) {
    // Onto our own surface: the layer's pixels go down first, the still draws it does not hold
    // yet are drawn on them, and the layer is taken again from the surface.
    std::size_t start = 0;
    if (m_layer.Count() > 0) {
        SDL_RenderFlush(m_renderer);
        CopyRows(m_surface, m_layer.Pixels(), true);
        start = m_layer.Count();
    } else {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        cleared = true;
    }
    if (still > m_layer.Count() && m_layer.Ensure(m_list.width, m_list.height, m_surface)) {
        if (m_layer.Count() == 0) ++m_stats.layerBuilds;
        Execute(m_list, m_layer.Count(), still);
        SDL_RenderFlush(m_renderer);
        CopyRows(m_surface, m_layer.Pixels(), false);
        m_layer.Shows(m_list, still);
        start = still;
    }
    m_stats.layerDraws = static_cast<int>(m_layer.Count());
    return start;
}

std::size_t UiRenderer::DrawThroughLayerTexture(std::size_t still) {
    // Made only once there is something still to keep in it (not for a first frame).
    const bool grows = still > m_layer.Count();
    if (grows ? !m_layer.Ensure(m_list.width, m_list.height, nullptr) : m_layer.Count() == 0) return 0;
    if (grows) {
        // Grown from where it stops (or drawn anew): only the new draws are drawn in.
        SDL_SetRenderTarget(m_renderer, m_layer.Texture());
        if (m_layer.Count() == 0) {
            SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
            SDL_RenderClear(m_renderer);
            ++m_stats.layerBuilds;
        }
        Execute(m_list, m_layer.Count(), still);
        SDL_SetRenderTarget(m_renderer, nullptr);
        m_layer.Shows(m_list, still);
    }
    SDL_SetTextureBlendMode(m_layer.Texture(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(m_renderer, m_layer.Texture(), nullptr, nullptr);
    m_stats.layerDraws = static_cast<int>(m_layer.Count());
    return m_layer.Count();
}

bool UiRenderer::DrawChanges(std::size_t still) {
    const std::size_t n = m_list.cmds.size(), before = m_previous.cmds.size();
    // The draws that changed lie between the start both frames share and the end they share.
    std::size_t shared = 0;
    while (still + shared < n && still + shared < before &&
           SameDraw(m_list, n - 1 - shared, m_previous, before - 1 - shared))
        ++shared;
    SDL_Rect damage{0, 0, 0, 0};
    auto add = [&damage](const DrawList& list, std::size_t i) {
        SDL_Rect r{};
        if (!DrawBounds(list, i, r)) return;
        if (damage.w == 0)
            damage = r;
        else
            SDL_UnionRect(&damage, &r, &damage);
    };
    for (std::size_t i = still; i < n - shared; ++i) add(m_list, i);
    for (std::size_t i = still; i < before - shared; ++i) add(m_previous, i);
    const long long area = static_cast<long long>(damage.w) * damage.h;
    // Most of the screen changed (a fade): drawn in full.
    if (area * 5 > static_cast<long long>(m_list.width) * m_list.height * 3) return false;
    ++m_stats.framesPartial;
    m_stats.layerDraws = static_cast<int>(m_layer.Count());
    m_change = {damage.x, damage.y, damage.w, damage.h};
    if (area == 0) return true;  // what changed shows nowhere
    // Everything else on the surface is the last frame, which equals this one there. Within the
    // damage, the layer's pixels, then every later draw that reaches into it, cut to it.
    SDL_RenderFlush(m_renderer);
    if (m_layer.Count() > 0)
        CopyRows(m_surface, m_layer.Pixels(), true, &damage);
    else
        SDL_FillRect(m_surface, &damage, 0xFF000000u);
    m_clip[0] = damage.x;
    m_clip[1] = damage.y;
    m_clip[2] = damage.w;
    m_clip[3] = damage.h;
    m_clipping = true;
    SDL_RenderSetClipRect(m_renderer, &damage);
    SDL_Rect r{};
    for (std::size_t i = m_layer.Count(); i < n; ++i)
        if (DrawBounds(m_list, i, r) && SDL_HasIntersection(&r, &damage)) Execute(m_list, i, i + 1);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipping = false;
    return true;
}

const SDL_Rect* UiRenderer::Clip(SDL_Rect& out) const {
    if (!m_clipping) return nullptr;
    out = {m_clip[0], m_clip[1], m_clip[2], m_clip[3]};
    return &out;
}

void UiRenderer::Execute(const DrawList& list, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end;) {
        const DrawCmd& c = list.cmds[i];
        if (c.kind == DrawCmd::Kind::Geometry) {
            i = ExecuteGeometry(list, i, end);
            continue;
        }
        if (c.kind == DrawCmd::Kind::Fill) {
            ExecuteFill(c);
        } else {
            ExecuteCopy(c);
        }
        ++i;
    }
}

std::size_t UiRenderer::ExecuteGeometry(const DrawList& list, std::size_t i, std::size_t end) {
    const DrawCmd& c = list.cmds[i];
    SDL_Rect clip{};
    const bool prepared = m_caching && m_software;
    if (prepared) {
        SDL_Rect to{};
        if (PreparedPictures::Triangles* p = m_pictures.TrianglesFor(list, c, to, Clip(clip))) {
            if (p->texture) {
                SDL_RenderCopy(m_renderer, p->texture, nullptr, &to);
            } else {
                SDL_RenderFlush(m_renderer);
                BlendOnto(m_surface, Clip(clip), to.x, to.y, p->argb.get(), p->w, p->h, p->w, 255);
            }
            return i + 1;
        }
    }
    // Triangles of one texture that follow each other go out together. (In the software
    // renderer with its caches, triangles go one draw at a time, each as its prepared picture
    // or, failing that, plainly.)
    std::size_t j = i + 1;
    while (j < end && !prepared && list.cmds[j].kind == DrawCmd::Kind::Geometry &&
           list.cmds[j].textureId == c.textureId)
        ++j;
    SDL_Texture* texture = m_atlases.SourceOf(c);
    if (!texture && c.atlas) return j;  // its atlas is gone from the disk (said once)
    if (j == i + 1) {
        SDL_RenderGeometry(m_renderer, texture, list.vertices.data() + c.firstVertex,
                           static_cast<int>(c.vertexCount), list.indices.data() + c.firstIndex,
                           static_cast<int>(c.indexCount));
        return j;
    }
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
    SDL_RenderGeometry(m_renderer, texture, m_batchVertices.data(), static_cast<int>(m_batchVertices.size()),
                       m_batchIndices.data(), static_cast<int>(m_batchIndices.size()));
    return j;
}

void UiRenderer::ExecuteFill(const DrawCmd& c) {
    if (m_caching && m_software && m_surface) {
        // On our own surface by our own blending: the software renderer blends a fill pixel by
        // pixel, and a veil over the whole screen took it most of a frame. Placed as it places
        // one, on whole pixels.
        SDL_RenderFlush(m_renderer);
        const SDL_Rect r{static_cast<int>(c.dst[0]), static_cast<int>(c.dst[1]),
                         std::max(static_cast<int>(c.dst[2]), 1), std::max(static_cast<int>(c.dst[3]), 1)};
        SDL_Rect clip{};
        FillOnto(m_surface, Clip(clip), r, c.rgba);
        return;
    }
    SDL_SetRenderDrawColor(m_renderer, c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]);
    const SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
    SDL_RenderFillRectF(m_renderer, &dst);
}

void UiRenderer::ExecuteCopy(const DrawCmd& c) {
    const SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
    SDL_Rect clip{};
    if (m_caching && m_software) {
        if (PreparedPictures::Picture* p = m_pictures.For(m_list, c, Clip(clip))) {
            // (Placed on whole pixels, as the software renderer places a copy.)
            const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
            if (p->texture) {
                const SDL_Rect to{x, y, static_cast<int>(dst.w), static_cast<int>(dst.h)};
                SDL_RenderCopy(m_renderer, p->texture, nullptr, &to);
            } else {
                SDL_RenderFlush(m_renderer);
                BlendOnto(m_surface, Clip(clip), x + p->x, y + p->y, p->argb.get(), p->w, p->h,
                          p->uniform ? 0 : p->w, c.rgba[3]);
            }
            return;
        }
    }
    SDL_Texture* texture = m_atlases.SourceOf(c);
    if (!texture) return;
    const SDL_Rect src{c.src[0], c.src[1], c.src[2], c.src[3]};
    SDL_SetTextureColorMod(texture, c.rgba[0], c.rgba[1], c.rgba[2]);
    SDL_SetTextureAlphaMod(texture, c.rgba[3]);
    SDL_RenderCopyF(m_renderer, texture, c.hasSrc ? &src : nullptr, &dst);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

}  // namespace Host::Sdl
