#pragma once
// A puzzle of one kind on an 800 x 600 canvas (one canvas unit is one pixel): entity "room"
// with puzzleable "puzzle" (its processor goes on the puzzleable's object) and a play gate.
// Taps and drags go through the event system, as a finger would.
#include <cmath>
#include <string>
#include <vector>

#include "PuzzleFixture.h"
#include "platform/EventSystem.h"
#include "platform/FieldJson.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace PuzzleFakes {

class KindTest : public PuzzleTest {
protected:
    KindTest() : m_oldScreen(Host::Screen::Size()), m_events(m_world.get()) {
        Host::Screen::SetSize(800, 600);
        m_canvas = m_world->CreateObject("Canvas");
        m_canvas->AddComponent<Host::Canvas>();
        auto& scaler = m_canvas->AddComponent<Host::CanvasScaler>();
        scaler.referenceResolution = {800, 600};
        scaler.Apply();
        NewRoom();
    }
    // The entity "room" and its puzzleable, empty.
    void NewRoom() {
        MakeEntity("room");
        m_root->SetParent(m_canvas, false);
        for (const char* id : {"puzshow", "puzhide"}) m_root->AddComponent<FakeTween>().m_id = id;
        m_puzzle = &AddPuzzleable(m_root, "puzzle");
        m_gate = &m_puzzle->Object().AddComponent<ProbePlayCondition>();
    }
    // What a restart finds: the room built again by `build` from its content, with the
    // puzzleable's record as the save file carries it (written out and read back), initialised.
    // The old room goes.
    template <class Build>
    void Restart(Build build) {
        const std::string saved = Host::FieldJson::ToText(Saved());
        m_root->Destroy();
        NewRoom();
        ASSERT_TRUE(Host::FieldJson::FromText(saved, Saved()));
        build();
        Init();
    }
    // A restart on the saved state record `state` (JSON text), with a fresh log: one row of a
    // table of saved states.
    template <class Build>
    void RestartFrom(const std::string& state, Build build) {
        m_log.Clear();
        Saved().m_state.json = state;
        Restart(build);
    }
    ~KindTest() override {
        Host::Screen::SetSize(static_cast<int>(m_oldScreen.x), static_cast<int>(m_oldScreen.y));
    }

    // A child of the puzzleable at `pos` (centred anchoring) with an image that takes touches.
    Host::SceneObject* Piece(const std::string& name, Host::Vector2 pos, Host::Vector2 size = {60, 60},
                             Host::SceneObject* parent = nullptr) {
        Host::SceneObject* obj = (parent ? parent : &m_puzzle->Object())->CreateChild(name);
        obj->Rect().anchoredPosition = pos;
        obj->Rect().sizeDelta = size;
        obj->AddComponent<Host::Image>();
        return obj;
    }
    static Host::Vector2 At(const Host::SceneObject* o) { return o->Rect().WorldPosition(); }
    static Host::Vector2 ScreenOf(const Host::SceneObject& o) { return o.Rect().WorldCenter(); }
    Host::SceneObject& Board() { return m_puzzle->Object(); }
    // The puzzleable's saved record.
    PuzzleableData& Saved() { return m_data.m_puzzleables[0]; }
    // The kind's saved state record as its compact JSON text ("" when none).
    std::string SavedState() { return Saved().m_state.json; }
    bool Solved() const { return m_puzzle->HasSolved(); }
    // The error lines that mention `text`.
    std::vector<std::string> ErrorsWith(const std::string& text) const {
        std::vector<std::string> out;
        for (const std::string& line : m_log.Errors())
            if (line.find(text) != std::string::npos) out.push_back(line);
        return out;
    }

    void TapAt(Host::Vector2 screen) {
        m_events.PointerDown(0, screen);
        m_events.PointerUp(0, screen);
    }
    void Tap(const Host::SceneObject* o) { TapAt(At(o)); }
    void Tap(const Host::SceneObject& o) { TapAt(ScreenOf(o)); }
    // Down at `from`, `steps` moves along the straight line to `to`, up there; a frame after
    // each move when `framed`.
    void Drag(Host::Vector2 from, Host::Vector2 to, int steps = 10, bool framed = false) {
        m_events.PointerDown(0, from);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            m_events.PointerMove(0, from + (to - from) * t);
            if (framed) Updates(1);
        }
        m_events.PointerUp(0, to);
    }
    // A finger pressed on `o`, moved by `by` (pixels) in `steps` events with a frame after each,
    // and lifted; `release` false keeps it down.
    void Drag(const Host::SceneObject& o, Host::Vector2 by, int steps = 10, bool release = true) {
        const Host::Vector2 from = ScreenOf(o);
        m_events.PointerDown(0, from);
        for (int i = 1; i <= steps; ++i) {
            m_events.PointerMove(0, from + by * (static_cast<float>(i) / static_cast<float>(steps)));
            Updates(1);
        }
        if (release) m_events.PointerUp(0, from + by);
    }
    void Settle(int frames = 120) { Updates(frames); }

    Host::Vector2 m_oldScreen;
    Host::EventSystem m_events;
    Host::SceneObject* m_canvas = nullptr;
    Puzzleable* m_puzzle = nullptr;
    ProbePlayCondition* m_gate = nullptr;
};

}  // namespace PuzzleFakes
