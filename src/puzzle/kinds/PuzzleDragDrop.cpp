/*
 * Lets pieces be dragged into zones that accept their ids, and saves which zone holds which piece.
 * A swipe moves the piece through its CDragDrop, and the release asks the processor, which either
 * places the piece in the zone under its centre or sends it home. Placement is recorded at once in
 * the zone and the piece, while the glide runs on in later updates. Start-up finds and validates
 * pieces and zones, sets up the pieces, then restores saved placements. A content check at the end
 * tests whether the zones can be filled together.
 */
#include "puzzle/kinds/PuzzleDragDrop.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"
#include "platform/ContentCheck.h"
#include "platform/Log.h"
#include "puzzle/kinds/PuzzleKinds.h"
#include "puzzle/kinds/PuzzleSolvers.h"
#include "ui/LayoutRectExtensions.h"

namespace Velmora::Puzzle {

// The position and scale at construction become the piece's home, so this has to run before a
// saved placement moves the piece.
CDragDrop::CDragDrop(Host::LayoutRect& piece, std::vector<Host::LayoutRect*> targets)
    : m_transform(&piece), m_targets(std::move(targets)) {
    m_origin = piece.anchoredPosition;
    m_originScale = {piece.localScale.x, piece.localScale.y};
}

Host::Vector2 CDragDrop::Scale() const {
    return {m_transform->localScale.x, m_transform->localScale.y};
}

void CDragDrop::SetScale(Host::Vector2 scale) {
    m_transform->localScale = {scale.x, scale.y, m_transform->localScale.z};
}

// Also drops running glides, so a caller that wants the piece to glide must start the glide after
// this call.
void CDragDrop::SetHasSolved(bool flag) {
    m_hasSolved = flag;
    Reset();
}

void CDragDrop::Reset() {
    m_isInteractable = true;
    m_lerpPos.reset();
    m_lerpScale.reset();
}

void CDragDrop::SetStartDrag() {
    if (m_hasSolved) return;
    if (m_transform->Owner()) m_transform->Owner()->SetAsLastSibling();
    Reset();
    // Starts from the home scale, not the current one, so repeated drags do not enlarge the piece
    // step by step.
    m_lerpScale = std::make_unique<Glide>(Glide{m_originScale, m_originScale * kDragScaleMultiplier});
}

void CDragDrop::SetDragPos(Host::Vector2 screenPos) {
    if (m_hasSolved) return;
    // The screen point lands under the finger whatever the piece's anchors and parent.
    m_transform->SetWorldPosition(screenPos);
}

// The piece refuses a new drag until the position glide ends in UpdateDragDrop. Without this it
// could be caught halfway home.
void CDragDrop::SetBackOrigin() {
    m_isInteractable = false;
    m_lerpPos = std::make_unique<Glide>(Glide{Position(), m_origin});
    m_lerpScale = std::make_unique<Glide>(Glide{Scale(), m_originScale});
}

// Leaves m_isInteractable alone: Place has already marked the piece as solved, and that is enough
// to refuse a drag.
void CDragDrop::GlideTo(Host::Vector2 pos) {
    m_lerpPos = std::make_unique<Glide>(Glide{Position(), pos});
    m_lerpScale = std::make_unique<Glide>(Glide{Scale(), m_originScale});
}

// Needs a non-null glide. The time is clamped to the full duration, so the last step lands exactly
// on the target however long dt is; half the duration gives the midpoint. On that last step the
// glide is freed and the result is false, but `out` is still set and must be applied.
bool CDragDrop::Advance(std::unique_ptr<Glide>& glide, float dt, Host::Vector2& out) {
    glide->time += dt;
    const float t = std::min(glide->time / kTweenDuration, 1.0f);
    out = Host::Vector2::Lerp(glide->from, glide->to, t);
    if (t < 1.0f) return true;
    glide.reset();
    return false;
}

void CDragDrop::UpdateDragDrop(float dt) {
    if (m_lerpPos) {
        Host::Vector2 pos;
        const bool running = Advance(m_lerpPos, dt, pos);
        SetPosition(pos);
        // Ends the lock that SetBackOrigin set. The scale glide has no part in it.
        if (!running) m_isInteractable = true;
    }
    if (m_lerpScale) {
        Host::Vector2 scale;
        Advance(m_lerpScale, dt, scale);
        SetScale(scale);
    }
}

bool DragDropZone::Accepts(const std::string& pieceId) const {
    return std::find(m_acceptIds.begin(), m_acceptIds.end(), pieceId) != m_acceptIds.end();
}

void DragDropUnit::Setup(PuzzleDragDrop& processor) {
    BindProcessor(processor);
    m_puzzle = &processor;
    ListenForSwipes(Object());
    // Created once, so a repeated Setup keeps the home position recorded the first time.
    if (!m_dragDrop) m_dragDrop = std::make_unique<CDragDrop>(Rect(), m_targets);
    CanDrag = true;
}

void DragDropUnit::UpdateUnit(float dt) {
    if (m_dragDrop) m_dragDrop->UpdateDragDrop(dt);
}

void DragDropUnit::OnStartSwipe(UI::SwipeEventData data) {
    // A placed piece, one still gliding home, or a puzzle that may not be played stays put.
    m_isHeld = CanDrag && m_dragDrop && !m_hasSolved && m_dragDrop->IsInteractable() && m_puzzle &&
               m_puzzle->CanStartDrag();
    if (!m_isHeld) return;
    m_dragDrop->SetStartDrag();
    m_dragDrop->SetDragPos(data.Pos);
}

void DragDropUnit::OnSwiping(UI::SwipeEventData data) {
    if (m_isHeld) m_dragDrop->SetDragPos(data.Pos);
}

void DragDropUnit::OnEndSwipe() {
    if (!m_isHeld) return;
    // The answer is not needed here, because Process itself sends the piece to its zone or back
    // home.
    m_isHeld = false;
    AskProcessor();
}

// Fills m_zones and m_pieces and returns a description of a fault, or an empty string when the
// content is usable. If several faults are found, a later one replaces the earlier.
std::string PuzzleDragDrop::FindPieces() {
    m_zones = GetComponentsInChildren<DragDropZone>(true);
    std::string fault;
    for (DragDropUnit* piece : GetComponentsInChildren<DragDropUnit>(true)) {
        if (piece->m_id.empty()) return "a piece without an id";
        // Must come before push_back: Piece searches m_pieces, and the new piece would otherwise
        // find itself.
        if (Piece(piece->m_id)) fault = "two pieces with the id " + piece->m_id;
        m_pieces.push_back(piece);
    }
    for (const DragDropZone* zone : m_zones) {
        const bool fillable = std::any_of(m_pieces.begin(), m_pieces.end(),
                                          [zone](const DragDropUnit* p) { return zone->Accepts(p->m_id); });
        if (!fillable) fault = "a zone " + zone->Object().Name() + " that accepts none of the pieces";
    }
    if (fault.empty() && m_zones.empty()) fault = "no drop zones";
    return fault;
}

void PuzzleDragDrop::StartProcessor(ISceneStarter&) {
    if (const std::string fault = FindPieces(); !fault.empty()) {
        Host::Log::Error("PuzzleDragDrop " + Object().Path() + " has " + fault +
                         ": the puzzle does not start");
        // Empty lists keep the puzzle inert, and HasSolved answers false for a puzzle without
        // zones.
        m_pieces.clear();
        m_zones.clear();
        return;
    }
    m_units.assign(m_pieces.begin(), m_pieces.end());
    for (DragDropUnit* piece : m_pieces) {
        // The targets are collected before Setup because Setup copies them into the CDragDrop.
        for (DragDropZone* zone : m_zones)
            if (zone->Accepts(piece->m_id)) piece->m_targets.push_back(&zone->Rect());
        piece->Setup(*this);
    }
    // Comes after the loop because Place needs the CDragDrop that Setup creates for each piece.
    RestorePlacements();
}

// Pieces placed in an earlier run go straight back into their zones.
void PuzzleDragDrop::RestorePlacements() {
    DragDropState state;
    if (!LoadState(state) && !TakeTaggedPlacements(state)) return;
    std::vector<std::string> misfits;
    for (const auto& [zoneName, pieceId] : state.m_placed) {
        DragDropUnit* piece = Piece(pieceId);
        // A structured binding cannot be captured directly before C++20, so the name goes in
        // through an init capture.
        auto zone = std::find_if(m_zones.begin(), m_zones.end(), [&name = zoneName](const DragDropZone* z) {
            return z->Object().Name() == name;
        });
        // A saved entry has to pass the same rules as a drop. The HasSolved test stops a piece
        // named for two zones from being placed twice: the entry visited first wins and the other
        // is a misfit.
        if (piece && zone != m_zones.end() && !(*zone)->m_held && (*zone)->Accepts(piece->m_id) &&
            !piece->HasSolved())
            Place(*piece, **zone, false);
        else
            misfits.push_back(zoneName + "=" + pieceId);
    }
    // What the content no longer takes is left out of the next save, and the log says so.
    if (!misfits.empty()) {
        std::string line = "places pieces the zones no longer take:";
        for (const std::string& m : misfits) line += " " + m;
        Host::Log::Warning(Object().Path() + ": " + line + "; they start at home");
    }
    // Placements read from tags enter the puzzle's own record here, since the tags were erased
    // when they were read.
    SavePlacements();
}

bool PuzzleDragDrop::TakeTaggedPlacements(DragDropState& state) {
    if (!m_puzzleable) return false;
    // One tag per placement: "dragdrop:<zone object name>=<piece id>".
    static const std::string kPlacedTag = "dragdrop:";
    auto& tags = m_puzzleable->PuzzleData().tags;
    bool found = false;
    for (const std::string& tag : tags) {
        if (tag.rfind(kPlacedTag, 0) != 0) continue;
        found = true;
        // The first '=' separates the two names, so a piece id may itself contain one.
        // "dragdrop:left=book" gives the zone "left" and the piece "book". A tag without '=' adds
        // no placement but is still removed below.
        const size_t eq = tag.find('=');
        if (eq == std::string::npos) continue;
        const std::string zoneName = tag.substr(kPlacedTag.size(), eq - kPlacedTag.size());
        // The first placement named for a zone is the one the game showed.
        state.m_placed.emplace(zoneName, tag.substr(eq + 1));
    }
    // Removed after the loop, because erasing inside it would invalidate the iteration.
    tags.erase(std::remove_if(tags.begin(), tags.end(),
                              [](const std::string& t) { return t.rfind(kPlacedTag, 0) == 0; }),
               tags.end());
    return found;
}

DragDropUnit* PuzzleDragDrop::Piece(const std::string& id) const {
    auto it = std::find_if(m_pieces.begin(), m_pieces.end(),
                           [&id](const DragDropUnit* p) { return p->m_id == id; });
    return it == m_pieces.end() ? nullptr : *it;
}

// Marks zone and piece as taken before the piece arrives, so HasSolved can become true while the
// last piece still glides. The caller must have checked that the zone is free and accepts the
// piece.
void PuzzleDragDrop::Place(DragDropUnit& piece, DragDropZone& zone, bool glide) {
    zone.m_held = &piece;
    piece.SetHasSolved(true);
    piece.CanDrag = false;
    CDragDrop* drag = piece.DragDrop();
    // Stops the drag's scale glide, and has to precede GlideTo, whose new glides it would
    // otherwise discard.
    drag->SetHasSolved(true);
    // The zone and the piece share a parent in content; where they do not, the zone's place is
    // taken on screen and brought into the piece's parent.
    Host::Vector2 to = zone.Rect().anchoredPosition;
    if (zone.Object().Parent() != piece.Object().Parent() && piece.Object().Parent())
        to = to + (piece.Object().Parent()->Rect().WorldToLocal(zone.Rect().WorldCenter()) - to);
    if (glide) {
        drag->GlideTo(to);
    } else {
        drag->SetPosition(to);
        piece.Rect().localScale = {1.0f, 1.0f, 1.0f};
    }
}

bool PuzzleDragDrop::Process(IDragDropUnit& unit) {
    // Compares addresses as IDragDropUnit pointers, since the interface part of an object may lie
    // at a different address than the object itself.
    const auto held = std::find_if(m_pieces.begin(), m_pieces.end(), [&unit](const DragDropUnit* p) {
        return static_cast<const IDragDropUnit*>(p) == &unit;
    });
    DragDropUnit* piece = held == m_pieces.end() ? nullptr : *held;
    if (!piece || !piece->DragDrop()) return false;
    CDragDrop& drag = *piece->DragDrop();
    // Play may have been blocked after the drag began, so the piece goes home without the wrong
    // sound.
    if (!CanPlay()) {
        drag.SetBackOrigin();
        return false;
    }
    // The zone under the piece's centre, the topmost first.
    const Host::Vector2 centre = piece->Rect().WorldCenter();
    DragDropZone* over = nullptr;
    // The search stops at the first active zone under the centre. If that one is full or refuses
    // the piece, a zone beneath it is not tried.
    for (auto it = m_zones.rbegin(); it != m_zones.rend() && !over; ++it)
        if ((*it)->Object().ActiveInHierarchy() && (*it)->Rect().ContainsWorldPoint(centre)) over = *it;
    if (!over || over->m_held || !over->Accepts(piece->m_id)) {
        drag.SetBackOrigin();
        PlaySound(m_wrongSound);
        return false;
    }
    Place(*piece, *over, true);
    SavePlacements();
    PlaySound(m_dropSound);
    return true;
}

// The key is the zone's object name, so after a zone is renamed in content its saved piece no
// longer finds it and starts at home.
void PuzzleDragDrop::SavePlacements() {
    DragDropState state;
    for (const DragDropZone* zone : m_zones)
        if (zone->m_held) state.m_placed[zone->Object().Name()] = zone->m_held->m_id;
    SaveState(state);
}

bool PuzzleDragDrop::HasSolved() const {
    // all_of is true for an empty list, so without this test a puzzle that failed to start would
    // count as solved.
    if (m_zones.empty()) return false;
    return std::all_of(m_zones.begin(), m_zones.end(),
                       [](const DragDropZone* z) { return z->m_held != nullptr; });
}

// Keeps the zones already filled and gives each empty one the first unplaced piece it accepts, in
// m_pieces order, without a glide.
void PuzzleDragDrop::ForceSolve() {
    for (DragDropZone* zone : m_zones) {
        if (zone->m_held) continue;
        for (DragDropUnit* piece : m_pieces)
            if (!piece->HasSolved() && zone->Accepts(piece->m_id)) {
                Place(*piece, *zone, false);
                break;
            }
    }
}

namespace {

// Every accepted id names a piece, every piece has a zone that accepts it, and every zone can
// hold a piece of its own at once (the solved board exists).
void CheckDragDrop(PuzzleDragDrop& puzzle, Host::ContentCheck& check) {
    const std::vector<DragDropUnit*> pieces = puzzle.GetComponentsInChildren<DragDropUnit>(true);
    const std::vector<DragDropZone*> zones = puzzle.GetComponentsInChildren<DragDropZone>(true);
    std::vector<std::string> ids;
    for (const DragDropUnit* piece : pieces) {
        if (piece->m_id.empty())
            check.Problem("piece " + piece->Object().Name() + " has no m_id");
        else if (std::find(ids.begin(), ids.end(), piece->m_id) != ids.end())
            check.Problem("two pieces have the m_id \"" + piece->m_id + "\"");
        // Added even when empty or a duplicate, so that a position in ids is also the position of
        // the piece.
        ids.push_back(piece->m_id);
    }
    if (pieces.empty()) check.Problem("no pieces (DragDropUnit)");
    if (zones.empty()) check.Problem("no drop zones (DragDropZone)");
    std::vector<std::vector<int>> fits;  // per zone, the pieces it accepts
    for (const DragDropZone* zone : zones) {
        const std::string name = "zone " + zone->Object().Name();
        if (zone->m_acceptIds.empty()) check.Problem(name + " accepts no piece (m_acceptIds is empty)");
        fits.emplace_back();
        for (size_t i = 0; i < zone->m_acceptIds.size(); ++i) {
            // Turns accepted ids into piece positions: with pieces "a" and "b", a zone that
            // accepts "b" gets the list 1.
            const auto at = std::find(ids.begin(), ids.end(), zone->m_acceptIds[i]);
            if (at == ids.end())
                check.Problem(name + ": m_acceptIds[" + std::to_string(i) + "] \"" + zone->m_acceptIds[i] +
                              "\" names no piece");
            else
                fits.back().push_back(static_cast<int>(at - ids.begin()));
        }
    }
    for (const DragDropUnit* piece : pieces) {
        const bool placed = std::any_of(zones.begin(), zones.end(),
                                        [piece](const DragDropZone* z) { return z->Accepts(piece->m_id); });
        if (!placed && !piece->m_id.empty())
            check.Problem("piece " + piece->Object().Name() + " (\"" + piece->m_id +
                          "\") has no zone that accepts it");
    }
    // Two zones that both accept only "a" pass the tests above, yet one piece cannot fill both.
    // The count is compared with the zones, not the pieces, so spare pieces are allowed. It runs
    // when nothing else is wrong, as the lists are complete only then.
    if (check.Problems().empty() && MatchedCount(fits, pieces.size()) < zones.size())
        check.Problem("the zones cannot all hold a piece they accept at once: the puzzle cannot be solved");
}

}  // namespace

void RegisterDragDrop(Host::ComponentRegistry& r) {
    r.Register<PuzzleDragDrop>("PuzzleDragDrop");
    r.Register<DragDropUnit>("DragDropUnit");
    r.Register<DragDropZone>("DragDropZone");
    r.AddCheck<PuzzleDragDrop>("PuzzleDragDrop", CheckDragDrop);
}

}  // namespace Velmora::Puzzle
