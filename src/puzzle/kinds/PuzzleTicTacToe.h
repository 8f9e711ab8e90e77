#pragma once
// Noughts and crosses against the house as a puzzle: the player taps a cell, the house answers
// at once, and the marks fade in one after the other. A win by the player solves the puzzle;
// a loss or a draw clears the board once the marks have shown, and the player starts again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Widgets.h"
#include "puzzle/PuzzleUnit.h"
#include "puzzle/kinds/CTicTacToe.h"
#include "tween/CTweenChainer.h"
#include "tween/CTypedTween.h"

namespace Velmora::Puzzle {

// What the puzzle saves: the board of the game under way, and once it is won the board it was
// won on, cell by cell, 0 the player's mark, 1 the house's, -1 an empty cell.
struct TicTacToeState {
    std::vector<std::int32_t> m_board;

    void Fields(Host::FieldVisitor& v) { v("m_board", m_board); }
};

class ITicTacToeUnit : public IPuzzleableUnit {
public:
    virtual void SetupTicTacToe(IPuzzleableProcessor<ITicTacToeUnit>& processor) = 0;
    virtual int Index() const = 0;
    // The fade that shows a mark (with a sprite, which the cell takes at once) or clears the cell
    // (without); returned unstarted, for the puzzle's chainer. The cell owns it.
    virtual Tween::ITween* Show(const Host::Sprite* sprite) = 0;
    // Puts a mark (or none) on the cell at once, as a restored board shows it.
    virtual void ShowMark(const Host::Sprite* sprite, float alpha) = 0;
};

// One tappable cell of the board; its own image shows the mark.
class TicTacToeUnit : public PuzzleUnit<ITicTacToeUnit> {
public:
    TicTacToeUnit();
    ~TicTacToeUnit() override;
    void SetupTicTacToe(IPuzzleableProcessor<ITicTacToeUnit>& processor) override;
    void UpdateUnit(float) override {}
    int Index() const override { return m_index; }
    Tween::ITween* Show(const Host::Sprite* sprite) override;
    void ShowMark(const Host::Sprite* sprite, float alpha) override;
    float MarkAlpha() const { return m_image ? m_image->color.a : 0.0f; }
    const Host::Sprite* Mark() const { return m_image ? m_image->sprite : nullptr; }

    void Fields(Host::FieldVisitor& v) override { v("m_index", m_index); }

    int m_index = 0;

protected:
    void OnUnitTapped(const Host::PointerEventData&) override { AskProcessor(); }

private:
    Host::Image* m_image = nullptr;
    // A mark fades in over the puzzle's show time; a clearing takes no time.
    std::unique_ptr<Tween::CTweenFade> m_showTween;
    std::unique_ptr<Tween::CTweenFade> m_clearTween;
};

class PuzzleTicTacToe : public PuzzleProcessor<ITicTacToeUnit>,
                        public ITicTacToePlayer,
                        public IPuzzleableSolveCondition {
public:
    static constexpr float kShowDuration = 0.2f;

    PuzzleTicTacToe();
    ~PuzzleTicTacToe() override;

    void UpdateVariant(float dt) override;
    bool Process(ITicTacToeUnit& unit) override;
    bool HasSolved() const override { return m_hasSolved; }
    // Shows the board the player won on, as it was saved, and takes no more moves.
    void ForceSolve() override;

    void OnMoved(int moveIdx, int playerIdx) override;
    void OnYourTurn(CTicTacToe&, const std::vector<int>&) override {}
    void OnGameOver() override;
    void OnWin(bool flag) override;

    // Queues the nine cells' clearing.
    void Clear();
    bool IsAnimating() const { return m_tweener.IsPlaying(); }
    CTicTacToe* Game() const { return m_ticTacToe.get(); }

    void Fields(Host::FieldVisitor& v) override;

    // Entry 0 the player's mark, entry 1 the house's.
    std::vector<const Host::Sprite*> m_playerSprites;
    SfxData m_tapSound;

protected:
    void StartProcessor(ISceneStarter&) override;

private:
    const Host::Sprite* SpriteOf(int playerIdx) const;
    // The won board as saved; empty when there is none. Saves from before the board was a record
    // of its own kept it in a tag, one character per cell.
    std::vector<std::int32_t> SavedBoard();
    // The game under way as saved, when the house has answered every move on it and nobody
    // has won yet; and keeping it.
    void ResumeGame();
    void SaveBoard();

    std::vector<ITicTacToeUnit*> m_cells;
    CTicTacToeAI m_ai;
    std::unique_ptr<CTicTacToe> m_ticTacToe;
    // Marks and clearings play one after the other.
    Tween::CTweenChainer m_tweener{Tween::TweenerType::StepByStep};
    bool m_shouldSolve = false;
    bool m_shouldReset = false;
    bool m_hasSolved = false;
};

}  // namespace Velmora::Puzzle
