#pragma once
#include "tween/CTweenBase.h"

namespace Velmora::Tween {

// Counts a number from m_from to m_to; the shown value is never read back.
class CTweenNumber : public CTweenBase<TweenNumberData> {
public:
    CTweenNumber(std::string id, TargetType kind, Host::SceneObject* object, const NumberData& data);
    CTweenNumber(std::string id, TargetType kind, Host::SceneObject* object, const NumberData& data,
                 const LoopData& loop, ITweenListener* listener);

    void Play() override;

    NumberData m_data;
};

}  // namespace Velmora::Tween
