#pragma once
#include <string>

#include "platform/Widgets.h"
#include "tween/ITweenTarget.h"
#include "tween/TweenTargetData.h"

namespace Velmora::Tween {

// A counting number, and the text's colour and alpha.
class TargetText : public ITweenTarget<TweenNumberData>,
                   public ITweenTarget<TweenColorData>,
                   public ITweenTarget<TweenFadeData> {
public:
    explicit TargetText(Host::SceneObject* object);
    bool IsValid() const { return m_text != nullptr; }

    // The shown number is not read back: the record is returned as it is.
    TweenNumberData& GetTargetData(TweenNumberData& data) override;
    void SetTargetData(TweenNumberData& data) override;
    TweenColorData& GetTargetData(TweenColorData& data) override;
    void SetTargetData(TweenColorData& data) override;
    TweenFadeData& GetTargetData(TweenFadeData& data) override;
    void SetTargetData(TweenFadeData& data) override;

    // A whole number, halves away from zero, never "-0".
    static std::string FormatNumber(float value);

    Host::Text* m_text = nullptr;

private:
    bool m_reportedColor = false;
};

}  // namespace Velmora::Tween
