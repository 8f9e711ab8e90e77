#pragma once
// The common part of the tween components that scene designers put on UI objects: an id,
// the kind of object driven, a loop, and the typed tween that Setup builds from the fields.
#include <memory>
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "tween/ITween.h"
#include "tween/TweenKind.h"
#include "tween/TweenRecords.h"
#include "tween/TweenTargetFactory.h"

namespace Velmora::Tween {

class TweenComponent : public Host::Component, public ITween {
public:
    const std::string& TweenId() const override { return m_tweenData.m_id; }
    bool IsPlaying() const override { return m_tween && m_tween->IsPlaying(); }
    // Each call builds a new inner tween, reporting to this listener.
    void Setup(ITweenListener* listener) override;
    void Play() override;
    void Stop() override {
        if (m_tween) m_tween->Stop();
    }
    void FastForward() override {
        if (m_tween) m_tween->FastForward();
    }
    bool UpdateTween(float dt) override { return m_tween && m_tween->UpdateTween(dt); }

    ITween* Inner() const { return m_tween.get(); }

    TweenCommonData m_tweenData;
    TargetType m_type = TargetType::Image;
    LoopData m_loopData;

protected:
    virtual std::unique_ptr<ITween> CreateTween(ITweenListener* listener) = 0;

    std::unique_ptr<ITween> m_tween;
};

// The content fields each kind adds, under the names scene data uses.
template <TweenKind K>
struct TweenComponentFields;
template <>
struct TweenComponentFields<TweenKind::Move> {
    static constexpr const char* kDataField = "m_moveData";
    std::vector<MoveData> m_moveData;
    std::vector<MoveData>& Data() { return m_moveData; }
};
template <>
struct TweenComponentFields<TweenKind::Rotation> {
    static constexpr const char* kDataField = "m_rotationData";
    std::vector<RotationData> m_rotationData;
    std::vector<RotationData>& Data() { return m_rotationData; }
};
template <>
struct TweenComponentFields<TweenKind::Scale> {
    static constexpr const char* kDataField = "m_scaleData";
    std::vector<ScaleData> m_scaleData;
    std::vector<ScaleData>& Data() { return m_scaleData; }
};
template <>
struct TweenComponentFields<TweenKind::Fade> {
    static constexpr const char* kDataField = "m_fadeData";
    std::vector<FadeData> m_fadeData;
    bool m_shouldFlipOnStart = false;
    std::vector<FadeData>& Data() { return m_fadeData; }
};
template <>
struct TweenComponentFields<TweenKind::Color> {
    static constexpr const char* kDataField = "m_colorData";
    std::vector<ColorData> m_colorData;
    std::vector<ColorData>& Data() { return m_colorData; }
};
template <>
struct TweenComponentFields<TweenKind::Number> {
    static constexpr const char* kDataField = "m_numData";
    NumberData m_numData;
    NumberData& Data() { return m_numData; }
};

// The tween component of one kind: its Setup builds the typed tween of that kind.
template <TweenKind K>
class TweenComponentOf : public TweenComponent, public TweenComponentFields<K> {
public:
    void Fields(Host::FieldVisitor& v) override;

protected:
    std::unique_ptr<ITween> CreateTween(ITweenListener* listener) override;
};

using TweenMove = TweenComponentOf<TweenKind::Move>;
using TweenRotation = TweenComponentOf<TweenKind::Rotation>;
using TweenScale = TweenComponentOf<TweenKind::Scale>;
using TweenFade = TweenComponentOf<TweenKind::Fade>;
using TweenColor = TweenComponentOf<TweenKind::Color>;
using TweenNumber = TweenComponentOf<TweenKind::Number>;

extern template class TweenComponentOf<TweenKind::Move>;
extern template class TweenComponentOf<TweenKind::Rotation>;
extern template class TweenComponentOf<TweenKind::Scale>;
extern template class TweenComponentOf<TweenKind::Fade>;
extern template class TweenComponentOf<TweenKind::Color>;
extern template class TweenComponentOf<TweenKind::Number>;

}  // namespace Velmora::Tween
