#include "app/TapAim.h"

#include <algorithm>
#include <cmath>

#include "platform/EventSystem.h"
#include "platform/LayoutRect.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace Duskmoor {
namespace {

// Below this an image is not seen: a spot laid over a background at alpha 0.01 only takes taps.
constexpr float kSeen = 0.05f;
// A glow that stands for a spot covers about the same place; a background behind it is far larger.
constexpr float kStandInArea = 4.0f;

float DrawnAlpha(const Host::SceneObject& o, const Host::Image& image) {
    float alpha = image.color.a;
    for (const Host::SceneObject* p = &o; p; p = p->Parent())
        if (const auto* g = p->GetComponent<Host::AlphaGroup>()) {
            alpha *= g->alpha;
            if (g->ignoreParentGroups) break;
        }
    return alpha;
}

float Area(const Host::LayoutRect& r) {
    const Host::Vector2 s = r.Size();
    const Host::Vector2 k = r.LossyScale();
    return std::fabs(s.x * k.x * s.y * k.y);
}

bool Seen(const Host::SceneObject& o) {
    const auto* image = o.GetComponent<Host::Image>();
    return image && image->enabled && o.ActiveInHierarchy() && DrawnAlpha(o, *image) >= kSeen;
}

// The images a player sees of `o`: its own and its children's, or what stands for it.
std::vector<const Host::SceneObject*> Pictures(const Host::SceneObject& o) {
    std::vector<const Host::SceneObject*> seen;
    for (const auto* image : const_cast<Host::SceneObject&>(o).GetComponentsInChildren<Host::Image>(false))
        if (Seen(image->Object())) seen.push_back(&image->Object());
    if (!seen.empty() || !o.Parent()) return seen;
    // An invisible tap area laid over its parent's picture (a digit's finger-wide margin).
    if (Seen(*o.Parent()) && Area(o.Parent()->Rect()) <= kStandInArea * Area(o.Rect())) return {o.Parent()};
    // What is drawn in the same place as a spot laid over a background: the door drawn now, or
    // the glow shown once it opens.
    const Host::Vector2 middle = o.Rect().WorldCenter();
    std::vector<const Host::SceneObject*> later;
    for (const auto& sibling : o.Parent()->Children()) {
        const auto* image = sibling->GetComponent<Host::Image>();
        if (sibling.get() == &o || !image || image->raycastTarget || !sibling->ActiveInHierarchy()) continue;
        if (sibling->Rect().ContainsWorldPoint(middle) &&
            Area(sibling->Rect()) <= kStandInArea * Area(o.Rect()))
            (Seen(*sibling) ? seen : later).push_back(sibling.get());
    }
    return seen.empty() ? later : seen;
}

// Whether a raycast target of `o` or its children covers the point.
bool InHotspot(const Host::SceneObject& o, Host::Vector2 point) {
    if (!o.ActiveInHierarchy()) return false;
    if (Host::EventSystem::IsRaycastTarget(o) && o.Rect().ContainsWorldPoint(point)) return true;
    for (const auto& child : o.Children())
        if (InHotspot(*child, point)) return true;
    return false;
}

// The smaller side of an object's rectangle on screen.
float ShorterSide(const Host::SceneObject& o) {
    Host::Vector2 c[4];
    o.Rect().GetWorldCorners(c);
    return std::min((c[1] - c[0]).Length(), (c[3] - c[0]).Length());
}

std::string Pixels(float v) {
    return std::to_string(static_cast<int>(std::lround(v))) + " px";
}

}  // namespace

std::vector<Host::Vector2> TapAimer::PicturePoints(const Host::SceneObject& o) {
    auto pictures = Pictures(o);
    if (pictures.empty()) pictures.push_back(&o);
    static constexpr float kSpread[] = {0.1f, 0.5f, 0.9f};
    std::vector<Host::Vector2> points;
    for (const Host::SceneObject* picture : pictures) {
        const Host::Rect r = picture->Rect().GetRect();
        const Host::Affine2 m = picture->Rect().WorldMatrix();
        points.push_back(m.Apply(r.Center()));
        for (float fy : kSpread)
            for (float fx : kSpread)
                if (fx != 0.5f || fy != 0.5f)
                    points.push_back(m.Apply({r.x + fx * r.width, r.y + fy * r.height}));
    }
    return points;
}

bool TapAimer::Answers(const Host::EventSystem& events, Host::SceneObject& o, Host::Vector2 point,
                       std::string* why) {
    const Host::Vector2 screen = Host::Screen::Size();
    if (point.x < 0 || point.y < 0 || point.x > screen.x || point.y > screen.y) {
        if (why) *why = "it is drawn off the screen";
        return false;
    }
    const Host::SceneObject* hit = events.Raycast(point);
    if (hit && (hit == &o || hit->IsChildOf(&o))) return true;
    if (!why) return false;
    if (!InHotspot(o, point))
        *why = "it is drawn off its hotspot" + (hit ? ": " + hit->Path() + " answers there" : std::string());
    else if (hit)
        *why = "it is covered by " + hit->Path();
    else
        *why = "it takes no taps (an alpha group above it lets them through)";
    return false;
}

std::string TapAimer::TooSmall(const Host::SceneObject& target) {
    const float across = ShorterSide(target), finger = FingerPixels();
    if (across >= finger) return {};
    const Host::Vector2 screen = Host::Screen::Size();
    return target.Path() + " is " + Pixels(across) + " across, smaller than a finger (48 dp, " +
           Pixels(finger) + " at " + std::to_string(static_cast<int>(screen.x)) + "x" +
           std::to_string(static_cast<int>(screen.y)) + ")";
}

TapAim TapAimer::Aim(const Host::EventSystem& events, Host::SceneObject& o) {
    TapAim aim;
    const auto points = PicturePoints(o);
    for (size_t i = 0; i < points.size(); ++i) {
        std::string why;
        if (Answers(events, o, points[i], &why)) {
            aim.found = true;
            aim.point = points[i];
            aim.why.clear();
            if (const Host::SceneObject* target = events.Raycast(aim.point)) aim.tooSmall = TooSmall(*target);
            return aim;
        }
        // The middle tells most about what keeps the finger away.
        if (i == 0) aim.why = std::move(why);
    }
    return aim;
}

}  // namespace Duskmoor
