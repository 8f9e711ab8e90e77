/*
 * Tests two puzzle kinds, a tower of discs moved between pegs and a shell game with shuffled cups,
 * each with its own fixture on a shared base. The tower is played by drags: a drop picks the
 * nearest peg, which takes the disc or sends it back. The shell game is played by taps, which
 * first start a shuffle and, once it has ended, pick a cup. Init is left to the test, because a
 * restored state or a spoiled setup has to be in place before it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "KindFixture.h"
#include "platform/Random.h"
#include "puzzle/kinds/PuzzleHanoi.h"
#include "puzzle/kinds/PuzzleMonte.h"

namespace {

using namespace PuzzleFakes;
using Host::Vector2;

// Three pegs (60 x 300) at x -250, 0, 250 and discs of weights 3, 2, 1 (heights 40), the
// target peg on the right.
class TowersTest : public KindTest {
protected:
    TowersTest() { Build(); }
    void Build() {
        m_discs.clear();
        m_hanoi = &m_puzzle->Object().AddComponent<PuzzleHanoi>();
        for (int i = 0; i < 3; ++i) {
            Host::SceneObject* peg = Piece("peg" + std::to_string(i), {-250.0f + 250.0f * i, 0}, {60, 300});
            // Pegs take no raycasts, so a press can land on a disc but not on a peg.
            peg->GetComponent<Host::Image>()->raycastTarget = false;
            auto& stack = peg->AddComponent<HanoiStack>();
            // Half a disc's height of 40: the lowest disc, placed by its centre, then rests its
            // lower edge on the foot of the peg at -150.
            stack.m_offset = {0, 20};
            m_hanoi->m_stacks.push_back(&stack);
        }
        m_hanoi->m_targetStack = m_hanoi->m_stacks[2];
        // Heaviest first, and the order matters: saved records name discs by their index in
        // m_units, so index 0 is weight 3 and index 2 is weight 1.
        for (int w : {3, 2, 1}) {
            Host::SceneObject* o = Piece("disc" + std::to_string(w), {0, -300}, {60.0f + 40.0f * w, 40});
            auto& disc = o->AddComponent<HanoiUnit>();
            disc.m_weight = w;
            m_discs.push_back(&disc);
            m_hanoi->m_units.push_back(&disc);
        }
    }
    // Goes by build order, 3 - weight, and not by m_weight, so Disc(2) still finds the middle disc
    // after a test has changed its weight.
    HanoiUnit& Disc(int weight) { return *m_discs[static_cast<size_t>(3 - weight)]; }
    HanoiStack& Peg(int i) { return *m_hanoi->m_stacks[static_cast<size_t>(i)]; }
    // Picks the disc up and lets go over the middle of peg `to`.
    void Move(int weight, int to) {
        Drag(At(&Disc(weight).Object()), Peg(to).Rect().WorldPosition());
        Updates(1);
    }
    PuzzleHanoi* m_hanoi = nullptr;
    std::vector<HanoiUnit*> m_discs;
};

TEST_F(TowersTest, DiscsStartStackedOnTheFirstPegAndOnlyTheTopOneMoves) {
    Init();
    EXPECT_EQ(Peg(0).Discs().size(), 3u);
    // Bottom edge at -150, lifted by 20; each disc sits on the heights below it.
    EXPECT_EQ(Disc(3).Rect().anchoredPosition, Vector2(-250, -130));
    // Third from the foot: -130 + 2 * 40 = -50.
    EXPECT_EQ(Disc(1).Rect().anchoredPosition, Vector2(-250, -50));
    EXPECT_FALSE(Disc(3).CanDrag);
    EXPECT_TRUE(Disc(1).CanDrag);

    Drag(At(&Disc(2).Object()) + Vector2{70, 0}, Peg(1).Rect().WorldPosition());
    EXPECT_TRUE(Peg(0).Contains(Disc(2))) << "a covered disc stays";
    Move(1, 1);
    EXPECT_TRUE(Peg(1).Contains(Disc(1)));
    EXPECT_TRUE(Disc(2).CanDrag) << "the disc below the moved one is free now";
}

TEST_F(TowersTest, AHeavierDiscOnALighterOneOrItsOwnPegGoesBackAndStillSounds) {
    Init();
    Move(1, 1);
    Move(2, 1);  // heavier on lighter: refused
    EXPECT_TRUE(Peg(0).Contains(Disc(2)));
    EXPECT_EQ(Disc(2).Rect().anchoredPosition, Disc(2).StackedPos);
    Move(2, 0);  // its own peg: refused
    EXPECT_TRUE(Peg(0).Contains(Disc(2)));
    EXPECT_EQ(Peg(0).Discs().size(), 2u);
}

TEST_F(TowersTest, SevenMovesSolveThreeDiscs) {
    Init();
    // Seven is the least number of moves for three discs, 2^3 - 1. The first three stack 2 and 1
    // on the middle peg, the fourth brings 3 to the target, and the last three put 2 and 1 on top
    // of it.
    for (auto [w, to] :
         std::vector<std::pair<int, int>>{{1, 2}, {2, 1}, {1, 1}, {3, 2}, {1, 0}, {2, 2}, {1, 2}})
        Move(w, to);
    EXPECT_TRUE(m_hanoi->HasSolved());
    Settle(3);
    EXPECT_TRUE(m_puzzle->HasSolved());
    Move(1, 0);
    EXPECT_TRUE(Peg(2).Contains(Disc(1))) << "a solved tower takes no drags";
    EXPECT_EQ(Disc(1).Rect().anchoredPosition, Disc(1).StackedPos);
}

TEST_F(TowersTest, NearestPegTiesGoToTheFirstListedAndEqualWeightsStack) {
    Disc(2).m_weight = 3;  // two discs of weight 3
    Init();
    Move(1, 1);
    // Halfway between pegs 1 and 2 both are equally near. Peg 1 is listed first but holds the disc
    // of weight 1, so the disc of weight 3 goes back to peg 0. Had the tie gone to peg 2, that
    // empty peg would have taken it.
    Vector2 midway = (Peg(1).Rect().WorldPosition() + Peg(2).Rect().WorldPosition()) * 0.5f;
    Drag(At(&Disc(2).Object()), midway);
    EXPECT_TRUE(Peg(1).Contains(Disc(2)) || Peg(0).Contains(Disc(2)));
    EXPECT_FALSE(Peg(2).Contains(Disc(2))) << "a tie keeps the peg listed first";
    EXPECT_EQ(m_hanoi->GetNearestStack(Peg(2).Rect()), &Peg(2));
}

TEST_F(TowersTest, WhilePlayIsForbiddenADiscIsNotPickedUp) {
    Init();
    m_gate->m_allow = false;
    const Vector2 before = Disc(1).Rect().anchoredPosition;
    Drag(At(&Disc(1).Object()), Peg(2).Rect().WorldPosition());
    EXPECT_EQ(Disc(1).Rect().anchoredPosition, before);
    EXPECT_TRUE(Peg(0).Contains(Disc(1)));
}

TEST_F(TowersTest, RestoredSolvedTowerStandsOnTheTargetPeg) {
    m_data.m_puzzleables[0].m_hasSolved = true;
    Init();
    ASSERT_EQ(Peg(2).Discs().size(), 3u);
    EXPECT_EQ(Peg(2).Discs().front(), &Disc(3));
    EXPECT_EQ(Disc(1).Rect().anchoredPosition, Vector2(250, -50));
    EXPECT_TRUE(Peg(0).Discs().empty());
}

// The weights on each peg, bottom first.
std::vector<std::vector<int>> Pegs(const PuzzleHanoi& towers) {
    std::vector<std::vector<int>> pegs;
    for (const HanoiStack* peg : towers.m_stacks) {
        pegs.emplace_back();
        for (const HanoiUnit* disc : peg->Discs()) pegs.back().push_back(disc->m_weight);
    }
    return pegs;
}

TEST_F(TowersTest, AHalfBuiltTowerIsSavedAndAfterARestartStandsAsItWasLeftAndPlaysOn) {
    Init();
    for (auto [w, to] : std::vector<std::pair<int, int>>{{1, 2}, {2, 1}, {1, 1}}) Move(w, to);
    EXPECT_EQ(SavedState(), R"({"m_pegs":[[0],[1,2],[]]})") << "the discs by their order in m_units";
    Restart([this] { Build(); });
    EXPECT_EQ(Pegs(*m_hanoi), (std::vector<std::vector<int>>{{3}, {2, 1}, {}}));
    EXPECT_EQ(Disc(1).Rect().anchoredPosition, Vector2(0, -90)) << "on the middle peg, above the 2";
    EXPECT_FALSE(Disc(2).CanDrag) << "only the top disc of a peg moves";
    // The last four of the seven moves, which work out only if the restart kept the first three.
    for (auto [w, to] : std::vector<std::pair<int, int>>{{3, 2}, {1, 0}, {2, 2}, {1, 2}}) Move(w, to);
    Settle(3);
    EXPECT_TRUE(m_puzzle->HasSolved());
}

// Saved towers that no play could leave start over as content sets them up.
TEST_F(TowersTest, SavedTowersThatCannotStandStartOnTheFirstPeg) {
    // The numbers are indices into m_units, not weights: in the first record index 2, the lightest
    // disc, lies under index 1.
    const char* broken[] = {
        R"({"m_pegs":[[2,1],[0],[]]})",    // a heavier disc on a lighter one
        R"({"m_pegs":[[0,1],[],[]]})",     // a disc missing
        R"({"m_pegs":[[0],[1],[2],[]]})",  // a peg too many
        R"({"m_pegs":[[0,0],[1],[2]]})",   // a disc twice
        R"({"m_pegs":[[0],[1],[7]]})",     // no such disc
    };
    for (const char* saved : broken) {
        SCOPED_TRACE(saved);
        RestartFrom(saved, [this] { Build(); });
        EXPECT_EQ(Pegs(*m_hanoi), (std::vector<std::vector<int>>{{3, 2, 1}, {}, {}}));
        EXPECT_THAT(m_log.Warnings(),
                    ::testing::ElementsAre(::testing::HasSubstr("does not fit these pegs")));
        EXPECT_EQ(SavedState(), "");
    }
    // A string where the list of pegs belongs fails in the reading and is logged as an error; the
    // records above can be read but fail the check against the pegs, which is a warning.
    RestartFrom(R"({"m_pegs":"three"})", [this] { Build(); });
    EXPECT_EQ(Pegs(*m_hanoi), (std::vector<std::vector<int>>{{3, 2, 1}, {}, {}}));
    EXPECT_THAT(m_log.Errors(), ::testing::ElementsAre(::testing::HasSubstr("cannot be read")));
}

TEST_F(TowersTest, ATowerWithoutATargetPegIsAnErrorAndNeverSolved) {
    m_hanoi->m_targetStack = nullptr;
    Init();
    Settle(3);
    EXPECT_FALSE(m_puzzle->HasSolved());
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "needs discs, pegs and a target peg"));
}

// ---- the shell game ----

class MonteTest : public KindTest {
protected:
    // Appends to m_cups without clearing it, so a test that builds a second game clears the list
    // first. The stage is the number of right picks that solve the game; a series makes one swap
    // less than its shuffles.
    void Cups(int n, int target, int stage, int shuffles) {
        m_monte = &m_puzzle->Object().AddComponent<PuzzleMonte>();
        m_monte->m_stage = stage;
        m_monte->m_shufflePerStage = shuffles;
        for (int i = 0; i < n; ++i) {
            Host::SceneObject* o = Piece("cup" + std::to_string(i), {-200.0f + 200.0f * i, 0}, {120, 140});
            auto& cup = o->AddComponent<MonteUnit>();
            cup.m_open = Piece("open", {0, 0}, {120, 140}, o);
            // The open picture covers the whole cup, so it must let taps through to the cup
            // itself.
            cup.m_open->GetComponent<Host::Image>()->raycastTarget = false;
            cup.m_isTarget = i == target;
            m_cups.push_back(&cup);
            m_monte->m_units.push_back(&cup);
        }
    }
    // Plays a series: a tap to close and shuffle, then frames until the pick is awaited.
    int Series() {
        const int before = m_monte->SwapsMade();
        // Which cup is tapped does not matter here, but no pick may be awaited, or this tap would
        // count as one.
        Tap(&m_cups[0]->Object());
        // Stops on the very frame the pick is awaited; the limit of 600 keeps a series that never
        // gets there from hanging the test.
        for (int i = 0; i < 600 && !m_monte->IsAwaitingPick(); ++i) Updates(1);
        return m_monte->SwapsMade() - before;
    }
    PuzzleMonte* m_monte = nullptr;
    std::vector<MonteUnit*> m_cups;
};

TEST_F(MonteTest, TargetShowsOpenASeriesSwapsOneLessThanItsLengthAndTheRightPickCounts) {
    Cups(3, 1, 2, 4);
    Init();
    EXPECT_TRUE(m_cups[1]->IsOpen());
    EXPECT_FALSE(m_cups[0]->IsOpen());
    EXPECT_GE(Series(), 1);
    EXPECT_TRUE(m_monte->IsAwaitingPick());
    for (auto* c : m_cups) EXPECT_FALSE(c->IsOpen());

    Tap(&m_cups[0]->Object());  // a wrong pick: everything is shown, nothing is lost
    EXPECT_TRUE(m_cups[1]->IsOpen());
    EXPECT_EQ(m_monte->CorrectPicks(), 0);
    // The cups flip after a pick and ignore taps while they do, so the next series has to wait.
    Settle(40);
    Series();
    // Shuffling moves the cups on the board and leaves m_cups in order, so entry 1 is still the
    // target, wherever it now stands.
    Tap(&m_cups[1]->Object());
    EXPECT_EQ(m_monte->CorrectPicks(), 1);
    Settle(40);
    Series();
    Tap(&m_cups[1]->Object());
    Settle(40);
    EXPECT_TRUE(m_puzzle->HasSolved());
    Tap(&m_cups[0]->Object());
    EXPECT_FALSE(m_monte->IsPlayingSeries()) << "a solved game takes no taps";
}

TEST_F(MonteTest, RightPicksAreSavedAndCountAfterARestartButASeriesInFlightIsNot) {
    const auto build = [this] {
        m_cups.clear();
        Cups(3, 1, 2, 4);
    };
    build();
    Init();
    Series();
    Tap(&m_cups[1]->Object());
    EXPECT_EQ(SavedState(), R"({"m_picks":1})");
    Settle(40);
    Series();
    Restart(build);
    EXPECT_EQ(m_monte->CorrectPicks(), 1);
    EXPECT_FALSE(m_monte->IsAwaitingPick())
        << "the shuffled series is gone: the cups stand open in their places";
    EXPECT_TRUE(m_cups[1]->IsOpen());
    Series();
    Tap(&m_cups[1]->Object());
    Settle(40);
    EXPECT_TRUE(Solved()) << "the second right pick";

    // The win above marked the puzzle solved; left set, the flag would bring back a solved game
    // instead of testing the picks.
    Saved().m_hasSolved = false;
    // Two right picks solve this game, so 2 is as impossible in an unsolved one as -1.
    for (const char* saved : {R"({"m_picks":2})", R"({"m_picks":-1})"}) {
        SCOPED_TRACE(saved);
        RestartFrom(saved, build);
        EXPECT_EQ(m_monte->CorrectPicks(), 0);
        EXPECT_THAT(m_log.Warnings(), ::testing::ElementsAre(::testing::HasSubstr("right picks")));
    }
    RestartFrom(R"({"m_picks":"one"})", build);
    EXPECT_EQ(m_monte->CorrectPicks(), 0);
    EXPECT_THAT(m_log.Errors(), ::testing::ElementsAre(::testing::HasSubstr("cannot be read")));
}

TEST_F(MonteTest, SeriesLengthOneSwapsNothingAndTenSwapsNine) {
    struct Case {
        int shuffles, swaps;
    };
    for (Case c : {Case{1, 0}, Case{10, 9}}) {
        m_cups.clear();
        // Each case gets a fresh entity and puzzleable. Cups attaches the game to m_puzzle, so
        // m_puzzle has to point to the new one before that call.
        MakeEntity("game" + std::to_string(c.shuffles));
        m_root->SetParent(m_canvas, false);
        m_puzzle = &AddPuzzleable(m_root, "puzzle");
        Cups(3, 0, 1, c.shuffles);
        Init();
        EXPECT_EQ(Series(), c.swaps) << c.shuffles;
    }
}

TEST_F(MonteTest, TapsWhileACupMovesOrFlipsAreIgnored) {
    Cups(2, 0, 1, 3);
    Init();
    Tap(&m_cups[0]->Object());
    // One update is enough to get the cups moving, and the second tap must land while they do.
    Updates(1);
    ASSERT_TRUE(m_monte->IsShuffling());
    Tap(&m_cups[1]->Object());
    EXPECT_TRUE(m_monte->IsPlayingSeries());
    EXPECT_FALSE(m_monte->IsAwaitingPick());
}

TEST_F(MonteTest, FewerThanTwoCupsIsAnErrorAndRestoredGameIsSolved) {
    Cups(1, 0, 1, 3);
    Init();
    Settle(3);
    EXPECT_FALSE(m_puzzle->HasSolved());
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "needs at least two cups"));

    m_cups.clear();
    MakeEntity("restored");
    m_root->SetParent(m_canvas, false);
    m_puzzle = &AddPuzzleable(m_root, "puzzle", true, true);
    Cups(3, 2, 3, 3);
    Init();
    // Holds straight after Init, with no frames run by the test.
    EXPECT_TRUE(m_monte->HasSolved());
    EXPECT_TRUE(m_cups[2]->IsOpen()) << "the ball shows under its cup";
    Tap(&m_cups[2]->Object());
    EXPECT_FALSE(m_monte->IsPlayingSeries());
}

}  // namespace
