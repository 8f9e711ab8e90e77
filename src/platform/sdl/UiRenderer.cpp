#include "platform/sdl/UiRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/EventSystem.h"
#include "platform/Gradient.h"
#include "platform/Log.h"
#include "platform/ParticleEmitter.h"
#include "platform/Resources.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/sdl/FontLibrary.h"

namespace Host::Sdl {
namespace {

constexpr int kMaxPictureSide = 8192;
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

int HorizontalOf(TextAlign a) {
    return static_cast<int>(a) % 3;
}
int VerticalOf(TextAlign a) {
    return static_cast<int>(a) / 3;
}

}  // namespace

UiRenderer::UiRenderer(SDL_Renderer* renderer, FontLibrary& fonts) : m_renderer(renderer), m_fonts(fonts) {
    m_vertices.reserve(64);
    m_indices.reserve(96);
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
}

UiRenderer::AtlasTexture* UiRenderer::Atlas(const std::string& path, bool grey) {
    AtlasTexture& a = m_atlases[path];
    if (a.failed) return nullptr;
    if (a.normal && (!grey || a.grey || a.greyFailed)) return &a;
    SDL_Surface* loaded = IMG_Load(Resources::PathOf(path).c_str());
    if (!loaded) {
        Log::Error("cannot read sprite atlas " + path + ": " + IMG_GetError());
        a.failed = true;
        return nullptr;
    }
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxPictureSide || loaded->h > kMaxPictureSide) {
        Log::Error("sprite atlas " + path + " is " + std::to_string(loaded->w) + "x" +
                   std::to_string(loaded->h) + " pixels, larger than the " + std::to_string(kMaxPictureSide) +
                   " allowed");
        SDL_FreeSurface(loaded);
        a.failed = true;
        return nullptr;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        a.failed = true;
        return nullptr;
    }
    a.width = s->w;
    a.height = s->h;
    if (!a.normal) {
        a.normal = SDL_CreateTextureFromSurface(m_renderer, s);
        if (a.normal) {
            SDL_SetTextureBlendMode(a.normal, SDL_BLENDMODE_BLEND);
            ++m_stats.textureUploads;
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
            ++m_stats.textureUploads;
        } else {
            a.greyFailed = true;
        }
    }
    SDL_FreeSurface(s);
    return a.failed ? nullptr : &a;
}

void UiRenderer::Draw(const World& world) {
    ++m_frame;
    m_stats.images = m_stats.texts = 0;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    m_screenHeight = static_cast<float>(h);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    EventSystem::CanvasRoots(world, m_canvases);
    for (SceneObject* root : m_canvases) DrawObject(*root, Affine2{}, 1.0f);
    DrawParticles();
    if (m_frame % 120 == 0) PruneTexts();
}

void UiRenderer::DrawParticles() {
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
        Submit(atlas ? atlas->normal : nullptr);
    }
}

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
    const auto& kids = o.Children();
    for (size_t i = 0; i < kids.size(); ++i) DrawObject(*kids[i], world, alpha);
}

bool UiRenderer::CopyQuad(SDL_Texture* texture, const SDL_Rect* src, const Affine2& world,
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
    if (!texture) {
        SDL_SetRenderDrawColor(m_renderer, rgba[0], rgba[1], rgba[2], rgba[3]);
        SDL_RenderFillRectF(m_renderer, &dst);
        return true;
    }
    SDL_SetTextureColorMod(texture, rgba[0], rgba[1], rgba[2]);
    SDL_SetTextureAlphaMod(texture, rgba[3]);
    SDL_RenderCopyF(m_renderer, texture, src, &dst);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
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

void UiRenderer::Submit(SDL_Texture* texture) {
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
        SDL_RenderGeometry(m_renderer, texture, m_split.data(), static_cast<int>(m_split.size()),
                           m_splitIndices.data(), static_cast<int>(m_splitIndices.size()));
    } else if (large) {
        m_split.clear();
        for (size_t i = 0; i + 2 < m_indices.size(); i += 3)
            Split(m_vertices[static_cast<size_t>(m_indices[i])],
                  m_vertices[static_cast<size_t>(m_indices[i + 1])],
                  m_vertices[static_cast<size_t>(m_indices[i + 2])], m_split, 0);
        SDL_RenderGeometry(m_renderer, texture, m_split.data(), static_cast<int>(m_split.size()), nullptr, 0);
    } else {
        SDL_RenderGeometry(m_renderer, texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                           m_indices.data(), static_cast<int>(m_indices.size()));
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

    SDL_Texture* texture = nullptr;
    Vector2 uv0{0, 0}, uv1{1, 1};  // uv0 at the rectangle's lower-left, uv1 at its upper-right
    if (img.sprite) {
        AtlasTexture* atlas = Atlas(img.sprite->atlas, img.material == ImageMaterial::Greyscale);
        if (!atlas) return;
        texture = img.material == ImageMaterial::Greyscale && atlas->grey ? atlas->grey : atlas->normal;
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
        Submit(texture);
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
    if (!gradient && CopyQuad(texture, img.sprite ? &src : nullptr, world, q, rgba)) return;
    const Vector2 corners[4] = {
        {q.x, q.y}, {q.x, q.y + q.height}, {q.x + q.width, q.y + q.height}, {q.x + q.width, q.y}};
    for (const Vector2& p : corners) push(p, uvAt(p));
    for (int i : {0, 1, 2, 0, 2, 3}) m_indices.push_back(i);
    Submit(texture);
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
    if (CopyQuad(e.texture, &src, m, {x0, y0, qw, qh}, rgba)) return;
    PushVertex(m, {x0, y0}, {0, 1}, rgba);
    PushVertex(m, {x0, y0 + qh}, {0, 0}, rgba);
    PushVertex(m, {x0 + qw, y0 + qh}, {1, 0}, rgba);
    PushVertex(m, {x0 + qw, y0}, {1, 1}, rgba);
    for (int i : {0, 1, 2, 0, 2, 3}) m_indices.push_back(i);
    Submit(e.texture);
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
