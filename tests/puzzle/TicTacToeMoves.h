#pragma once
// The player's best play against the house, for tests that must win: the house's random cells
// are a chance node, the player's a choice. Boards are written row by row, 'X' the player, 'O'
// the house, '.' empty.
#include <algorithm>
#include <string>
#include <vector>

#include "puzzle/kinds/CTicTacToe.h"

namespace TicTacToeMoves {

inline Velmora::Puzzle::TicTacToeBoard ToBoard(const std::string& text) {
    Velmora::Puzzle::TicTacToeBoard b;
    for (int k = 0; k < 9; ++k)
        b[k] = text[static_cast<size_t>(k)] == 'X' ? 0 : text[static_cast<size_t>(k)] == 'O' ? 1 : -1;
    return b;
}

// The house's possible answers under its rule: its own win, else a block, else any cell.
inline std::vector<int> HouseReplies(const std::string& board) {
    std::vector<int> empty;
    for (int k = 0; k < 9; ++k)
        if (board[static_cast<size_t>(k)] == '.') empty.push_back(k);
    for (int turn : {1, 0})
        for (int k : empty) {
            Velmora::Puzzle::TicTacToeBoard t = ToBoard(board);
            t[k] = turn;
            if (Velmora::Puzzle::CTicTacToe::CheckWin(t)) return {k};
        }
    return empty;
}

// The chance of winning this game with best play from `board`, the player to move; with
// `best` the cell that gives it.
inline double BestWinChance(const std::string& board, int* best = nullptr) {
    double top = -1.0;
    for (int i = 0; i < 9; ++i) {
        if (board[static_cast<size_t>(i)] != '.') continue;
        std::string after = board;
        after[static_cast<size_t>(i)] = 'X';
        double chance = 0.0;
        if (Velmora::Puzzle::CTicTacToe::CheckWin(ToBoard(after))) {
            chance = 1.0;
        } else {
            const std::vector<int> replies = HouseReplies(after);
            for (int r : replies) {
                std::string next = after;
                next[static_cast<size_t>(r)] = 'O';
                if (!Velmora::Puzzle::CTicTacToe::CheckWin(ToBoard(next))) chance += BestWinChance(next);
            }
            if (!replies.empty()) chance /= static_cast<double>(replies.size());
        }
        if (chance > top) {
            top = chance;
            if (best) *best = i;
        }
    }
    return std::max(top, 0.0);
}

}  // namespace TicTacToeMoves
