/*
 * Reads and writes the position, scale, size and rotation of UI rectangles, and builds overlap
 * tests and screen-to-UI conversion on top of them. Every resize ends in SetSize, which moves the
 * two offsets around the pivot. The overloads taking an array check its length first and leave the
 * rectangle untouched when it is too short. Nothing is cached, so each call works on the
 * rectangle's present values.
 */
#include "ui/LayoutRectExtensions.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "ui/MathExtensions.h"
#include "ui/RectExt.h"

namespace Velmora::LayoutRectExtensions {
namespace {

// Guards the array overloads: true means that v[0] to v[n - 1] may be read. Longer arrays pass and
// their extra values are ignored; `what` names the caller in the log.
bool HasAtLeast(std::span<const float> v, size_t n, const char* what) {
    if (v.size() >= n) return true;
    Host::Log::Error(std::string(what) + ": expected " + std::to_string(n) + " values, got " +
                     std::to_string(v.size()));
    return false;
}

}  // namespace

void SetPos(Host::LayoutRect& rect, Host::Vector2 pos) {
    rect.anchoredPosition = pos;
}
void SetPos(Host::LayoutRect& rect, std::span<const float> v) {
    if (HasAtLeast(v, 2, "SetPos")) rect.anchoredPosition = {v[0], v[1]};
}
void AddPosY(Host::LayoutRect& rect, float delta) {
    rect.anchoredPosition.y += delta;
}
Host::Vector2 Pos(const Host::LayoutRect& rect) {
    return rect.anchoredPosition;
}
float X(const Host::LayoutRect& rect) {
    return rect.anchoredPosition.x;
}
float Y(const Host::LayoutRect& rect) {
    return rect.anchoredPosition.y;
}

void SetScale(Host::LayoutRect& rect, Host::Vector2 scale) {
    rect.localScale = {scale.x, scale.y, 0.0f};
}
void SetScale(Host::LayoutRect& rect, std::span<const float> v) {
    if (HasAtLeast(v, 2, "SetScale")) SetScale(rect, Host::Vector2{v[0], v[1]});
}
// Also brings the depth scale back to 1 after SetScale has set it to 0.
void SetDefaultScale(Host::LayoutRect& rect) {
    rect.localScale = {1.0f, 1.0f, 1.0f};
}
Host::Vector2 Scale(const Host::LayoutRect& rect) {
    return {rect.localScale.x, rect.localScale.y};
}

Host::Vector2 Size(const Host::LayoutRect& rect, bool shouldRound) {
    const Host::Vector2 s = rect.Size();
    if (!shouldRound) return s;
    return {MathExtensions::Round(s.x), MathExtensions::Round(s.y)};
}
float Width(const Host::LayoutRect& rect) {
    return rect.Size().x;
}
float Height(const Host::LayoutRect& rect) {
    return rect.Size().y;
}

void SetSize(Host::LayoutRect& rect, Host::Vector2 newSize) {
    // Taken before either offset moves, because both corrections must be based on the same
    // starting size.
    const Host::Vector2 old = rect.Size();
    const Host::Vector2 p = rect.pivot;
    // Growing from 100 to 140 wide with pivot x 0.25 gives dw = 40: the minimum offset moves by
    // -10 and the maximum by +30, together 40 with the pivot unmoved.
    const float dw = newSize.x - old.x;
    const float dh = newSize.y - old.y;
    // Both offsets move so that the pivot stays put; the same sums as moving the corners by hand.
    rect.SetOffsetMin(rect.OffsetMin() - Host::Vector2{dw * p.x, dh * p.y});
    rect.SetOffsetMax(rect.OffsetMax() + Host::Vector2{dw * (1.0f - p.x), dh * (1.0f - p.y)});
}
void SetWidth(Host::LayoutRect& rect, float w) {
    // Passing the current height makes dh zero, so only the horizontal offsets change.
    SetSize(rect, {w, Height(rect)});
}
void SetHeight(Host::LayoutRect& rect, float h) {
    SetSize(rect, {Width(rect), h});
}
void DivideSize(Host::LayoutRect& rect, float d) {
    // d must not be zero, as both sides are divided by it.
    SetSize(rect, rect.Size() / d);
}
void MultiplySize(Host::LayoutRect& rect, float m) {
    SetSize(rect, rect.Size() * m);
}

void SetMaxSize(Host::LayoutRect& rect, float maxSize) {
    const Host::Vector2 s = rect.Size();
    const float m = std::max(s.x, s.y);
    // One factor for both sides keeps the aspect ratio: 200 x 100 with maxSize 50 becomes 50 x 25.
    // For a maxSize of zero or more the test also implies m > 0, so the division is defined.
    if (maxSize < m) SetSize(rect, {s.x * maxSize / m, s.y * maxSize / m});
}

float Rotation(const Host::LayoutRect& rect) {
    // fmod keeps the sign of its first argument, so -450 leaves -90 and the next step lifts it to
    // 270.
    float z = std::fmod(rect.localEulerAngles.z, 360.0f);
    if (z < 0.0f) z += 360.0f;
    if (z >= 360.0f) z -= 360.0f;  // a tiny negative angle rounds up to 360 in float
    return MathExtensions::RoundHalfEven(z);
}
void SetRotation(Host::LayoutRect& rect, float angle) {
    // Clears any tilt about x and y; the Vector3 overload is the one that keeps all three angles.
    rect.localEulerAngles = {0.0f, 0.0f, angle};
}
void SetRotation(Host::LayoutRect& rect, Host::Vector3 eulerAngles) {
    rect.localEulerAngles = eulerAngles;
}
void SetRotation(Host::LayoutRect& rect, std::span<const float> v) {
    if (HasAtLeast(v, 1, "SetRotation")) SetRotation(rect, v[0]);
}

Host::CanvasScaler* GetRootScaler(const Host::LayoutRect& rect, bool shouldFindInChildren) {
    Host::SceneObject* owner = rect.Owner();
    // A rectangle that belongs to no scene object has no hierarchy to search.
    if (!owner) return nullptr;
    Host::SceneObject* root = owner->Root();
    if (auto* s = root->GetComponent<Host::CanvasScaler>()) return s;
    return shouldFindInChildren ? root->GetComponentInChildren<Host::CanvasScaler>() : nullptr;
}
Host::LayoutRect* GetRootScalerRect(const Host::LayoutRect& rect, bool shouldFindInChildren) {
    Host::CanvasScaler* s = GetRootScaler(rect, shouldFindInChildren);
    return s ? &s->Rect() : nullptr;
}

Host::Rect Rect(const Host::LayoutRect& rect) {
    const Host::Vector2 s = rect.Size();
    return {rect.anchoredPosition.x, rect.anchoredPosition.y, s.x, s.y};
}
// Compares the anchored positions as they stand, with no conversion between different parents or
// anchors.
bool Intersects(const Host::LayoutRect& rect1, const Host::LayoutRect& rect2) {
    return RectExt::Intersects(Rect(rect1), Rect(rect2));
}
bool Intersects(const Host::LayoutRect& rect1, const Host::LayoutRect& rect2, Host::Vector2 offset) {
    // A copy, so rect1 itself does not move. The offset replaces its position rather than being
    // added to it.
    Host::Rect r1 = Rect(rect1);
    r1.x = offset.x;
    r1.y = offset.y;
    return RectExt::Intersects(r1, Rect(rect2));
}

Host::Vector2 ScreenToAnchoredPos(const Host::LayoutRect& rootRect, Host::Vector2 screenPos) {
    // The main camera renders the whole screen, so its viewport is the screen scaled to 0..1.
    const Host::Vector2 screen = Host::Screen::Size();
    // A screen side of zero would divide by zero; the point then counts as lying on the 0 edge of
    // that axis.
    const Host::Vector2 v{screen.x > 0 ? screenPos.x / screen.x : 0.0f,
                          screen.y > 0 ? screenPos.y / screen.y : 0.0f};
    const Host::Vector2 s = rootRect.Size();
    // Shifts the origin from the corner to the centre. On a 1920 x 1080 screen with an 800 x 600
    // root, the point (1440, 540) is (0.75, 0.5) of the screen and gives (200, 0).
    return {v.x * s.x - s.x * 0.5f, v.y * s.y - s.y * 0.5f};
}
void SetFromScreenPos(Host::LayoutRect& rect, const Host::LayoutRect& rootRect, Host::Vector2 screenPos) {
    rect.anchoredPosition = ScreenToAnchoredPos(rootRect, screenPos);
}
void Clamp(Host::LayoutRect& rect, Host::Vector2 min, Host::Vector2 max) {
    // Only the position is limited; the size plays no part, so the edges may still reach past the
    // bounds.
    rect.anchoredPosition = {MathExtensions::Clamp(rect.anchoredPosition.x, min.x, max.x),
                             MathExtensions::Clamp(rect.anchoredPosition.y, min.y, max.y)};
}

}  // namespace Velmora::LayoutRectExtensions
