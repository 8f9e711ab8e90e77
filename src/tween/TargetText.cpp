/*
 * Shows tweened numbers, colours and alphas on one text widget, which the constructor looks up
 * once. Colour and fade records both work on the widget's single colour value. The setters use the
 * widget unchecked, so IsValid has to be true before they run.
 */
#include "tween/TargetText.h"

#include <cmath>
#include <cstdio>

#include "tween/TargetOps.h"

namespace Velmora::Tween {

TargetText::TargetText(Host::SceneObject* object) {
    if (object) m_text = object->GetComponent<Host::Text>();
}

std::string TargetText::FormatNumber(float value) {
    if (!std::isfinite(value)) return "0";
    // For -0.4 this gives -0.0, which compares equal to 0.0 below and is shown as "0".
    double rounded = std::round(static_cast<double>(value));
    if (rounded == 0.0) rounded = 0.0;  // drops the sign of -0
    // The largest float prints as 39 digits, so a sign and the terminator still fit.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
    return buffer;
}

TweenNumberData& TargetText::GetTargetData(TweenNumberData& data) {
    return data;
}

void TargetText::SetTargetData(TweenNumberData& data) {
    if (data.TargetData.empty()) return;
    std::string shown = FormatNumber(data.TargetData[0]);
    // Only a change re-rasterises the text; a counter holds each number for many frames.
    if (shown != m_text->text) m_text->SetText(std::move(shown));
}

TweenColorData& TargetText::GetTargetData(TweenColorData& data) {
    TargetOps::ReadColor(m_text->color, data);
    return data;
}
void TargetText::SetTargetData(TweenColorData& data) {
    TargetOps::WriteColor(m_text->color, data, m_reportedColor);
}

TweenFadeData& TargetText::GetTargetData(TweenFadeData& data) {
    TargetOps::ReadAlpha(m_text->color, data);
    return data;
}
void TargetText::SetTargetData(TweenFadeData& data) {
    TargetOps::WriteAlpha(m_text->color, data);
}

}  // namespace Velmora::Tween
