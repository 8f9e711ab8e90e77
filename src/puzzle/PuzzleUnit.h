#pragma once
// The shared base of every puzzle kind: PuzzleProcessor<TUnit> for the component that judges
// a kind's moves, PuzzleUnit<TUnit> for its pieces. A new kind writes only its state and its
// rule; the wiring every kind needs is here, written once.
//
// TUnit is the kind's unit interface (ITappingUnit, ISwipingUnit, ISequenceUnit ...): the
// processor implements IPuzzleableProcessor<TUnit>, each unit implements TUnit and asks the
// processor before every change. A kind looks like this:
//
//   class IBellUnit : public IPuzzleableUnit {            // the kind's unit interface
//   public:
//       virtual void SetupBell(IPuzzleableProcessor<IBellUnit>& processor) = 0;
//   };
//
//   class PuzzleBells : public PuzzleProcessor<IBellUnit> {
//   protected:
//       void StartProcessor(ISceneStarter&) override {   // m_puzzleable and m_sfxManager are set
//           m_units = FindUnits();                        // every IBellUnit below, inactive too
//           for (IBellUnit* unit : m_units) unit->SetupBell(*this);
//       }
//   public:
//       bool Process(IBellUnit&) override { return Admit(m_ringSound); }  // the guard + the sound
//       SfxData m_ringSound;
//   };
//
//   class BellUnit : public PuzzleUnit<IBellUnit>, public IPuzzleableSolveCondition {
//   public:
//       void SetupBell(IPuzzleableProcessor<IBellUnit>& processor) override {
//           BindProcessor(processor);
//           ListenForTaps();                              // OnUnitTapped on every click
//       }
//       void UpdateUnit(float) override {}
//       bool HasSolved() const override { return m_rung; }
//       void ForceSolve() override { m_rung = true; }      // the solved arrangement, shown
//   protected:
//       void OnUnitTapped(const Host::PointerEventData&) override {
//           if (!AskProcessor()) return;                  // "may I play": refused, nothing changes
//           m_rung = true;
//       }
//   private:
//       bool m_rung = false;
//   };
//
// What the base gives:
// - PuzzleProcessor: StartVariant keeps the puzzleable (m_puzzleable) and the sound-effect
//   player (m_sfxManager, null in tools and tests without audio), then calls StartProcessor.
//   CanPlay() is the puzzleable's; Admit(sound, unique) refuses when play is forbidden and
//   otherwise plays the sound and accepts, which is the whole Process of most kinds.
//   m_units holds the units (FindUnits() finds them in hierarchy order, inactive included, or
//   the kind lists them in content as "m_units"); the default UpdateVariant calls UpdateUnit
//   on each when TUnit is an IPuzzleableUnit. A kind whose processor needs more of its units
//   than TUnit offers names its unit class as TPiece (PuzzleProcessor<IBellUnit, BellUnit>):
//   m_units holds those, and PieceOf(unit) is the one Process was asked about. A unit that
//   needs more of its processor is set up with the processor's own class (SetupBell(PuzzleBells&))
//   and keeps it; nothing casts down.
// - PuzzleUnit: BindProcessor keeps the processor; AskProcessor() is the guard before every
//   change (false without a processor); ListenForTaps() attaches one tap handler to the unit's
//   object (or another element) that calls OnUnitTapped; ListenForSwipes(element) attaches one
//   swipe gesture whose start, steps and end reach OnStartSwipe/OnSwiping/OnEndSwipe, which a
//   swiping kind overrides (PuzzleUnit is itself the swipe listener). Both are safe to call
//   again on a second set-up: the handlers are attached once.
// - State: a kind whose player builds something up keeps it in a record of its own (fields
//   declared with Fields, like every record) and hands it to SaveState after every accepted
//   move; LoadState gives it back at the next start, after a restart too. The record rides in
//   the puzzleable's saved record (m_state), so the scene's save file carries it:
//
//     struct BellState { std::vector<std::int32_t> m_rung; void Fields(Host::FieldVisitor& v) {...} };
//     BellState state;
//     if (LoadState(state) && Fits(state)) Show(state);   // else the content's arrangement
//
//   A saved record that does not fit the content any more (a piece renamed) goes through
//   DropState, which says so in the log; the puzzle then starts as content sets it up.
//   Where every piece keeps a little of its own (a wheel its number, a knob its angle), the
//   pieces give it as Kept, say whether a saved one Fits and Show it; RestoreUnits and
//   SaveUnits keep them all in one UnitsState.
// - Every processor refuses at once once the puzzle is solved or while its entity is busy:
//   that is what the puzzleable's CanPlay says, so a kind gets it by asking Admit or CanPlay.
// - A restored solved puzzle gets ForceSolve once on every solve condition after its state
//   observers were told; ForceSolve must put the kind into its solved arrangement on screen.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "audio/SfxData.h"
#include "platform/FieldJson.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "puzzle/PuzzleSfx.h"
#include "puzzle/PuzzleableInterfaces.h"
#include "ui/gestures/CSwipeable.h"
#include "ui/gestures/CTappable.h"
#include "ui/gestures/GestureListeners.h"

namespace Velmora::Puzzle {

// Whether `order` holds each of 0 .. n-1 once: a saved arrangement of n pieces.
inline bool IsOrderOf(const std::vector<std::int32_t>& order, size_t n) {
    if (order.size() != n) return false;
    std::vector<bool> seen(n, false);
    for (const std::int32_t i : order) {
        if (i < 0 || static_cast<size_t>(i) >= n || seen[static_cast<size_t>(i)]) return false;
        seen[static_cast<size_t>(i)] = true;
    }
    return true;
}

// What a kind saves when each of its units keeps a little of its own (its Kept), the units in
// m_units order.
template <class TKept>
struct UnitsState {
    std::vector<TKept> m_units;

    void Fields(Host::FieldVisitor& v) { v("m_units", m_units); }
};

// TPiece, when given, is the kind's own unit class (a TUnit): m_units then holds those, and
// PieceOf finds the one behind a unit the processor is asked about, so no kind casts down.
template <class TUnit, class TPiece = TUnit>
class PuzzleProcessor : public Host::Component, public IPuzzleableProcessor<TUnit> {
    static_assert(std::is_base_of_v<TUnit, TPiece>, "a kind's pieces are its units");

public:
    void StartVariant(ISceneStarter& sceneStarter, IPuzzleableCore& puzzleable) final {
        m_puzzleable = &puzzleable;
        m_sfxManager = PuzzleSfx::Find(sceneStarter);
        StartProcessor(sceneStarter);
    }
    void UpdateVariant(float dt) override {
        if constexpr (std::is_base_of_v<IPuzzleableUnit, TUnit>)
            for (TPiece* unit : m_units)
                if (unit) unit->UpdateUnit(dt);
    }

    const std::vector<TPiece*>& Units() const { return m_units; }

    // The units, found by FindUnits or listed in content as "m_units".
    std::vector<TPiece*> m_units;

protected:
    // The kind's own set-up, once, from StartVariant.
    virtual void StartProcessor(ISceneStarter&) {}

    // Whether the player may act now: false once solved, while the entity is busy, or when a
    // play condition forbids it.
    bool CanPlay() const { return m_puzzleable && m_puzzleable->CanPlay(); }
    // The common Process: refuse when play is forbidden, else play the sound and accept.
    bool Admit(const SfxData& sound, bool shouldBeUnique = false) {
        if (!CanPlay()) return false;
        PlaySound(sound, shouldBeUnique);
        return true;
    }
    void PlaySound(const SfxData& sound, bool shouldBeUnique = false) {
        PuzzleSfx::Play(m_sfxManager, sound, shouldBeUnique);
    }
    // Every TPiece on this object and below, inactive included, in hierarchy order.
    std::vector<TPiece*> FindUnits() { return GetComponentsInChildren<TPiece>(true); }
    // The piece of m_units that `unit` is, or null.
    TPiece* PieceOf(const TUnit& unit) const {
        for (TPiece* piece : m_units)
            if (piece && static_cast<const TUnit*>(piece) == &unit) return piece;
        return nullptr;
    }

    // The kind's state record as last saved; false when none was saved (a new puzzle) or it
    // cannot be read (an error line; `state` is left as it was).
    template <class TState>
    bool LoadState(TState& state) {
        if (!m_puzzleable || m_puzzleable->PuzzleData().m_state.Empty()) return false;
        TState read;
        std::vector<std::string> errors;
        if (!Host::FieldJson::FromText(m_puzzleable->PuzzleData().m_state.json, read,
                                       Host::FieldMode::Lenient, &errors)) {
            DropState("cannot be read (" + (errors.empty() ? std::string("?") : errors.front()) + ")", true);
            return false;
        }
        state = std::move(read);
        return true;
    }
    // Keeps `state` in the puzzle's saved record; the scene's next save writes it.
    template <class TState>
    void SaveState(TState& state) {
        if (!m_puzzleable) return;
        m_puzzleable->PuzzleData().m_state.json =
            Host::FieldJson::Write([&state](Host::FieldVisitor& v) { state.Fields(v); }, -1);
    }
    // Every unit as saved, when each one fits (else the content's, and a warning).
    template <class P = TPiece, class KeptOf = decltype(std::declval<const P&>().Kept())>
    void RestoreUnits() {
        UnitsState<KeptOf> saved;
        if (!LoadState(saved)) return;
        bool fits = saved.m_units.size() == m_units.size();
        for (size_t i = 0; fits && i < m_units.size(); ++i)
            fits = m_units[i] && m_units[i]->Fits(saved.m_units[i]);
        if (!fits) {
            DropState("does not fit these " + std::to_string(m_units.size()) + " pieces");
            return;
        }
        for (size_t i = 0; i < m_units.size(); ++i) m_units[i]->Show(saved.m_units[i]);
    }
    template <class P = TPiece, class KeptOf = decltype(std::declval<const P&>().Kept())>
    void SaveUnits() {
        UnitsState<KeptOf> state;
        for (const TPiece* unit : m_units) state.m_units.push_back(unit ? unit->Kept() : KeptOf{});
        SaveState(state);
    }
    // Forgets a saved state that does not fit (`why`): the puzzle starts as content sets it up.
    void DropState(const std::string& why, bool unreadable = false) {
        if (!m_puzzleable) return;
        const std::string line = Object().Path() + ": the saved arrangement of puzzle \"" +
                                 m_puzzleable->PuzzleData().m_id + "\" " + why + "; it starts afresh";
        if (unreadable)
            Host::Log::Error(line);
        else
            Host::Log::Warning(line);
        m_puzzleable->PuzzleData().m_state = {};
    }

    IPuzzleableCore* m_puzzleable = nullptr;
    SfxManager* m_sfxManager = nullptr;
};

template <class TUnit>
class PuzzleUnit : public Host::Component, public TUnit, public UI::ISwipeListener {
public:
    using Processor = IPuzzleableProcessor<TUnit>;

    // Swipe callbacks; a unit that listens for swipes overrides what it needs.
    void OnStartSwipe(UI::SwipeEventData) override {}
    void OnSwiping(UI::SwipeEventData) override {}
    void OnEndSwipe() override {}

protected:
    void BindProcessor(Processor& processor) { m_processor = &processor; }
    // The "may I play" guard: asks the processor about this unit; false refuses the change.
    bool AskProcessor() { return m_processor && m_processor->Process(*this); }

    // One tap handler on `element` (the unit's own object by default) calling OnUnitTapped.
    void ListenForTaps(Host::SceneObject* element = nullptr) {
        if (m_tapHandler) return;
        m_tapHandler = std::make_unique<UI::CTappable>(element ? *element : Object());
        m_tapHandler->AddTapEvent([this](const Host::PointerEventData& data) { OnUnitTapped(data); });
    }
    virtual void OnUnitTapped(const Host::PointerEventData&) {}

    // One swipe gesture on `element` with this unit as its listener.
    void ListenForSwipes(Host::SceneObject& element) {
        if (m_swipeable) return;
        m_swipeable = std::make_unique<UI::CSwipeable>(element);
        m_swipeable->Listener = this;
    }
    bool IsSwipeGoing() const { return m_swipeable && m_swipeable->IsSwiping; }

private:
    Processor* m_processor = nullptr;
    std::unique_ptr<UI::CTappable> m_tapHandler;
    std::unique_ptr<UI::CSwipeable> m_swipeable;
};

}  // namespace Velmora::Puzzle
