#pragma once
// Builds small puzzle entities in code: a root with a PuzzleEntity and puzzleables below it.
#include <memory>
#include <string>

#include "PuzzleFakes.h"
#include "puzzle/PuzzleEntity.h"
#include "puzzle/Puzzleable.h"
#include "support/TestSupport.h"

namespace PuzzleFakes {

class PuzzleTest : public TestSupport::WorldTest {
protected:
    PuzzleTest() { Journal().clear(); }

    // An entity root "name" with its record in m_data (not yet initialised).
    PuzzleEntity& MakeEntity(const std::string& name) {
        m_root = m_world->CreateObject(name);
        m_entity = &m_root->AddComponent<PuzzleEntity>();
        m_data = PuzzleEntityData(name, name, false);
        return *m_entity;
    }
    // A puzzleable on a new child; with `saved` a record for it is added to m_data.
    Puzzleable& AddPuzzleable(Host::SceneObject* parent, const std::string& id, bool saved = true,
                              bool solved = false) {
        Host::SceneObject* obj = parent->CreateChild(id);
        auto& p = obj->AddComponent<Puzzleable>();
        p.PuzzleData().m_id = id;
        if (saved) m_data.m_puzzleables.emplace_back(id, solved);
        return p;
    }
    template <class T>
    T& Add(Puzzleable& p, const std::string& name = "") {
        T& c = p.Object().AddComponent<T>();
        if constexpr (requires { c.m_name; })
            if (!name.empty()) c.m_name = name;
        return c;
    }
    void Init() { m_entity->InitPuzzleEntity(m_starter, m_data); }
    // Frames of the entity alone (what its container does for the shown entity).
    void Updates(int n) {
        for (int i = 0; i < n; ++i) m_entity->UpdatePuzzleEntity(1.0f / 60.0f);
    }
    EventProbe& Listen() {
        auto& probe = m_root->AddComponent<EventProbe>();
        m_entity->AddPuzzleEntityObserver(&probe);
        return probe;
    }

    FakeStarter m_starter;
    Host::SceneObject* m_root = nullptr;
    PuzzleEntity* m_entity = nullptr;
    PuzzleEntityData m_data;
};

}  // namespace PuzzleFakes
