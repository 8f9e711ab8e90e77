#pragma once
#include <vector>

#include "platform/SceneObject.h"

namespace Velmora::Puzzle {

class HanoiUnit;

// One peg of the towers: a last-in-first-out pile of discs. A disc may rest only on a disc at
// least as heavy as itself; only the top disc can be dragged.
class HanoiStack : public Host::Component {
public:
    // The middle of the peg's bottom edge, lifted by m_offset: where the lowest disc sits.
    void Setup();
    float Distance(const Host::LayoutRect& rect) const;
    // Puts the disc on top if the rules allow; false (and nothing changes) otherwise.
    bool AddStack(HanoiUnit& unit);
    // Takes the disc off, when it is the top one.
    void RemoveStack(HanoiUnit& unit);
    bool Contains(const HanoiUnit& unit) const;
    // Moves the disc to the next free place on this peg.
    void SetPos(HanoiUnit& unit) const;
    // Lets go of every disc (for restoring an arrangement).
    void Clear();

    const std::vector<HanoiUnit*>& Discs() const { return m_stack; }
    HanoiUnit* Top() const { return m_stack.empty() ? nullptr : m_stack.back(); }

    void Fields(Host::FieldVisitor& v) override { v("m_offset", m_offset); }

    Host::Vector2 m_offset{0, 75};

private:
    std::vector<HanoiUnit*> m_stack;
    Host::Vector2 m_firstStackPos{};
};

}  // namespace Velmora::Puzzle
