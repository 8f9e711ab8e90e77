#pragma once
// Helpers on UI rectangles. "Size" is the rectangle's actual width and height (anchors
// included); "position" is the anchored position.
#include <span>

#include "platform/LayoutRect.h"
#include "platform/Math.h"

namespace Host {
class CanvasScaler;
}

namespace Velmora::LayoutRectExtensions {

void SetPos(Host::LayoutRect& rect, Host::Vector2 pos);
// (v[0], v[1]); a shorter array is reported and ignored.
void SetPos(Host::LayoutRect& rect, std::span<const float> v);
void AddPosY(Host::LayoutRect& rect, float delta);
Host::Vector2 Pos(const Host::LayoutRect& rect);
float X(const Host::LayoutRect& rect);
float Y(const Host::LayoutRect& rect);

// Local scale (x, y) with depth scale 0.
void SetScale(Host::LayoutRect& rect, Host::Vector2 scale);
void SetScale(Host::LayoutRect& rect, std::span<const float> v);
void SetDefaultScale(Host::LayoutRect& rect);
Host::Vector2 Scale(const Host::LayoutRect& rect);

// (width, height); with shouldRound each rounded to two decimals.
Host::Vector2 Size(const Host::LayoutRect& rect, bool shouldRound = false);
float Width(const Host::LayoutRect& rect);
float Height(const Host::LayoutRect& rect);
// Resizes about the pivot by moving both offsets; anchors are left alone.
void SetSize(Host::LayoutRect& rect, Host::Vector2 newSize);
void SetWidth(Host::LayoutRect& rect, float w);
void SetHeight(Host::LayoutRect& rect, float h);
void DivideSize(Host::LayoutRect& rect, float d);
void MultiplySize(Host::LayoutRect& rect, float m);
// Shrinks (never grows) so that the longer side is maxSize, keeping the aspect ratio.
void SetMaxSize(Host::LayoutRect& rect, float maxSize);

// The rotation about the viewer axis in [0, 360), rounded to a whole degree (halves to even).
float Rotation(const Host::LayoutRect& rect);
void SetRotation(Host::LayoutRect& rect, float angle);
void SetRotation(Host::LayoutRect& rect, Host::Vector3 eulerAngles);
void SetRotation(Host::LayoutRect& rect, std::span<const float> v);

// The canvas scaler on the root of the rectangle's hierarchy, else (when asked) the first
// active one below that root; null when there is none.
Host::CanvasScaler* GetRootScaler(const Host::LayoutRect& rect, bool shouldFindInChildren = false);
Host::LayoutRect* GetRootScalerRect(const Host::LayoutRect& rect, bool shouldFindInChildren = false);

// (anchored x, anchored y, width, height); RectExt reads x, y as the centre.
Host::Rect Rect(const Host::LayoutRect& rect);
bool Intersects(const Host::LayoutRect& rect1, const Host::LayoutRect& rect2);
// Would rect1, placed at `offset`, overlap rect2?
bool Intersects(const Host::LayoutRect& rect1, const Host::LayoutRect& rect2, Host::Vector2 offset);

// A screen point (pixels) relative to the centre of the UI root, in UI units.
Host::Vector2 ScreenToAnchoredPos(const Host::LayoutRect& rootRect, Host::Vector2 screenPos);
void SetFromScreenPos(Host::LayoutRect& rect, const Host::LayoutRect& rootRect, Host::Vector2 screenPos);
// Anchored position clamped component-wise to [min, max].
void Clamp(Host::LayoutRect& rect, Host::Vector2 min, Host::Vector2 max);

}  // namespace Velmora::LayoutRectExtensions
