/*
 * Plays a list of steps against the running game by finding objects by path and sending pointer
 * events to the event system. Load replaces the list, and each Update then either advances the
 * gesture in progress or counts down the wait and runs the steps that are due. RunStep checks the
 * expectation first, then taps, then applies the seed and starts a drag or hold. The step index,
 * the wait, the gesture and the failure flag together decide what happens next, and a failure
 * stops the script until a new Load.
 */
#include "app/Walkthrough.h"

#include "platform/sdl/Device.h"

#include <algorithm>
#include <cmath>

#include "app/TapAim.h"
#include "core/VelEngine.h"
#include "locale/LocalizationManager.h"
#include "platform/EventSystem.h"
#include "platform/FieldJson.h"
#include "platform/LayoutRect.h"
#include "platform/Log.h"
#include "platform/LogText.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "puzzle/PuzzleEntity.h"

namespace Duskmoor {
namespace {

// A room is the entity a scene shows first: "s1_room".
bool EndsWithRoom(const std::string& id) {
    // The length test comes first because size() - 5 would wrap around for a shorter id.
    return id.size() >= 5 && id.compare(id.size() - 5, 5, "_room") == 0;
}

// An empty path gives one empty part, so the caller can read parts[0] without a test. A trailing
// slash gives an empty last part.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

Host::SceneObject* Match(Host::SceneObject& o, const std::vector<std::string>& parts, size_t i) {
    if (!o.ActiveInHierarchy()) return nullptr;
    if (i == parts.size()) return &o;
    for (const auto& ch : o.Children())
        if (parts[i] == "*" || ch->Name() == parts[i])
            if (Host::SceneObject* m = Match(*ch, parts, i + 1)) return m;
    return nullptr;
}

}  // namespace

// Both are defined here rather than in the header because the seed's unique_ptr needs the complete
// ScopedSeed type, which the header only declares.
Walkthrough::Walkthrough() = default;
Walkthrough::~Walkthrough() = default;

Host::SceneObject* Walkthrough::FindActive(Host::World& world, const std::string& path) {
    const auto parts = Split(path);
    for (const auto& root : world.Roots())
        if (parts[0] == "*" || root->Name() == parts[0])
            if (Host::SceneObject* m = Match(*root, parts, 1)) return m;
    return nullptr;
}

void Walkthrough::Step::Fields(Host::FieldVisitor& v) {
    // Presence is recorded apart from the value, since an offset of [0, 0] or a time of 0 written
    // in the script looks the same as a key left out.
    const bool reading = v.IsReading();
    hasBy = reading ? v.Has("by") : hasBy;
    hasSeconds = reading ? v.Has("seconds") : hasSeconds;
    v("tap", tap);
    v("expect", expect);
    v("textId", textId);
    v("drag", drag);
    v("to", to);
    v("by", by);
    v("hold", hold);
    v("seconds", seconds);
    v("frames", frames);
    // -1 stands for no seed, so the optional can pass through a plain integer field. A script that
    // writes -1 itself is still reported, because the key is then present.
    std::int64_t seedValue = seed ? static_cast<std::int64_t>(*seed) : -1;
    v("seed", seedValue);
    if (reading && v.Has("seed")) {
        if (seedValue < 0)
            v.ReportError("seed", "expected a whole number from 0");
        else
            seed = static_cast<std::uint64_t>(seedValue);
    }
    v("wait", wait);
    v("close", close);
    v("ifShown", ifShown);
    if (reading) Check(v);
}

// What the fields' types cannot say: which keys go together, and the ranges.
void Walkthrough::Step::Check(Host::FieldVisitor& v) const {
    // A misspelt key is its own line; what it would have paired with is not a second fault.
    static constexpr const char* kKeys[] = {"tap",     "expect", "textId", "drag", "to",    "by",     "hold",
                                            "seconds", "frames", "seed",   "wait", "close", "ifShown"};
    for (const auto& key : v.Keys())
        if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) return;
    const std::pair<const char*, const std::string*> paths[] = {{"tap", &tap},       {"expect", &expect},
                                                                {"textId", &textId}, {"drag", &drag},
                                                                {"to", &to},         {"hold", &hold}};
    for (const auto& [key, value] : paths)
        if (v.Has(key) && value->empty()) v.ReportError(key, "expected a path, found an empty string");
    if (wait < 0.0f) v.ReportError("wait", "expected seconds from 0");
    if (seconds < 0.0f) v.ReportError("seconds", "expected seconds from 0");
    // The lower bound also keeps the slide in UpdateGesture from dividing by zero.
    if (frames < 1 || frames > 600) v.ReportError("frames", "expected 1 to 600 frames");
    CheckPairs(v);
}

void Walkthrough::Step::CheckPairs(Host::FieldVisitor& v) const {
    // The two sides are equal when both ends are given or neither is, so one comparison reports
    // both cases.
    if (!drag.empty() && to.empty() == !hasBy)
        v.ReportError("drag", "a drag needs one end: \"to\" or \"by\"");
    for (const char* key : {"to", "by", "frames"})
        if (drag.empty() && v.Has(key)) v.ReportError(key, "means nothing without a \"drag\"");
    // The same trick: equal means seconds without a hold, or a hold without seconds. The error is
    // put on the key that is present.
    if (hold.empty() == hasSeconds)
        v.ReportError(hold.empty() ? "seconds" : "hold", "a hold and its \"seconds\" go together");
    if (!textId.empty() && expect.empty()) v.ReportError("textId", "needs the \"expect\" that shows it");
    if (ifShown && tap.empty()) v.ReportError("ifShown", "needs a \"tap\"");
}

bool Walkthrough::Load(const std::string& resourcePath) {
    // A path starting with a slash is read as a plain file, and others are looked up among the
    // resources.
    auto text = !resourcePath.empty() && resourcePath[0] == '/' ? Host::Files::ReadText(resourcePath)
                                                                : Host::Resources::ReadText(resourcePath);
    if (!text) return false;
    std::vector<Step> steps;
    std::vector<std::string> errors;
    const bool read = Host::FieldJson::Read(
        *text,
        [&](Host::FieldVisitor& v) {
            if (!v.Has("steps")) v.ReportError("steps", "expected the steps, an array of objects");
            v("steps", steps);
        },
        Host::FieldMode::Strict, &errors);
    for (const auto& line : errors) Host::Log::ContentError(resourcePath + ": " + line);
    // The current script is replaced only after a read without errors, so a failed load leaves it
    // and its progress as they were.
    if (!read || !errors.empty()) return false;
    m_steps = std::move(steps);
    m_next = 0;
    m_wait = 0.0f;
    m_failed = false;
    m_gesture.reset();
    return true;
}

bool Walkthrough::StartGesture(Host::World& world, Host::EventSystem& events, const Step& step,
                               const std::string& label) {
    const std::string& path = step.drag.empty() ? step.hold : step.drag;
    Host::SceneObject* o = FindActive(world, path);
    if (!o) {
        Host::Log::Error(label + ": nothing to press at " + path);
        return false;
    }
    // The finger presses the piece where it is drawn, as a tap would.
    const TapAim aim = TapAimer::Aim(events, *o);
    if (!aim.found || !FingerFits(aim, label, "press " + path)) {
        if (!aim.found) Host::Log::Error(label + ": cannot press " + path + ": " + aim.why);
        return false;
    }
    // The wait is copied into the gesture because it must begin when the finger lifts, not when it
    // presses.
    Gesture g;
    g.from = aim.point;
    g.to = g.from;
    g.wait = step.wait;
    if (!step.hold.empty()) {
        g.isHold = true;
        g.holdLeft = step.seconds;
    } else if (!step.to.empty()) {
        Host::SceneObject* target = FindActive(world, step.to);
        if (!target) {
            Host::Log::Error(label + ": nothing to drag to at " + step.to);
            return false;
        }
        // The release point is the centre of the target's rectangle, not an aimed point as for the
        // press, so the target may be covered, for instance by the dragged piece.
        g.to = target->Rect().WorldCenter();
        g.frames = step.frames;
    } else {
        // The units the object is placed in become screen pixels through its parent's scale,
        // so a drag travels as far over the room at every screen shape.
        const Host::Vector2 scale = o->Parent() ? o->Parent()->Rect().LossyScale() : Host::Vector2{1, 1};
        // With a parent scale of 2, an offset of [30, -10] moves the finger by 60 and -20 pixels.
        g.to = g.from + Host::Vector2(step.by.x * scale.x, step.by.y * scale.y);
        g.frames = step.frames;
    }
    // The press comes after every check that can fail, so a failed step leaves no finger down.
    events.PointerDown(0, g.from);
    m_gesture = g;
    return true;
}

void Walkthrough::UpdateGesture(Host::EventSystem& events, float dt) {
    Gesture& g = *m_gesture;
    if (g.isHold) {
        g.holdLeft -= dt;
        if (g.holdLeft > 0.0f) return;
        events.PointerUp(0, g.from);
    } else {
        // The press was frame 0, so the first move already covers ground: with 12 frames, the
        // third update is a quarter of the way, and the twelfth reaches the end and lets go there.
        ++g.frame;
        const Host::Vector2 at =
            Host::Vector2::Lerp(g.from, g.to, static_cast<float>(g.frame) / static_cast<float>(g.frames));
        events.PointerMove(0, at);
        if (g.frame < g.frames) return;
        events.PointerUp(0, g.to);
    }
    // From here Update counts down the wait again, and the next step can run once it is over.
    m_wait = g.wait;
    m_gesture.reset();
}

bool Walkthrough::ShowsText(Host::SceneObject& o, const std::string& textId, const std::string& label) {
    auto* engine = Velmora::Core::VelEngine::Instance();
    auto* locale = engine ? engine->GetSystem<Velmora::Locale::LocalizationManager>() : nullptr;
    // Without a localization system the id itself is the expected text.
    const std::string wanted = locale ? locale->GetLocalizedText(textId) : textId;
    const auto* text = o.GetComponent<Host::Text>();
    if (text && text->text == wanted) return true;
    Host::Log::Error(label + ": expected " + o.Path() + " to read " + textId + " " + Host::Quote(wanted) +
                     (text ? ", it reads " + Host::Quote(text->text) : ", it has no text"));
    return false;
}

void Walkthrough::Tally(Host::World& world) {
    for (const auto& root : world.Roots())
        for (auto* entity : root->GetComponentsInChildren<Velmora::Puzzle::PuzzleEntity>(true)) {
            const auto& data = entity->PuzEntityData();
            if (data.m_id.empty()) continue;
            // A room counts only if it is active at the moment of a tally, whereas a solved puzzle
            // counts even when its object is inactive. Both are sets, so repeated tallies add
            // nothing twice.
            if (EndsWithRoom(data.m_id) && entity->Object().ActiveInHierarchy()) m_rooms.insert(data.m_id);
            if (data.m_hasSolved && !data.m_isAlwaysAccessible) m_solved.insert(data.m_id);
        }
}

bool Walkthrough::FingerFits(const TapAim& aim, const std::string& label, const std::string& what) {
    if (aim.tooSmall.empty()) return true;
    if (m_fingers == Fingers::Strict) {
        Host::Log::Error(label + ": cannot " + what + ": " + aim.tooSmall);
        return false;
    }
    // Once a spot, not at every turn of a wheel.
    if (m_small.insert(aim.tooSmall).second) Host::Log::Warning(label + ": " + aim.tooSmall);
    // In warning mode a narrow target does not stop the step.
    return true;
}

bool Walkthrough::Expect(Host::World& world, const Step& step, const std::string& label) {
    if (step.expect.empty()) return true;
    Host::SceneObject* o = FindActive(world, step.expect);
    if (!o) {
        Host::Log::Error(label + ": expected " + step.expect + " on screen");
        return false;
    }
    return step.textId.empty() || ShowsText(*o, step.textId, label);
}

Walkthrough::TapResult Walkthrough::Tap(Host::World& world, Host::EventSystem& events, const Step& step,
                                        const std::string& label) {
    Host::SceneObject* o = FindActive(world, step.tap);
    // Only absence is excused: an object that is on screen but cannot be reached still fails the
    // step.
    if (!o && step.ifShown) {
        Host::Log::Info(label + ": " + step.tap + " is not on screen, passed over");
        return TapResult::PassedOver;
    }
    if (!o) {
        Host::Log::Error(label + ": nothing to tap at " + step.tap);
        return TapResult::Failed;
    }
    // Where a finger would go: on the drawn picture, inside what answers, if a finger fits.
    const TapAim aim = TapAimer::Aim(events, *o);
    // FingerFits logs its own error, so the line below is written only when no point was found.
    if (!aim.found || !FingerFits(aim, label, "tap " + step.tap)) {
        if (!aim.found) Host::Log::Error(label + ": cannot tap " + step.tap + ": " + aim.why);
        return TapResult::Failed;
    }
    events.PointerDown(0, aim.point);
    events.PointerUp(0, aim.point);
    // The index has not moved on yet here, so it is that of this step.
    if (m_onAction) m_onAction(m_next, "tap", step.tap);
    return TapResult::Tapped;
}

void Walkthrough::Finished() const {
    Host::Log::Info("walkthrough finished: " + std::to_string(m_steps.size()) + " steps, " +
                    std::to_string(m_rooms.size()) + " rooms, " + std::to_string(m_solved.size()) +
                    " puzzles solved, " + std::to_string(static_cast<int>(std::lround(m_seconds))) +
                    " s of play");
}

void Walkthrough::Update(Host::World& world, Host::EventSystem& events, float dt) {
    // Time stops counting once the last step has started, so the wait after it is not part of the
    // total.
    if (m_next < m_steps.size()) m_seconds += dt;
    if (m_gesture) {
        UpdateGesture(events, dt);
        return;
    }
    m_wait -= dt;
    // Steps without a wait run together in one call. After a step with a wait of 1.0, at a dt of
    // 0.25, the next one runs on the fourth call.
    while (m_wait <= 0.0f && m_next < m_steps.size() && !m_failed) {
        // The tally is taken before each step, so it records what the previous steps and the
        // frames since then brought about.
        Tally(world);
        if (!RunStep(world, events)) return;
    }
}

bool Walkthrough::RunStep(Host::World& world, Host::EventSystem& events) {
    const Step& step = m_steps[m_next];
    const std::string label = "walkthrough step " + std::to_string(m_next + 1);
    // A failed expectation keeps the tap from being tried. A step without a tap counts as tapped,
    // so that a wait, seed or gesture goes on below.
    const TapResult tap = !Expect(world, step, label) ? TapResult::Failed
                          : step.tap.empty()          ? TapResult::Tapped
                                                      : Tap(world, events, step, label);
    if (tap == TapResult::Failed) {
        m_failed = true;
        return false;
    }
    ++m_next;
    // A step passed over also skips its close, seed, gesture and wait, and the next step runs in
    // the same call.
    if (tap == TapResult::PassedOver) return true;
    if (step.close) Host::Sdl::Device::RequestQuit();
    if (step.seed) {
        // The old seed goes first: it restores what was there before it on the way out.
        m_seed.reset();
        m_seed = std::make_unique<Host::ScopedSeed>(*step.seed);
    }
    if (!step.drag.empty() || !step.hold.empty()) {
        // A gesture takes frames: the next step waits for its end.
        m_failed = !StartGesture(world, events, step, label);
        // The index has already moved on, so one is taken off to report this step, as Tap does.
        if (!m_failed && m_onAction)
            m_onAction(m_next - 1, step.hold.empty() ? "drag" : "hold",
                       step.hold.empty() ? step.drag : step.hold);
        return false;
    }
    m_wait = step.wait;
    if (m_next == m_steps.size()) Finished();
    return true;
}

}  // namespace Duskmoor
