// The scene written down as this frame's draw list: canvases walked depth first, pictures
// left out where an opaque one hides them, images, texts and particles as copies or triangles.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/EventSystem.h"
#include "platform/Gradient.h"
#include "platform/ParticleEmitter.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/sdl/TriangleSplit.h"
#include "platform/sdl/UiRenderer.h"

namespace Host::Sdl {
namespace {

constexpr float kPi = 3.14159265358979f;

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

int HorizontalOf(TextAlign a) {
    return static_cast<int>(a) % 3;
}
int VerticalOf(TextAlign a) {
    return static_cast<int>(a) / 3;
}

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

// Whether `inner`, a pixel wider all round and cut to the screen, lies inside `cover`.
bool Inside(const Host::Rect& under, const Host::Rect& cover, float width, float height) {
    const float x0 = std::max(under.x - 1.0f, 0.0f), y0 = std::max(under.y - 1.0f, 0.0f);
    const float x1 = std::min(under.x + under.width + 1.0f, width);
    const float y1 = std::min(under.y + under.height + 1.0f, height);
    constexpr float kSlack = 0.01f;
    return !(x1 > x0 && y1 > y0) ||
           (cover.x <= x0 + kSlack && cover.y <= y0 + kSlack && cover.x + cover.width >= x1 - kSlack &&
            cover.y + cover.height >= y1 - kSlack);
}

// The offsets from twelve o'clock of a radial fill's fan: its start, every corner within the
// sweep and its end, in order, so that each triangle's outer edge lies on one side of the
// rectangle. The count.
int RadialOffsets(Vector2 half, float dir, float sweep, float (&offsets)[7]) {
    const float start = kPi * 0.5f;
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
    return n;
}

// The part of the sprite and of the rectangle a vertical or horizontal fill shows.
void CutToFill(const Image& img, float fill, Host::Rect& q, SDL_Rect& src) {
    if (fill >= 1.0f) return;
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

// A gradient's colour at `local` within the image's rectangle `r`, into `rgba`.
void ApplyGradient(const Gradient* gradient, const Image& img, float a, const Host::Rect& r, Vector2 local,
                   std::uint8_t rgba[4]) {
    if (!gradient) return;
    const float t = gradient->m_vertical ? (local.y - r.y) / r.height : (local.x - r.x) / r.width;
    const Color c = gradient->Apply({img.color.r, img.color.g, img.color.b, a}, t);
    rgba[0] = ToByte(c.r);
    rgba[1] = ToByte(c.g);
    rgba[2] = ToByte(c.b);
    rgba[3] = ToByte(c.a);
}

}  // namespace

void UiRenderer::WriteList(const World& world, int width, int height) {
    m_stats.images = m_stats.texts = 0;
    m_screenHeight = static_cast<float>(height);
    m_list.Clear();
    m_list.width = width;
    m_list.height = height;
    EventSystem::CanvasRoots(world, m_canvases);
    m_particlesDrawn = false;
    for (SceneObject* root : m_canvases) DrawObject(*root, Affine2{}, 1.0f);
    if (!m_particlesDrawn) DrawParticles();
}

UiRenderer::Source UiRenderer::FromAtlas(AtlasEntry* atlas, bool grey) {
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
    if (SplitLarge(m_vertices, m_indices, m_split, m_splitIndices)) {
        KeepTurnedRectanglesApart(m_split, m_splitIndices);
        Record(source, m_split, m_splitIndices);
    } else {
        KeepTurnedRectanglesApart(m_vertices, m_indices);
        Record(source, m_vertices, m_indices);
    }
    m_vertices.clear();
    m_indices.clear();
}

void UiRenderer::DrawRadial(const Image& img, const Affine2& world, const Host::Rect& r,
                            std::array<Vector2, 2> uv, Tint tint, std::uint8_t rgba[4],
                            const Source& source) {
    const Vector2 uv0 = uv[0], uv1 = uv[1];
    auto push = [&](Vector2 local, Vector2 at) {
        ApplyGradient(tint.gradient, img, tint.alpha, r, local, rgba);
        PushVertex(world, local, at, rgba);
    };
    const Vector2 c = r.Center();
    const Vector2 half{r.width * 0.5f, r.height * 0.5f};
    const float dir = img.fillClockwise ? -1.0f : 1.0f;
    float offsets[7];
    const int n = RadialOffsets(half, dir, 2.0f * kPi * std::min(img.fillAmount, 1.0f), offsets);
    auto uvAt = [&](Vector2 local) {
        const float tx = (local.x - r.x) / r.width, ty = (local.y - r.y) / r.height;
        return Vector2{uv0.x + (uv1.x - uv0.x) * tx, uv0.y + (uv1.y - uv0.y) * ty};
    };
    push(c, uvAt(c));
    for (int i = 0; i < n; ++i) {
        const float ang = kPi * 0.5f + dir * offsets[i];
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
    SDL_Rect src{};
    if (img.sprite) {
        const bool grey = img.material == ImageMaterial::Greyscale;
        AtlasEntry* atlas = m_atlases.Find(img.sprite->atlas, grey);
        if (!atlas) return;
        source = FromAtlas(atlas, grey);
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
        src = {static_cast<int>(px.x), static_cast<int>(px.y), static_cast<int>(px.width),
               static_cast<int>(px.height)};
    }
    ++m_stats.images;
    const float fill = std::min(img.fillAmount, 1.0f);
    if (img.fillMethod == FillMethod::Radial && fill < 1.0f) {
        DrawRadial(img, world, r, {uv0, uv1}, {gradient, a}, rgba, source);
        return;
    }
    Host::Rect q = r;
    CutToFill(img, fill, q, src);
    if (!gradient && CopyQuad(source, img.sprite ? &src : nullptr, world, q, rgba)) return;
    if (gradient && !img.sprite && GradientBands(img, *gradient, world, r, q, a)) return;
    const Vector2 corners[4] = {
        {q.x, q.y}, {q.x, q.y + q.height}, {q.x + q.width, q.y + q.height}, {q.x + q.width, q.y}};
    for (const Vector2& p : corners) {
        ApplyGradient(gradient, img, a, r, p, rgba);
        const float tx = (p.x - r.x) / r.width, ty = (p.y - r.y) / r.height;
        PushVertex(world, p, {uv0.x + (uv1.x - uv0.x) * tx, uv0.y + (uv1.y - uv0.y) * ty}, rgba);
    }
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
    TextCache::Entry& e = m_texts.Fit(txt, r.width, r.height);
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
    if (!m_texts.Raster(e, txt, pixelSize, wrapWidth, align)) return;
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

void UiRenderer::DrawParticles() {
    m_particlesDrawn = true;
    m_stats.particles = 0;
    ParticleDrawing::CollectVisible(m_emitters);
    for (const ParticleEmitter* e : m_emitters) {
        const Sprite* sprite = e->GetSprite();
        AtlasEntry* atlas = sprite ? m_atlases.Find(sprite->atlas, false) : nullptr;
        for (const Particle& p : e->Particles()) {
            if (p.size <= 0.0f || p.color.a <= 0.0f) continue;
            PushParticle(p, atlas ? sprite : nullptr, atlas);
            ++m_stats.particles;
        }
        Submit(atlas ? FromAtlas(atlas, false) : Source{});
    }
}

void UiRenderer::PushParticle(const Particle& p, const Sprite* sprite, const AtlasEntry* atlas) {
    const Affine2 screen{};  // particles live in screen pixels already
    const float half = p.size * 0.5f;
    const std::uint8_t rgba[4] = {ToByte(p.color.r), ToByte(p.color.g), ToByte(p.color.b), ToByte(p.color.a)};
    const int base = static_cast<int>(m_vertices.size());
    if (sprite) {
        const Host::Rect px = sprite->pixelRect;
        const float aw = static_cast<float>(atlas->width), ah = static_cast<float>(atlas->height);
        const Vector2 uv0{px.x / aw, (px.y + px.height) / ah}, uv1{(px.x + px.width) / aw, px.y / ah};
        PushVertex(screen, p.position + Vector2{-half, -half}, uv0, rgba);
        PushVertex(screen, p.position + Vector2{half, -half}, {uv1.x, uv0.y}, rgba);
        PushVertex(screen, p.position + Vector2{half, half}, uv1, rgba);
        PushVertex(screen, p.position + Vector2{-half, half}, {uv0.x, uv1.y}, rgba);
        for (int i : {0, 1, 2, 0, 2, 3}) m_indices.push_back(base + i);
        return;
    }
    // Without a sprite a particle is a soft dot: full colour at the centre, clear at the rim.
    const std::uint8_t rim[4] = {rgba[0], rgba[1], rgba[2], 0};
    PushVertex(screen, p.position, {0, 0}, rgba);
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * 0.7853982f;
        PushVertex(screen, p.position + Vector2{std::cos(a) * half, std::sin(a) * half}, {0, 0}, rim);
    }
    for (int k = 0; k < 8; ++k) {
        m_indices.push_back(base);
        m_indices.push_back(base + 1 + k);
        m_indices.push_back(base + 1 + (k + 1) % 8);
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
    // What of it is on screen must lie inside the cover (the box of a turned picture holds all of it).
    if (draws && !Inside(ScreenBox(world, o.Rect().GetRect()), cover, static_cast<float>(m_list.width),
                         static_cast<float>(m_list.height)))
        return false;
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
    // Turned or mirrored pictures go as triangles: the software renderer's own rotation and
    // flip make a scratch copy of the picture on every call.
    if (angle != 0.0 || flipped) return false;
    const Vector2 c = (tl + br) * 0.5f;
    const bool textured = source.texture || source.atlas;
    DrawCmd& cmd = m_list.cmds.emplace_back();
    cmd.kind = textured ? DrawCmd::Kind::Copy : DrawCmd::Kind::Fill;
    cmd.texture = source.texture;
    cmd.textureId = source.id;
    cmd.atlas = source.atlas;
    std::memcpy(cmd.rgba, rgba, sizeof cmd.rgba);
    cmd.dst[0] = c.x - w * 0.5f;
    cmd.dst[1] = c.y - h * 0.5f;
    cmd.dst[2] = w;
    cmd.dst[3] = h;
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
    PreparedPictures::Key key{};
    std::size_t pixels = 0;
    if (cmd.atlas && !m_pictures.KeyFor(m_list, cmd, cmd.atlas->width, cmd.atlas->height, key, pixels))
        cmd.atlas->lastRawFrame = cmd.atlas->plainFrame = m_frame;
    return true;
}

bool UiRenderer::GradientBands(const Image& img, const Gradient& gradient, const Affine2& world,
                               const Host::Rect& r, const Host::Rect& q, float alpha) {
    // Upright and unmirrored only: then the colour changes along screen rows (or columns) alone.
    if (std::fabs(world.b) > 1e-6f || std::fabs(world.c) > 1e-6f || world.a <= 0.0f || world.d <= 0.0f)
        return false;
    const Vector2 lo = world.Apply({q.x, q.y}), hi = world.Apply({q.x + q.width, q.y + q.height});
    const float left = lo.x, right = hi.x, top = m_screenHeight - hi.y, bottom = m_screenHeight - lo.y;
    if (right - left < 1e-3f || bottom - top < 1e-3f) return true;  // nothing to see
    const bool vertical = gradient.m_vertical;
    // The pixel rows (or columns) it covers, each in the colour at its middle; neighbours of
    // one colour share one fill.
    const float from = vertical ? top : left, to = vertical ? bottom : right;
    const int first = static_cast<int>(std::floor(from)), last = static_cast<int>(std::ceil(to));
    const std::size_t before = m_list.cmds.size();
    std::uint8_t band[4] = {0, 0, 0, 0};
    float bandStart = from;
    for (int i = first; i < last; ++i) {
        const float middle = std::clamp(static_cast<float>(i) + 0.5f, from, to);
        const Vector2 local = vertical ? Vector2{q.x, (m_screenHeight - middle - world.ty) / world.d}
                                       : Vector2{(middle - world.tx) / world.a, q.y};
        std::uint8_t rgba[4] = {0, 0, 0, 0};
        ApplyGradient(&gradient, img, alpha, r, local, rgba);
        if (i > first && std::equal(rgba, rgba + 4, band)) continue;
        if (i > first) PushBand(vertical, {left, top, right, bottom}, bandStart, static_cast<float>(i), band);
        if (m_list.cmds.size() - before > kMaxGradientBands) {
            m_list.cmds.resize(before);  // too many colours: drawn as triangles
            return false;
        }
        std::copy(rgba, rgba + 4, band);
        bandStart = static_cast<float>(i) > from ? static_cast<float>(i) : from;
    }
    PushBand(vertical, {left, top, right, bottom}, bandStart, to, band);
    return true;
}

void UiRenderer::PushBand(bool vertical, std::array<float, 4> box, float from, float to,
                          const std::uint8_t rgba[4]) {
    if (rgba[3] == 0 || to <= from) return;
    DrawCmd& cmd = m_list.cmds.emplace_back();
    cmd.kind = DrawCmd::Kind::Fill;
    std::memcpy(cmd.rgba, rgba, sizeof cmd.rgba);
    cmd.dst[0] = vertical ? box[0] : from;
    cmd.dst[1] = vertical ? from : box[1];
    cmd.dst[2] = vertical ? box[2] - box[0] : to - from;
    cmd.dst[3] = vertical ? to - from : box[3] - box[1];
}

void UiRenderer::PushVertex(const Affine2& world, Vector2 local, Vector2 uv, const std::uint8_t rgba[4]) {
    const Vector2 p = world.Apply(local);
    SDL_Vertex v;
    v.position = {p.x, m_screenHeight - p.y};
    v.color = {rgba[0], rgba[1], rgba[2], rgba[3]};
    v.tex_coord = {uv.x, uv.y};
    m_vertices.push_back(v);
}

}  // namespace Host::Sdl
