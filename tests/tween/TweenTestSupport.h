#pragma once
// Small recorders for the tween tests: a listener and a target that write what they hear
// into one shared event list, so the order of events can be checked.
#include <string>
#include <vector>

#include "tween/ITween.h"
#include "tween/ITweenTarget.h"
#include "tween/TweenTargetData.h"

namespace TweenTest {

using Events = std::vector<std::string>;

class RecordingListener : public Velmora::Tween::ITweenListener {
public:
    explicit RecordingListener(Events& events, std::string name = "")
        : m_events(events), m_name(std::move(name)) {}
    void WillPlayTween(const std::string& id) override { m_events.push_back(m_name + "will:" + id); }
    void DidPlayTween(const std::string& id) override { m_events.push_back(m_name + "did:" + id); }

private:
    Events& m_events;
    std::string m_name;
};

// A one-number target of a game's own, as game classes write them.
class NumberTarget : public Velmora::Tween::ITweenTarget<Velmora::Tween::TweenNumberData> {
public:
    explicit NumberTarget(Events* events = nullptr) : m_events(events) {}
    Velmora::Tween::TweenNumberData& GetTargetData(Velmora::Tween::TweenNumberData& data) override {
        data.TargetData = {value};
        return data;
    }
    void SetTargetData(Velmora::Tween::TweenNumberData& data) override {
        value = data.TargetData[0];
        written.push_back(value);
        if (m_events) m_events->push_back("set:" + std::to_string(static_cast<int>(value)));
    }

    float value = 0.0f;
    std::vector<float> written;

private:
    Events* m_events;
};

}  // namespace TweenTest
