/*
 * Plays tic-tac-toe against the house by simulated taps and compares two views of one board: the
 * marks on the cells and the game's own board. A tap changes the game's board at once, the house's
 * reply included, while the marks fade in over later updates, so what a test sees depends on how
 * many updates it runs before looking. The fixture builds the cells and leaves Init to the test,
 * which can first put in saved data or spoil a cell.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "KindFixture.h"
#include "TicTacToeMoves.h"
#include "platform/SpriteAtlas.h"
#include "puzzle/kinds/PuzzleTicTacToe.h"

namespace {

using namespace PuzzleFakes;
using Host::Vector2;

class TicTacToeTest : public KindTest {
protected:
    TicTacToeTest() { Build(); }
    void Build() {
        // Build runs again on a restart; without the clear, the first nine entries would still be
        // the cells of the earlier board.
        m_cells.clear();
        m_game = &Board().AddComponent<PuzzleTicTacToe>();
        // A player's number is the index of its sprite: 0 is the cross and 1 the nought, the same
        // numbers the saved record uses.
        m_game->m_playerSprites = {&m_cross, &m_nought};
        m_cross.name = "cross";
        m_nought.name = "nought";
        // Cells count row by row from the top left: cell 5 is in column 2 of row 1, which puts it
        // at (100, 0).
        for (int i = 0; i < 9; ++i) {
            Host::SceneObject* cell =
                Piece("cell" + std::to_string(i), {(i % 3 - 1) * 100.0f, (1 - i / 3) * 100.0f});
            m_cells.push_back(&cell->AddComponent<TicTacToeUnit>());
            m_cells.back()->m_index = i;
        }
    }
    // What the cells show: 'X', 'O' or '.' for a hidden mark.
    std::string Shown() const {
        // A mark still fading in reads as '.' too, because its alpha is below 1. Marks are told
        // apart by the address of their sprite.
        std::string s;
        for (const TicTacToeUnit* cell : m_cells)
            s += cell->MarkAlpha() < 1.0f ? '.' : cell->Mark() == &m_cross ? 'X' : 'O';
        return s;
    }
    // Needs a game: Game() is null when Init has refused the cells.
    std::string Model() const {
        std::string s;
        const TicTacToeBoard b = m_game->Game()->Board();
        for (int i = 0; i < 9; ++i) s += b[i] == 0 ? 'X' : b[i] == 1 ? 'O' : '.';
        return s;
    }
    // Taps the best cell and lets the marks show; returns the board the tap was made on.
    std::string PlayBest() {
        const std::string before = Model();
        int cell = -1;
        TicTacToeMoves::BestWinChance(before, &cell);
        Tap(m_cells[static_cast<size_t>(cell)]->Object());
        Updates(30);
        return before;
    }

    Host::Sprite m_cross, m_nought;
    PuzzleTicTacToe* m_game = nullptr;
    std::vector<TicTacToeUnit*> m_cells;
};

TEST_F(TicTacToeTest, ATapPlacesTheMarkThenTheHouseAnswersOneAfterTheOther) {
    Init();
    EXPECT_EQ(Shown(), ".........");
    Tap(m_cells[4]->Object());
    const std::string answered = Model();
    EXPECT_EQ(std::count(answered.begin(), answered.end(), 'O'), 1) << "the house answered within the tap";
    Updates(6);
    EXPECT_GT(m_cells[4]->MarkAlpha(), 0.3f);
    EXPECT_LT(m_cells[4]->MarkAlpha(), 1.0f) << "the player's mark fades in over 0.2 s";
    const std::string shown = Shown();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 'O'), 0) << "the house's mark waits its turn";
    const std::string during = Model();
    // This cell is empty, so the running fade alone can refuse the tap.
    Tap(m_cells[during.find('.')]->Object());
    EXPECT_EQ(Model(), during) << "a tap while marks fade in is refused";
    // Each fade starts in the update after the one before it ended: two marks take 0.45 s.
    Updates(21);
    // 6 + 21 = 27 updates of 1/60 s make 0.45 s, so both marks are full and the two views agree.
    EXPECT_EQ(Shown(), Model());
    Tap(m_cells[4]->Object());
    EXPECT_EQ(Model(), during) << "an occupied cell is refused";
}

TEST_F(TicTacToeTest, TheBestPlayWinsSolvesAndIsRestoredWithItsBoard) {
    Init();
    // Lost or drawn games start over, so the player gets there in a few games.
    for (int taps = 0; taps < 60 && !Solved(); ++taps) {
        PlayBest();
        Updates(5);
    }
    ASSERT_TRUE(Solved());
    const std::string won = Shown();
    EXPECT_TRUE(CTicTacToe::CheckWin(TicTacToeMoves::ToBoard(won))) << won;
    // A win on the ninth mark leaves no empty cell; find then gives npos, which is no index, so
    // cell 0 is tapped instead.
    Tap(m_cells[static_cast<size_t>(won.find('.') == std::string::npos ? 0 : won.find('.'))]->Object());
    Updates(30);
    EXPECT_EQ(Shown(), won) << "a won game takes no more moves";

    EXPECT_TRUE(m_puzzle->PuzzleData().m_hasSolved);
    // Rebuilds the expected record from the shown marks: XOO.X...X becomes 0,1,1,-1,0,-1,-1,-1,0.
    std::string cells;
    for (const char c : won)
        cells += std::string(cells.empty() ? "" : ",") + (c == 'X' ? "0" : c == 'O' ? "1" : "-1");
    EXPECT_EQ(SavedState(), "{\"m_board\":[" + cells + "]}") << "saved for the next start";
    EXPECT_TRUE(Saved().tags.empty());
}

// The won board as the game saves it, and as saves from before it was a record kept it.
class TicTacToeRestoreTest : public TicTacToeTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TicTacToeRestoreTest, ARestoredWonGameShowsItsBoardAndTakesNoMoves) {
    Saved().m_hasSolved = true;
    // Both forms hold the same board, with crosses on the diagonal 0, 4, 8, so the checks below
    // serve either.
    if (GetParam())
        Saved().tags = {"tictactoe:XOO.X...X"};
    else
        Saved().m_state.json = R"({"m_board":[0,1,1,-1,0,-1,-1,-1,0]})";
    Init();
    EXPECT_EQ(Shown(), "XOO.X...X");
    Tap(m_cells[3]->Object());
    Updates(30);
    EXPECT_EQ(Shown(), "XOO.X...X");
    EXPECT_EQ(Model(), ".........") << "the game itself stays over and empty";
    EXPECT_TRUE(Saved().tags.empty()) << "a tagged board becomes the record";
    EXPECT_EQ(SavedState(), R"({"m_board":[0,1,1,-1,0,-1,-1,-1,0]})");
}

INSTANTIATE_TEST_SUITE_P(RecordAndTag, TicTacToeRestoreTest, ::testing::Bool());

TEST_F(TicTacToeTest, AGameUnderWayIsSavedAfterEachAnswerAndGoesOnAfterARestart) {
    Init();
    Tap(m_cells[4]->Object());
    Updates(30);
    const std::string board = Model();
    EXPECT_EQ(std::count(board.begin(), board.end(), '.'), 7);
    Restart([this] { Build(); });
    EXPECT_EQ(Model(), board);
    // The test runs no updates between the restart and this check, so a mark that faded in again
    // would still read as '.'.
    EXPECT_EQ(Shown(), board) << "every mark shows at once";
    Tap(m_cells[board.find('.')]->Object());
    const std::string next = Model();
    EXPECT_EQ(std::count(next.begin(), next.end(), '.'), 5) << "the player moved and the house answered";
    EXPECT_TRUE(m_log.Warnings().empty());
}

// Boards no game under way can stand on start a fresh game with one warning; a record that
// cannot be read, with one error.
TEST_F(TicTacToeTest, SavedBoardsNoGameUnderWayCouldLeaveStartAFreshGame) {
    const char* broken[] = {
        R"({"m_board":[0,-1,-1,-1,-1,-1,-1,-1,-1]})",  // the house never answered
        R"({"m_board":[0,0,0,1,1,1,-1,-1,-1]})",       // won already
        R"({"m_board":[0,1,-1,-1,-1,-1,-1,-1]})",      // eight cells
        R"({"m_board":[0,2,-1,-1,-1,-1,-1,-1,-1]})",   // a third mark
    };
    for (const char* saved : broken) {
        SCOPED_TRACE(saved);
        RestartFrom(saved, [this] { Build(); });
        EXPECT_EQ(Model(), ".........");
        EXPECT_EQ(Shown(), ".........");
        EXPECT_THAT(m_log.Warnings(), ::testing::ElementsAre(::testing::HasSubstr("no game under way")));
        EXPECT_EQ(SavedState(), "");
    }
    RestartFrom(R"({"m_board":"X.O"})", [this] { Build(); });
    EXPECT_EQ(Model(), ".........");
    EXPECT_THAT(m_log.Errors(), ::testing::ElementsAre(::testing::HasSubstr("cannot be read")));
}

TEST_F(TicTacToeTest, ALostOrDrawnGameClearsAndThePlayerMovesFirstAgain) {
    Init();
    // The worst play: always the highest empty cell the house does not need blocked.
    bool cleared = false;
    // Five taps are enough to end a game: the player moves first and gets at most five of the nine
    // cells. Left unhindered, the taps would go 8, 7, 6 and fill the bottom row, so the test
    // counts on the house to break that line.
    for (int taps = 0; taps < 5 && !cleared; ++taps) {
        const std::string before = Model();
        Tap(m_cells[static_cast<size_t>(before.rfind('.'))]->Object());
        Updates(40);
        cleared = Model() == ".........";
    }
    ASSERT_TRUE(cleared);
    EXPECT_FALSE(Solved());
    EXPECT_EQ(Shown(), ".........");
    EXPECT_EQ(m_game->Game()->CurTurn(), 0);
    EXPECT_EQ(SavedState(), R"({"m_board":[-1,-1,-1,-1,-1,-1,-1,-1,-1]})")
        << "a restart finds the board cleared";
    Tap(m_cells[8]->Object());
    EXPECT_EQ(Model()[8], 'X');
}

TEST_F(TicTacToeTest, ABoardWithoutItsNineCellsIsAnErrorAndTakesNoTaps) {
    // Index 7 now appears twice and 8 not at all. This has to be set before Init, which is where
    // the cells are checked.
    m_cells[8]->m_index = 7;
    Init();
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "two cells with index 7: the game does not start"));
    EXPECT_EQ(m_game->Game(), nullptr);
    Tap(m_cells[0]->Object());
    Updates(30);
    EXPECT_FALSE(Solved());
}

}  // namespace
