#pragma once
// Plays the game through real input from a script, resources/walkthrough.json:
//
//   {"steps": [{"tap": "Canvas/Title/Buttons/Play", "wait": 1.0},
//              {"tap": "Canvas/Scenes/*/s1_room/DeskSpot"},
//              {"expect": "Canvas/Scenes/*/s1_desk"},
//              {"wait": 2.0}]}
//
// A path segment "*" matches any child; a step uses the first match that is active. A tap
// goes down and up at the middle of the object's rectangle, through the event system, so it
// hits whatever the player's finger would. "wait" (seconds of frame time) follows the step.
#include <string>
#include <vector>

namespace Host {
class World;
class EventSystem;
class SceneObject;
}  // namespace Host

namespace Duskmoor {

class Walkthrough {
public:
    // Reads the script; false (with an error line) when it is missing or broken.
    bool Load(const std::string& resourcePath = "walkthrough.json");
    // Runs due steps; call between frames, before the frame's tick.
    void Update(Host::World& world, Host::EventSystem& events, float dt);

    bool Done() const { return m_next >= m_steps.size() && m_wait <= 0.0f; }
    bool Failed() const { return m_failed; }
    size_t StepCount() const { return m_steps.size(); }

    // The first active object matching a path with "*" segments, or null.
    static Host::SceneObject* FindActive(Host::World& world, const std::string& path);

private:
    struct Step {
        std::string tap;
        std::string expect;
        float wait = 0.0f;
    };
    std::vector<Step> m_steps;
    size_t m_next = 0;
    float m_wait = 0.0f;
    bool m_failed = false;
};

}  // namespace Duskmoor
