// Arranging a row, turning linked rings, and dragging pieces onto their places.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "KindFixture.h"
#include "puzzle/kinds/PuzzleArrange.h"
#include "puzzle/kinds/PuzzleChainCircle.h"
#include "puzzle/kinds/PuzzleDragDrop.h"

namespace {

using namespace PuzzleFakes;
using Host::Vector2;

// Three books of widths 100, 60 and 140 standing edge to edge from x = -150.
class ArrangeTest : public KindTest {
protected:
    // `correct` gives each book's place in the solved row. The centres start at -100, -20 and 80.
    // m_books is only added to, so a test that builds a second time must clear it first, or the
    // indices would still lead to the old room's books.
    void Build(std::vector<int> correct) {
        m_row = &Board().AddComponent<PuzzleArrange>();
        const float widths[] = {100, 60, 140};
        float left = -150;
        for (int i = 0; i < 3; ++i) {
            Host::SceneObject* o =
                Piece("book" + std::to_string(i), {left + widths[i] / 2, 0}, {widths[i], 200});
            left += widths[i];
            auto& book = o->AddComponent<ArrangeUnit>();
            book.m_correctIdx = correct[static_cast<size_t>(i)];
            m_books.push_back(&book);
        }
    }
    float X(int i) const { return m_books[static_cast<size_t>(i)]->Rect().anchoredPosition.x; }
    int Place(int i) const { return m_books[static_cast<size_t>(i)]->ArrangeIndex(); }

    PuzzleArrange* m_row = nullptr;
    std::vector<ArrangeUnit*> m_books;
};

// The drag takes the middle book's centre from -20 to 100, past 80. The exchanged row has widths
// 100, 140 and 60, which puts the wide book's centre at 20 and the narrow one's at 120.
TEST_F(ArrangeTest, DraggingPastANeighboursCentreExchangesThemAndTheNeighbourGlidesOver) {
    Build({0, 2, 1});
    Init();
    // The middle book (centre -20) goes right past the third's centre (80).
    Drag(m_books[1]->Object(), {120, 0}, 12, false);
    EXPECT_EQ(Place(1), 2);
    EXPECT_EQ(Place(2), 1);
    EXPECT_TRUE(m_books[2]->IsArranging());
    Updates(31);
    EXPECT_FALSE(m_books[2]->IsArranging()) << "the neighbour's glide takes about half a second";
    EXPECT_NEAR(X(2), 20.0f, 0.5f) << "the wide book now stands in place 1";
    Updates(3);
    EXPECT_TRUE(Solved()) << "every book is in its place once the glide ends, the finger still down";
    // The held book was left at 100 under the finger, so letting go still has to bring it the last
    // 20 units to its place, even though the puzzle is solved by then.
    m_events.PointerUp(0, ScreenOf(m_books[1]->Object()));
    Updates(40);
    EXPECT_NEAR(X(1), 120.0f, 0.5f) << "the held book glides into its place when let go";
}

TEST_F(ArrangeTest, ASolvedRowTakesNoDragsAndARestoredRowStandsInOrder) {
    Saved().m_hasSolved = true;
    Build({2, 0, 1});
    Init();
    // The solved order is book 1, book 2, book 0, with widths 60, 140 and 100. Laid edge to edge
    // from -150, their centres are -120, -20 and 100, and they stand there without a glide.
    EXPECT_EQ(Place(0), 2);
    EXPECT_NEAR(X(1), -120.0f, 0.01f) << "the narrow book first";
    EXPECT_NEAR(X(2), -20.0f, 0.01f);
    EXPECT_NEAR(X(0), 100.0f, 0.01f);
    Drag(m_books[1]->Object(), {200, 0});
    Updates(40);
    EXPECT_EQ(Place(1), 0);
    EXPECT_NEAR(X(1), -120.0f, 0.01f);
}

TEST_F(ArrangeTest, AHalfSortedRowIsSavedAndAfterARestartStandsAsItWasLeft) {
    Build({1, 2, 0});
    Init();
    Drag(m_books[1]->Object(), {120, 0});
    Updates(40);
    // Book 0 kept place 0, book 1 went to 2 and book 2 to 1. The positions are not in the record;
    // they follow from the places and the widths.
    EXPECT_EQ(SavedState(), R"({"m_places":[0,2,1]})") << "each book's place, the books in m_units order";
    Restart([this] {
        // The rebuild makes new books, and Build adds to the list, so the pointers to the old ones
        // must go first.
        m_books.clear();
        Build({1, 2, 0});
    });
    EXPECT_EQ(Place(0), 0);
    EXPECT_EQ(Place(1), 2);
    EXPECT_EQ(Place(2), 1);
    EXPECT_NEAR(X(0), -100.0f, 0.01f);
    EXPECT_NEAR(X(2), 20.0f, 0.01f) << "the wide book in the middle";
    EXPECT_NEAR(X(1), 120.0f, 0.01f);
    Updates(3);
    // The saved order differs from the correct one, where book 0 belongs in place 1, so coming
    // back must not count as solving.
    EXPECT_FALSE(Solved());
}

TEST_F(ArrangeTest, SavedPlacesThatAreNoOrderOfTheBooksStartInContentOrder) {
    // One record gives place 0 twice, one leaves out a book, and one names place 5 in a row of
    // three. None is used in part: the books start at places 0, 1 and 2.
    for (const char* saved :
         {R"({"m_places":[0,0,1]})", R"({"m_places":[0,1]})", R"({"m_places":[0,1,5]})"}) {
        SCOPED_TRACE(saved);
        RestartFrom(saved, [this] {
            m_books.clear();
            Build({1, 2, 0});
        });
        EXPECT_EQ(Place(0), 0);
        EXPECT_EQ(Place(2), 2);
        EXPECT_NEAR(X(1), -20.0f, 0.01f);
        EXPECT_THAT(m_log.Warnings(), ::testing::ElementsAre(::testing::HasSubstr("is no order of these 3")));
    }
}

TEST_F(ArrangeTest, CorrectPlacesThatAreNoOrderAreOneError) {
    // Books 0 and 1 both claim place 0 and nobody claims place 2, so no order of the row could
    // solve it and the puzzle is refused at the start.
    Build({0, 0, 1});
    Init();
    EXPECT_THAT(ErrorsWith("PuzzleArrange"), ::testing::ElementsAre(::testing::HasSubstr("taken twice")));
    Drag(m_books[0]->Object(), {200, 0});
    Updates(40);
    EXPECT_FALSE(Solved());
}

// A centre ring and two outer rings, each outer ring sharing one place with the centre.
class ChainTest : public KindTest {
protected:
    ChainTest() { Build(); }
    // Saved turns name the rings by number, in the order they are made here: centre 0, left 1,
    // right 2. Making them in another order would change what the records in these tests mean.
    void Build() {
        m_chain = &Board().AddComponent<PuzzleChainCircle>();
        m_center = &Ring("center", {0, 0});
        m_left = &Ring("left", {-200, 0});
        m_right = &Ring("right", {200, 0});
        m_center->m_isCenter = true;
        // The centre lists its neighbours without a piece. The stone in a shared place is recorded
        // in the outer ring's own entry, set further down, so the tests read it from m_left and
        // m_right.
        m_center->m_overlapCircles = {{m_left, nullptr}, {m_right, nullptr}};
        m_a = Stone("a", m_left);
        m_b = Stone("b", m_left);
        m_c = Stone("c", m_right);
        m_d = Stone("d", m_right);
        // Stones in a shared place are children of the centre ring and turn with it; a stone's
        // parent changes when it passes into an outer ring or out of it.
        m_sharedL = Stone("sl", m_center);
        m_sharedR = Stone("sr", m_center);
        // The order matters: the front piece is the one a turn sends to the shared place, and the
        // piece coming from there joins at the back.
        m_left->m_initialPiece = {m_a, m_b};
        m_right->m_initialPiece = {m_c, m_d};
        m_left->m_overlapCircles = {{m_center, m_sharedL}};
        m_right->m_overlapCircles = {{m_center, m_sharedR}};
    }
    ChainCircleUnit& Ring(const std::string& name, Vector2 pos) {
        return Piece(name, pos, {150, 150})->AddComponent<ChainCircleUnit>();
    }
    // A bare child without the image that Piece gives a ring, so it is the ring that takes the
    // tap.
    Host::SceneObject* Stone(const std::string& name, ChainCircleUnit* ring) {
        return ring->Object().CreateChild(name);
    }
    // A turn is animated, and taps on any ring are ignored until it ends; 32 frames see it
    // through.
    void Turn(ChainCircleUnit* ring) {
        Tap(ring->Object());
        Updates(32);
    }

    PuzzleChainCircle* m_chain = nullptr;
    ChainCircleUnit *m_center, *m_left, *m_right;
    Host::SceneObject *m_a, *m_b, *m_c, *m_d, *m_sharedL, *m_sharedR;
};

// Follows the stones through three turns: left, centre, right. The first two lists of wanted
// stones are not met on the way, so the puzzle stays open until the lists are replaced.
TEST_F(ChainTest, TurningRingsPassesPiecesOnAndSolvesWhenEveryOuterRingHoldsItsOwn) {
    // The left ring wants its a and the right ring's c; the right wants d and the centre's stones.
    m_left->m_containToWin = {m_a, m_c};
    m_right->m_containToWin = {m_d, m_sharedL, m_b};
    Init();
    Tap(m_left->Object());
    Updates(10);
    // Ten frames into the left ring's turn. Had this tap counted, c would have left the front of
    // the right ring.
    Tap(m_right->Object());
    EXPECT_EQ(m_right->Children().front(), m_c) << "a second ring does not turn while one turns";
    Updates(22);
    EXPECT_FLOAT_EQ(m_left->Rect().localEulerAngles.z, 90.0f);
    // Left turned: its front piece a went to the shared place, the shared piece joined the ring.
    EXPECT_EQ(m_left->m_overlapCircles[0].m_piece, m_a);
    EXPECT_THAT(m_left->Children(), ::testing::ElementsAre(m_b, m_sharedL));
    EXPECT_EQ(m_sharedL->Parent(), &m_left->Object());
    // The centre passes the shared pieces on: right's shared goes left, left's goes right.
    Turn(m_center);
    EXPECT_EQ(m_left->m_overlapCircles[0].m_piece, m_sharedR);
    EXPECT_EQ(m_right->m_overlapCircles[0].m_piece, m_a);
    // The stone has changed shared places but still belongs to the centre ring, as do all stones
    // that lie in one.
    EXPECT_EQ(m_a->Parent(), &m_center->Object());
    EXPECT_FALSE(Solved());
    // A ring's stones may be split between its own places and its shared place.
    m_left->m_containToWin = {m_b, m_sharedR};
    m_right->m_containToWin = {m_a, m_c, m_d};
    // The right ring sends its front piece c to the shared place and takes a in from there, so it
    // ends with d and a of its own.
    Turn(m_right);
    Updates(3);
    EXPECT_TRUE(Solved()) << "the right ring holds d and a of its own and c in its shared place";
    EXPECT_EQ(m_right->m_overlapCircles[0].m_piece, m_c);
    // A further turn would add another 2 to the record, so the unchanged list shows that the tap
    // was refused.
    Turn(m_right);
    EXPECT_EQ(SavedState(), R"({"m_turns":[1,0,2]})")
        << "the turns so far are saved; a solved puzzle turns no more";
}

TEST_F(ChainTest, ARestoredPuzzleReplaysItsSavedTurnsAtOnce) {
    // A solved puzzle from a save that kept its turns in a tag.
    Saved().m_hasSolved = true;
    // The tag lists ring numbers in the order of play: the left ring, then the centre. Replaying
    // them in another order would leave the stones elsewhere.
    Saved().tags = {"chaincircle:1,0"};
    Init();
    // The left ring's turn put a in its shared place and the centre's turn carried it over to the
    // right one. No frame has run, so the replay is not animated.
    EXPECT_EQ(m_right->m_overlapCircles[0].m_piece, m_a);
    EXPECT_FLOAT_EQ(m_left->Rect().localEulerAngles.z, 90.0f);
    EXPECT_FLOAT_EQ(m_center->Rect().localEulerAngles.z, 90.0f);
    EXPECT_TRUE(Saved().tags.empty());
    EXPECT_EQ(SavedState(), R"({"m_turns":[1,0]})") << "the tag became the record";
    Tap(m_left->Object());
    Updates(32);
    EXPECT_FLOAT_EQ(m_left->Rect().localEulerAngles.z, 90.0f) << "a solved puzzle takes no taps";
}

TEST_F(ChainTest, AnUnfinishedPuzzleComesBackTurnedAndPlaysOn) {
    m_left->m_containToWin = {m_b, m_sharedR};
    m_right->m_containToWin = {m_a, m_c, m_d};
    Saved().m_state.json = R"({"m_turns":[1,0]})";
    Init();
    EXPECT_EQ(m_right->m_overlapCircles[0].m_piece, m_a);
    EXPECT_EQ(m_left->m_overlapCircles[0].m_piece, m_sharedR);
    EXPECT_FALSE(Solved());
    // The record already holds two turns, and this one is added after them, which keeps the whole
    // history ready for the next replay.
    Turn(m_right);
    Updates(3);
    EXPECT_TRUE(Solved()) << "the turn the player had left to make";
    EXPECT_EQ(SavedState(), R"({"m_turns":[1,0,2]})");
}

TEST_F(ChainTest, AfterARestartTheRingsStandAsTheyWereTurned) {
    // The lists point at stones, and a restart makes new ones. They must be set again after Build
    // and before Restart calls Init.
    const auto wants = [this] {
        m_left->m_containToWin = {m_b, m_sharedR};
        m_right->m_containToWin = {m_a, m_c, m_d};
    };
    wants();
    Init();
    Turn(m_left);
    Turn(m_center);
    EXPECT_EQ(SavedState(), R"({"m_turns":[1,0]})");
    Restart([&] {
        Build();
        wants();
    });
    // The fixture's pointers now name the rebuilt rings and stones, so the checks see what the
    // replay did and not what was left of the old room.
    EXPECT_EQ(m_left->m_overlapCircles[0].m_piece, m_sharedR);
    EXPECT_EQ(m_right->m_overlapCircles[0].m_piece, m_a);
    EXPECT_EQ(m_a->Parent(), &m_center->Object());
    EXPECT_THAT(m_left->Children(), ::testing::ElementsAre(m_b, m_sharedL));
    EXPECT_FLOAT_EQ(m_left->Rect().localEulerAngles.z, 90.0f);
    EXPECT_FLOAT_EQ(m_right->Rect().localEulerAngles.z, 0.0f);
}

TEST_F(ChainTest, SavedTurnsOfARingThePuzzleLacksAreDroppedWithAWarning) {
    // Ring 1 exists but ring 7 does not, with three rings in the puzzle. The record is checked
    // before any of it is replayed, so the good first turn is dropped as well and the saved state
    // is emptied.
    Saved().m_state.json = R"({"m_turns":[1,7]})";
    Init();
    EXPECT_FLOAT_EQ(m_left->Rect().localEulerAngles.z, 0.0f) << "nothing of it is replayed";
    EXPECT_EQ(SavedState(), "");
    ASSERT_EQ(m_log.Warnings().size(), 1u);
    EXPECT_THAT(m_log.Warnings()[0], ::testing::HasSubstr("turns a ring the puzzle does not have"));
}

TEST_F(ChainTest, ARingWithoutASharedPlaceIsOneError) {
    m_right->m_overlapCircles.clear();
    Init();
    EXPECT_THAT(ErrorsWith("PuzzleChainCircle"),
                ::testing::ElementsAre(::testing::HasSubstr("without a shared place")));
    // The left ring is sound, yet it does not turn either: one broken ring keeps the whole puzzle
    // from starting.
    Tap(m_left->Object());
    Updates(32);
    EXPECT_FLOAT_EQ(m_left->Rect().localEulerAngles.z, 0.0f);
}

// Two pieces and two zones: the key goes in the lock, the coin in the slot.
class DragDropTest : public KindTest {
protected:
    DragDropTest() { Build(); }
    void Build() {
        m_puzzleDrop = &Board().AddComponent<PuzzleDragDrop>();
        m_key = &Unit("key", {-200, -150});
        m_coin = &Unit("coin", {200, -150});
        m_lock = &Zone("Lock", {-100, 150}, "key");
        m_slot = &Zone("Slot", {100, 150}, "coin");
    }
    // m_id is what a zone's accept list is compared with and what the save writes for the piece.
    DragDropUnit& Unit(const std::string& id, Vector2 pos) {
        auto& u = Piece(id, pos)->AddComponent<DragDropUnit>();
        u.m_id = id;
        return u;
    }
    // The object's name serves as the zone's key in the save, so renaming a zone would lose the
    // placements saved under the old name.
    DragDropZone& Zone(const std::string& name, Vector2 pos, const std::string& accepts) {
        Host::SceneObject* o = Board().CreateChild(name);
        o->Rect().anchoredPosition = pos;
        o->Rect().sizeDelta = {100, 100};
        auto& z = o->AddComponent<DragDropZone>();
        z.m_acceptIds = {accepts};
        return z;
    }
    // The way is measured from where the piece stands now, so the same call works from its home
    // and from a zone. With `release` false the piece is still held over the zone afterwards.
    void DragTo(DragDropUnit& piece, const DragDropZone& zone, bool release = true) {
        Drag(piece.Object(), ScreenOf(zone.Object()) - ScreenOf(piece.Object()), 10, release);
    }
    Vector2 Pos(const DragDropUnit& u) const { return u.Rect().anchoredPosition; }

    PuzzleDragDrop* m_puzzleDrop = nullptr;
    DragDropUnit *m_key, *m_coin;
    DragDropZone *m_lock, *m_slot;
};

TEST_F(DragDropTest, APieceGrowsWhileHeldSnapsIntoItsZoneOrGlidesBackFromAnother) {
    Init();
    DragTo(*m_key, *m_slot, false);
    Updates(20);
    EXPECT_FLOAT_EQ(m_key->Rect().localScale.x, 1.2f) << "grows while held";
    // The slot accepts only the coin, so letting the key go here must send it home. While it
    // glides it cannot be picked up again.
    m_events.PointerUp(0, ScreenOf(m_slot->Object()));
    EXPECT_FALSE(m_key->DragDrop()->IsInteractable()) << "refused: it glides back";
    Updates(20);
    EXPECT_EQ(Pos(*m_key), Vector2(-200, -150));
    EXPECT_FLOAT_EQ(m_key->Rect().localScale.x, 1.0f);

    DragTo(*m_key, *m_lock);
    Updates(20);
    EXPECT_EQ(Pos(*m_key), Vector2(-100, 150)) << "snapped into the lock";
    EXPECT_EQ(SavedState(), R"({"m_placed":{"Lock":"key"}})");
    // The slot would refuse the key anyway, but a piece from the lock has to stay in the lock and
    // not return to its first home.
    DragTo(*m_key, *m_slot);
    Updates(20);
    EXPECT_EQ(Pos(*m_key), Vector2(-100, 150)) << "a placed piece stays";
    EXPECT_FALSE(Solved());
    DragTo(*m_coin, *m_slot);
    Updates(25);
    EXPECT_TRUE(Solved());
}

TEST_F(DragDropTest, PlacementsComeBackAfterARestartAndASolvedPuzzleShowsEveryPiecePlaced) {
    // Three old tags, of which one can be used: the slot takes the coin, refuses the key, and
    // there is no zone called Nowhere. The two that are dropped share a single warning.
    Saved().tags = {"dragdrop:Slot=coin", "dragdrop:Slot=key", "dragdrop:Nowhere=key"};
    Init();
    EXPECT_EQ(Pos(*m_coin), Vector2(100, 150));
    EXPECT_EQ(Pos(*m_key), Vector2(-200, -150)) << "the slot takes no key, and there is no such zone";
    EXPECT_FALSE(Solved());
    EXPECT_TRUE(Saved().tags.empty()) << "the tags of a save from before the record became the record";
    EXPECT_EQ(SavedState(), R"({"m_placed":{"Slot":"coin"}})") << "without what no zone takes";
    EXPECT_THAT(m_log.Warnings(), ::testing::ElementsAre(::testing::HasSubstr("Nowhere=key")));
}

TEST_F(DragDropTest, ASavedPlacementRecordComesBackAndThePuzzlePlaysOn) {
    Saved().m_state.json = R"({"m_placed":{"Lock":"key"}})";
    Init();
    EXPECT_EQ(Pos(*m_key), Vector2(-100, 150));
    // The key counts from the record alone, so placing the coin is all that is left to solve the
    // puzzle.
    DragTo(*m_coin, *m_slot);
    Updates(25);
    EXPECT_TRUE(Solved());
    EXPECT_EQ(SavedState(), R"({"m_placed":{"Lock":"key","Slot":"coin"}})");
}

TEST_F(DragDropTest, AfterARestartAPlacedPieceIsInItsZoneAndTheOtherAtHome) {
    Init();
    DragTo(*m_key, *m_lock);
    Updates(20);
    // Build sets m_key, m_coin and the zones to the new room's objects, so the lines below read
    // restored pieces.
    Restart([this] { Build(); });
    EXPECT_EQ(Pos(*m_key), Vector2(-100, 150));
    EXPECT_EQ(Pos(*m_coin), Vector2(200, -150));
    // The restored placement must lock the piece just as a drop by hand does.
    DragTo(*m_key, *m_slot);
    Updates(20);
    EXPECT_EQ(Pos(*m_key), Vector2(-100, 150)) << "a placed piece stays placed after a restart too";
    DragTo(*m_coin, *m_slot);
    Updates(25);
    EXPECT_TRUE(Solved());
}

TEST_F(DragDropTest, ARestoredSolvedPuzzleHasEveryPieceInItsZone) {
    // No placement is saved here, only the solved flag, so each piece's zone has to be found from
    // the accept lists.
    Saved().m_hasSolved = true;
    Init();
    EXPECT_EQ(Pos(*m_coin), Vector2(100, 150));
    EXPECT_EQ(Pos(*m_key), Vector2(-100, 150));
}

TEST_F(DragDropTest, AZoneNoPieceCanFillIsOneError) {
    m_slot->m_acceptIds = {"button"};
    Init();
    EXPECT_THAT(ErrorsWith("PuzzleDragDrop"),
                ::testing::ElementsAre(::testing::HasSubstr("zone Slot that accepts none")));
    // The lock does accept the key, so on a started puzzle this drop would hold. The key is back
    // at its home because the unfillable slot stopped the whole puzzle.
    DragTo(*m_key, *m_lock);
    Updates(20);
    EXPECT_EQ(Pos(*m_key), Vector2(-200, -150));
}

}  // namespace
