/*
 * Exercises two tap-driven puzzles: one solved by tapping units in a set order, the other by
 * exchanging tiles two taps at a time until each stands in a place it accepts. Tests attach the
 * puzzle component and its units first and then start them with Init() or a restart, since the
 * content is checked at that point. Input arrives as taps on scene objects, so the gate, the busy
 * flag and the tweens take part. The swap tests also read the saved state and rebuild the content
 * to see it come back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "KindFixture.h"
#include "platform/Random.h"
#include "puzzle/kinds/PuzzleSequence.h"
#include "puzzle/kinds/PuzzleSwapping.h"
#include "puzzle/kinds/SequenceUnit.h"
#include "puzzle/kinds/SwapUnit.h"

namespace {

using namespace PuzzleFakes;
using Host::Vector2;

class SequenceTest : public KindTest {
protected:
    // Units A, B, C (indices 0, 1, 2), each with a two-frame tap tween.
    void Bells(std::vector<int> order) {
        m_seq = &m_puzzle->Object().AddComponent<PuzzleSequence>();
        m_seq->m_correctSequence = std::move(order);
        for (int i = 0; i < 3; ++i) {
            Host::SceneObject* o =
                Piece(std::string(1, static_cast<char>('A' + i)), {-150.0f + 150.0f * i, 0});
            m_bells.push_back(&o->AddComponent<SequenceUnit>());
            o->AddComponent<FakeTween>().m_id = "ontap";
        }
    }
    // Turns each letter into an index by its distance from 'A' ('C' gives 2) with no range check,
    // so only A to C may be passed. The updates after each tap matter: a unit ignores taps while
    // its tween plays, so a repeated letter would otherwise be lost.
    void Ring(const std::string& names) {
        for (char c : names) {
            Tap(&m_bells[static_cast<size_t>(c - 'A')]->Object());
            Updates(3);  // the tap tween is over
        }
    }
    PuzzleSequence* m_seq = nullptr;
    std::vector<SequenceUnit*> m_bells;
};

TEST_F(SequenceTest, RightOrderSolvesAndAWrongTapStartsOver) {
    Bells({2, 0, 1});
    Init();
    Ring("CB");  // B is wrong at the second place and does not start a new attempt
    EXPECT_EQ(m_seq->Remaining(), 3);
    Ring("CA");
    EXPECT_FALSE(m_seq->HasSolved());
    Ring("B");
    EXPECT_TRUE(m_seq->HasSolved());
    Settle(3);
    EXPECT_TRUE(m_puzzle->HasSolved());
    // The gate is asked once per tap, the wrong one included: C, B, then C, A, B make five.
    EXPECT_EQ(m_gate->asked, 5);
    Ring("C");
    EXPECT_EQ(m_gate->asked, 5) << "a solved puzzle takes no taps";
}

TEST_F(SequenceTest, AWrongTapTellsTheObserversOnceAndARightOneNever) {
    Bells({2, 0, 1});
    m_puzzle->Object().AddComponent<ProbeObserver>();
    Init();
    auto unsolved = [] { return std::count(Journal().begin(), Journal().end(), "obs.Unsolved"); };
    Journal().clear();
    Ring("CA");
    EXPECT_EQ(unsolved(), 0) << "right taps say nothing";
    Ring("A");
    EXPECT_EQ(unsolved(), 1) << "the wrong third bell says so";
    Ring("CAB");
    EXPECT_EQ(unsolved(), 1);
    EXPECT_TRUE(m_seq->HasSolved());
}

TEST_F(SequenceTest, ATapDuringTheTapTweenIsIgnoredAndDoesNotCount) {
    // The order wants unit 0 twice running, so a second tap wrongly let through would count as
    // right and bring Remaining() down to 1 instead of 2.
    Bells({0, 0, 1});
    Init();
    Tap(&m_bells[0]->Object());
    Tap(&m_bells[0]->Object());  // still ringing
    EXPECT_EQ(m_seq->Remaining(), 2);
    EXPECT_EQ(m_bells[0]->GetComponent<FakeTween>()->plays, 1);
    m_puzzle->SetIsBusy(true);
    Updates(3);
    Tap(&m_bells[0]->Object());
    EXPECT_EQ(m_seq->Remaining(), 2) << "nothing while busy";
}

TEST_F(SequenceTest, PuzzlesWithoutUnitsOrOrderAreErrorsAndNeverSolved) {
    m_seq = &m_puzzle->Object().AddComponent<PuzzleSequence>();
    m_seq->m_correctSequence = {0, 4};
    Init();
    Settle(3);
    EXPECT_FALSE(m_puzzle->HasSolved());
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "has no units to tap"));
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "names unit 4 of 0"));

    MakeEntity("other");
    m_puzzle = &AddPuzzleable(m_root, "empty");
    // An order with nothing in it has nothing left to tap, which must not pass for a finished one.
    m_seq = &m_puzzle->Object().AddComponent<PuzzleSequence>();
    Init();
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "has no order to tap"));
    Settle(3);
    EXPECT_FALSE(m_puzzle->HasSolved());
}

// ---- swapping ----

// Four tiles on a row of four places; each tile is correct in the place given.
class SwapTest : public KindTest {
protected:
    // Tile i starts at place i, at x -225 + 150 * i and turned by 90 * i degrees, so a place can
    // be told by position and by rotation alike. Call it before Init(). It appends to m_tiles, so
    // a test that builds its tiles again must clear the vector first, or the indices still reach
    // the old ones.
    void Tiles(std::vector<std::vector<int>> correct, bool randomize = false) {
        m_swapping = &m_puzzle->Object().AddComponent<PuzzleSwapping>();
        m_swapping->m_randomizeAtStart = randomize;
        for (size_t i = 0; i < correct.size(); ++i) {
            Host::SceneObject* o = Piece("tile" + std::to_string(i), {-225.0f + 150.0f * i, 0}, {100, 100});
            o->Rect().localEulerAngles.z = 90.0f * static_cast<float>(i);
            auto& tile = o->AddComponent<SwapUnit>();
            tile.m_correctOrders = correct[i];
            m_tiles.push_back(&tile);
        }
    }
    int PlaceOf(size_t tile) const { return m_tiles[tile]->SwapData().m_index; }
    PuzzleSwapping* m_swapping = nullptr;
    std::vector<SwapUnit*> m_tiles;
};

TEST_F(SwapTest, TwoTapsExchangePlacesAndTheTilesSolveInTheirPlaces) {
    Tiles({{1}, {0}, {3}, {2}});
    // Tile 3 starts at 270 degrees and will move to place 2, which is turned by 180, so the check
    // below can tell a kept rotation from a taken one.
    m_tiles[3]->m_rotationRemain = true;
    auto& select = m_tiles[0]->Object().AddComponent<FakeTween>();
    select.m_id = "onselect";
    select.m_frames = 1;
    Init();
    Tap(&m_tiles[0]->Object());
    EXPECT_EQ(m_swapping->Selected(), m_tiles[0]);
    EXPECT_EQ(select.plays, 1);
    Updates(2);
    Tap(&m_tiles[1]->Object());
    EXPECT_EQ(m_swapping->Selected(), nullptr);
    EXPECT_EQ(PlaceOf(0), 1);
    EXPECT_EQ(m_tiles[0]->Rect().anchoredPosition, Vector2(-75, 0));
    EXPECT_FLOAT_EQ(m_tiles[0]->Rect().localEulerAngles.z, 90.0f) << "takes the place's rotation";
    Updates(2);
    EXPECT_FALSE(m_puzzle->HasSolved());
    Tap(&m_tiles[2]->Object());
    Tap(&m_tiles[3]->Object());
    EXPECT_FLOAT_EQ(m_tiles[3]->Rect().localEulerAngles.z, 270.0f) << "keeps its own rotation";
    EXPECT_EQ(m_tiles[3]->Rect().anchoredPosition, Vector2(75, 0));
    Settle(3);
    EXPECT_TRUE(m_puzzle->HasSolved());
}

TEST_F(SwapTest, TappingTheSelectedTileAgainLetsItGo) {
    Tiles({{1}, {0}});
    Init();
    Tap(&m_tiles[0]->Object());
    Tap(&m_tiles[0]->Object());
    EXPECT_EQ(m_swapping->Selected(), nullptr);
    EXPECT_EQ(PlaceOf(0), 0);
    EXPECT_EQ(m_gate->asked, 2);
}

TEST_F(SwapTest, RandomStartNeverLandsOnTheSolution) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Host::ScopedSeed fixed(seed);
        MakeEntity("shuffled" + std::to_string(seed));
        m_puzzle = &AddPuzzleable(m_root, "puzzle");
        m_tiles.clear();
        // Each tile accepts the place it is built in, so the unshuffled row is the solution. Three
        // tiles have six orders, so a shuffle without a guard would land on it about once in six
        // seeds, some seven times in 40.
        Tiles({{0}, {1}, {2}}, true);
        Init();
        bool solved = true;
        for (SwapUnit* t : m_tiles) solved = solved && t->HasSolved();
        EXPECT_FALSE(solved) << "seed " << seed;
    }
}

TEST_F(SwapTest, APuzzleWithoutTilesIsAnErrorNotASolvedPuzzle) {
    m_swapping = &m_puzzle->Object().AddComponent<PuzzleSwapping>();
    Init();
    Settle(3);
    EXPECT_FALSE(m_puzzle->HasSolved());
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "has no pieces to swap"));
}

TEST_F(SwapTest, SwappedTilesAreSavedAndAfterARestartStandWhereTheyWereLeft) {
    Tiles({{1}, {0}, {3}, {2}});
    Init();
    Tap(&m_tiles[0]->Object());
    Tap(&m_tiles[1]->Object());
    // Tiles 0 and 1 have traded places. This list is its own inverse, so it reads the same whether
    // indexed by tile or by place.
    EXPECT_EQ(SavedState(), R"({"m_places":[1,0,2,3]})");
    Restart([this] {
        m_tiles.clear();
        Tiles({{1}, {0}, {3}, {2}});
    });
    EXPECT_EQ(PlaceOf(0), 1);
    EXPECT_EQ(m_tiles[0]->Rect().anchoredPosition, Vector2(-75, 0));
    EXPECT_FLOAT_EQ(m_tiles[0]->Rect().localEulerAngles.z, 90.0f) << "with its place's rotation";
    EXPECT_EQ(m_tiles[1]->Rect().anchoredPosition, Vector2(-225, 0));
    Tap(&m_tiles[2]->Object());
    Tap(&m_tiles[3]->Object());
    Settle(3);
    EXPECT_TRUE(m_puzzle->HasSolved());
}

TEST_F(SwapTest, AShuffledStartIsSavedAndNotShuffledAgainAfterARestart) {
    Host::ScopedSeed fixed(7);
    Tiles({{0}, {1}, {2}}, true);
    Init();
    const std::string shuffled = SavedState();
    EXPECT_NE(shuffled, "");
    // Init() has already stored the shuffle, before any tap. The places are compared as well as
    // the text, since a second shuffle could move the tiles.
    const std::vector<int> places = {PlaceOf(0), PlaceOf(1), PlaceOf(2)};
    Restart([this] {
        m_tiles.clear();
        Tiles({{0}, {1}, {2}}, true);
    });
    EXPECT_EQ((std::vector<int>{PlaceOf(0), PlaceOf(1), PlaceOf(2)}), places);
    EXPECT_EQ(SavedState(), shuffled);
}

TEST_F(SwapTest, SavedPlacesThatAreNoOrderOfTheTilesStartFromContent) {
    // A place used twice, too few places, and a place below zero. Each list is refused as a whole,
    // so its valid entries are dropped too and tile i is back at place i.
    for (const char* saved :
         {R"({"m_places":[1,1,2,3]})", R"({"m_places":[1,0]})", R"({"m_places":[-1,0,2,3]})"}) {
        SCOPED_TRACE(saved);
        RestartFrom(saved, [this] {
            m_tiles.clear();
            Tiles({{1}, {0}, {3}, {2}});
        });
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(PlaceOf(i), static_cast<int>(i));
        EXPECT_THAT(m_log.Warnings(), ::testing::ElementsAre(::testing::HasSubstr("is no order of these 4")));
    }
}

TEST_F(SwapTest, RestoredSolvedPuzzleShowsEveryTileInPlaceEvenWithTwins) {
    m_data.m_puzzleables[0].m_hasSolved = true;
    // Tiles 0 and 1 are twins that may stand in either of places 2 and 3.
    Tiles({{2, 3}, {2, 3}, {0}, {1}});
    Init();
    // Either twin may take either place, so the tiles are asked whether they are right instead of
    // where they are. Giving each tile the first place it accepts would put both twins at 2.
    for (size_t i = 0; i < m_tiles.size(); ++i) EXPECT_TRUE(m_tiles[i]->HasSolved()) << i;
    EXPECT_EQ(PlaceOf(2), 0);
    EXPECT_EQ(m_tiles[2]->Rect().anchoredPosition, Vector2(-225, 0));
    EXPECT_EQ(PlaceOf(3), 1);
}

}  // namespace
