#include "app/Walkthrough.h"

#include <nlohmann/json.hpp>

#include "platform/EventSystem.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace Duskmoor {
namespace {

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

Host::SceneObject* Walkthrough::FindActive(Host::World& world, const std::string& path) {
    const auto parts = Split(path);
    for (const auto& root : world.Roots())
        if (parts[0] == "*" || root->Name() == parts[0])
            if (Host::SceneObject* m = Match(*root, parts, 1)) return m;
    return nullptr;
}

bool Walkthrough::Load(const std::string& resourcePath) {
    auto text = Host::Resources::ReadText(resourcePath);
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
        if (ok && s.contains("tap"))
            ok = s["tap"].is_string() && !(step.tap = s["tap"].get<std::string>()).empty();
        if (ok && s.contains("expect"))
            ok = s["expect"].is_string() && !(step.expect = s["expect"].get<std::string>()).empty();
        if (ok && s.contains("wait"))
            ok = s["wait"].is_number() && (step.wait = s["wait"].get<float>()) >= 0.0f;
        if (ok)
            for (auto it = s.begin(); it != s.end(); ++it)
                ok = ok && (it.key() == "tap" || it.key() == "expect" || it.key() == "wait");
        if (!ok) {
            Host::Log::Error(where + ": expected {\"tap\"|\"expect\": path, \"wait\": seconds}");
            return false;
        }
        m_steps.push_back(std::move(step));
    }
    m_next = 0;
    m_wait = 0.0f;
    m_failed = false;
    return true;
}

void Walkthrough::Update(Host::World& world, Host::EventSystem& events, float dt) {
    m_wait -= dt;
    while (m_wait <= 0.0f && m_next < m_steps.size() && !m_failed) {
        const Step& step = m_steps[m_next];
        const std::string label = "walkthrough step " + std::to_string(m_next + 1);
        if (!step.expect.empty() && !FindActive(world, step.expect)) {
            Host::Log::Error(label + ": expected " + step.expect + " on screen");
            m_failed = true;
            return;
        }
        if (!step.tap.empty()) {
            Host::SceneObject* o = FindActive(world, step.tap);
            if (!o) {
                Host::Log::Error(label + ": nothing to tap at " + step.tap);
                m_failed = true;
                return;
            }
            const Host::Vector2 p = o->Rect().WorldCenter();
            events.PointerDown(0, p);
            events.PointerUp(0, p);
        }
        m_wait = step.wait;
        ++m_next;
        if (m_next == m_steps.size())
            Host::Log::Info("walkthrough finished: " + std::to_string(m_steps.size()) + " steps");
    }
}

}  // namespace Duskmoor
