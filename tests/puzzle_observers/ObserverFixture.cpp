/*
 * Sets up a private resource root, writes the sounds, texts and prefabs the engine needs, and
 * builds the engine from them; BuildDoor then assembles a door from JSON and hands it saved data.
 * From there a test drives everything through Step, which advances the world and the door
 * together, and reads the outcome from the probes. The previous resource root is put back at the
 * end, as root and caches are shared by the whole process.
 */
#include "ObserverFixture.h"

#include "audio/AudioManager.h"
#include "audio/AudioTestSupport.h"
#include "audio/SfxManager.h"
#include "core/IParticleManager.h"
#include "core/VelEngine.h"
#include "platform/ComponentRegistry.h"
#include "platform/Content.h"
#include "platform/Resources.h"

namespace ObserverTest {

// GoogleTest calls this before it constructs a suite's first fixture, so the names are known by
// the time content uses them.
void ObserverFixture::SetUpTestSuite() {
    auto& r = Host::ComponentRegistry::Instance();
    r.Register<LockCondition>("ObsTestLock");
    r.Register<TimedTween>("ObsTestTween");
    r.Register<ChildParticles>("ObsTestParticles");
}

ObserverFixture::ObserverFixture() : m_previousRoot(Host::Resources::Root()) {
    // The caches are cleared after the switch so that nothing loaded under the previous root is
    // served here.
    Host::Resources::SetRoot(m_resources.Path());
    Host::Resources::ClearCaches();
    for (const char* clip : {"lock", "open", "done"})
        AudioTest::WriteWav(m_resources.File(std::string("audio/sfx/") + clip + ".wav"), 0.5f);
    AudioTest::WriteWav(m_resources.File("audio/sfx/click.wav"), 2.0f);
    TestSupport::WriteFile(m_resources.File("locale/locale_en.json"), R"({"door.label": "Cellar door"})");
    TestSupport::WriteFile(m_resources.File("locale/locale_de.json"), R"({"door.label": "Kellertür"})");
    TestSupport::WriteFile(m_resources.File("prefabs/sys/audio.prefab.json"), R"({"name": "Audio",
        "components": [{"type": "AudioManager", "m_bgmSource": "@Audio/Bgm",
                        "m_sfxSources": ["@Audio/Fx0", "@Audio/Fx1", "@Audio/Fx2", "@Audio/Fx3"]}],
        "children": [{"name": "Bgm", "components": [{"type": "CSound"}]},
                     {"name": "Fx0", "components": [{"type": "CSound"}]},
                     {"name": "Fx1", "components": [{"type": "CSound"}]},
                     {"name": "Fx2", "components": [{"type": "CSound"}]},
                     {"name": "Fx3", "components": [{"type": "CSound"}]}]})");
    TestSupport::WriteFile(m_resources.File("prefabs/sys/locale.prefab.json"), R"({"name": "Locale",
        "components": [{"type": "LocalizationManager", "m_languages": [{"m_code": 0}, {"m_code": 4}]}]})");
    // A one-shot burst: a second of emission, each particle living half a second.
    TestSupport::WriteFile(m_resources.File("prefabs/sys/particles.prefab.json"), R"({"name": "Particles",
        "components": [{"type": "ObsTestParticles"}],
        "children": [{"name": "sparkle", "active": false,
                      "components": [{"type": "ParticleEmitter", "m_looping": false, "m_duration": 1.0,
                                      "m_rate": 8, "m_burst": 2, "m_lifetime": 0.5}]}]})");
    // This comes after the writes above because the engine names three of those prefabs as its
    // system templates.
    Host::SceneObject* engine = Host::Content::InstantiateFromText(
        R"({"name": "Engine", "components": [{"type": "VelEngine",
            "m_systemTemplates": ["prefabs/sys/audio", "prefabs/sys/locale", "prefabs/sys/particles"]}]})",
        "engine.json", nullptr);
    m_starter.engine = engine ? engine->GetComponent<Core::VelEngine>() : nullptr;
}

ObserverFixture::~ObserverFixture() {
    // The root moves away while m_resources still exists; members are destroyed only after this
    // body.
    Host::Resources::SetRoot(m_previousRoot);
    Host::Resources::ClearCaches();
}

void ObserverFixture::BuildDoor(const std::string& lock, const std::string& looks, bool solved,
                                std::vector<std::string> tags) {
    // `lock` continues the component list after ObsTestLock, hence its leading comma, while
    // `looks` fills a list of its own. Deeper's tween lasts 30 seconds, 120 steps, so an observer
    // that wrongly waited for it would overrun the step limits of the tests.
    const std::string text = R"({"name": "Door",
        "components": [{"type": "PuzzleEntity"}, {"type": "ObsTestTween", "m_id": "puzshow"},
                       {"type": "ObsTestTween", "m_id": "puzhide"}],
        "children": [{"name": "Lock",
            "components": [{"type": "Puzzleable", "m_data": {"m_id": "lock"}}, {"type": "ObsTestLock"})" +
                             lock + R"(],
            "children": [{"name": "Looks", "components": [)" +
                             looks + R"(],
                "children": [{"name": "Deeper",
                    "components": [{"type": "ObsTestTween", "m_id": "onsolve", "m_seconds": 30}]}]}]}]})";
    m_door = Host::Content::InstantiateFromText(text, "door.prefab.json", nullptr);
    ASSERT_NE(m_door, nullptr);
    m_entity = m_door->GetComponent<PuzzleEntity>();
    Host::SceneObject* lockObj = m_door->Find("Lock");
    ASSERT_NE(lockObj, nullptr);
    m_lock = lockObj->GetComponent<Puzzleable>();
    m_condition = lockObj->GetComponent<LockCondition>();
    m_ear = &m_door->AddComponent<SwitchEar>();
    // The ear listens before the entity is initialised, so a switch request sent during
    // initialisation is heard too.
    m_entity->AddPuzzleEntityObserver(m_ear);

    m_data = PuzzleEntityData("door", "Door", false);
    // The id must equal the Puzzleable's m_id in the JSON above.
    m_data.m_puzzleables.emplace_back("lock", solved);
    m_data.m_puzzleables.back().tags = std::move(tags);
    m_entity->InitPuzzleEntity(m_starter, m_data);
}

void ObserverFixture::Step(int n) {
    for (int i = 0; i < n; ++i) {
        // The world goes first, so the door sees an effect that ended in this very frame. A sound
        // the door requests has to wait for the next step's world frame.
        m_world->Frame(kDt);
        m_entity->UpdatePuzzleEntity(kDt);
    }
}

// Steps before it looks, so a lock that is already solved gives 1, not 0; a caller adding this to
// earlier steps must check Solved() first.
int ObserverFixture::StepUntilSolved(int limit) {
    for (int i = 1; i <= limit; ++i) {
        Step();
        if (Solved()) return i;
    }
    return -1;
}

int ObserverFixture::Playing(const std::string& clip) {
    int n = 0;
    for (CSound* s : m_starter.engine->GetSystem<AudioManager>()->Sfx()->Sources())
        if (s->IsPlaying() && s->GetAudioName() == clip) ++n;
    return n;
}

// Searches the Looks object itself, not its children, so Deeper's "onsolve" is not found. Callers
// use the result unchecked: the id must be among the tweens given to BuildDoor.
TimedTween* ObserverFixture::Look(const std::string& id) {
    for (TimedTween* t : m_door->Find("Lock/Looks")->GetComponents<TimedTween>())
        if (t->m_id == id) return t;
    ADD_FAILURE() << "no look " << id;
    return nullptr;
}

// An id without an emitter also gives false, so a misspelt one looks like an effect that has
// ended.
bool ObserverFixture::ParticlePlaying(const std::string& id) {
    return m_starter.engine->GetSystem<IParticleManager>()->IsPlaying(id);
}

}  // namespace ObserverTest
