#pragma once
// A 1000x500 screen with a canvas of the same reference size: one UI unit is one pixel and
// the canvas centre is (500, 250).
#include <string>

#include "platform/Content.h"
#include "platform/EventSystem.h"
#include "platform/Widgets.h"
#include "support/TestSupport.h"

class InputTest : public TestSupport::WorldTest {
protected:
    InputTest() : m_events(m_world.get()) { Host::Screen::SetSize(1000, 500); }

    // Builds a canvas root with the given children (a JSON array) and wakes it.
    Host::SceneObject* Build(const std::string& children) {
        const std::string text = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"},
            {"type": "CanvasScaler", "m_referenceResolution": [1000, 500]}], "children": )" +
                                 children + "}]}";
        auto roots = Host::Content::BuildSceneFromText(*m_world, text, "input.scene.json");
        EXPECT_EQ(roots.size(), 1u);
        for (auto* r : roots) r->building = false;
        for (auto* r : roots) m_world->Awaken(*r);
        EXPECT_TRUE(m_log.Errors().empty()) << (m_log.Errors().empty() ? "" : m_log.Errors()[0]);
        m_canvas = roots.empty() ? nullptr : roots[0];
        return m_canvas;
    }
    Host::SceneObject* Find(const std::string& path) { return m_canvas->Find(path); }
    std::string HitName(float x, float y) {
        Host::SceneObject* o = m_events.Raycast({x, y});
        return o ? o->Name() : "(none)";
    }
    void Tap(Host::Vector2 p) {
        m_events.PointerDown(0, p);
        m_events.PointerUp(0, p);
    }
    void Drag(Host::Vector2 from, Host::Vector2 to, int steps = 4) {
        m_events.PointerDown(0, from);
        for (int i = 1; i <= steps; ++i)
            m_events.PointerMove(
                0, Host::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        m_events.PointerUp(0, to);
    }

    Host::EventSystem m_events;
    Host::SceneObject* m_canvas = nullptr;
};
