#pragma once
// Plays the game through real input from a script, resources/walkthrough.json:
//
//   {"steps": [{"tap": "Canvas/Title/Buttons/Play", "wait": 1.0},
//              {"tap": "Canvas/Scenes/*/s1_room/DeskSpot"},
//              {"expect": "Canvas/Scenes/*/s1_desk"},
//              {"wait": 2.0}]}
//
// A path segment "*" matches any child; a step uses the first match that is active. A tap
// goes down and up through the event system where a finger would: on what is drawn of the
// object, inside what answers (see TapAim.h). A step whose object is covered, drawn off its
// hotspot or off the screen fails naming why; one narrower than a finger is a warning line
// (or fails, SetFingers(Strict)). "wait" (seconds of frame time) follows the step. The file is
// read as content is: each fault is one line with the file and the JSON path.
//
// Gestures that take frames, played one pointer event per frame before the wait begins:
//   {"drag": path, "to": path}          press the first, slide to the second, let go there
//   {"drag": path, "by": [dx, dy]}      the same by an offset in canvas units (y up)
//   {"hold": path, "seconds": 1.5}      press and keep the finger down, then let go
// {"tap": path, "ifShown": true} taps only what is on screen and passes over it otherwise (the
// first-start consent panel, which a game that was accepted before does not show).
// {"expect": path, "textId": id} also wants the object's text to read the text id in the
// language of the game ("Canvas/Hint/Panel/Text" showing "hint_3").
// "frames" sets the frames of a drag's slide (default 12). {"seed": n} fixes the random draws
// from there on, so a game of chance against the house plays the same every run.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace Host {
class World;
class EventSystem;
class SceneObject;
class ScopedSeed;
class FieldVisitor;
}  // namespace Host

namespace Duskmoor {

struct TapAim;

class Walkthrough {
public:
    Walkthrough();
    ~Walkthrough();
    // Reads the script; false (with an error line) when it is missing or broken.
    bool Load(const std::string& resourcePath = "walkthrough.json");
    // Drops every step after the first `count`.
    void KeepFirst(size_t count) {
        if (count < m_steps.size()) m_steps.resize(count);
    }
    // Runs due steps; call between frames, before the frame's tick.
    void Update(Host::World& world, Host::EventSystem& events, float dt);

    // Told of every step that acts (a tap, or the start of a drag or hold): its index, the
    // action and the path acted on. Tests use it to pair actions with what they make happen.
    using ActionListener =
        std::function<void(size_t step, const std::string& action, const std::string& path)>;
    void SetActionListener(ActionListener listener) { m_onAction = std::move(listener); }

    bool Done() const { return m_next >= m_steps.size() && m_wait <= 0.0f && !m_gesture; }
    bool Failed() const { return m_failed; }
    size_t StepCount() const { return m_steps.size(); }
    // How many steps have been started (a gesture's step counts once it has begun).
    size_t StepsDone() const { return m_next; }

    // What a target narrower than a finger does: a warning line once per target (the shipped
    // content still has some), or the step fails.
    enum class Fingers { Warn, Strict };
    void SetFingers(Fingers f) { m_fingers = f; }

    // The first active object matching a path with "*" segments, or null.
    static Host::SceneObject* FindActive(Host::World& world, const std::string& path);

    // What the script played so far: rooms seen on screen, puzzles solved (by id), frame time.
    const std::set<std::string>& RoomsSeen() const { return m_rooms; }
    const std::set<std::string>& PuzzlesSolved() const { return m_solved; }
    float SecondsPlayed() const { return m_seconds; }

private:
    void Tally(Host::World& world);
    // Whether the object's text reads the text id; an error line naming the step when not.
    static bool ShowsText(Host::SceneObject& o, const std::string& textId, const std::string& label);
    struct Step {
        std::string tap;
        std::string expect;
        std::string textId;
        std::string drag;
        std::string to;
        Host::Vector2 by{};
        bool hasBy = false, hasSeconds = false;
        std::string hold;
        float seconds = 0.0f;
        int frames = 12;
        std::optional<std::uint64_t> seed;
        float wait = 0.0f;
        // Closes the window, as the player would (the game saves and ends).
        bool close = false;
        bool ifShown = false;

        void Fields(Host::FieldVisitor& v);
        void Check(Host::FieldVisitor& v) const;
        void CheckPairs(Host::FieldVisitor& v) const;
    };
    // A drag or hold in progress: the pointer is down at `from`.
    struct Gesture {
        Host::Vector2 from;
        Host::Vector2 to;
        int frame = 0;
        int frames = 0;
        float holdLeft = 0.0f;
        bool isHold = false;
        float wait = 0.0f;
    };
    bool StartGesture(Host::World& world, Host::EventSystem& events, const Step& step,
                      const std::string& label);
    // Plays the next step; false when the steps after it wait (a gesture, a failure).
    bool RunStep(Host::World& world, Host::EventSystem& events);
    // Checks what a step expects; false when the walkthrough stops there.
    bool Expect(Host::World& world, const Step& step, const std::string& label);
    enum class TapResult { Tapped, PassedOver, Failed };
    TapResult Tap(Host::World& world, Host::EventSystem& events, const Step& step, const std::string& label);
    void Finished() const;
    bool FingerFits(const TapAim& aim, const std::string& label, const std::string& what);
    void UpdateGesture(Host::EventSystem& events, float dt);

    std::vector<Step> m_steps;
    ActionListener m_onAction;
    std::optional<Gesture> m_gesture;
    std::unique_ptr<Host::ScopedSeed> m_seed;
    size_t m_next = 0;
    float m_wait = 0.0f;
    bool m_failed = false;
    std::set<std::string> m_rooms, m_solved;
    float m_seconds = 0.0f;
    Fingers m_fingers = Fingers::Warn;
    std::set<std::string> m_small;
};

}  // namespace Duskmoor
