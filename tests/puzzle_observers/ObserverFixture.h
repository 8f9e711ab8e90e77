#pragma once
// One door with one lock, built from content, in front of an engine with the real audio,
// language systems and a stand-in particle system on a resource root of its own. The probes below stand in
// for the parts around the observers: a lock condition the test opens, tweens that run a set number of
// seconds, and an ear on the entity's switch requests.
#include <string>
#include <vector>

#include "core/IParticleManager.h"
#include "core/ISceneController.h"
#include "core/ISystem.h"
#include "platform/ParticleEmitter.h"
#include "platform/SceneObject.h"
#include "puzzle/PuzzleEntity.h"
#include "puzzle/PuzzleEntityData.h"
#include "puzzle/PuzzleEvents.h"
#include "puzzle/Puzzleable.h"
#include "support/TestSupport.h"
#include "tween/ITween.h"

namespace ObserverTest {

using namespace Velmora;
using namespace Velmora::Puzzle;

struct Starter : ISceneStarter {
    Core::VelEngine* Engine() const override { return engine; }
    const std::vector<ISceneController*>& Controllers() const override { return controllers; }
    Core::VelEngine* engine = nullptr;
    std::vector<ISceneController*> controllers;
};

struct LockCondition : Host::Component, IPuzzleableSolveCondition {
    bool m_open = false;
    bool HasSolved() const override { return m_open; }
    void ForceSolve() override { m_open = true; }
    void Fields(Host::FieldVisitor& v) override { v("m_open", m_open); }
};

// Runs for m_seconds (for ever with m_loop) and counts what is done to it.
struct TimedTween : Host::Component, Tween::ITween {
    std::string m_id;
    float m_seconds = 1.0f;
    bool m_loop = false;
    int plays = 0;
    int fastForwards = 0;

    const std::string& TweenId() const override { return m_id; }
    bool IsPlaying() const override { return m_playing; }
    void Setup(Tween::ITweenListener*) override {}
    void Play() override {
        m_playing = true;
        m_elapsed = 0.0f;
        ++plays;
    }
    void Stop() override { m_playing = false; }
    void FastForward() override {
        m_playing = false;
        ++fastForwards;
    }
    bool UpdateTween(float dt) override {
        if (!m_playing) return false;
        m_elapsed += dt;
        if (m_elapsed >= m_seconds) {
            if (m_loop)
                m_elapsed = 0.0f;
            else
                m_playing = false;
        }
        return m_playing;
    }
    void Fields(Host::FieldVisitor& v) override {
        v("m_id", m_id);
        v("m_seconds", m_seconds);
        v("m_loop", m_loop);
    }

private:
    bool m_playing = false;
    float m_elapsed = 0.0f;
};

// Stands in for the game's particle system, which lives above the puzzles: the effect of an id
// is the emitter on the child of that name, played when asked and "playing" while it emits.
struct ChildParticles : Host::Component, ISystem, IParticleManager {
    void InitSystem() override {}
    void StartSystem(Core::VelEngine&) override {}
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override {}
    Host::ParticleEmitter* Emitter(const std::string& id) const {
        for (Host::ParticleEmitter* e : GetComponentsInChildren<Host::ParticleEmitter>(true))
            if (e->Object().Name() == id) return e;
        return nullptr;
    }
    void PlayParticle(const std::string& id) override {
        Host::ParticleEmitter* e = Emitter(id);
        if (!e || e->IsPlaying()) return;
        e->Object().SetActive(true);
        if (!e->IsPlaying()) e->Play();
    }
    void PlayParticles(const std::vector<std::string>& ids) override {
        for (const auto& id : ids) PlayParticle(id);
    }
    void StopParticle(const std::string& id) override {
        if (Host::ParticleEmitter* e = Emitter(id)) e->Object().SetActive(false);
    }
    bool IsPlaying(const std::string& id) const override {
        const Host::ParticleEmitter* e = Emitter(id);
        return e && e->IsPlaying();
    }
    void StopAll(bool) override {}
    void PlayPreviousActive() override {}
};

struct SwitchEar : Host::Component, IObserver<SwitchPuzzleEntityEv> {
    std::vector<std::string> heard;
    void ReceiveMessage(SwitchPuzzleEntityEv ev) override { heard.push_back(ev.m_id); }
};

class ObserverFixture : public TestSupport::WorldTest {
protected:
    static void SetUpTestSuite();

    ObserverFixture();
    ~ObserverFixture() override;

    // The door: `lock` is the JSON of the lock's observer components (a leading comma and
    // all), `looks` the JSON of the tween components on the lock's "Looks" child, which has
    // a child "Deeper" with an "onsolve" tween of its own that no observer should use.
    void BuildDoor(const std::string& lock, const std::string& looks = "", bool solved = false,
                   std::vector<std::string> tags = {});
    // One frame of the world (systems, emitters) and of the door.
    void Step(int n = 1);
    // Steps until the lock is solved; the number of steps taken, or -1 after `limit`.
    int StepUntilSolved(int limit);

    void OpenLock() { m_condition->m_open = true; }
    bool Solved() { return m_lock->HasSolved(); }
    // Sources playing the clip now.
    int Playing(const std::string& clip);
    TimedTween* Look(const std::string& id);
    bool ParticlePlaying(const std::string& id);

    static constexpr float kDt = 0.25f;

    TestSupport::TempDir m_resources;
    std::string m_previousRoot;
    Starter m_starter;
    Host::SceneObject* m_door = nullptr;
    PuzzleEntity* m_entity = nullptr;
    Puzzleable* m_lock = nullptr;
    LockCondition* m_condition = nullptr;
    SwitchEar* m_ear = nullptr;
    PuzzleEntityData m_data;
};

}  // namespace ObserverTest
