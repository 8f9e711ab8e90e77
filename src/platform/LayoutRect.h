#pragma once
// The UI rectangle of every scene object, with the usual anchor model:
//  - anchors (min, max) are fractions of the parent's rectangle;
//  - the pivot is a fraction of this rectangle; position, rotation and scale are about it;
//  - the anchored position is the pivot's offset from the anchor reference point;
//  - the size delta is the size beyond the anchors' span (the whole size when anchors meet).
#include "platform/Math.h"

namespace Host {

class SceneObject;
class FieldVisitor;

class LayoutRect {
public:
    explicit LayoutRect(SceneObject* owner) : m_owner(owner) {}

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector3 localEulerAngles{0.0f, 0.0f, 0.0f};  // degrees; z is counter-clockwise
    Vector3 localScale{1.0f, 1.0f, 1.0f};

    SceneObject* Owner() const { return m_owner; }
    LayoutRect* ParentRect() const;

    // Lower-left and upper-right corners relative to the anchors.
    Vector2 OffsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }
    Vector2 OffsetMax() const { return anchoredPosition + Vector2::Scale(sizeDelta, Vector2{1, 1} - pivot); }
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // The rectangle in local space (relative to the pivot), from the parent's size.
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    // The parent's rectangle size (the screen size for a root object without a scaler).
    Vector2 ParentSize() const;

    // The pivot's position in the parent's local space.
    Vector2 LocalPosition() const;
    // Local-to-parent transform (translation to the local position, rotation, scale).
    Affine2 LocalMatrix() const;
    // Local-to-world transform. World units are screen pixels under a canvas root.
    Affine2 WorldMatrix() const;
    Vector2 WorldPosition() const { return WorldMatrix().Apply({0, 0}); }
    // World-space z rotation, summed up the chain.
    float WorldRotationZ() const;
    Vector2 LossyScale() const;

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector2 out[4]) const;
    // The middle of the rectangle in world space (where a finger taps it).
    Vector2 WorldCenter() const { return WorldMatrix().Apply(GetRect().Center()); }
    // Converts a world (screen) point into this rectangle's local space (relative to the pivot).
    Vector2 WorldToLocal(Vector2 world) const;
    bool ContainsWorldPoint(Vector2 world) const;

    // Moves the rectangle so that its pivot sits at `world` (anchored position adjusted).
    void SetWorldPosition(Vector2 world);

    void Fields(FieldVisitor& v);

private:
    SceneObject* m_owner;
};

// On a root object: sizes the root rectangle from the screen and a reference resolution,
// blending width and height matching in log space.
struct CanvasScalerMath {
    static float ScaleFactor(Vector2 screen, Vector2 reference, float matchWidthOrHeight);
};

}  // namespace Host
