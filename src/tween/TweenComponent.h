#pragma once
// The common part of the tween components that scene designers put on UI objects: an id,
// the kind of object driven, a loop, and the typed tween that Setup builds from the fields.
#include <memory>
#include <string>

#include "platform/SceneObject.h"
#include "tween/ITween.h"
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

class TweenMove : public TweenComponent {
public:
    std::vector<MoveData> m_moveData;
    void Fields(Host::FieldVisitor& v) override;

protected:
    std::unique_ptr<ITween> CreateTween(ITweenListener* listener) override;
};

class TweenRotation : public TweenComponent {
public:
    std::vector<RotationData> m_rotationData;
    void Fields(Host::FieldVisitor& v) override;

protected:
    std::unique_ptr<ITween> CreateTween(ITweenListener* listener) override;
};

class TweenScale : public TweenComponent {
public:
    std::vector<ScaleData> m_scaleData;
    void Fields(Host::FieldVisitor& v) override;

protected:
    std::unique_ptr<ITween> CreateTween(ITweenListener* listener) override;
};

class TweenFade : public TweenComponent {
public:
    std::vector<FadeData> m_fadeData;
    bool m_shouldFlipOnStart = false;
    void Fields(Host::FieldVisitor& v) override;

protected:
    std::unique_ptr<ITween> CreateTween(ITweenListener* listener) override;
};

class TweenColor : public TweenComponent {
public:
    std::vector<ColorData> m_colorData;
    void Fields(Host::FieldVisitor& v) override;

protected:
    std::unique_ptr<ITween> CreateTween(ITweenListener* listener) override;
};

class TweenNumber : public TweenComponent {
public:
    NumberData m_numData;
    void Fields(Host::FieldVisitor& v) override;

protected:
    std::unique_ptr<ITween> CreateTween(ITweenListener* listener) override;
};

}  // namespace Velmora::Tween
