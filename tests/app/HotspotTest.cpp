// Every spot a player can tap in every room and close-up answers wherever its picture is drawn,
// not only at its middle: a finger lands anywhere on what it sees.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/Shots.h"
#include "app/TapAim.h"
#include "app/Walkthrough.h"
#include "platform/Content.h"
#include "platform/EventSystem.h"
#include "platform/Resources.h"
#include "platform/SpriteAtlas.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "support/TestSupport.h"

namespace {

// The glowing spots of the rooms and close-ups, the way into a close-up, a door or a puzzle.
// The templates are built without waking them, so their handlers are not there yet, but what
// catches taps is.
void Spots(Host::SceneObject& o, std::vector<Host::SceneObject*>& out) {
    if (!o.ActiveInHierarchy()) return;
    const std::string& name = o.Name();
    if (Host::EventSystem::IsRaycastTarget(o) && name.size() > 4 &&
        name.compare(name.size() - 4, 4, "Spot") == 0)
        out.push_back(&o);
    for (const auto& child : o.Children()) Spots(*child, out);
}

// A thing lying on a spot takes the taps there for itself (the diary page on the desk), and so
// does another part of the same drawn thing (the keyhole of the door): the finger still meets
// something it sees.
bool StandsOn(const Host::EventSystem& events, const Host::SceneObject& spot, Host::Vector2 p) {
    const Host::SceneObject* hit = events.Raycast(p);
    if (!hit || hit == &spot || !spot.Rect().ContainsWorldPoint(p)) return false;
    const bool samePart = hit->Parent() == spot.Parent() && spot.Parent() && spot.Parent()->Parent();
    return samePart || spot.Rect().ContainsWorldPoint(hit->Rect().WorldCenter());
}

class HotspotTest : public TestSupport::WorldTest {
protected:
    void SetUp() override {
        Host::SpriteAtlases::LoadFolder("sprites");
        m_oldScreen = Host::Screen::Size();
        Host::Screen::SetSize(1920, 1080);
    }
    void TearDown() override {
        Host::Screen::SetSize(static_cast<int>(m_oldScreen.x), static_cast<int>(m_oldScreen.y));
    }
    // Each tap a spot does not answer: "s5_room/Stairs/StairsSpot at (x, y): why".
    std::vector<std::string> Misses(const std::string& templatePath) {
        std::vector<std::string> misses;
        Host::SceneObject* root = Host::Content::BuildTemplate(*m_world, templatePath);
        if (!root) return {templatePath + " does not build"};
        root->AddComponent<Host::Canvas>();
        Host::EventSystem events(m_world.get());
        std::vector<Host::SceneObject*> spots;
        Spots(*root, spots);
        const bool room =
            templatePath.size() > 5 && templatePath.compare(templatePath.size() - 5, 5, "_room") == 0;
        if (room && spots.empty()) misses.push_back(templatePath + " has no spot to tap");
        for (Host::SceneObject* spot : spots)
            for (Host::Vector2 p : Duskmoor::TapAimer::PicturePoints(*spot)) {
                std::string why;
                if (!Duskmoor::TapAimer::Answers(events, *spot, p, &why) && !StandsOn(events, *spot, p))
                    misses.push_back(spot->Path() + " at (" + std::to_string(static_cast<int>(p.x)) + ", " +
                                     std::to_string(static_cast<int>(p.y)) + "): " + why);
            }
        root->Destroy();
        m_world->EndFrame();
        return misses;
    }
    Host::Vector2 m_oldScreen;
};

TEST_F(HotspotTest, EverySpotOfEveryRoomAndCloseUpAnswersAllOverItsPicture) {
    int templates = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(Host::Resources::PathOf("prefabs/entities"))) {
        std::string name = entry.path().filename().string();
        const std::string suffix = ".prefab.json";
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix))
            continue;
        name.resize(name.size() - suffix.size());
        ++templates;
        for (const auto& miss : Misses("prefabs/entities/" + name)) ADD_FAILURE() << miss;
    }
    EXPECT_GE(templates, 24);
}

// A spot laid invisibly over a drawn door stands for the glow over it: a glow larger than the
// spot, or a spot moved off the door, is found at the edge of the glow.
TEST_F(HotspotTest, ASpotSmallerThanWhatItStandsForIsFoundAtItsEdges) {
    TestSupport::TempDir res;
    const std::string old = Host::Resources::Root();
    std::filesystem::create_directories(res.Path() + "/prefabs");
    Host::Resources::SetRoot(res.Path());
    TestSupport::WriteFile(res.File("prefabs/door.prefab.json"),
                           R"({"name": "room", "rect": {"size": [1920, 1080]},
        "children": [{"name": "Door", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, "children": [
            {"name": "Glow", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pos": [960, 540], "size": [260, 420]},
             "components": [{"type": "Image", "m_raycastTarget": false, "m_color": [1, 1, 1, 0]}]},
            {"name": "DoorSpot", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pos": [960, 540], "size": [200, 380]},
             "components": [{"type": "Image", "m_color": [1, 1, 1, 0.01]}]}]}]})");
    const auto misses = Misses("prefabs/door");
    Host::Resources::SetRoot(old);
    ASSERT_FALSE(misses.empty());
    EXPECT_NE(misses.front().find("room/Door/DoorSpot at ("), std::string::npos) << misses.front();
    EXPECT_NE(misses.front().find("drawn off its hotspot"), std::string::npos) << misses.front();
}

}  // namespace

namespace {

class PlayedHotspotTest : public TestSupport::WorldTest {};

// As the walkthrough plays, the spots of each room it settles on are tapped all over, under the
// HUD and whatever else the game lays over them then.
TEST_F(PlayedHotspotTest, EverySpotOfEveryRoomTheWalkthroughShowsAnswersAllOverItsPicture) {
    Host::SpriteAtlases::LoadFolder("sprites");
    Host::EventSystem events(m_world.get());
    Host::EventSystem::SetCurrent(&events);
    Duskmoor::Walkthrough w;
    ASSERT_TRUE(w.Load());
    ASSERT_TRUE(m_world->LoadSceneNow("Menu"));
    std::set<std::string> misses, places;
    std::string last;
    int held = 0;
    for (int i = 0; i < 600 * 60 && !w.Done() && !w.Failed(); ++i) {
        w.Update(*m_world, events, 1.0f / 60.0f);
        Frames(1);
        const auto view = Duskmoor::ShotTaker::Look(*m_world);
        held = view.place == last ? held + 1 : 0;
        last = view.place;
        if (held != 20 || view.place.empty() || !places.insert(view.place).second) continue;
        const std::string id = view.place.substr(0, view.place.find(' '));
        Host::SceneObject* place = Duskmoor::Walkthrough::FindActive(*m_world, "Canvas/Scenes/*/" + id);
        if (!place) continue;
        std::vector<Host::SceneObject*> targets;
        Spots(*place, targets);
        for (Host::SceneObject* t : targets)
            for (Host::Vector2 p : Duskmoor::TapAimer::PicturePoints(*t)) {
                std::string why;
                if (!Duskmoor::TapAimer::Answers(events, *t, p, &why) && !StandsOn(events, *t, p))
                    misses.insert(view.place + ": " + t->Path() + ": " + why);
            }
    }
    Host::EventSystem::SetCurrent(nullptr);
    EXPECT_TRUE(w.Done());
    for (const auto& m : misses) ADD_FAILURE() << m;
    EXPECT_GE(places.size(), 30u);
}

}  // namespace
