/*
 * Copies an image's sprite, placement and colour to and from plain values. Geometry goes through
 * LayoutRectExtensions and colour arrays through ColorExt, so their rounding and error rules apply
 * here too.
 */
#include "ui/ImageExtensions.h"

#include "ui/ColorExt.h"
#include "ui/LayoutRectExtensions.h"

namespace Velmora::ImageExtensions {

void SetImageData(Host::Image& image, const Host::Sprite* sprite, const Velmora::ImageData& data) {
    image.SetSprite(sprite);
    Host::LayoutRect& rect = image.Rect();
    LayoutRectExtensions::SetRotation(rect, data.m_rotation);
    LayoutRectExtensions::SetSize(rect, data.m_size);
    // Assigned last, so the record's position stands whatever the resize did to the offsets.
    rect.anchoredPosition = data.m_pos;
}

std::string SpriteName(const Host::Image& image) {
    return image.SpriteName();
}

Velmora::ImageData ImageData(const Host::Image& image) {
    const Host::LayoutRect& rect = image.Rect();
    return Velmora::ImageData(SpriteName(image), rect.anchoredPosition,
                              LayoutRectExtensions::Size(rect, true), LayoutRectExtensions::Rotation(rect));
}

void SetMaxSize(Host::Image& image, float maxSize) {
    // The limit below only shrinks, so without this reset an image shrunk earlier could not grow
    // back for a larger maxSize.
    image.SetNativeSize();
    LayoutRectExtensions::SetMaxSize(image.Rect(), maxSize);
}

void SetColor(Host::Image& image, std::span<const float> rgba) {
    ColorExt::SetComponents(image.color, rgba);
}
void SetAlpha(Host::Image& image, float alpha) {
    image.color.a = alpha;
}
float Alpha(const Host::Image& image) {
    return image.color.a;
}

}  // namespace Velmora::ImageExtensions
