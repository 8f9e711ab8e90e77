#include "app/Walkthrough.h"

#include "platform/sdl/Device.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/VelEngine.h"
#include "locale/LocalizationManager.h"
#include "platform/EventSystem.h"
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
    return id.size() >= 5 && id.compare(id.size() - 5, 5, "_room") == 0;
}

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

Walkthrough::Walkthrough() = default;
Walkthrough::~Walkthrough() = default;

Host::SceneObject* Walkthrough::FindActive(Host::World& world, const std::string& path) {
    const auto parts = Split(path);
    for (const auto& root : world.Roots())
        if (parts[0] == "*" || root->Name() == parts[0])
            if (Host::SceneObject* m = Match(*root, parts, 1)) return m;
    return nullptr;
}

bool Walkthrough::Load(const std::string& resourcePath) {
    auto text = !resourcePath.empty() && resourcePath[0] == '/' ? Host::Files::ReadText(resourcePath)
                                                                : Host::Resources::ReadText(resourcePath);
    if (!text) return false;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains("steps") || !j["steps"].is_array()) {
        Host::Log::Error(resourcePath + ": $: expected {\"steps\": [...]}");
        return false;
    }
    m_steps.clear();
    for (size_t i = 0; i < j["steps"].size(); ++i) {
        const auto& s = j["steps"][i];
        const std::string where = resourcePath + ": $.steps[" + std::to_string(i) + "]";
        Step step;
        bool ok = s.is_object();
        const auto text = [&](const char* key, std::string& out) {
            if (ok && s.contains(key)) ok = s[key].is_string() && !(out = s[key].get<std::string>()).empty();
        };
        text("tap", step.tap);
        text("expect", step.expect);
        text("textId", step.textId);
        text("drag", step.drag);
        text("to", step.to);
        text("hold", step.hold);
        if (ok && s.contains("wait"))
            ok = s["wait"].is_number() && (step.wait = s["wait"].get<float>()) >= 0.0f;
        if (ok && s.contains("seconds"))
            ok = s["seconds"].is_number() && (step.seconds = s["seconds"].get<float>()) >= 0.0f;
        if (ok && s.contains("frames"))
            ok = s["frames"].is_number_integer() && (step.frames = s["frames"].get<int>()) >= 1 &&
                 step.frames <= 600;
        if (ok && s.contains("seed")) {
            ok = s["seed"].is_number_unsigned();
            if (ok) step.seed = s["seed"].get<std::uint64_t>();
        }
        if (ok && s.contains("by")) {
            ok =
                s["by"].is_array() && s["by"].size() == 2 && s["by"][0].is_number() && s["by"][1].is_number();
            if (ok) step.by = Host::Vector2(s["by"][0].get<float>(), s["by"][1].get<float>());
        }
        if (ok && s.contains("close")) ok = s["close"].is_boolean() && (step.close = s["close"].get<bool>());
        if (ok && s.contains("ifShown"))
            ok = s["ifShown"].is_boolean() &&
                 (!(step.ifShown = s["ifShown"].get<bool>()) || !step.tap.empty());
        static const char* const kKeys[] = {"tap",     "expect", "textId", "drag", "to",    "by",     "hold",
                                            "seconds", "frames", "seed",   "wait", "close", "ifShown"};
        if (ok)
            for (auto it = s.begin(); it != s.end(); ++it)
                ok = ok && std::find(std::begin(kKeys), std::end(kKeys), it.key()) != std::end(kKeys);
        // A drag needs exactly one end; "to", "by" and "frames" mean nothing without a drag.
        if (ok)
            ok = step.drag.empty() ? step.to.empty() && !step.by && !s.contains("frames")
                                   : step.to.empty() != !step.by;
        if (ok) ok = step.hold.empty() == !s.contains("seconds");
        if (ok) ok = step.textId.empty() || !step.expect.empty();
        if (!ok) {
            Host::Log::Error(
                where +
                ": expected {\"tap\"|\"expect\": path (with \"textId\": id), \"drag\": path with \"to\": "
                "path or \"by\": [x, y], \"hold\": path with \"seconds\", \"seed\": n, \"wait\": seconds, "
                "\"close\": true, \"ifShown\": true with a tap}");
            return false;
        }
        m_steps.push_back(std::move(step));
    }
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
    Gesture g;
    g.from = o->Rect().WorldCenter();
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
        g.to = target->Rect().WorldCenter();
        g.frames = step.frames;
    } else {
        // The units the object is placed in become screen pixels through its parent's scale,
        // so a drag travels as far over the room at every screen shape.
        const Host::Vector2 scale = o->Parent() ? o->Parent()->Rect().LossyScale() : Host::Vector2{1, 1};
        g.to = g.from + Host::Vector2(step.by->x * scale.x, step.by->y * scale.y);
        g.frames = step.frames;
    }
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
        ++g.frame;
        const Host::Vector2 at =
            Host::Vector2::Lerp(g.from, g.to, static_cast<float>(g.frame) / static_cast<float>(g.frames));
        events.PointerMove(0, at);
        if (g.frame < g.frames) return;
        events.PointerUp(0, g.to);
    }
    m_wait = g.wait;
    m_gesture.reset();
}

bool Walkthrough::ShowsText(Host::SceneObject& o, const std::string& textId, const std::string& label) {
    auto* engine = Velmora::Core::VelEngine::Instance();
    auto* locale = engine ? engine->GetSystem<Velmora::Locale::LocalizationManager>() : nullptr;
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
            if (EndsWithRoom(data.m_id) && entity->Object().ActiveInHierarchy()) m_rooms.insert(data.m_id);
            if (data.m_hasSolved && !data.m_isAlwaysAccessible) m_solved.insert(data.m_id);
        }
}

void Walkthrough::Update(Host::World& world, Host::EventSystem& events, float dt) {
    if (m_next < m_steps.size()) m_seconds += dt;
    if (m_gesture) {
        UpdateGesture(events, dt);
        return;
    }
    m_wait -= dt;
    while (m_wait <= 0.0f && m_next < m_steps.size() && !m_failed) {
        Tally(world);
        const Step& step = m_steps[m_next];
        const std::string label = "walkthrough step " + std::to_string(m_next + 1);
        if (!step.expect.empty() && !FindActive(world, step.expect)) {
            Host::Log::Error(label + ": expected " + step.expect + " on screen");
            m_failed = true;
            return;
        }
        if (!step.textId.empty() && !ShowsText(*FindActive(world, step.expect), step.textId, label)) {
            m_failed = true;
            return;
        }
        if (!step.tap.empty()) {
            Host::SceneObject* o = FindActive(world, step.tap);
            if (!o && step.ifShown) {
                Host::Log::Info(label + ": " + step.tap + " is not on screen, passed over");
                ++m_next;
                continue;
            }
            if (!o) {
                Host::Log::Error(label + ": nothing to tap at " + step.tap);
                m_failed = true;
                return;
            }
            const Host::Vector2 p = o->Rect().WorldCenter();
            events.PointerDown(0, p);
            events.PointerUp(0, p);
            if (m_onAction) m_onAction(m_next, "tap", step.tap);
        }
        if (step.close) Host::Sdl::Device::RequestQuit();
        if (step.seed) {
            // The old seed goes first: it restores what was there before it on the way out.
            m_seed.reset();
            m_seed = std::make_unique<Host::ScopedSeed>(*step.seed);
        }
        ++m_next;
        if (!step.drag.empty() || !step.hold.empty()) {
            if (!StartGesture(world, events, step, label)) {
                m_failed = true;
                return;
            }
            if (m_onAction)
                m_onAction(m_next - 1, step.hold.empty() ? "drag" : "hold",
                           step.hold.empty() ? step.drag : step.hold);
            return;
        }
        m_wait = step.wait;
        if (m_next == m_steps.size())
            Host::Log::Info("walkthrough finished: " + std::to_string(m_steps.size()) + " steps, " +
                            std::to_string(m_rooms.size()) + " rooms, " + std::to_string(m_solved.size()) +
                            " puzzles solved, " + std::to_string(static_cast<int>(std::lround(m_seconds))) +
                            " s of play");
    }
}

}  // namespace Duskmoor
