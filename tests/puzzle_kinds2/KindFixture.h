#pragma once
// A puzzle of one kind in code: an 800 x 600 canvas (one canvas unit is one pixel), an entity
// "room" with one puzzleable "board" below it, and input through the real event system.
#include <string>

#include "platform/EventSystem.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "puzzle/PuzzleEntity.h"
#include "puzzle/Puzzleable.h"
#include "support/TestSupport.h"

namespace KindFixture {

using namespace Velmora;
using namespace Velmora::Puzzle;
using Host::Vector2;

struct NoStarter : ISceneStarter {
    Core::VelEngine* Engine() const override { return nullptr; }
    const std::vector<ISceneController*>& Controllers() const override { return m_controllers; }
    std::vector<ISceneController*> m_controllers;
};

class KindTest : public TestSupport::WorldTest {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    KindTest() : m_oldScreen(Host::Screen::Size()), m_events(m_world.get()) {
        Host::Screen::SetSize(800, 600);
        m_canvas = m_world->CreateObject("Canvas");
        m_canvas->AddComponent<Host::Canvas>();
        auto& scaler = m_canvas->AddComponent<Host::CanvasScaler>();
        scaler.referenceResolution = {800, 600};
        scaler.Apply();
        m_root = m_canvas->CreateChild("room");
        m_entity = &m_root->AddComponent<PuzzleEntity>();
        m_data = PuzzleEntityData("room", "room", false);
        Host::SceneObject* board = m_root->CreateChild("board");
        m_puzzle = &board->AddComponent<Puzzleable>();
        m_puzzle->PuzzleData().m_id = "board";
        m_data.m_puzzleables.emplace_back("board", false);
    }
    ~KindTest() override {
        Host::Screen::SetSize(static_cast<int>(m_oldScreen.x), static_cast<int>(m_oldScreen.y));
    }

    Host::SceneObject& Board() { return m_puzzle->Object(); }
    PuzzleableData& Saved() { return m_data.m_puzzleables[0]; }
    // A child of `parent` (the board by default) at an anchored position, with a raycast image.
    Host::SceneObject* Piece(const std::string& name, Vector2 pos, Vector2 size = {60, 60},
                             Host::SceneObject* parent = nullptr) {
        Host::SceneObject* o = (parent ? parent : &Board())->CreateChild(name);
        o->Rect().anchoredPosition = pos;
        o->Rect().sizeDelta = size;
        o->AddComponent<Host::Image>();
        return o;
    }
    void Init() { m_entity->InitPuzzleEntity(m_starter, m_data); }
    void Updates(int n) {
        for (int i = 0; i < n; ++i) m_entity->UpdatePuzzleEntity(kDt);
    }
    bool Solved() const { return m_puzzle->HasSolved(); }
    // The error lines that mention `text` (the fixture's entity has no show tweens of its own).
    std::vector<std::string> ErrorsWith(const std::string& text) const {
        std::vector<std::string> out;
        for (const std::string& line : m_log.Errors())
            if (line.find(text) != std::string::npos) out.push_back(line);
        return out;
    }

    Vector2 ScreenOf(const Host::SceneObject& o) const { return o.Rect().WorldCenter(); }
    void Tap(const Host::SceneObject& o) {
        m_events.PointerDown(0, ScreenOf(o));
        m_events.PointerUp(0, ScreenOf(o));
    }
    // A finger pressed on `o`, moved by `by` (pixels) in `steps` events with a frame after each,
    // and lifted; `release` false keeps it down.
    void Drag(const Host::SceneObject& o, Vector2 by, int steps = 10, bool release = true) {
        const Vector2 from = ScreenOf(o);
        m_events.PointerDown(0, from);
        for (int i = 1; i <= steps; ++i) {
            m_events.PointerMove(0, from + by * (static_cast<float>(i) / static_cast<float>(steps)));
            Updates(1);
        }
        if (release) m_events.PointerUp(0, from + by);
    }

    Vector2 m_oldScreen;
    Host::EventSystem m_events;
    NoStarter m_starter;
    Host::SceneObject* m_canvas = nullptr;
    Host::SceneObject* m_root = nullptr;
    PuzzleEntity* m_entity = nullptr;
    PuzzleEntityData m_data;
    Puzzleable* m_puzzle = nullptr;
};

}  // namespace KindFixture
