#pragma once
#include <span>

#include "platform/Widgets.h"

namespace Velmora::TextExt {

// As ImageExtensions, on the text colour.
void SetColor(Host::Text& text, std::span<const float> rgba);
void SetAlpha(Host::Text& text, float alpha);
float Alpha(const Host::Text& text);

}  // namespace Velmora::TextExt
