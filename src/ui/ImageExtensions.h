#pragma once
#include <span>
#include <string>

#include "core/ImageData.h"
#include "platform/Widgets.h"

namespace Velmora::ImageExtensions {

// The sprite, then rotation, size and anchored position of the record.
void SetImageData(Host::Image& image, const Host::Sprite* sprite, const Velmora::ImageData& data);
// "" when the image has no sprite.
std::string SpriteName(const Host::Image& image);
// (sprite name, anchored position, size rounded to two decimals, rotation as read back).
Velmora::ImageData ImageData(const Host::Image& image);
// The sprite's own pixel size, shrunk so that the longer side is at most maxSize.
void SetMaxSize(Host::Image& image, float maxSize);
void SetColor(Host::Image& image, std::span<const float> rgba);
void SetAlpha(Host::Image& image, float alpha);
float Alpha(const Host::Image& image);

}  // namespace Velmora::ImageExtensions
