/*
 * Puzzle code calls these classes through its own interfaces, and they either note the call as a
 * line of text or give back an answer a test has set. The lines go to one list, so their order
 * shows the order of calls across different objects. That list outlives a single test and must be
 * cleared before the next, which the PuzzleTest constructor does. Probes of the same type are told
 * apart by m_name, which begins their lines.
 */
#pragma once
// Probes for the puzzle tests: observers, conditions and tweens that write what happens to
// them into one shared journal.
#include <string>
#include <vector>

#include "core/ISceneController.h"
#include "platform/SceneObject.h"
#include "puzzle/IPuzzleEntity.h"
#include "puzzle/PuzzleEvents.h"
#include "puzzle/PuzzleableInterfaces.h"
#include "tween/ITween.h"

namespace PuzzleFakes {

using namespace Velmora;
using namespace Velmora::Puzzle;

// A static inside an inline function is one object for the whole program, so the test files that
// include this header share it. The reference is mutable so that tests can clear the list midway.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}
inline void Note(const std::string& line) {
    Journal().push_back(line);
}

// The engine is null and the controller list empty unless a test fills them in.
struct FakeStarter : ISceneStarter {
    Core::VelEngine* Engine() const override { return engine; }
    Core::VelEngine* engine = nullptr;
    const std::vector<ISceneController*>& Controllers() const override { return m_controllers; }
    std::vector<ISceneController*> m_controllers;
};

struct ProbeObserver : Host::Component, IPuzzleableStateObserver {
    std::string m_name = "obs";
    bool m_finished = true;  // answer to OnPuzzleableSolving

    void SetupStateObserver(ISceneStarter&, IPuzzleEntity&) override { Note(m_name + ".Setup"); }
    void OnPuzzleableIncomplete() override { Note(m_name + ".Incomplete"); }
    void OnPuzzleableComplete() override { Note(m_name + ".Complete"); }
    void OnPuzzleableUnsolved() override { Note(m_name + ".Unsolved"); }
    void OnPuzzleableStartSolved() override { Note(m_name + ".StartSolved"); }
    // Returning false keeps the puzzleable busy. The line is written per call, so the journal also
    // shows how far a round of polling got.
    bool OnPuzzleableSolving() override {
        Note(m_name + ".Solving");
        return m_finished;
    }
    void OnPuzzleableDoneSolving() override { Note(m_name + ".DoneSolving"); }
    // Writes no line, so exact journal comparisons do not depend on how many updates a test runs.
    void UpdatePuzzleableStateObserver(float) override {}
    void Fields(Host::FieldVisitor& v) override {
        v("m_name", m_name);
        v("m_finished", m_finished);
    }
};

struct ProbeCondition : Host::Component, IPuzzleableSolveCondition {
    std::string m_name = "cond";
    bool m_solved = false;

    bool HasSolved() const override { return m_solved; }
    void ForceSolve() override {
        Note(m_name + ".ForceSolve");
        // From here on HasSolved answers true, as if the player had met the condition.
        m_solved = true;
    }
    void Fields(Host::FieldVisitor& v) override {
        v("m_name", m_name);
        v("m_solved", m_solved);
    }
};

struct ProbePlayCondition : Host::Component, IPuzzleablePlayCondition {
    bool m_allow = true;
    void InitPlayCondition(ISceneStarter&, IPuzzleEntity&) override { Note("play.Init"); }
    bool CanPlayPuzzleable() override {
        // Counted before the answer is given, so a refused request counts as well.
        ++asked;
        return m_allow;
    }
    int asked = 0;  // how many taps reached the processor
};

struct ProbeVariant : Host::Component, IPuzzleableVariant {
    IPuzzleableCore* puzzleable = nullptr;
    bool sawSolvedAtStart = false;
    void StartVariant(ISceneStarter&, IPuzzleableCore& p) override {
        Note("variant.Start");
        puzzleable = &p;
        // Copied at this moment because the record can change later; the test wants the value as
        // it was when the variant started.
        sawSolvedAtStart = p.PuzzleData().m_hasSolved;
    }
    void UpdateVariant(float) override {}
};

struct ProbeListener : Host::Component, IPuzzleEntityListener {
    void InitObserver(IPuzzleEntity&, ISceneStarter&) override { Note("listener.Init"); }
};

// Hears every entity event and writes it down as "Kind:id".
struct EventProbe : Host::Component,
                    IObserver<StartPuzzleEntityEv>,
                    IObserver<WillShowPuzzleEntityEv>,
                    IObserver<DidShowPuzzleEntityEv>,
                    IObserver<OnSolvedPuzzleableEv>,
                    IObserver<OnSolvedPuzzleEntityEv>,
                    IObserver<OnSolvedOtherPuzzleEntityEv>,
                    IObserver<OnSolvedOtherPuzzleableEv>,
                    IObserver<SwitchPuzzleEntityEv> {
    std::string m_name = "ev";
    void ReceiveMessage(StartPuzzleEntityEv ev) override { Note(m_name + " Start:" + ev.m_id); }
    void ReceiveMessage(WillShowPuzzleEntityEv ev) override {
        // The sign carries the direction: "ev WillShow:room+" for showing and "ev WillShow:room-"
        // for hiding.
        Note(m_name + " WillShow:" + ev.m_puzzleId + (ev.m_isShow ? "+" : "-"));
    }
    void ReceiveMessage(DidShowPuzzleEntityEv ev) override {
        Note(m_name + " DidShow:" + ev.m_puzzleId + (ev.m_isShow ? "+" : "-"));
    }
    void ReceiveMessage(OnSolvedPuzzleableEv ev) override {
        // Entity and puzzleable ids are joined with a slash, as in "ev
        // SolvedPuzzleable:room/lock".
        Note(m_name + " SolvedPuzzleable:" + ev.m_puzzleId + "/" + ev.m_puzzleableId);
    }
    void ReceiveMessage(OnSolvedPuzzleEntityEv ev) override {
        Note(m_name + " SolvedEntity:" + ev.m_puzzleId);
    }
    void ReceiveMessage(OnSolvedOtherPuzzleEntityEv ev) override {
        Note(m_name + " SolvedOtherEntity:" + ev.m_puzzleId);
    }
    void ReceiveMessage(OnSolvedOtherPuzzleableEv ev) override {
        Note(m_name + " SolvedOtherPuzzleable:" + ev.m_puzzleId + "/" + ev.m_puzzleableId);
    }
    void ReceiveMessage(SwitchPuzzleEntityEv ev) override { Note(m_name + " Switch:" + ev.m_id); }
    void Fields(Host::FieldVisitor& v) override { v("m_name", m_name); }
};

// A tween that runs for a number of updates and tells its listener when it starts and ends.
struct FakeTween : Host::Component, Tween::ITween {
    std::string m_id;
    int m_frames = 2;

    const std::string& TweenId() const override { return m_id; }
    bool IsPlaying() const override { return m_left > 0; }
    void Setup(Tween::ITweenListener* listener) override { m_listener = listener; }
    void Play() override {
        // A restart first ends the running play, so the listener hears the end of the old run
        // before the start of the new one.
        if (IsPlaying()) Stop();
        // Set before the listener is told, so IsPlaying is already true inside WillPlayTween.
        // m_frames must be at least 1: with 0 the listener would hear a start but never an end.
        m_left = m_frames;
        ++plays;
        if (m_listener) m_listener->WillPlayTween(m_id);
    }
    void Stop() override {
        if (!IsPlaying()) return;
        // Cleared before the listener is told, so a listener that calls Stop again returns at once
        // and one that calls Play starts afresh.
        m_left = 0;
        if (m_listener) m_listener->DidPlayTween(m_id);
    }
    void FastForward() override { Stop(); }
    // Counts calls and ignores the time passed. With m_frames 2, the first call takes m_left to 1
    // and returns true, the second takes it to 0, reports the end and returns false. Further calls
    // return false without telling the listener again.
    bool UpdateTween(float) override {
        if (!IsPlaying()) return false;
        if (--m_left > 0) return true;
        if (m_listener) m_listener->DidPlayTween(m_id);
        return false;
    }
    void Fields(Host::FieldVisitor& v) override {
        v("m_id", m_id);
        v("m_frames", m_frames);
    }
    // Counts restarts too, so a tap that was ignored shows as an unchanged number.
    int plays = 0;

private:
    // Not owned, and null until Setup is called; until then the tween runs without telling anyone.
    Tween::ITweenListener* m_listener = nullptr;
    int m_left = 0;
};

void RegisterFakes();

}  // namespace PuzzleFakes
