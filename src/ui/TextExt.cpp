/*
 * Sets a text's colour through ColorExt and reads or writes its alpha alone, leaving red, green
 * and blue untouched.
 */
#include "ui/TextExt.h"

#include "ui/ColorExt.h"

namespace Velmora::TextExt {

void SetColor(Host::Text& text, std::span<const float> rgba) {
    ColorExt::SetComponents(text.color, rgba);
}
void SetAlpha(Host::Text& text, float alpha) {
    text.color.a = alpha;
}
float Alpha(const Host::Text& text) {
    return text.color.a;
}

}  // namespace Velmora::TextExt
