#pragma once
// The event records that travel through a puzzle entity's messenger. Small values, passed by
// value; the ones with Fields can also be held by scene content as values to compare with.
#include <string>
#include <utility>

#include "platform/Fields.h"

namespace Velmora::Puzzle {

// A puzzleable of an entity has become solved.
struct OnSolvedPuzzleableEv {
    std::string m_puzzleId;      // the containing entity
    std::string m_puzzleableId;  // the puzzleable's m_id

    OnSolvedPuzzleableEv() = default;
    OnSolvedPuzzleableEv(std::string puzzleId, std::string id)
        : m_puzzleId(std::move(puzzleId)), m_puzzleableId(std::move(id)) {}
    bool IsEqual(const OnSolvedPuzzleableEv& other) const {
        return m_puzzleId == other.m_puzzleId && m_puzzleableId == other.m_puzzleableId;
    }
    void Fields(Host::FieldVisitor& v) {
        v("m_puzzleId", m_puzzleId);
        v("m_puzzleableId", m_puzzleableId);
    }
};

// The entity has been created and initialised.
struct StartPuzzleEntityEv {
    std::string m_id;

    StartPuzzleEntityEv() = default;
    explicit StartPuzzleEntityEv(std::string id) : m_id(std::move(id)) {}
};

// One of the entity's tweens starts: it is about to be shown (m_isShow) or hidden.
struct WillShowPuzzleEntityEv {
    std::string m_puzzleId;
    bool m_isShow = false;

    WillShowPuzzleEntityEv() = default;
    WillShowPuzzleEntityEv(std::string puzzleId, bool isShow)
        : m_puzzleId(std::move(puzzleId)), m_isShow(isShow) {}
};

// One of the entity's tweens has ended: it has been shown or hidden.
struct DidShowPuzzleEntityEv {
    std::string m_puzzleId;
    bool m_isShow = false;

    DidShowPuzzleEntityEv() = default;
    DidShowPuzzleEntityEv(std::string puzzleId, bool isShow)
        : m_puzzleId(std::move(puzzleId)), m_isShow(isShow) {}
};

// Every puzzleable of the entity is solved.
struct OnSolvedPuzzleEntityEv {
    std::string m_puzzleId;

    OnSolvedPuzzleEntityEv() = default;
    explicit OnSolvedPuzzleEntityEv(std::string id) : m_puzzleId(std::move(id)) {}
    bool IsEqual(const OnSolvedPuzzleEntityEv& other) const { return m_puzzleId == other.m_puzzleId; }
    void Fields(Host::FieldVisitor& v) { v("m_puzzleId", m_puzzleId); }
};

// Relayed by the container to the other entities: another entity was solved.
struct OnSolvedOtherPuzzleEntityEv {
    std::string m_puzzleId;

    OnSolvedOtherPuzzleEntityEv() = default;
    explicit OnSolvedOtherPuzzleEntityEv(const OnSolvedPuzzleEntityEv& ev) : m_puzzleId(ev.m_puzzleId) {}
    bool IsEqual(const OnSolvedOtherPuzzleEntityEv& other) const { return m_puzzleId == other.m_puzzleId; }
    void Fields(Host::FieldVisitor& v) { v("m_puzzleId", m_puzzleId); }
};

// Relayed by the container to the other entities: a puzzleable of another entity was solved.
struct OnSolvedOtherPuzzleableEv {
    std::string m_puzzleId;
    std::string m_puzzleableId;

    OnSolvedOtherPuzzleableEv() = default;
    explicit OnSolvedOtherPuzzleableEv(const OnSolvedPuzzleableEv& ev)
        : m_puzzleId(ev.m_puzzleId), m_puzzleableId(ev.m_puzzleableId) {}
    bool IsEqual(const OnSolvedOtherPuzzleableEv& other) const {
        return m_puzzleId == other.m_puzzleId && m_puzzleableId == other.m_puzzleableId;
    }
    void Fields(Host::FieldVisitor& v) {
        v("m_puzzleId", m_puzzleId);
        v("m_puzzleableId", m_puzzleableId);
    }
};

// Asks the container to show another entity of the same scene.
struct SwitchPuzzleEntityEv {
    std::string m_id;

    SwitchPuzzleEntityEv() = default;
    explicit SwitchPuzzleEntityEv(std::string id) : m_id(std::move(id)) {}
    void Fields(Host::FieldVisitor& v) { v("m_id", m_id); }
};

}  // namespace Velmora::Puzzle
