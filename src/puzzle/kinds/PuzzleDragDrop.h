#pragma once
// Pieces dragged with the finger onto drop zones. A piece grows a little while held; let go
// over a zone that accepts it and has room, it snaps into the zone and stays; anywhere else it
// glides back to where it started and the wrong sound plays. Solved when every zone holds a
// piece it accepts. The placements are the puzzle's saved state, so they survive a restart.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/PuzzleUnit.h"

namespace Velmora::Puzzle {

// The dragged piece: its glides back and its grow while held.
class CDragDrop {
public:
    static constexpr float kDragScaleMultiplier = 1.2f;
    static constexpr float kTweenDuration = 0.3f;

    CDragDrop(Host::LayoutRect& piece, std::vector<Host::LayoutRect*> targets);

    Host::Vector2 Position() const { return m_transform->anchoredPosition; }
    void SetPosition(Host::Vector2 pos) { m_transform->anchoredPosition = pos; }
    Host::Vector2 Origin() const { return m_origin; }
    void SetOrigin(Host::Vector2 pos) { m_origin = pos; }
    const std::vector<Host::LayoutRect*>& Targets() const { return m_targets; }
    bool HasSolved() const { return m_hasSolved; }
    void SetHasSolved(bool flag);
    bool IsInteractable() const { return m_isInteractable; }
    void UpdateDragDrop(float dt);
    void SetBackOrigin();

    void Reset();
    void SetStartDrag();
    void SetDragPos(Host::Vector2 screenPos);
    // Glides to `pos` and back to the piece's own size, staying interactable.
    void GlideTo(Host::Vector2 pos);
    Host::Vector2 Scale() const;

private:
    struct Glide {
        Host::Vector2 from;
        Host::Vector2 to;
        float time = 0.0f;
    };
    static bool Advance(std::unique_ptr<Glide>& glide, float dt, Host::Vector2& out);
    void SetScale(Host::Vector2 scale);

    Host::LayoutRect* m_transform;
    std::vector<Host::LayoutRect*> m_targets;
    Host::Vector2 m_originScale;
    Host::Vector2 m_origin;
    std::unique_ptr<Glide> m_lerpPos;
    std::unique_ptr<Glide> m_lerpScale;
    bool m_hasSolved = false;
    bool m_isInteractable = true;
};

class PuzzleDragDrop;

// What the puzzle saves: the id of the piece each zone holds, by the zone's object name.
struct DragDropState {
    std::map<std::string, std::string> m_placed;

    void Fields(Host::FieldVisitor& v) { v("m_placed", m_placed); }
};

class IDragDropUnit : public IPuzzleableUnit {
public:
    virtual void Setup(PuzzleDragDrop& processor) = 0;
};

// A place pieces can be dropped on.
class DragDropZone : public Host::Component {
public:
    bool Accepts(const std::string& pieceId) const;
    void Fields(Host::FieldVisitor& v) override { v("m_acceptIds", m_acceptIds); }

    // The ids of the pieces that belong here.
    std::vector<std::string> m_acceptIds;
    class DragDropUnit* m_held = nullptr;
};

class DragDropUnit : public PuzzleUnit<IDragDropUnit>, public IPuzzleableSolveCondition {
public:
    void Setup(PuzzleDragDrop& processor) override;
    void UpdateUnit(float dt) override;
    bool HasSolved() const override { return m_hasSolved; }
    // The processor places the pieces.
    void ForceSolve() override {}

    void OnStartSwipe(UI::SwipeEventData data) override;
    void OnSwiping(UI::SwipeEventData data) override;
    void OnEndSwipe() override;

    CDragDrop* DragDrop() const { return m_dragDrop.get(); }
    void SetHasSolved(bool flag) { m_hasSolved = flag; }

    void Fields(Host::FieldVisitor& v) override { v("m_id", m_id); }

    std::string m_id;
    bool CanDrag = false;
    // The zones this piece may go to, filled by the processor.
    std::vector<Host::LayoutRect*> m_targets;

private:
    PuzzleDragDrop* m_puzzle = nullptr;
    std::unique_ptr<CDragDrop> m_dragDrop;
    bool m_hasSolved = false;
    bool m_isHeld = false;
};

class PuzzleDragDrop : public PuzzleProcessor<IDragDropUnit>, public IPuzzleableSolveCondition {
public:
    // The end of a drag: snap into an accepting zone under the piece, or glide back.
    bool Process(IDragDropUnit& unit) override;
    bool HasSolved() const override;
    // Every zone gets a piece it accepts.
    void ForceSolve() override;
    // May a drag start now?
    bool CanStartDrag() const { return CanPlay(); }
    const std::vector<DragDropZone*>& Zones() const { return m_zones; }

    void Fields(Host::FieldVisitor& v) override {
        v("m_dropSound", m_dropSound);
        v("m_wrongSound", m_wrongSound);
    }

    SfxData m_dropSound;
    SfxData m_wrongSound;

protected:
    void StartProcessor(ISceneStarter&) override;

private:
    // The pieces and zones below; what is wrong with them, or nothing.
    std::string FindPieces();
    void RestorePlacements();
    // Saves from before the placements were a record of their own kept them as tags.
    bool TakeTaggedPlacements(DragDropState& state);
    void Place(DragDropUnit& piece, DragDropZone& zone, bool glide);
    void SavePlacements();
    DragDropUnit* Piece(const std::string& id) const;

    std::vector<DragDropUnit*> m_pieces;
    std::vector<DragDropZone*> m_zones;
};

}  // namespace Velmora::Puzzle
