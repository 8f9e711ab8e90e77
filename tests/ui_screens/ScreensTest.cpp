/*
 * Drives view switching through real scene text: each test builds objects from JSON, hands their
 * view components to a manager, requests switches by id or by simulated taps, then compares the
 * recorded visibility events and the objects' active state. Time moves only when a test steps the
 * manager, so checks made before a step see the state while a fade is pending and checks after it
 * see the settled state. Most tests share one fixture and one scene; the last builds its own scene
 * to test the component that wraps the manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Content.h"
#include "platform/EventSystem.h"
#include "platform/Widgets.h"
#include "support/TestSupport.h"
#include "ui/screens/CScreen.h"
#include "ui/screens/CScreenManager.h"
#include "ui/screens/CViewManager.h"
#include "ui/screens/ScreenNavigator.h"

namespace {

using Velmora::Tween::TweenerType;
using Velmora::UI::CScreen;
using Velmora::UI::CViewManager;
using Velmora::UI::ScreenNavigator;
using Velmora::UI::ViewNavigatorData;
using Velmora::UI::ViewState;

// Returns two component objects joined by a comma, without enclosing brackets, so the caller can
// splice them into a "components" array. Only the show fade uses showTo; the hide fade ends at
// alpha 0. The ids "onshowscreen" and "onhidescreen" tell the two apart.
std::string Fades(float showTo) {
    return R"({"type": "TweenFade", "m_tweenData": {"m_id": "onshowscreen"}, "m_type": 1,
               "m_fadeData": [{"m_alpha": )" +
           std::to_string(showTo) +
           R"(, "m_tween": {"m_timeData": {"m_duration": {"m_min": 0.2, "m_max": 0.2}}}}]},
            {"type": "TweenFade", "m_tweenData": {"m_id": "onhidescreen"}, "m_type": 1,
               "m_fadeData": [{"m_alpha": 0, "m_tween": {"m_timeData": {"m_duration": {"m_min": 0.2, "m_max": 0.2}}}}]})";
}

// Screens a and b fade in and out over 0.2 s; "plain" has no tweens. Navigators sit on the
// canvas; the badge is active only while b is (coming) on show.
std::string Scene(bool aDefault, bool duplicate = false) {
    // With duplicate set, B registers under "a" as well, while both navigators still ask for "b",
    // which then no view has. B starts at alpha 0, so its show fade has a visible distance to
    // cover.
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"},
        {"type": "CanvasScaler", "m_referenceResolution": [1000, 500]}], "children": [
      {"name": "A", "components": [{"type": "CScreen", "m_data": {"m_viewId": "a", "m_isDefault": )" +
           std::string(aDefault ? "true" : "false") + R"(}}, {"type": "AlphaGroup"}, )" + Fades(1) + R"(]},
      {"name": "B", "components": [{"type": "CScreen", "m_data": {"m_viewId": ")" +
           (duplicate ? "a" : "b") + R"("}}, {"type": "AlphaGroup", "m_alpha": 0}, )" + Fades(1) + R"(],
       "children": [{"name": "Inner", "components": [{"type": "Image"}]}]},
      {"name": "Plain", "components": [{"type": "CScreen", "m_data": {"m_viewId": "plain"}}]},
      {"name": "ShowB", "rect": {"pos": [-300, 0], "size": [100, 100]}, "components": [{"type": "Image"},
        {"type": "ScreenNavigator", "m_data": {"m_viewId": "b", "m_flag": true}, "m_listeners": ["@Canvas/Badge"]}]},
      {"name": "HideB", "rect": {"pos": [300, 0], "size": [100, 100]}, "components": [{"type": "Image"},
        {"type": "ScreenNavigator", "m_data": {"m_viewId": "b", "m_flag": false}, "m_listeners": ["@Canvas/Badge"]}]},
      {"name": "Badge", "active": false}
    ]}]})";
}

// Records each event as "id:state" in arrival order, so one vector comparison checks both content
// and sequence.
struct Journal : Velmora::UI::IViewListener {
    std::vector<std::string> log;
    void OnChangeVisibility(const std::string& id, ViewState s) override {
        // Indexed by the enum's numeric value, so the order here must match ViewState's; a new
        // state needs a new entry or the lookup runs past the end.
        static const char* names[] = {"will-appear", "did-appear", "will-disappear", "did-disappear"};
        log.push_back(id + ":" + names[static_cast<int>(s)]);
    }
};

class ScreensTest : public TestSupport::WorldTest {
protected:
    // The base class is complete before members are built, so m_world is ready for m_events. The
    // screen has the canvas's reference size, which keeps scene units and pointer pixels one to
    // one.
    ScreensTest() : m_events(m_world.get()) { Host::Screen::SetSize(1000, 500); }

    // Builds the scene and sets up a manager over its screens and navigators.
    void SetUpManager(TweenerType type, bool stackable, bool aDefault = true, bool duplicate = false) {
        auto roots =
            Host::Content::BuildSceneFromText(*m_world, Scene(aDefault, duplicate), "screens.scene.json");
        // A failed ASSERT here leaves only this helper, not the calling test, which would go on
        // with m_canvas and m_manager still null.
        ASSERT_EQ(roots.size(), 1u);
        m_canvas = roots[0];
        m_canvas->building = false;
        m_world->Awaken(*m_canvas);
        m_manager = std::make_unique<CViewManager>(type, stackable);
        m_manager->AddViewListener(&m_journal);
        // If the second registration counted, every event would appear twice and the exact log
        // comparisons would fail.
        m_manager->AddViewListener(&m_journal);  // once is enough
        std::vector<Velmora::UI::ViewComponent*> comps;
        // The list order matters: set-up events are expected in this order, and with a duplicate
        // id A comes before B.
        for (const char* n : {"A", "B", "Plain", "ShowB", "HideB"})
            comps.push_back(m_canvas->Find(n)->GetComponent<Velmora::UI::ViewComponent>());
        m_manager->SetupViewComponents(comps);
    }
    void Run(float seconds) {
        // Steps of 0.05 s: the usual Run(0.3f) gives about six, while a 0.2 s fade needs four,
        // leaving a margin for float rounding.
        for (float t = 0; t < seconds; t += 0.05f) m_manager->UpdateViewManager(0.05f);
    }
    bool Active(const char* name) { return m_canvas->Find(name)->ActiveSelf(); }
    void Show(const char* id, bool flag) { m_manager->SwitchView(ViewNavigatorData(id, flag)); }
    // Empties the journal as it returns it, so each check sees only the events since the previous
    // call.
    std::vector<std::string> Take() { return std::exchange(m_journal.log, {}); }

    Host::EventSystem m_events;
    Host::SceneObject* m_canvas = nullptr;
    // Null until SetUpManager has run; Run and Show dereference it unchecked.
    std::unique_ptr<CViewManager> m_manager;
    Journal m_journal;
};

using Log = std::vector<std::string>;

TEST_F(ScreensTest, SetUpShowsTheDefaultWithItsTweensAndHidesTheRestAtOnce) {
    SetUpManager(TweenerType::Simultaneous, false);
    // Read before any update: did-appear is expected as soon as showing starts, not when the fade
    // ends. Views hidden at set-up get no will-disappear, as no hide tween runs.
    EXPECT_EQ(Take(), (Log{"a:will-appear", "a:did-appear", "b:did-disappear", "plain:did-disappear"}));
    EXPECT_TRUE(Active("A"));
    EXPECT_FALSE(Active("B"));
    EXPECT_TRUE(m_manager->IsTransitioning());
    Run(0.3f);
    EXPECT_FALSE(m_manager->IsTransitioning());
    EXPECT_FLOAT_EQ(m_canvas->Find("A")->GetComponent<Host::AlphaGroup>()->alpha, 1.0f);
    auto* screen = m_canvas->Find("A")->GetComponent<CScreen>();
    // Each screen carries two fades, so one in each list shows they were sorted by id.
    EXPECT_EQ(screen->OnShowTween().size(), 1u);
    EXPECT_EQ(screen->OnHideTween().size(), 1u);
}

TEST_F(ScreensTest, ANonStackableSwitchHidesTheViewOnShowAndDropsRequestsMeanwhile) {
    SetUpManager(TweenerType::Simultaneous, false);
    Run(0.3f);
    Take();
    Show("b", true);
    // The outgoing view is told first. Its did-disappear is absent here because, unlike
    // did-appear, it waits for the fade and arrives after the Run below.
    EXPECT_EQ(Take(), (Log{"a:will-disappear", "b:will-appear", "b:did-appear"}));
    EXPECT_TRUE(Active("A")) << "A stays while its hide tween runs";
    Show("a", true);  // during the transition: dropped
    Show("plain", true);
    EXPECT_TRUE(Take().empty());
    Run(0.3f);
    EXPECT_EQ(Take(), (Log{"a:did-disappear"}));
    EXPECT_FALSE(Active("A"));
    EXPECT_TRUE(Active("B"));
    // Stops the test before the index below could read an empty list.
    ASSERT_EQ(m_manager->Showings().size(), 1u);
    EXPECT_EQ(m_manager->Showings()[0]->GetViewData().m_viewId, "b");

    // Already as asked, or not registered: nothing happens, nothing is heard.
    Show("b", true);
    Show("a", false);
    Show("nowhere", true);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(m_manager->IsTransitioning());
}

TEST_F(ScreensTest, AStackableManagerShowsViewsOverEachOther) {
    SetUpManager(TweenerType::Simultaneous, true);
    Show("b", true);
    Show("plain", true);  // switching during a transition is allowed here
    Run(0.3f);
    EXPECT_TRUE(Active("A"));
    EXPECT_TRUE(Active("B"));
    EXPECT_TRUE(Active("Plain"));
    // The default view a counts too: a, b and plain, in the order shown.
    EXPECT_EQ(m_manager->Showings().size(), 3u);
    Show("b", false);
    Run(0.3f);
    EXPECT_FALSE(Active("B"));
    ASSERT_EQ(m_manager->Showings().size(), 2u);
    // Removing b from [a, b, plain] leaves [a, plain], so index 1 is plain; dropping the last
    // entry instead would leave b there.
    EXPECT_EQ(m_manager->Showings()[1]->GetViewData().m_viewId, "plain")
        << "the view hidden leaves, not the top";
}

TEST_F(ScreensTest, AScreenWithoutTweensSwitchesAtOnceWithOnlyTheDidStates) {
    SetUpManager(TweenerType::Simultaneous, true);
    Take();
    Show("plain", true);
    // No update has run since the request, so the switch must finish inside the call, even with
    // a's opening fade still pending.
    EXPECT_EQ(Take(), (Log{"plain:did-appear"}));
    EXPECT_TRUE(Active("Plain"));
    Show("plain", false);
    EXPECT_EQ(Take(), (Log{"plain:did-disappear"}));
    EXPECT_FALSE(Active("Plain"));
}

TEST_F(ScreensTest, NavigatorsSwitchOnTapAndMoveTheirListenersWithTheView) {
    SetUpManager(TweenerType::Simultaneous, false);
    Run(0.3f);
    // The canvas centre is (500, 250) and ShowB sits 300 to the left, so the tap lands at x = 200;
    // HideB, 300 to the right, is hit at 800.
    m_events.PointerDown(0, {200, 250});
    m_events.PointerUp(0, {200, 250});
    EXPECT_TRUE(Active("B"));
    EXPECT_TRUE(Active("Badge")) << "on will-appear";
    // Lets the transition finish first, since a non-stackable manager would drop the hide request
    // from the second tap.
    Run(0.3f);
    m_events.PointerDown(0, {800, 250});
    m_events.PointerUp(0, {800, 250});
    EXPECT_FALSE(Active("Badge")) << "on will-disappear, before the hide tween has run";
    EXPECT_TRUE(Active("B"));
    Run(0.3f);
    EXPECT_FALSE(Active("B"));
}

TEST_F(ScreensTest, WithNothingOnShowANonStackableManagerShowsWithoutAHideStep) {
    SetUpManager(TweenerType::Simultaneous, false, /*aDefault=*/false);
    EXPECT_TRUE(m_manager->Showings().empty());
    Take();
    Show("b", true);
    // No will-disappear comes first, as no view is there to make way.
    EXPECT_EQ(Take(), (Log{"b:will-appear", "b:did-appear"}));
    EXPECT_EQ(m_manager->Showings().size(), 1u);
}

TEST_F(ScreensTest, ASecondViewWithATakenIdIsAnErrorLineAndTheRestIsSetUp) {
    SetUpManager(TweenerType::Simultaneous, false, true, /*duplicate=*/true);
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "a second view with id 'a'"));
    EXPECT_TRUE(Active("A"));
    // Plain comes after the duplicate in the list, so its being hidden shows that set-up carried
    // on past the error.
    EXPECT_FALSE(Active("Plain"));
    // The default view's fade must end before plain is requested, or the request would be dropped.
    Run(0.3f);
    Show("plain", true);
    Run(0.3f);
    EXPECT_TRUE(Active("Plain"));
}

// A stand-in for the scene's starter.
struct Starter : Velmora::ISceneStarter {
    std::vector<Velmora::ISceneController*> none;
    Velmora::Core::VelEngine* Engine() const override { return nullptr; }
    const std::vector<Velmora::ISceneController*>& Controllers() const override { return none; }
};

TEST_F(ScreensTest, TheScreenManagerOwnsTheViewsOfItsScene) {
    auto roots = Host::Content::BuildSceneFromText(*m_world, R"({"objects": [
      {"name": "Screens", "components": [{"type": "CScreenManager", "m_isStackable": false, "m_transitionType": 1,
        "m_viewComponents": ["@Canvas/Title", "@Canvas/Options"]}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Title", "components": [{"type": "CScreen", "m_data": {"m_viewId": "title", "m_isDefault": true}}]},
        {"name": "Options", "components": [{"type": "CScreen", "m_data": {"m_viewId": "options"}}]}]}]})",
                                                   "manager.scene.json");
    ASSERT_EQ(roots.size(), 2u);
    // The message is evaluated only on failure, so Errors()[0] is not read when the list is empty.
    ASSERT_TRUE(m_log.Errors().empty()) << m_log.Errors()[0];
    auto* manager = roots[0]->GetComponent<Velmora::UI::CScreenManager>();
    manager->ShowScreen("options", true);  // before set-up: a warning, no crash
    Starter starter;
    manager->InitSceneController(starter);
    Journal j;
    // Added after set-up, so title's first appearance is not in the journal. Neither screen has
    // tweens, which is why only did-states are expected below.
    manager->AddScreenListener(&j);
    manager->ShowScreen("options", true);
    manager->UpdateSceneController(0.1f);
    EXPECT_EQ(j.log, (Log{"title:did-disappear", "options:did-appear"}));
    EXPECT_TRUE(roots[1]->Find("Options")->ActiveSelf());
    EXPECT_FALSE(roots[1]->Find("Title")->ActiveSelf());
}

}  // namespace
