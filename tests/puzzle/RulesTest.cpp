// The board games and grids without a scene: noughts and crosses with the house's player, the
// sliding and rolling grid searches, and the path walk.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TicTacToeMoves.h"
#include "platform/Random.h"
#include "puzzle/kinds/CPathwayable.h"
#include "puzzle/kinds/CTicTacToe.h"
#include "puzzle/kinds/GridPuzzleRules.h"

namespace {

using namespace Velmora;
using namespace Velmora::Puzzle;
using ::testing::ElementsAre;

// A player that only records what it hears and moves when told to.
struct Recorder : ITicTacToePlayer {
    // One line for each call, in order, so back() tells what the player heard last.
    std::vector<std::string> heard;
    void OnMoved(int idx, int player) override {
        heard.push_back("moved " + std::to_string(idx) + " by " + std::to_string(player));
    }
    // Makes no move, which leaves the game waiting until the test calls Move. The number is the
    // count of open cells, 9 on an empty board of width 3.
    void OnYourTurn(CTicTacToe&, const std::vector<int>& moves) override {
        heard.push_back("turn " + std::to_string(moves.size()));
    }
    void OnGameOver() override { heard.push_back("draw"); }
    void OnWin(bool flag) override { heard.push_back(flag ? "won" : "lost"); }
};

// The house's player, held back until a board is set up.
struct ArmedAI : CTicTacToeAI {
    // While this is false the house ignores its turns, so a test can place the house's marks by
    // hand without it answering in between.
    bool armed = false;
    void OnYourTurn(CTicTacToe& game, const std::vector<int>& moves) override {
        if (armed) CTicTacToeAI::OnYourTurn(game, moves);
    }
};

// Plays a board written row by row ('X' the player, 'O' the house, '.' empty) by alternating
// the marks in reading order, then lets the house move; returns the cell it took.
int HouseMoveOn(const std::string& board) {
    // Works only for boards with one more X than O, because X starts and the house must be next to
    // move. The marks placed on the way must not complete a line either, since the game would end
    // and refuse the rest.
    Recorder player;
    ArmedAI house;
    CTicTacToe game(3, player, house);
    std::vector<int> xs, os;
    for (int i = 0; i < 9; ++i) {
        if (board[static_cast<size_t>(i)] == 'X') xs.push_back(i);
        if (board[static_cast<size_t>(i)] == 'O') os.push_back(i);
    }
    EXPECT_EQ(xs.size(), os.size() + 1) << board;
    for (size_t k = 0; k < xs.size(); ++k) {
        // Armed before the last X is placed, because the house is told of its turn, and answers,
        // inside that Move call. For "XX.O....." the calls are X at 0, O at 3, arm, X at 1, and
        // the house's own reply at 2.
        if (k + 1 == xs.size()) house.armed = true;
        EXPECT_TRUE(game.Move(player, xs[k])) << board;
        // os is one shorter than xs, so this is false in the last round and the house's answer is
        // left to the house.
        if (k < os.size()) {
            EXPECT_TRUE(game.Move(house, os[k])) << board;
        }
    }
    const TicTacToeBoard after = game.Board();
    // Stays -1 if the house did not move. The house is the second player given to the game, so its
    // marks are 1.
    int taken = -1;
    for (int i = 0; i < 9; ++i)
        if (board[static_cast<size_t>(i)] == '.' && after[i] == 1) {
            EXPECT_EQ(taken, -1) << "the house moved twice on " << board;
            taken = i;
        }
    return taken;
}

TEST(TicTacToeAI, WinsFirstThenBlocksAndTakesTheLowestCell) {
    struct Case {
        const char* board;
        int move;
        const char* why;
    };
    // A winning cell goes before a block, and among equals the lowest index is taken. In
    // "XOXOO.X.X" the house holds 1, 3 and 4, so both 5 (with 3 and 4) and 7 (with 1 and 4) win,
    // and 5 is chosen.
    const Case cases[] = {
        {"XX.O.....", 2, "blocks the row"},
        {"X.X.O....", 1, "blocks the gap in the row"},
        {"XX.OO.X..", 5, "completes its own row rather than block at 2"},
        {"XOXOO.X.X", 5, "two winning cells: the lower one"},
        {"XX.OX.O..", 2, "three threats (2, 7, 8): blocks the lowest"},
        {"XXO..O.X.", 8, "completes its column at 8 rather than block at 4"},
        {"O.XXX.O..", 5, "blocks the middle row"},
    };
    for (const Case& c : cases) EXPECT_EQ(HouseMoveOn(c.board), c.move) << c.board << ": " << c.why;
}

TEST(TicTacToeAI, WithoutThreatsPlaysSomeEmptyCell) {
    for (int seed = 0; seed < 20; ++seed) {
        // With neither a win nor a block on the board the choice is random. The seed makes each
        // round repeatable, and its number is printed on failure so that the round can be run
        // again.
        Host::ScopedSeed fixed(static_cast<std::uint64_t>(seed));
        const int move = HouseMoveOn("....X....");
        EXPECT_TRUE(move >= 0 && move != 4) << "seed " << seed << " gave " << move;
    }
}

TEST(TicTacToeAI, IsBeatable) {
    // It never looks ahead, so a player who sets up two threats at once wins most games.
    const double chance = TicTacToeMoves::BestWinChance(".........");
    EXPECT_GT(chance, 0.75) << chance;
    EXPECT_LT(chance, 1.0) << "and it is no pushover either";
}

TEST(TicTacToe, ChecksEveryLineOfAnyWidth) {
    // Marks the given cells for a single player and leaves the others empty, so each check below
    // depends on the positions alone.
    const auto board = [](int width, const std::vector<int>& marks, int who = 0) {
        TicTacToeBoard b(width);
        for (int i : marks) b[i] = who;
        return b;
    };
    EXPECT_TRUE(CTicTacToe::CheckWin(board(3, {0, 3, 6})));
    EXPECT_TRUE(CTicTacToe::CheckWin(board(3, {6, 7, 8}, 1)));
    EXPECT_TRUE(CTicTacToe::CheckWin(board(3, {0, 4, 8})));
    EXPECT_TRUE(CTicTacToe::CheckWin(board(3, {2, 4, 6})));
    // The falling diagonal goes up by width + 1 from cell to cell and the rising one by width - 1,
    // here 3, 6, 9, 12 on a board of width 4.
    EXPECT_TRUE(CTicTacToe::CheckWin(board(4, {3, 6, 9, 12})));
    EXPECT_FALSE(CTicTacToe::CheckWin(board(3, {0, 1, 5})));
    // Each line here holds equal values, but they are all empty, and that must not count as a win.
    EXPECT_FALSE(CTicTacToe::CheckWin(board(3, {})));
    // Three in a row are not enough on a board of width 4; the whole line is needed.
    EXPECT_FALSE(CTicTacToe::CheckWin(board(4, {0, 1, 2})));
    TicTacToeBoard mixed = board(3, {0, 1});
    mixed[2] = 1;
    EXPECT_FALSE(CTicTacToe::CheckWin(mixed)) << "two players' marks are no line";
}

TEST(TicTacToe, RefusesMovesOutOfTurnOffTheBoardOnMarksAndAfterTheEnd) {
    Recorder a, b;
    CTicTacToe game(3, a, b);
    // The first turn is announced while the game is being constructed, so both players must exist
    // before it.
    EXPECT_THAT(a.heard, ElementsAre("turn 9"));
    EXPECT_FALSE(game.Move(b, 0)) << "not b's turn";
    EXPECT_FALSE(game.Move(a, 9));
    EXPECT_FALSE(game.Move(a, -1));
    EXPECT_TRUE(game.Move(a, 4));
    // A refused move costs nothing: b is still to move and takes cell 0 in the loop below.
    EXPECT_FALSE(game.Move(b, 4)) << "occupied";
    TicTacToeBoard copy = game.Board();
    copy[0] = 1;
    EXPECT_EQ(game.Board()[0], CTicTacToe::EmptyTurn) << "the board handed out is a copy";
    // b 0, a 3, b 1, a 5: a holds the middle row.
    for (int idx : {0, 3, 1, 5})
        EXPECT_TRUE(game.Move(game.CurTurn() == 0 ? static_cast<ITicTacToePlayer&>(a) : b, idx));
    EXPECT_TRUE(game.IsGameOver());
    EXPECT_EQ(a.heard.back(), "won");
    EXPECT_EQ(b.heard.back(), "lost");
    // Cell 8 is still empty at this point, so the refusal comes from the game being over and not
    // from a mark.
    EXPECT_FALSE(game.Move(b, 8));
    game.Reset();
    EXPECT_FALSE(game.IsGameOver());
    EXPECT_EQ(game.CurTurn(), 0);
    EXPECT_THAT(game.GetAvailableMoves(), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8));
}

TEST(TicTacToe, AFullBoardWithoutALineIsADrawForBoth) {
    Recorder a, b;
    CTicTacToe game(3, a, b);
    // X O X / X O O / O X X
    for (int idx : {0, 1, 2, 4, 3, 5, 7, 6, 8})
        EXPECT_TRUE(game.Move(game.CurTurn() == 0 ? static_cast<ITicTacToePlayer&>(a) : b, idx));
    EXPECT_TRUE(game.IsGameOver());
    EXPECT_EQ(a.heard.back(), "draw");
    EXPECT_EQ(b.heard.back(), "draw");
    // Players also hear about their own moves, exactly once each. The closing move is reported
    // before the draw, since "draw" is the last line.
    EXPECT_EQ(std::count(a.heard.begin(), a.heard.end(), "moved 8 by 0"), 1);
}

GridRules::SlideLayout Layout(int width, const std::string& rows) {
    // Digits name the home cell (row by row); '.' is the empty place.
    GridRules::SlideLayout layout{width, {}};
    // Reads each character as its distance from '0', which also works beyond 9: in ASCII ':' is 10
    // and '>' is 14, as the boards of width 4 use. With width 3, '5' becomes column 5 % 3 = 2, row
    // 5 / 3 = 1.
    for (char ch : rows) {
        if (ch == '.')
            layout.homes.push_back(std::nullopt);
        else
            layout.homes.push_back(GridData((ch - '0') % width, (ch - '0') / width));
    }
    return layout;
}

TEST(SlideGridRules, SearchFindsTheFewestSlidesAndRejectsTheWrongParity) {
    struct Case {
        const char* rows;
        std::optional<int> slides;
    };
    // No value means the order cannot be reached, which is not the same as 0 slides. In
    // "0123.4675" tile 4 slides left into the gap and tile 5 then slides up into the cell it left,
    // so 2. Swapping two neighbours, as in "10234567.", gives an odd permutation that no slides
    // can undo.
    const Case cases[] = {
        {"01234567.", 0},
        {"0123456.7", 1},
        {"012345.67", 1},  // one swipe pushes two tiles
        {"0123.5678", 0},  // the empty place may stand wherever no tile belongs
        {"0123.4675", 2},
        {"10234567.", std::nullopt},
        {"02134567.", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto layout = Layout(3, c.rows);
        EXPECT_EQ(GridRules::MinimalSlides(layout), c.slides) << c.rows;
        EXPECT_EQ(GridRules::IsSlideSolvable(layout), c.slides.has_value()) << c.rows;
    }
    // The second layout swaps only the last two tiles, 13 and 14, the classic unsolvable order of
    // the fifteen puzzle.
    EXPECT_TRUE(GridRules::IsSlideSolvable(Layout(4, "0123456789:;<=>.")));
    EXPECT_FALSE(GridRules::IsSlideSolvable(Layout(4, "0123456789:;<>=.")));
}

TEST(SlideGridRules, LayoutErrorsNameTheFault) {
    EXPECT_EQ(GridRules::CheckSlideLayout(Layout(3, "01234567.")), "");
    // The second 6 repeats a home cell: 6 % 3 = 0 and 6 / 3 = 2 give the (0, 2) of the message.
    EXPECT_THAT(GridRules::CheckSlideLayout(Layout(3, "01234566.")),
                ::testing::HasSubstr("two tiles belong at (0, 2)"));
    EXPECT_THAT(GridRules::CheckSlideLayout(Layout(3, "0123456..")), ::testing::HasSubstr("2 empty places"));
    EXPECT_THAT(GridRules::CheckSlideLayout(Layout(3, "0123456.")), ::testing::HasSubstr("8 tiles"));
    auto outside = Layout(3, "01234567.");
    // Columns on a grid of width 3 run from 0 to 2, so 3 is the first one outside.
    outside.homes[0] = GridData(3, 0);
    EXPECT_THAT(GridRules::CheckSlideLayout(outside), ::testing::HasSubstr("(3, 0), outside the grid"));
}

TEST(RollGridRules, RollsStopBeforeObstaclesOnTheGoalOrFallOff) {
    // A 4 x 3 floor, the ball at (0, 0), an obstacle at (3, 0), the goal at (2, 2).
    const GridRules::RollStage stage{{0, 0}, {2, 2}, {{3, 0}, {2, 0}}};
    const GridData size{4, 3};
    auto r = GridRules::Roll(stage, size, {0, 0}, 1, 0);
    EXPECT_EQ(r.end, GridData(1, 0)) << "halts before the obstacle at (2, 0)";
    EXPECT_TRUE(r.moved);
    EXPECT_FALSE(r.fellOff);
    // Rolling down column 0 meets nothing, so the ball leaves the floor; end is then the last cell
    // it was on, row 2 of 3.
    r = GridRules::Roll(stage, size, {0, 0}, 0, 1);
    EXPECT_TRUE(r.fellOff);
    EXPECT_EQ(r.end, GridData(0, 2));
    r = GridRules::Roll(stage, size, {0, 2}, 1, 0);
    EXPECT_EQ(r.end, GridData(2, 2)) << "halts on the goal with free cells beyond";
    EXPECT_FALSE(r.fellOff);
    // Pushing against the edge from the edge is neither a move nor a fall, unlike rolling off
    // after at least one cell.
    r = GridRules::Roll(stage, size, {0, 0}, -1, 0);
    EXPECT_FALSE(r.moved) << "against the edge from the edge is no roll";
    EXPECT_FALSE(r.fellOff);

    // The obstacle at (0, 3) stops the first roll at (0, 2), and the second runs along row 2 to
    // the goal at (2, 2).
    EXPECT_EQ(GridRules::MinimalRolls({{0, 0}, {2, 2}, {{0, 3}, {3, 2}}}, {4, 4}), 2)
        << "down, then right to the goal";
    // From the corner, right and down both fall off and left and up do not move, so the goal in
    // the middle is out of reach.
    EXPECT_EQ(GridRules::MinimalRolls({{0, 0}, {1, 1}, {}}, {3, 3}), std::nullopt)
        << "nothing stops the ball there";
}

TEST(RollGridRules, StageErrorsNameTheFault) {
    const GridData size{3, 3};
    // An empty string means that no fault was found.
    EXPECT_EQ(GridRules::CheckRollStage({{0, 0}, {2, 2}, {{1, 1}}}, size), "");
    EXPECT_THAT(GridRules::CheckRollStage({{0, 3}, {2, 2}, {}}, size), ::testing::HasSubstr("off the floor"));
    EXPECT_THAT(GridRules::CheckRollStage({{0, 0}, {0, 0}, {}}, size),
                ::testing::HasSubstr("starts on the goal"));
    EXPECT_THAT(GridRules::CheckRollStage({{0, 0}, {2, 2}, {{1, 1}, {1, 1}}}, size),
                ::testing::HasSubstr("two obstacles"));
    EXPECT_THAT(GridRules::CheckRollStage({{0, 0}, {2, 2}, {{2, 2}}}, size),
                ::testing::HasSubstr("on the goal"));
    EXPECT_THAT(GridRules::CheckRollStage({{0, 0}, {2, 2}, {{-1, 1}}}, size),
                ::testing::HasSubstr("off the floor"));
}

TEST(Pathwayable, WalksEachSegmentInAFixedNumberOfStepsAndBackAtDoubleSpeed) {
    const Host::Vector2 points[] = {{0, 0}, {100, 0}, {100, 50}};
    // The step is a share of a segment, not a distance: 0.25 makes four steps for the segment of
    // length 100 and four for the one of length 50. It is exact in binary, so the positions can be
    // compared without a tolerance.
    CPathwayable walk(points, 0.25f);
    std::vector<float> xs;
    int steps = 0;
    while (walk.Moving(false)) {
        ++steps;
        xs.push_back(walk.Cur().x);
    }
    EXPECT_THAT(std::vector<float>(xs.begin(), xs.begin() + 5), ElementsAre(25, 50, 75, 100, 100));
    EXPECT_EQ(steps, 9) << "four steps and a switch for the first segment, four for the last";
    EXPECT_EQ(walk.Cur(), Host::Vector2(100, 50));
    // Carries on from the end point reached above, so it must follow the walk forward.
    int back = 0;
    while (walk.Moving(true)) ++back;
    EXPECT_EQ(back, 3) << "a step and a switch on the last segment, a step on the first";
    EXPECT_EQ(walk.Cur(), Host::Vector2(0, 0));
    Waypoint w({0, 0}, {10, 0}, 0.5f);
    EXPECT_TRUE(w.Moving(false));
    EXPECT_TRUE(w.Moving(false));
    EXPECT_FALSE(w.Moving(false)) << "false once, on the call after the end";
    // A single point makes no segment, so there is nothing to walk and the first call already
    // returns false.
    const Host::Vector2 one[] = {{5, 5}};
    CPathwayable dot(one, 0.1f);
    EXPECT_FALSE(dot.Moving(false));
}

}  // namespace
