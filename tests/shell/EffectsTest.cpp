/*
 * Steps a test world by a chosen number of frames and checks what particles, particle cameras and
 * sprite lookups look like afterwards. Expected values follow from frame count times frame length,
 * so changing a lifetime, a rate or a step means working them out again. The particle manager
 * tests share one template built by Particles(), while the others build their objects by hand.
 * Screen size and resource root are global, so the tests that change them put the old values back
 * at their end.
 */
#include <gtest/gtest.h>

#include "core/VelEngine.h"
#include "platform/Content.h"
#include "platform/ParticleEmitter.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SpriteAtlas.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "shell/CameraManager.h"
#include "shell/ParticleCameraScaler.h"
#include "shell/ParticleManager.h"
#include "shell/ParticleUnit.h"
#include "shell/SpriteManager.h"
#include "support/TestSupport.h"

using namespace Velmora;

namespace {

class EffectsTest : public TestSupport::WorldTest {
protected:
    // A particle system with a looping effect "loop" and a one-shot burst "once".
    ParticleManager& Particles() {
        // Both effects start inactive, so nothing plays until it is asked for. The emitter of
        // "loop" sits on the unit's own object and that of "once" on a child, so Emitters() has to
        // find both arrangements.
        const char* tpl = R"({"name": "PM", "components": [{"type": "ParticleManager"}], "children": [
            {"name": "loop", "active": false, "components": [{"type": "ParticleUnit", "Id": "loop"},
                {"type": "ParticleEmitter", "m_rate": 20, "m_lifetime": 0.5}]},
            {"name": "once", "active": false, "components": [{"type": "ParticleUnit", "Id": "once"}], "children": [
                {"name": "e", "components": [{"type": "ParticleEmitter", "m_looping": false, "m_duration": 0.1,
                    "m_rate": 0, "m_burst": 5, "m_lifetime": 0.3}]}]}
        ]})";
        Host::SceneObject* obj = Host::Content::InstantiateFromText(tpl, "pm.prefab.json", nullptr);
        // EXPECT and not ASSERT, because a failed ASSERT returns without a value, which a function
        // returning a reference cannot do.
        EXPECT_NE(obj, nullptr);
        auto* pm = obj->GetComponent<ParticleManager>();
        pm->InitSystem();
        return *pm;
    }
    // A fixed seed makes the random particle values the same on every run.
    Host::ScopedSeed m_seed{7};
};

TEST_F(EffectsTest, ParticlesStartAndStopById) {
    ParticleManager& pm = Particles();
    ASSERT_EQ(pm.Units().size(), 2u);
    EXPECT_FALSE(pm.IsPlaying("loop"));
    pm.PlayParticle("loop");
    // Ten frames of 0.05 s make 0.5 s; at 20 particles a second about ten are born, and their 0.5
    // s lifetime is only just reached. The check for more than 5 leaves room for rounding.
    Frames(10, 0.05f);
    EXPECT_TRUE(pm.IsPlaying("loop"));
    auto* emitter = pm.GetParticleUnit("loop")->Emitters().at(0);
    // No frame runs between this count and the one after the second PlayParticle, so only a
    // restart could change it.
    const size_t live = emitter->ParticleCount();
    EXPECT_GT(live, 5u);
    pm.PlayParticle("loop");  // already playing: not restarted
    EXPECT_EQ(emitter->ParticleCount(), live);

    // An unknown id must be harmless for both calls and count as not playing.
    pm.PlayParticle("nosuch");
    pm.StopParticle("nosuch");
    EXPECT_FALSE(pm.IsPlaying("nosuch"));

    pm.StopParticle("loop");
    EXPECT_FALSE(pm.IsPlaying("loop"));
    EXPECT_EQ(emitter->ParticleCount(), 0u);  // ended at once
    EXPECT_FALSE(pm.GetParticleUnit("loop")->Object().ActiveSelf());
}

TEST_F(EffectsTest, AOneShotSwitchesItselfOffAfterItsLastParticle) {
    ParticleManager& pm = Particles();
    pm.PlayParticle("once");
    // The rate is 0, so the five particles come from the burst alone, and one frame is enough to
    // see them.
    Frames(1, 0.05f);
    EXPECT_EQ(pm.GetParticleUnit("once")->Emitters().at(0)->ParticleCount(), 5u);
    EXPECT_TRUE(pm.GetParticleUnit("once")->Object().ActiveSelf());
    // Brings the total to 0.55 s, past both the 0.1 s duration and the 0.3 s lifetime, so the last
    // particle is gone.
    Frames(10, 0.05f);
    EXPECT_FALSE(pm.GetParticleUnit("once")->Object().ActiveSelf());
    EXPECT_FALSE(pm.IsPlaying("once"));
}

TEST_F(EffectsTest, StopAllOnSceneChangeAndReplayOfTheRemembered) {
    ParticleManager& pm = Particles();
    pm.PlayParticles({"loop", "once"});
    // Only 0.05 s pass, so the one-shot still has live particles and is among the effects
    // StopAll(true) remembers.
    Frames(1, 0.05f);
    pm.StopAll(true);
    EXPECT_FALSE(pm.IsPlaying("loop"));
    pm.PlayPreviousActive();
    EXPECT_TRUE(pm.IsPlaying("loop"));
    EXPECT_TRUE(pm.IsPlaying("once"));
    // Both effects are running again here, so the empty replay below also shows that the earlier
    // remembered list is not used twice.
    pm.OnChangeScene(1);
    EXPECT_FALSE(pm.IsPlaying("loop"));
    EXPECT_FALSE(pm.IsPlaying("once"));
    pm.PlayPreviousActive();  // a plain StopAll remembers nothing
    EXPECT_FALSE(pm.IsPlaying("loop"));
}

TEST_F(EffectsTest, EmitterGivesTheRendererItsLiveParticlesWhileAParticleCameraIsOn) {
    auto* cameraObj = m_world->CreateObject("Cam");
    cameraObj->AddComponent<Host::Camera>();
    cameraObj->AddComponent<Host::ParticleCamera>();
    auto* obj = m_world->CreateObject("E");
    obj->Rect().anchoredPosition = {10, 20};
    auto& e = obj->AddComponent<Host::ParticleEmitter>();
    // No steady rate, one burst of three and no speed: the count is exact and the particles stay
    // where they were born.
    e.rate = 0;
    e.burst = 3;
    e.speedMin = e.speedMax = 0;
    e.startSize = 10;
    e.endSize = 0;
    e.startColor = {1, 0, 0, 1};
    e.endColor = {0, 0, 1, 0};
    e.lifetime = 1.0f;
    e.Play();
    // 0.5 s is half of the 1 s lifetime, so the fades stand midway: size from 10 to 0 gives 5, and
    // red and alpha from 1 to 0 give 0.5.
    Frames(5, 0.1f);
    ASSERT_EQ(e.ParticleCount(), 3u);
    const Host::Particle& p = e.Particles()[0];
    EXPECT_NEAR(p.size, 5.0f, 1e-3f);
    EXPECT_NEAR(p.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
    EXPECT_EQ(p.position, obj->Rect().WorldPosition());

    std::vector<const Host::ParticleEmitter*> visible;
    Host::ParticleDrawing::CollectVisible(visible);
    EXPECT_EQ(visible, std::vector<const Host::ParticleEmitter*>{&e});
    CameraManager cm;
    cm.m_particleCameraObjs = {cameraObj};
    // Only the camera goes off; the emitter still has its particles, so the empty list comes from
    // the missing camera.
    cm.ShowParticleCamera(false);
    Host::ParticleDrawing::CollectVisible(visible);
    EXPECT_TRUE(visible.empty());
    cm.ShowParticleCamera(true);
    Host::ParticleDrawing::CollectVisible(visible);
    EXPECT_EQ(visible.size(), 1u);
    // Makes 1.1 s in all, one frame beyond the lifetime.
    Frames(6, 0.1f);
    EXPECT_EQ(e.ParticleCount(), 0u);
}

TEST_F(EffectsTest, ParticleCameraFollowsTheAspectAndSkipsAScreenWithNoHeight) {
    const int width = Host::Screen::Width(), height = Host::Screen::Height();
    auto* obj = m_world->CreateObject("Cam");
    auto& cam = obj->AddComponent<Host::Camera>();
    cam.fieldOfView = 50.0f;
    auto& scaler = obj->AddComponent<ParticleCameraScaler>();
    scaler.m_camera = &cam;
    struct Case {
        int w, h;
        float fov;
    };
    // Up to an aspect of 1.6 the view stays at 50 degrees; wider screens narrow it by 1.6 /
    // aspect. 1920x1080 has 1.778, giving 50 * 1.6 / 1.778 = 45; 1600x1000 sits exactly on the
    // limit; 2400x1000 gives about 33.3.
    for (Case c : {Case{1920, 1080, 45.0f}, Case{1024, 768, 50.0f}, Case{1600, 1000, 50.0f},
                   Case{2400, 1000, 50.0f * 1.6f / 2.4f}}) {
        Host::Screen::SetSize(c.w, c.h);
        Frames(1);
        EXPECT_NEAR(cam.fieldOfView, c.fov, 1e-3f) << c.w << "x" << c.h;
    }
    Host::Screen::SetSize(width, height);
    const float before = cam.fieldOfView;
    // Calls Adapt directly, since width / height has no value at height 0; the view must keep its
    // last angle.
    scaler.Adapt(1920, 0);
    scaler.Adapt(0, 0);
    EXPECT_EQ(cam.fieldOfView, before);
}

TEST_F(EffectsTest, SpritesAreFoundByNameFromAtlasesAndTheNamedList) {
    TestSupport::TempDir res;
    const std::string previous = Host::Resources::Root();
    Host::Resources::SetRoot(res.Path());
    TestSupport::WriteFile(res.File("art/a.png"), "png");
    TestSupport::WriteFile(res.File("art/a.json"),
                           R"({"atlas": "a", "image": "a.png", "sprites": [
                               {"name": "key", "x": 0, "y": 0, "w": 8, "h": 4}, {"name": "gem", "x": 8, "y": 0, "w": 4, "h": 4}]})");
    TestSupport::WriteFile(res.File("art/b.png"), "png");
    TestSupport::WriteFile(
        res.File("art/b.json"),
        R"({"atlas": "b", "image": "b.png", "sprites": [{"name": "key", "x": 0, "y": 0, "w": 2, "h": 2}]})");
    auto* obj = m_world->CreateObject("SM");
    auto& sm = obj->AddComponent<SpriteManager>();
    sm.m_atlasPath = "art";
    sm.m_atlases = {"a", "missing"};
    sm.InitSystem();
    // Dropped after the first InitSystem has reported it, so the later calls do not log the
    // missing atlas again and the error count of 1 further down stands for the duplicate name
    // alone.
    sm.m_atlases = {"a"};
    ASSERT_NE(sm.GetSprite("gem"), nullptr);
    EXPECT_EQ(sm.GetSprite("gem")->pixelRect, Host::Rect(8, 0, 4, 4));
    EXPECT_EQ(Host::Sprites::Find("gem"), sm.GetSprite("gem"));  // the host knows it too
    EXPECT_EQ(sm.GetSprite(""), nullptr);
    EXPECT_EQ(sm.GetSpriteData("nosuch"), nullptr);
    EXPECT_EQ(m_log.Errors().size(), 1u);  // the missing atlas, named
    EXPECT_TRUE(m_log.Contains("art/missing"));

    // Extra named sprites; a name used twice is reported and the first kept.
    m_log.Clear();
    // "door_key" is a new name for the sprite "key", while "gem" clashes with the atlas. The 4x4
    // gem must win over the 8x4 key offered under its name.
    sm.m_sprites = {SpriteData("door_key", Host::Sprites::Find("key")),
                    SpriteData("gem", Host::Sprites::Find("key"))};
    sm.InitSystem();
    EXPECT_EQ(sm.GetSprite("door_key"), Host::Sprites::Find("key"));
    EXPECT_EQ(sm.GetSprite("gem")->pixelRect, Host::Rect(8, 0, 4, 4));
    EXPECT_EQ(m_log.Errors().size(), 1u);

    // A description read before is not read again while its sprites stand as it gave them;
    // once another atlas has taken one of its names, it is.
    ASSERT_NE(Host::SpriteAtlases::Loaded("art/a.json"), nullptr);
    EXPECT_EQ(*Host::SpriteAtlases::Loaded("art/a.json"), (std::vector<std::string>{"key", "gem"}));
    // Atlas b also has a "key", 2x2 in size, which takes the name from atlas a and so makes a's
    // description count as not loaded.
    ASSERT_TRUE(Host::SpriteAtlases::Load("art/b.json"));
    EXPECT_EQ(Host::SpriteAtlases::Loaded("art/a.json"), nullptr);
    sm.m_sprites.clear();
    sm.InitSystem();
    // The size 8x4 proves that atlas a was read again and took "key" back from b's 2x2 sprite.
    EXPECT_EQ(sm.GetSprite("key")->pixelRect, Host::Rect(0, 0, 8, 4));
    EXPECT_NE(Host::SpriteAtlases::Loaded("art/a.json"), nullptr);
    Host::Resources::SetRoot(previous);
}

}  // namespace
