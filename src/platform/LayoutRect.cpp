/*
 * Turns anchors, pivot, offsets, rotation and scale into rectangles and transforms. Nothing is
 * cached: each query works from the current fields and climbs the parent chain, so a changed
 * ancestor shows at once and deep trees cost more. GetRect takes its size from the parent's
 * GetRect, LocalPosition places the pivot in that rectangle, and LocalMatrix and WorldMatrix build
 * on both. The climb ends at a rectangle without a parent, which measures itself against the
 * screen.
 */
#include "platform/LayoutRect.h"

#include <algorithm>
#include <cmath>

#include "platform/Fields.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Host {

LayoutRect* LayoutRect::ParentRect() const {
    SceneObject* p = m_owner ? m_owner->Parent() : nullptr;
    return p ? &p->Rect() : nullptr;
}

// Moves the lower-left corner and keeps the upper-right one. With size 100, pivot 0.5 and position
// 0, changing the minimum from -50 to -30 gives size 80 and position 10, so the maximum stays 50.
void LayoutRect::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - OffsetMin();
    sizeDelta -= offset;
    anchoredPosition += Vector2::Scale(offset, Vector2{1, 1} - pivot);
}

void LayoutRect::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - OffsetMax();
    sizeDelta += offset;
    anchoredPosition += Vector2::Scale(offset, pivot);
}

Vector2 LayoutRect::ParentSize() const {
    if (const LayoutRect* p = ParentRect()) return p->GetRect().Size();
    return Screen::Size();
}

Rect LayoutRect::GetRect() const {
    const Vector2 span = Vector2::Scale(ParentSize(), anchorMax - anchorMin);
    const Vector2 size = span + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 LayoutRect::LocalPosition() const {
    // With separate anchors the reference point lies between them at the pivot's fraction: anchors
    // 0.2 and 0.6 with pivot 0.5 give 0.4.
    const Vector2 anchorPoint = anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot);
    if (const LayoutRect* p = ParentRect()) {
        const Rect pr = p->GetRect();
        return pr.Min() + Vector2::Scale(pr.Size(), anchorPoint) + anchoredPosition;
    }
    // A root's parent is the screen, origin at its lower-left corner.
    return Vector2::Scale(Screen::Size(), anchorPoint) + anchoredPosition;
}

Affine2 LayoutRect::LocalMatrix() const {
    // Rotation applied about z, then x, then y; the viewer looks down z, so the projection
    // onto the screen keeps the upper-left 2x2 block.
    const float rx = localEulerAngles.x * kDeg2Rad, ry = localEulerAngles.y * kDeg2Rad,
                rz = localEulerAngles.z * kDeg2Rad;
    const float cx = std::cos(rx), sx = std::sin(rx), cy = std::cos(ry), sy = std::sin(ry), cz = std::cos(rz),
                sz = std::sin(rz);
    const float m00 = cy * cz + sy * sx * sz;
    const float m01 = -cy * sz + sy * sx * cz;
    const float m10 = cx * sz;
    const float m11 = cx * cz;
    const Vector2 t = LocalPosition();
    // Scale multiplies whole columns, so it acts before rotation; localScale.z has no effect here.
    return {m00 * localScale.x, m10 * localScale.x, m01 * localScale.y, m11 * localScale.y, t.x, t.y};
}

Affine2 LayoutRect::WorldMatrix() const {
    const Affine2 local = LocalMatrix();
    if (const LayoutRect* p = ParentRect()) return p->WorldMatrix() * local;
    return local;
}

float LayoutRect::WorldRotationZ() const {
    float z = localEulerAngles.z;
    // Plain sum of z angles, not wrapped: 200 under 200 gives 400. Tilt about x or y is ignored.
    for (const LayoutRect* p = ParentRect(); p; p = p->ParentRect()) z += p->localEulerAngles.z;
    return z;
}

Vector2 LayoutRect::LossyScale() const {
    Vector2 s{localScale.x, localScale.y};
    for (const LayoutRect* p = ParentRect(); p; p = p->ParentRect())
        s = Vector2::Scale(s, {p->localScale.x, p->localScale.y});
    return s;
}

void LayoutRect::GetWorldCorners(Vector2 out[4]) const {
    const Rect r = GetRect();
    const Affine2 m = WorldMatrix();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.height});
    out[2] = m.Apply({r.x + r.width, r.y + r.height});
    out[3] = m.Apply({r.x + r.width, r.y});
}

Vector2 LayoutRect::WorldToLocal(Vector2 world) const {
    return WorldMatrix().Inverse().Apply(world);
}

bool LayoutRect::ContainsWorldPoint(Vector2 world) const {
    const Affine2 m = WorldMatrix();
    // A collapsed rectangle has no inverse; Inverse would return all zeros and send every point to
    // the pivot, which could then count as a hit.
    if (std::fabs(m.Determinant()) < 1e-12f) return false;
    return GetRect().Contains(m.Inverse().Apply(world));
}

void LayoutRect::SetWorldPosition(Vector2 world) {
    Vector2 target = world;
    if (const LayoutRect* p = ParentRect()) target = p->WorldMatrix().Inverse().Apply(world);
    anchoredPosition += target - LocalPosition();
}

void LayoutRect::Fields(FieldVisitor& v) {
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("pos", anchoredPosition);
    v("size", sizeDelta);
    v("rotation", localEulerAngles);
    v("scale", localScale);
}

float CanvasScalerMath::ScaleFactor(Vector2 screen, Vector2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    const float m = std::clamp(match, 0.0f, 1.0f);
    // Doubled width at equal height with match 0.5 gives 2^0.5, about 1.41; match 0 follows width,
    // 1 follows height.
    return std::exp2(logW + (logH - logW) * m);
}

}  // namespace Host
