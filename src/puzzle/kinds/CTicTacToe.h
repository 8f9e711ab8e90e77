#pragma once
// Noughts and crosses as a plain model: a square board of any width, two players called in
// turn, a win on any full row, column or diagonal, and a draw on a full board. The scene
// component and the computer player talk to it only through ITicTacToePlayer.
#include <array>
#include <cstddef>
#include <vector>

namespace Velmora::Puzzle {

class CTicTacToe;

class ITicTacToePlayer {
public:
    virtual ~ITicTacToePlayer() = default;
    // A mark went onto cell `moveIdx` for player `playerIdx`.
    virtual void OnMoved(int moveIdx, int playerIdx) = 0;
    // This player is to move; `availableMoves` lists the empty cells, lowest first.
    virtual void OnYourTurn(CTicTacToe& tictactoe, const std::vector<int>& availableMoves) = 0;
    // The board filled up without a winner.
    virtual void OnGameOver() = 0;
    // Someone completed a line: true for the winner.
    virtual void OnWin(bool flag) = 0;
};

// The cells of a board, addressed [x, y] with cell index x + y * width.
class TicTacToeBoard {
public:
    explicit TicTacToeBoard(int width = 3)
        : m_width(width), m_cells(static_cast<std::size_t>(width * width), -1) {}
    int Width() const { return m_width; }
    int& At(int x, int y) { return m_cells[static_cast<std::size_t>(x + y * m_width)]; }
    int At(int x, int y) const { return m_cells[static_cast<std::size_t>(x + y * m_width)]; }
    int& operator[](int idx) { return m_cells[static_cast<std::size_t>(idx)]; }
    int operator[](int idx) const { return m_cells[static_cast<std::size_t>(idx)]; }

private:
    int m_width;
    std::vector<int> m_cells;
};

class CTicTacToe {
public:
    static constexpr int EmptyTurn = -1;

    // Starts the first game at once: player1 (index 0) hears that it is to move.
    CTicTacToe(int width, ITicTacToePlayer& player1, ITicTacToePlayer& player2);

    // A move by `player` at cell `index`; false unless it is that player's turn, the game
    // runs, the index is on the board and the cell is empty.
    bool Move(const ITicTacToePlayer& player, int index);
    bool Move(int idx, int x, int y);
    void Reset();
    // Goes on with a game in progress on `board`, the player (index 0) to move.
    void Resume(const TicTacToeBoard& board);

    // Whether any full line of one player's marks stands on `board`.
    static bool CheckWin(const TicTacToeBoard& board);
    static bool IsSameOccupied(int lhs, int rhs) {
        return lhs != EmptyTurn && rhs != EmptyTurn && lhs == rhs;
    }
    std::vector<int> GetAvailableMoves() const { return m_availableMoves; }

    int Width() const { return m_width; }
    int CurTurn() const { return m_curTurn; }
    bool IsGameOver() const { return m_isGameOver; }
    // A copy: writing to it leaves the game alone.
    TicTacToeBoard Board() const { return m_board; }
    // Ends the game without a winner or a call to the players (a puzzle restored as won).
    void SetOver() { m_isGameOver = true; }

private:
    void SetWinner();
    void SwitchTurn();
    bool CheckGameOver();

    int m_width;
    TicTacToeBoard m_board;
    std::array<ITicTacToePlayer*, 2> m_players;
    std::vector<int> m_availableMoves;
    int m_curTurn = 0;
    bool m_isGameOver = false;
};

// The house's player: completes its own line when it can, else blocks the player's, else
// plays any empty cell. It never plans ahead, so a fork beats it.
class CTicTacToeAI : public ITicTacToePlayer {
public:
    void OnMoved(int, int) override {}
    void OnYourTurn(CTicTacToe& tictactoe, const std::vector<int>& availableMoves) override;
    void OnGameOver() override {}
    void OnWin(bool) override {}

    // Moves at the first of `availableMoves` where a mark of `turn` would complete a line.
    bool Evaluate(CTicTacToe& tictactoe, const std::vector<int>& availableMoves, int turn);
};

}  // namespace Velmora::Puzzle
