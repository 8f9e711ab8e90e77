/*
 * Runs a three-by-three board game as a puzzle, with the rules in CTicTacToe and the display in
 * the cells. A tap reaches Process, which asks the game to move; the game's callbacks queue fades
 * in one chainer and raise m_shouldSolve or m_shouldReset. UpdateVariant acts on those flags only
 * after the chainer has run out, so the result waits for the marks. Boards are saved after a move
 * that leaves the game open, after a win and after a reset, and are read back at start-up or by
 * ForceSolve.
 */
#include "puzzle/kinds/PuzzleTicTacToe.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"
#include "platform/ContentCheck.h"
#include "platform/Log.h"
#include "platform/SpriteAtlas.h"
#include "puzzle/kinds/PuzzleKinds.h"

namespace Velmora::Puzzle {

TicTacToeUnit::TicTacToeUnit() = default;
TicTacToeUnit::~TicTacToeUnit() = default;

void TicTacToeUnit::SetupTicTacToe(IPuzzleableProcessor<ITicTacToeUnit>& processor) {
    BindProcessor(processor);
    m_image = GetComponent<Host::Image>();
    if (!m_image) Host::Log::Error("TicTacToeUnit " + Object().Path() + " has no image to show its mark");
    // Only the alpha changes here: without a sprite, ShowMark leaves the image's own one in place,
    // unseen.
    ShowMark(nullptr, 0.0f);
    auto fade = [this](float alpha, float duration) {
        return std::make_unique<Tween::CTweenFade>(Tween::CTweenFade::Params{
            .object = &Object(),
            .type = Tween::TargetType::Image,
            .data = {Tween::FadeData(alpha, duration, Tween::Easing::Linear, 0.0f)}});
    };
    // The tweens are made once and reused. The puzzle's chainer is handed raw pointers to them, so
    // a repeated setup keeps the existing objects instead of replacing them.
    if (!m_showTween) m_showTween = fade(1.0f, PuzzleTicTacToe::kShowDuration);
    if (!m_clearTween) m_clearTween = fade(0.0f, 0.0f);
    ListenForTaps();
}

Tween::ITween* TicTacToeUnit::Show(const Host::Sprite* sprite) {
    if (!sprite) return m_clearTween.get();
    // The sprite changes now although its fade may still wait in the chainer. Nothing shows early,
    // because an empty cell has alpha 0 until the fade runs.
    if (m_image) m_image->SetSprite(sprite);
    return m_showTween.get();
}

void TicTacToeUnit::ShowMark(const Host::Sprite* sprite, float alpha) {
    if (!m_image) return;
    if (sprite) m_image->SetSprite(sprite);
    m_image->color.a = alpha;
}

PuzzleTicTacToe::PuzzleTicTacToe() = default;
PuzzleTicTacToe::~PuzzleTicTacToe() = default;

void PuzzleTicTacToe::Fields(Host::FieldVisitor& v) {
    // Content names the sprites while the puzzle holds pointers, so the names are built first for
    // writing and turned back into sprites only when reading.
    std::vector<std::string> names;
    for (const Host::Sprite* sprite : m_playerSprites) names.push_back(sprite ? sprite->name : std::string());
    v("m_playerSprites", names);
    if (v.IsReading()) {
        m_playerSprites.clear();
        for (const std::string& name : names) {
            const Host::Sprite* sprite = name.empty() ? nullptr : Host::Sprites::Find(name);
            if (!sprite) v.ReportError("m_playerSprites", "missing sprite '" + name + "'");
            // A sprite that was not found still takes its place as null; dropping it would shift
            // the later entries to another player's number.
            m_playerSprites.push_back(sprite);
        }
    }
    v("m_tapSound", m_tapSound);
}

void PuzzleTicTacToe::StartProcessor(ISceneStarter&) {
    m_units = FindUnits();
    // m_cells is ordered by board index, whereas m_units keeps the order in which the units were
    // found. The game's callbacks speak in board indices and so go through m_cells.
    m_cells.assign(9, nullptr);
    std::string fault;
    for (ITicTacToeUnit* unit : m_units) {
        const int idx = unit->Index();
        if (idx < 0 || idx > 8)
            fault = "a cell with index " + std::to_string(idx) + " (0 to 8)";
        else if (m_cells[static_cast<size_t>(idx)])
            fault = "two cells with index " + std::to_string(idx);
        else
            m_cells[static_cast<size_t>(idx)] = unit;
    }
    // Nine units, all in range and none sharing an index, must fill all nine entries. The rest of
    // the class relies on this when it uses m_cells without testing for null.
    if (fault.empty() && m_units.size() != 9)
        fault = std::to_string(m_units.size()) + " cells (a board has 9)";
    if (fault.empty() && m_playerSprites.size() < 2)
        fault = std::to_string(m_playerSprites.size()) + " mark pictures (the player's and the house's)";
    if (!fault.empty()) {
        // Without its nine cells the board cannot be played; it takes no taps at all.
        Host::Log::Error("PuzzleTicTacToe " + Object().Path() + " has " + fault +
                         ": the game does not start");
        // m_ticTacToe also stays null on this path, and Process and ForceSolve test for that
        // before they touch a cell.
        m_units.clear();
        return;
    }
    for (ITicTacToeUnit* unit : m_units) unit->SetupTicTacToe(*this);
    m_ticTacToe = std::make_unique<CTicTacToe>(3, *this, m_ai);
    // A won board is shown by ForceSolve; only a game under way is taken up here.
    if (m_puzzleable && !m_puzzleable->PuzzleData().m_hasSolved) ResumeGame();
}

void PuzzleTicTacToe::ResumeGame() {
    TicTacToeState saved;
    if (!LoadState(saved)) return;
    TicTacToeBoard board;
    int player = 0, house = 0;
    bool fits = saved.m_board.size() == 9;
    // The loop stops at the first mark outside -1 to 1; the board is then only partly filled, but
    // the test below drops it before it is used.
    for (size_t i = 0; fits && i < 9; ++i) {
        const std::int32_t mark = saved.m_board[i];
        fits = mark >= -1 && mark <= 1;
        board[static_cast<int>(i)] = mark;
        player += mark == 0;
        house += mark == 1;
    }
    // Equal counts mean that the player is to move. Two marks each are taken up, three against two
    // are dropped. An empty board passes as well, which is what is saved after a reset.
    if (!fits || player != house || player + house == 9 || CTicTacToe::CheckWin(board)) {
        DropState("is no game under way that the house has answered");
        return;
    }
    m_ticTacToe->Resume(board);
    for (size_t i = 0; i < 9; ++i) {
        const std::int32_t mark = saved.m_board[i];
        m_cells[i]->ShowMark(mark >= 0 ? SpriteOf(mark) : nullptr, mark >= 0 ? 1.0f : 0.0f);
    }
}

void PuzzleTicTacToe::SaveBoard() {
    TicTacToeState state;
    const TicTacToeBoard board = m_ticTacToe->Board();
    // Any value other than the two marks is stored as -1, the one empty value ResumeGame accepts.
    for (int i = 0; i < 9; ++i) state.m_board.push_back(board[i] == 0 || board[i] == 1 ? board[i] : -1);
    SaveState(state);
}

const Host::Sprite* PuzzleTicTacToe::SpriteOf(int playerIdx) const {
    return playerIdx >= 0 && static_cast<size_t>(playerIdx) < m_playerSprites.size()
               ? m_playerSprites[static_cast<size_t>(playerIdx)]
               : nullptr;
}

bool PuzzleTicTacToe::Process(ITicTacToeUnit& unit) {
    // The board is its own referee: a finished game refuses moves, and a solved puzzle's game
    // is finished. An entity that is busy (a transition, a solve) takes no taps either.
    if (!m_ticTacToe || IsAnimating() || (m_puzzleable && m_puzzleable->IsBusy())) return false;
    // A move that is taken queues its fades through OnMoved, so IsAnimating refuses further taps
    // until they have played. A refused move neither saves nor sounds.
    if (!m_ticTacToe->Move(*this, unit.Index())) return false;
    // The house has answered; a game that goes on is kept as it stands (a won one once it shows).
    if (!m_ticTacToe->IsGameOver()) SaveBoard();
    PlaySound(m_tapSound);
    return true;
}

void PuzzleTicTacToe::OnMoved(int moveIdx, int playerIdx) {
    // The chainer plays step by step, so the fades follow one another in the order of the moves,
    // each over kShowDuration.
    if (Tween::ITween* fade = m_cells[static_cast<size_t>(moveIdx)]->Show(SpriteOf(playerIdx)))
        m_tweener.AddAndPlay(fade);
}

void PuzzleTicTacToe::Clear() {
    for (ITicTacToeUnit* cell : m_cells)
        if (Tween::ITween* fade = cell->Show(nullptr)) m_tweener.AddAndPlay(fade);
}

// True means that the player has won: the marks stay, and solving waits for UpdateVariant.
// Otherwise the clearing is queued behind the fades already waiting, so the last marks are seen
// before the board empties.
void PuzzleTicTacToe::OnWin(bool flag) {
    if (flag) {
        m_shouldSolve = true;
        return;
    }
    Clear();
    m_shouldReset = true;
}

void PuzzleTicTacToe::OnGameOver() {
    Clear();
    m_shouldReset = true;
}

void PuzzleTicTacToe::UpdateVariant(float dt) {
    // While fades are playing, neither flag is looked at. After a last move and its answer, two
    // fades of 0.2 seconds hold a reset back for about 0.4 seconds.
    if (m_tweener.Update(dt)) return;
    if (m_shouldSolve) {
        m_hasSolved = true;
        m_shouldSolve = false;
        SaveBoard();
    } else if (m_shouldReset) {
        m_shouldReset = false;
        // The reset must come before the save, or the finished board would be stored and
        // ResumeGame would drop it at the next start.
        m_ticTacToe->Reset();
        SaveBoard();
    }
}

std::vector<std::int32_t> PuzzleTicTacToe::SavedBoard() {
    TicTacToeState state;
    if (LoadState(state)) {
        if (state.m_board.size() == 9) return state.m_board;
        DropState("has " + std::to_string(state.m_board.size()) + " cells, not 9");
        return {};
    }
    static const std::string kBoardTag = "tictactoe:";
    if (!m_puzzleable) return {};
    auto& tags = m_puzzleable->PuzzleData().tags;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test;
    // the length test then leaves exactly nine characters for the cells.
    const auto tag = std::find_if(tags.begin(), tags.end(), [](const std::string& t) {
        return t.rfind(kBoardTag, 0) == 0 && t.size() == kBoardTag.size() + 9;
    });
    if (tag == tags.end()) return {};
    // X becomes 0, O becomes 1 and anything else -1: "tictactoe:XOX-O----" gives 0, 1, 0, -1, 1
    // and four times -1.
    for (size_t i = kBoardTag.size(); i < tag->size(); ++i)
        state.m_board.push_back((*tag)[i] == 'X' ? 0 : (*tag)[i] == 'O' ? 1 : -1);
    // The tag is erased only after its characters have been read, since erasing invalidates the
    // iterator. The board is then saved as a record, so the next call finds it in the first
    // branch.
    tags.erase(tag);
    SaveState(state);
    return state.m_board;
}

void PuzzleTicTacToe::ForceSolve() {
    // Set before the test for a game, so that a puzzle whose board could not start still counts as
    // solved.
    m_hasSolved = true;
    if (!m_ticTacToe) return;
    m_ticTacToe->SetOver();
    // The board shows as it was won, at once: nothing queued may fade over it.
    m_tweener.Stop();
    // A reset left pending would make the next update empty the game and save that over the won
    // board.
    m_shouldSolve = m_shouldReset = false;
    const std::vector<std::int32_t> board = SavedBoard();
    for (size_t i = 0; i < 9; ++i) {
        // With no saved board, all nine cells are shown blank and the puzzle is solved all the
        // same.
        const std::int32_t mark = board.empty() ? -1 : board[i];
        m_cells[i]->ShowMark(mark == 0 || mark == 1 ? SpriteOf(mark) : nullptr,
                             mark == 0 || mark == 1 ? 1.0f : 0.0f);
    }
}

void RegisterTicTacToe(Host::ComponentRegistry& r) {
    r.Register<PuzzleTicTacToe>("PuzzleTicTacToe");
    r.Register<TicTacToeUnit>("TicTacToeUnit");
    // Nine cells, 0 to 8, each once, and the two marks.
    r.AddCheck<PuzzleTicTacToe>("PuzzleTicTacToe", [](PuzzleTicTacToe& board, Host::ContentCheck& check) {
        std::vector<int> cells(9, 0);
        size_t count = 0;
        for (const TicTacToeUnit* cell : board.GetComponentsInChildren<TicTacToeUnit>(true)) {
            ++count;
            // Equality with 2 reports a shared index once, even when three cells have it. Unlike
            // StartProcessor, which logs a single fault, this check reports every kind it finds.
            if (cell->m_index < 0 || cell->m_index > 8)
                check.Problem("cell " + cell->Object().Name() + " has m_index " +
                              std::to_string(cell->m_index) + " (0 to 8)");
            else if (++cells[static_cast<size_t>(cell->m_index)] == 2)
                check.Problem("two cells have m_index " + std::to_string(cell->m_index));
        }
        if (count != 9) check.Problem(std::to_string(count) + " cells (TicTacToeUnit): a board has 9");
        // Stricter than start-up, which accepts more than two pictures and only refuses fewer.
        if (board.m_playerSprites.size() != 2)
            check.Problem(std::to_string(board.m_playerSprites.size()) +
                          " mark pictures in m_playerSprites: the player's and the house's");
    });
}

}  // namespace Velmora::Puzzle
