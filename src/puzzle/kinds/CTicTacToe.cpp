/*
 * Runs the game by calling the players synchronously: an accepted move is written to the board,
 * announced to both, and then ends the game or hands the turn over. A player may answer from
 * inside OnYourTurn, so moves can nest, and the board may already hold the reply when the outer
 * Move returns. The computer player works this way, trying marks on copies of the board before it
 * moves.
 */
#include "puzzle/kinds/CTicTacToe.h"

#include <algorithm>

#include "ui/MathExtensions.h"

namespace Velmora::Puzzle {

CTicTacToe::CTicTacToe(int width, ITicTacToePlayer& player1, ITicTacToePlayer& player2)
    : m_width(width), m_board(width), m_players{&player1, &player2} {
    Reset();
}

void CTicTacToe::Reset() {
    m_board = TicTacToeBoard(m_width);
    m_curTurn = 0;
    m_availableMoves.clear();
    for (int i = 0; i < m_width * m_width; ++i) m_availableMoves.push_back(i);
    m_isGameOver = false;
    // Runs inside the constructor as well, so player1 can be called before the code creating the
    // game has the finished object in hand.
    m_players[static_cast<size_t>(m_curTurn)]->OnYourTurn(*this, GetAvailableMoves());
}

// The board has to be m_width cells wide, because this loop and later moves index it by m_width.
void CTicTacToe::Resume(const TicTacToeBoard& board) {
    m_board = board;
    m_curTurn = 0;
    m_availableMoves.clear();
    for (int i = 0; i < m_width * m_width; ++i)
        if (m_board[i] == EmptyTurn) m_availableMoves.push_back(i);
    m_isGameOver = false;
    m_players[static_cast<size_t>(m_curTurn)]->OnYourTurn(*this, GetAvailableMoves());
}

bool CTicTacToe::Move(const ITicTacToePlayer& player, int index) {
    if (&player != m_players[static_cast<size_t>(m_curTurn)]) return false;
    // A negative index would wrap into the board through the division; it is simply off it.
    if (index < 0) return false;
    // On a board of width 3, index 5 becomes x = 2, y = 1; index 9 becomes y = 3 and is refused by
    // the bounds check.
    return Move(index, index % m_width, index / m_width);
}

bool CTicTacToe::Move(int idx, int x, int y) {
    if (m_isGameOver) return false;
    if (x < 0 || x >= m_width || y < 0 || y >= m_width) return false;
    if (m_board.At(x, y) != EmptyTurn) return false;
    m_board.At(x, y) = m_curTurn;
    // The list holds exactly the empty cells, so a cell that passed the check above is found here;
    // erasing at end() would be undefined.
    m_availableMoves.erase(std::find(m_availableMoves.begin(), m_availableMoves.end(), x + y * m_width));
    const int mover = m_curTurn;
    for (ITicTacToePlayer* player : m_players) player->OnMoved(idx, mover);
    // The win is tested before the draw, so a last mark that both fills the board and completes a
    // line wins.
    if (CheckWin(m_board))
        SetWinner();
    else
        SwitchTurn();
    return true;
}

bool CTicTacToe::CheckWin(const TicTacToeBoard& board) {
    const int w = board.Width();
    // Comparing neighbours is enough: if each cell matches the one before it, all hold the same
    // mark. An empty cell matches nothing.
    const auto line = [&](auto cell) {
        for (int k = 1; k < w; ++k)
            if (!IsSameOccupied(cell(k - 1), cell(k))) return false;
        // A board of width 1 has lines of one cell: a mark there completes them.
        return w > 1 || cell(0) != EmptyTurn;
    };
    for (int x = 0; x < w; ++x)
        if (line([&](int k) { return board.At(x, k); })) return true;
    for (int y = 0; y < w; ++y)
        if (line([&](int k) { return board.At(k, y); })) return true;
    if (line([&](int k) { return board.At(k, k); })) return true;
    // The other diagonal; for width 3 it visits (2, 0), (1, 1) and (0, 2).
    return line([&](int k) { return board.At(w - 1 - k, k); });
}

void CTicTacToe::SetWinner() {
    m_isGameOver = true;
    // The turn has not been switched yet, so m_curTurn is still the player who completed the line.
    for (size_t i = 0; i < m_players.size(); ++i) m_players[i]->OnWin(static_cast<int>(i) == m_curTurn);
}

void CTicTacToe::SwitchTurn() {
    if (CheckGameOver()) return;
    m_curTurn = 1 - m_curTurn;
    // GetAvailableMoves returns a copy that lives until this call ends, so a player can keep
    // reading its list while its own move erases from the game's.
    m_players[static_cast<size_t>(m_curTurn)]->OnYourTurn(*this, GetAvailableMoves());
}

bool CTicTacToe::CheckGameOver() {
    if (!m_availableMoves.empty()) return false;
    m_isGameOver = true;
    for (ITicTacToePlayer* player : m_players) player->OnGameOver();
    return true;
}

void CTicTacToeAI::OnYourTurn(CTicTacToe& tictactoe, const std::vector<int>& availableMoves) {
    if (availableMoves.empty()) return;
    if (Evaluate(tictactoe, availableMoves, tictactoe.CurTurn())) return;
    // Tests the opponent's mark, but Move writes the mark of whoever is to move, so the cell is
    // blocked with this player's own.
    if (Evaluate(tictactoe, availableMoves, 1 - tictactoe.CurTurn())) return;
    Host::Random random = MathExtensions::GetRandom();
    const int r = random.Range(0, static_cast<int>(availableMoves.size()));
    tictactoe.Move(*this, availableMoves[static_cast<size_t>(r)]);
}

bool CTicTacToeAI::Evaluate(CTicTacToe& tictactoe, const std::vector<int>& availableMoves, int turn) {
    for (int candidate : availableMoves) {
        // A fresh copy for every candidate, so a trial mark never carries over to the next.
        TicTacToeBoard board = tictactoe.Board();
        board[candidate] = turn;
        if (CTicTacToe::CheckWin(board)) {
            tictactoe.Move(*this, candidate);
            return true;
        }
    }
    return false;
}

}  // namespace Velmora::Puzzle
