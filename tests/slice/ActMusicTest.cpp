// The adventure's music follows the act: each room plays its act's track, a change of act
// crossfades to the next one, and walking between rooms of one act keeps the track going.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "audio/AudioManager.h"
#include "core/VelEngine.h"
#include "platform/AudioSource.h"
#include "platform/World.h"
#include "support/TestSupport.h"
#include "tapquest/TQPuzzleController.h"

namespace {

using namespace Velmora;
using namespace Velmora::Tapquest;

class ActMusicTest : public TestSupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Effects go through the same listener: only the adventure's tracks are counted.
        Host::AudioSource::SetPlayListener([this](const Host::AudioClip& clip) {
            for (const char* track : {"house", "grounds", "depths", "heights", "garden"})
                if (clip.name == track) m_started.push_back(clip.name);
        });
    }
    void TearDown() override {
        Host::AudioSource::SetPlayListener(nullptr);
        SceneTest::TearDown();
    }
    void Open() {
        OpenScene("Gameplay");
        for (const auto& root : m_world->Roots())
            if (auto* c = root->GetComponentInChildren<TQPuzzleController>(true)) m_controller = c;
        ASSERT_NE(m_controller, nullptr);
        auto* audio = Core::VelEngine::Instance()->GetSystem<AudioManager>();
        ASSERT_TRUE(audio && audio->Bgm());
        m_bgm = audio->Bgm();
    }
    std::string Heard() const {
        const Host::AudioClip* c = m_bgm->Source()->Source().Clip();
        return c && m_bgm->Source()->IsPlaying() ? c->name : std::string();
    }
    // Walks into the room and stays long enough for any crossfade to end.
    void Enter(const std::string& sceneId) {
        ASSERT_TRUE(m_controller->SetNextScene(sceneId)) << sceneId;
        Frames(4 * 60);
    }

    TQPuzzleController* m_controller = nullptr;
    BgmManager* m_bgm = nullptr;
    std::vector<std::string> m_started;
};

TEST_F(ActMusicTest, EachRoomPlaysItsActsTrackAndWalkingWithinAnActDoesNotRestartIt) {
    Open();
    Frames(60);
    ASSERT_EQ(Heard(), "house");  // the study

    // Room by room through the acts, and back from the garden to the tower.
    const std::vector<std::pair<std::string, std::string>> walk = {
        {"scene5", "house"},   {"scene7", "house"},    {"scene1", "house"},   {"scene2", "grounds"},
        {"scene3", "grounds"}, {"scene8", "grounds"},  {"scene6", "grounds"}, {"scene4", "heights"},
        {"scene9", "heights"}, {"scene10", "heights"}, {"scene11", "garden"}, {"scene4", "heights"},
    };
    for (const auto& [room, track] : walk) {
        Enter(room);
        EXPECT_EQ(Heard(), track) << room;
        EXPECT_FLOAT_EQ(m_bgm->Volume(), m_bgm->Source()->MaxVolume()) << room;
    }
    // One start per stretch of an act: house, grounds, heights, garden, heights again.
    EXPECT_EQ(m_started, (std::vector<std::string>{"house", "grounds", "heights", "garden", "heights"}));

    // Back from the menu, the game goes on in the tower, and so does its act's music.
    ASSERT_TRUE(m_world->LoadSceneNow("Menu"));
    Frames(4 * 60);
    ASSERT_TRUE(m_world->LoadSceneNow("Gameplay"));
    Frames(4 * 60);
    EXPECT_EQ(Heard(), "heights");
}

// A room no act names gives the music back to the playlist; an unknown track is an error in
// the log and the music plays on.
TEST_F(ActMusicTest, NoTrackGivesThePlaylistBackAndAnUnknownOneKeepsTheMusic) {
    Open();
    Frames(60);
    m_bgm->PlayPlaceTrack("heights");
    Frames(4 * 60);
    ASSERT_EQ(Heard(), "heights");
    m_bgm->PlayPlaceTrack("");
    Frames(4 * 60);
    EXPECT_EQ(Heard(), "house");  // the playlist's first entry
    m_bgm->PlayPlaceTrack("no_such_track");
    Frames(60);
    EXPECT_EQ(Heard(), "house");
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "no_such_track"));
}

}  // namespace
