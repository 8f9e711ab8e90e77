// The map screen: visited scenes in colour, the rest in greyscale, a glow on the current one;
// and the game's screens as they read in four of its languages.
#include <gtest/gtest.h>

#include "core/VelEngine.h"
#include "locale/LocalizationManager.h"
#include "platform/World.h"
#include "serialization/GamePersisters.h"
#include "shell/CameraManager.h"
#include "support/TestSupport.h"
#include "tapquest/AdventureModelReader.h"
#include "tapquest/Map.h"
#include "tapquest/MapPersister.h"
#include "tapquest/TQGameScreenController.h"

namespace {

using namespace Velmora;
using namespace Velmora::Tapquest;

// The tests run the real Gameplay scene and reach its map through object paths. The helpers look
// objects up anew on each call, so they still work after a test loads the scene again, when
// pointers taken earlier must not be used.
class MapTest : public TestSupport::SceneTest {
protected:
    // A marker object bears its scene's id as its name. This lookup goes by path and not through
    // MapContainer, so it can check what GetUnitById() returns. It gives null when the object or
    // its MapUnit is absent.
    MapUnit* Unit(const std::string& sceneId) {
        auto* o = m_world->Find("Canvas/Map/Panel/Content/" + sceneId);
        return o ? o->GetComponent<MapUnit>() : nullptr;
    }
    TQGameScreenController* Screens() {
        return m_world->Find("Canvas/Game/Screens")->GetComponent<TQGameScreenController>();
    }
};

TEST_F(MapTest, VisitedScenesShowInColourWithTheGlowOnTheCurrentOne) {
    OpenScene("Gameplay");
    auto* map = Core::VelEngine::Instance()->GetSystem<GamePersisters>()->GetPersister<MapPersister>();
    // With just scene1 opened, it is the one marker expected in colour, and scene2 to scene6 must
    // be grey.
    ASSERT_EQ(map->OpenedSceneIds(), std::vector<std::string>{"scene1"});
    Screens()->ShowMap(true);
    Screens()->ShowMap(true);  // a second showing keeps one pulse
    Frames(30);
    EXPECT_TRUE(Unit("scene1")->IsEnabled());
    for (const char* id : {"scene2", "scene3", "scene4", "scene5", "scene6"})
        EXPECT_FALSE(Unit(id)->IsEnabled()) << id;
    EXPECT_EQ(Unit("scene2")->m_content->material, Host::ImageMaterial::Greyscale);
    auto* container = m_world->Find("Canvas/Map/Panel/Content")->GetComponent<MapContainer>();
    EXPECT_EQ(container->SelectedUnit(), Unit("scene1"));
    EXPECT_EQ(container->m_glow->Object().Rect().anchoredPosition,
              Unit("scene1")->Object().Rect().anchoredPosition);
    EXPECT_TRUE(container->m_glow->Object().ActiveSelf());

    // A second marker for one scene is a content slip: one line, and the first marker stays.
    Host::SceneObject* extra = container->Object().CreateChild("Extra");
    // The id must be set before Setup() runs again, as that is the call expected to meet the
    // duplicate.
    extra->AddComponent<MapUnit>().m_sceneId = "scene2";
    container->Setup();
    // The log covers the whole test, so a count of one also shows that the two showings above
    // logged no error.
    EXPECT_EQ(m_log.Errors().size(), 1u);
    EXPECT_EQ(container->GetUnitById("scene2"), Unit("scene2"));
}

// The next room added to the adventure needs its place on the plan, or this fails: every scene
// has one marker, and no two markers overlap.
TEST_F(MapTest, EveryRoomOfTheAdventureHasItsOwnPlaceOnThePlan) {
    OpenScene("Gameplay");
    std::vector<std::string> problems;
    const AdventureModel model = ReadAdventureModel(problems);
    ASSERT_GE(model.scenes.size(), 11u);
    auto* container = m_world->Find("Canvas/Map/Panel/Content")->GetComponent<MapContainer>();
    // Markers are siblings: their own rectangles, with the name below each, are compared.
    struct Box {
        Host::Vector2 min, max;
    };
    std::vector<Box> taken;
    for (const auto& scene : model.scenes) {
        MapUnit* unit = container->GetUnitById(scene.id);
        ASSERT_NE(unit, nullptr) << scene.id << " has no marker on the map";
        EXPECT_EQ(unit, Unit(scene.id)) << scene.id << "'s marker is not named after it";
        const auto& rect = unit->Object().Rect();
        const Box b{rect.OffsetMin(), rect.OffsetMax()};
        for (const Box& o : taken)
            EXPECT_FALSE(b.min.x < o.max.x && o.min.x < b.max.x && b.min.y < o.max.y && o.min.y < b.max.y)
                << scene.id << " lies on another room's marker";
        taken.push_back(b);
    }
}

TEST_F(MapTest, TheParticleCameraIsOffWhileAScreenCoversTheRoom) {
    OpenScene("Gameplay");
    auto* cameras = Core::VelEngine::Instance()->GetSystem<CameraManager>();
    ASSERT_TRUE(cameras && !cameras->m_particleCameraObjs.empty());
    Host::SceneObject* camera = cameras->m_particleCameraObjs.front();
    Frames(5);
    EXPECT_TRUE(camera->ActiveSelf());
    Screens()->ShowMap(true);
    Frames(30);
    EXPECT_FALSE(camera->ActiveSelf());
    // Closing by a tap, not by ShowMap(false), tests the button's wiring along with the camera's
    // return.
    TapOn("Canvas/Map/Close");
    Frames(30);
    EXPECT_TRUE(camera->ActiveSelf());
}

TEST_F(MapTest, TheHintAndMapScreensReadInEnglishRussianChineseAndJapanese) {
    OpenScene("Gameplay");
    auto* locale = Core::VelEngine::Instance()->GetSystem<Locale::LocalizationManager>();
    for (const char* lang : {"en", "ru", "ch", "jp"}) {
        // Texts are put in at scene start: the game screen is opened afresh in each language.
        locale->SetLang(lang);
        ASSERT_TRUE(m_world->LoadSceneNow("Gameplay"));
        Frames(40);
        // The first name picks the call and the screenshot's file name, the second the object
        // under Canvas. Spelling out std::pair once lets the list's element type be deduced.
        for (auto [screen, name] : {std::pair{"map", "Map"}, {"hint", "Hint"}}) {
            if (std::string(screen) == "map")
                Screens()->ShowMap(true);
            else
                Screens()->ShowHint(true);
            Frames(40);
            EXPECT_TRUE(m_world->Find(std::string("Canvas/") + name)->ActiveSelf()) << lang << " " << screen;
            m_device.Render(*m_world);
            if (const char* dir = std::getenv("DUSKMOOR_SHOTS"))
                m_device.SaveScreenshot(std::string(dir) + "/" + screen + "_" + lang + ".png");
            // The two Close buttons sit at different depths: Canvas/Map/Close, but
            // Canvas/Hint/Panel/Close.
            TapOn(std::string("Canvas/") + name + (std::string(screen) == "map" ? "/Close" : "/Panel/Close"));
            Frames(40);
        }
    }
    // The message is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(m_log.Errors().empty()) << m_log.Errors().front();
}

}  // namespace
