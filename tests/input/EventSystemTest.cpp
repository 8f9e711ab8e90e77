/*
 * Sends taps, drags and raw pointer events into small scenes built from JSON, and checks which
 * object is hit and which events it receives. Rect positions count from the canvas centre, which
 * is screen point (500, 250) with y pointing up, so an object at pos [-200, 0] is centred on (300,
 * 250). The pointer tests build on one another: first finding the topmost target, then bubbling,
 * clicks and drags, then the buttons and sliders that rest on them. The last tests cover turning
 * window points into screen points and deciding which links may be opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/InputFixture.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/EventTrigger.h"
#include "platform/Links.h"
#include "platform/Slider.h"
#include "platform/sdl/Device.h"

namespace {

using Host::PointerEventKind;
using Host::Vector2;

// A small target for bound calls.
class TestCounter : public Host::Component {
public:
    int total = 0;
    void Add(int n) { total += n; }
};

// Each group of objects isolates one rule of hit testing, and overlaps are deliberate. A covers x
// 150 to 250, its Child 150 to 190, and B 210 to 270. Below shares its place with Ghost and Own,
// and Under shares its place with Off and NoTarget. Back fills the canvas, so a miss on the screen
// reports Back and not "(none)".
const char* kHitScene = R"([
  {"name": "Back", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, "components": [{"type": "Image"}]},
  {"name": "A", "rect": {"pos": [-300, 0], "size": [100, 100]}, "components": [{"type": "Image"}],
   "children": [{"name": "Child", "rect": {"pos": [-30, 0], "size": [40, 40]}, "components": [{"type": "Image"}]}]},
  {"name": "B", "rect": {"pos": [-260, 0], "size": [60, 60]}, "components": [{"type": "Image"}]},
  {"name": "Rot", "rect": {"pos": [200, 0], "size": [200, 20], "rotation": [0, 0, 90]}, "components": [{"type": "Image"}]},
  {"name": "Below", "rect": {"pos": [0, 150], "size": [100, 100]}, "components": [{"type": "Image"}]},
  {"name": "LetThrough", "components": [{"type": "AlphaGroup", "m_blocksRaycasts": false}], "rect": {"pos": [0, 150]},
   "children": [{"name": "Ghost", "rect": {"size": [100, 100]}, "components": [{"type": "Image"}]},
                {"name": "Own", "rect": {"pos": [40, 0], "size": [20, 20]},
                 "components": [{"type": "AlphaGroup", "m_ignoreParentGroups": true}, {"type": "Image"}]}]},
  {"name": "Invisible", "rect": {"pos": [300, 150], "size": [100, 100]},
   "components": [{"type": "AlphaGroup", "m_alpha": 0}, {"type": "Image"}]},
  {"name": "Under", "rect": {"pos": [0, -150], "size": [100, 100]}, "components": [{"type": "Image"}]},
  {"name": "Off", "active": false, "rect": {"pos": [0, -150], "size": [100, 100]}, "components": [{"type": "Image"}]},
  {"name": "NoTarget", "rect": {"pos": [0, -150], "size": [100, 100]}, "components": [{"type": "Image", "m_raycastTarget": false}]},
  {"name": "Label", "rect": {"pos": [300, -150], "size": [100, 40]}, "components": [{"type": "Text", "m_raycastTarget": true}]}
])";

TEST_F(InputTest, RaycastFindsTheTopmostActiveTarget) {
    Build(kHitScene);
    struct Case {
        Vector2 at;
        const char* expected;
        const char* why;
    };
    // The points are picked so that a wrong rule gives a different name. At (215, 250) both A and
    // B match and drawing order decides. At (700, 330) only the turned bar matches, since unturned
    // it would reach no higher than y 260.
    const Case cases[] = {
        {{200, 250}, "A", "only A is here"},
        {{215, 250}, "B", "a later sibling covers the earlier one and its children"},
        {{165, 250}, "Child", "a child is drawn over its parent"},
        {{700, 330}, "Rot", "turned a quarter, the bar stands upright"},
        {{780, 250}, "Back", "unturned, the bar would be here"},
        {{470, 400}, "Below", "a group that lets input through is skipped"},
        {{540, 400}, "Own", "unless a group below it takes input on its own"},
        {{800, 400}, "Invisible", "an invisible group still takes input"},
        {{500, 100}, "Under", "inactive objects and non-targets are skipped"},
        {{800, 100}, "Label", "texts can be targets"},
        {{-5, 250}, "(none)", "off the screen"},
    };
    for (const Case& c : cases) EXPECT_EQ(HitName(c.at.x, c.at.y), c.expected) << c.why;

    // As first sibling B is drawn beneath Back as well as A, so A is now the topmost at this
    // point.
    Find("B")->SetAsFirstSibling();
    EXPECT_EQ(HitName(215, 250), "A") << "sibling order is drawing order";
    // Switching the canvas off removes even Back, which otherwise catches any point on the screen.
    m_canvas->SetActive(false);
    EXPECT_EQ(HitName(500, 100), "(none)");
}

TEST_F(InputTest, AHigherSortingOrderCanvasIsOnTopWhateverTheSceneOrder) {
    Build(R"([{"name": "Low", "rect": {"size": [200, 200]}, "components": [{"type": "Image"}]}])");
    // Order 5 against the popup's 1 keeps Low on top even though the popup's root comes later in
    // the scene.
    m_canvas->GetComponent<Host::Canvas>()->sortingOrder = 5;
    Host::SceneObject* popup = m_world->CreateObject("Popup");  // later in the scene
    popup->AddComponent<Host::Canvas>().sortingOrder = 1;
    Host::SceneObject* card = popup->CreateChild("Card");
    // The root sits at the screen's centre; its card covers the same place as Low.
    card->AddComponent<Host::Image>();
    EXPECT_EQ(HitName(500, 250), "Low");
    // Now 0 against 1, so the popup's canvas wins.
    m_canvas->GetComponent<Host::Canvas>()->sortingOrder = 0;
    EXPECT_EQ(HitName(500, 250), "Card");
    m_canvas->GetComponent<Host::Canvas>()->sortingOrder = 1;
    EXPECT_EQ(HitName(500, 250), "Card") << "equal orders: the later root is on top";
}

// Records the kinds an element receives.
struct Recorder {
    // Entries read "name:kind" in the order of delivery. The name is that of the object holding
    // the listener, so a press on Inner that bubbles up is logged as A.
    std::vector<std::string> log;
    // The listeners capture this recorder by pointer, so it must stay alive and in place while
    // events are still being sent to the object.
    void Attach(Host::SceneObject* o, std::initializer_list<PointerEventKind> kinds) {
        auto& t = Host::EventTrigger::FindOrAdd(*o);
        // Indexed by the value of PointerEventKind, so the strings must keep the order of that
        // enum.
        static const char* names[] = {"down", "up", "click", "begin", "drag", "end"};
        for (PointerEventKind k : kinds)
            t.AddListener(k, [this, o, k](const Host::PointerEventData&) {
                log.push_back(o->Name() + ":" + names[static_cast<int>(k)]);
            });
    }
};

// On screen A covers x 250 to 350, its Inner 275 to 325, and B 650 to 750. Nothing fills the space
// between, so a point such as (10, 10) hits no element.
const char* kTwoBoxes = R"([
  {"name": "A", "rect": {"pos": [-200, 0], "size": [100, 100]}, "components": [{"type": "Image"}],
   "children": [{"name": "Inner", "rect": {"size": [50, 50]}, "components": [{"type": "Image"}]}]},
  {"name": "B", "rect": {"pos": [200, 0], "size": [100, 100]}, "components": [{"type": "Image"}]}
])";

TEST_F(InputTest, ClickNeedsReleaseOverThePressedElementWithoutADrag) {
    Build(kTwoBoxes);
    Recorder r;
    r.Attach(Find("A"), {PointerEventKind::Down, PointerEventKind::Up, PointerEventKind::Click});
    r.Attach(Find("B"), {PointerEventKind::Down, PointerEventKind::Up, PointerEventKind::Click});

    // The point lies on Inner, which has no listeners of its own here.
    Tap({300, 250});
    EXPECT_EQ(r.log, (std::vector<std::string>{"A:down", "A:up", "A:click"}))
        << "the inner image's events bubble to A";

    r.log.clear();
    Drag({300, 250}, {306, 250});
    EXPECT_EQ(r.log, (std::vector<std::string>{"A:down", "A:up", "A:click"})) << "6 pixels is still a tap";

    r.log.clear();
    Drag({300, 250}, {312, 250});
    EXPECT_EQ(r.log, (std::vector<std::string>{"A:down", "A:up"}))
        << "past 10 pixels it is a drag, not a click";

    r.log.clear();
    Drag({300, 250}, {315, 250}, 1);
    m_events.PointerDown(0, {300, 250});
    // The pointer goes 30 pixels out and is released exactly where it was pressed. Comparing only
    // the press and release points would call this a click, so crossing the threshold has to be
    // remembered until the release.
    m_events.PointerMove(0, {330, 250});  // out and back in: still a drag
    m_events.PointerUp(0, {300, 250});
    EXPECT_EQ(r.log, (std::vector<std::string>{"A:down", "A:up", "A:down", "A:up"}));

    r.log.clear();
    // The release is over B, which has listeners for up and click and must hear neither.
    Drag({300, 250}, {700, 250});
    EXPECT_EQ(r.log, (std::vector<std::string>{"A:down", "A:up"})) << "up stays with the pressed element";
}

TEST_F(InputTest, DragEventsStayWithTheElementThatWasPressed) {
    Build(kTwoBoxes);
    Recorder r;
    r.Attach(Find("A"), {PointerEventKind::BeginDrag, PointerEventKind::Drag, PointerEventKind::EndDrag});
    std::vector<Vector2> deltas;
    // A second listener for the same kind on the same object: both it and the recorder's hear
    // every drag event.
    Host::EventTrigger::FindOrAdd(*Find("A"))
        .AddListener(PointerEventKind::Drag,
                     [&](const Host::PointerEventData& e) { deltas.push_back(e.delta); });
    m_events.PointerDown(0, {300, 250});
    m_events.PointerMove(0, {305, 250});
    EXPECT_TRUE(r.log.empty()) << "not past the threshold yet";
    // Twelve pixels from the press passes the threshold, and this single move yields both the
    // begin and the first drag.
    m_events.PointerMove(0, {312, 250});
    m_events.PointerMove(0, {700, 250});  // over B
    m_events.PointerUp(0, {700, 250});
    EXPECT_EQ(r.log, (std::vector<std::string>{"A:begin", "A:drag", "A:drag", "A:end"}));
    ASSERT_EQ(deltas.size(), 2u);
    // The first delta is 312 - 305 = 7, not 12: the 5 pixels moved before the threshold are not
    // made up for. The second is 700 - 312 = 388.
    EXPECT_EQ(deltas[0], (Vector2{7, 0})) << "deltas run from the previous pointer event";
    EXPECT_EQ(deltas[1], (Vector2{388, 0}));
}

// The handler is looked up separately for each kind. Inner takes the press, yet the click still
// travels up to A because Inner does not listen for clicks.
TEST_F(InputTest, EachKindGoesToTheNearestObjectThatHandlesIt) {
    Build(kTwoBoxes);
    Recorder r;
    r.Attach(Find("A"), {PointerEventKind::Click});
    r.Attach(Find("A/Inner"), {PointerEventKind::Down});
    Tap({300, 250});
    EXPECT_EQ(r.log, (std::vector<std::string>{"Inner:down", "A:click"}));
}

TEST_F(InputTest, FingersAreIndependentAndLeaveNoStateWhenLifted) {
    Build(kTwoBoxes);
    Recorder r;
    r.Attach(Find("A"), {PointerEventKind::Click});
    r.Attach(Find("B"), {PointerEventKind::Click, PointerEventKind::EndDrag});
    // Two fingers are down at once and lift in the opposite order, so a single shared pressed
    // element would lose one of the clicks.
    m_events.PointerDown(7, {300, 250});
    m_events.PointerDown(8, {700, 250});
    m_events.PointerUp(8, {700, 250});
    m_events.PointerUp(7, {300, 250});
    EXPECT_EQ(r.log, (std::vector<std::string>{"B:click", "A:click"}));
    // A hundred different ids are used once each. State kept per id after the release would show
    // up as a growing count.
    for (int id = 100; id < 200; ++id) {
        m_events.PointerDown(id, {10, 10});
        m_events.PointerUp(id, {10, 10});
    }
    EXPECT_LE(m_events.TrackedPointers(), 1u);

    r.log.clear();
    m_events.PointerDown(3, {700, 250});
    // Sixty pixels from the press, so a drag is under way, and x 760 is already outside B.
    m_events.PointerMove(3, {760, 250});
    m_events.CancelAll();  // the window lost focus mid-drag
    // The late release belongs to a gesture that is already over. It adds neither a second end nor
    // a click, even though it is back over B.
    m_events.PointerUp(3, {700, 250});
    EXPECT_EQ(r.log, (std::vector<std::string>{"B:end"}))
        << "a cancelled gesture ends its drag and never clicks";
    EXPECT_FALSE(m_events.IsPointerDown(3));
}

TEST_F(InputTest, AnElementDestroyedMidGestureGetsNothingMore) {
    Build(kTwoBoxes);
    Recorder r;
    r.Attach(Find("A"), {PointerEventKind::Down, PointerEventKind::Up, PointerEventKind::Click,
                         PointerEventKind::EndDrag});
    // The press lands on Inner, which goes away together with its parent A. The later move and
    // release must therefore cope with a pressed element that no longer exists.
    m_events.PointerDown(0, {300, 250});
    Find("A")->Destroy();
    Frames(1);  // freed at the end of the frame
    m_events.PointerMove(0, {330, 250});
    m_events.PointerUp(0, {330, 250});
    EXPECT_EQ(r.log, (std::vector<std::string>{"A:down"}));
}

TEST_F(InputTest, ButtonsRunTheirBoundCallsUnlessAGroupMakesThemInert) {
    // The type and its method have to be registered before Build, because the scene text refers to
    // them by name.
    Host::ComponentRegistry::Instance().Register<TestCounter>("TestCounter");
    Host::ComponentRegistry::Instance().Bind<TestCounter>("TestCounter", "Add", &TestCounter::Add);
    Build(R"([
      {"name": "Counter", "components": [{"type": "TestCounter"}]},
      {"name": "Panel", "components": [{"type": "AlphaGroup"}], "rect": {"size": [400, 200]}, "children": [
        {"name": "Play", "rect": {"size": [200, 80]}, "components": [{"type": "Image"}, {"type": "Button",
          "m_onClick": [{"target": "@Canvas/Counter", "call": "TestCounter.Add", "arg": 2},
                        {"target": "@Canvas/Counter", "call": "TestCounter.Add", "arg": 5}]}]}]}
    ])");
    auto* counter = Find("Counter")->GetComponent<TestCounter>();
    auto* button = Find("Panel/Play")->GetComponent<Host::Button>();
    int listened = 0;
    // A listener added in code runs alongside the calls bound in the scene text.
    button->AddListener([&] { ++listened; });
    auto* image = Find("Panel/Play")->GetComponent<Host::Image>();

    m_events.PointerDown(0, {500, 250});
    EXPECT_LT(image->color.r, 1.0f) << "held down, the button is tinted";
    m_events.PointerUp(0, {500, 250});
    EXPECT_EQ(image->color, (Host::Color{1, 1, 1, 1}));
    // One click runs both bound calls, 2 + 5 = 7.
    EXPECT_EQ(counter->total, 7);
    EXPECT_EQ(listened, 1);

    // The group sits on the parent Panel, and switching it off is enough to silence the button
    // beneath it. The total stays at 7 and no tint is left behind.
    Find("Panel")->GetComponent<Host::AlphaGroup>()->interactable = false;
    Tap({500, 250});
    EXPECT_EQ(counter->total, 7);
    EXPECT_EQ(image->color, (Host::Color{1, 1, 1, 1}));
}

TEST_F(InputTest, TheBackKeyClicksTheLatestShownBackButton) {
    Build(R"([
      {"name": "First", "components": [{"type": "Button", "m_backKey": true}]},
      {"name": "Second", "active": false, "components": [{"type": "Button", "m_backKey": true}]}
    ])");
    std::vector<std::string> order;
    Find("First")->GetComponent<Host::Button>()->AddListener([&] { order.push_back("first"); });
    Find("Second")->GetComponent<Host::Button>()->AddListener([&] { order.push_back("second"); });
    // Second is inactive at this point, so First takes the key. The result tells whether a button
    // was there to take it, which is why the call returns false once both are hidden.
    EXPECT_TRUE(Host::Button::PressBack());
    Find("Second")->SetActive(true);
    EXPECT_TRUE(Host::Button::PressBack());
    Find("Second")->SetActive(false);
    Find("First")->SetActive(false);
    EXPECT_FALSE(Host::Button::PressBack());
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(InputTest, SlidersFollowThePointerAndTellTheirListeners) {
    Build(R"([
      {"name": "Volume", "rect": {"size": [400, 40]}, "components": [{"type": "Image"}, {"type": "Slider",
        "m_value": 0.25, "m_handleRect": "@Canvas/Volume/Handle", "m_fillRect": "@Canvas/Volume/Fill"}], "children": [
        {"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}},
        {"name": "Handle", "rect": {"size": [40, 40]}, "components": [{"type": "Image"}]}]}
    ])");
    auto* slider = Find("Volume")->GetComponent<Host::Slider>();
    // The handle already stands at the value given in the scene text, before any input arrives.
    EXPECT_FLOAT_EQ(Find("Volume/Handle")->Rect().anchorMin.x, 0.25f);
    std::vector<float> heard;
    slider->AddListener([&](float v) { heard.push_back(v); });
    // The slider spans x 300..700.
    Drag({350, 250}, {600, 250}, 2);
    ASSERT_FALSE(heard.empty());
    // The press is at x 350, so (350 - 300) / 400 = 0.125. The release at 600 gives 300 / 400 =
    // 0.75.
    EXPECT_FLOAT_EQ(heard.front(), 0.125f) << "the press itself sets the value";
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    EXPECT_FLOAT_EQ(Find("Volume/Fill")->Rect().anchorMax.x, 0.75f);
    // Unclamped, x 950 would give 650 / 400 = 1.625.
    Drag({600, 250}, {950, 250}, 2);
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f) << "clamped at the end";
    heard.clear();
    // Three ways to stay silent: a set that asks for no notification, a set to the value already
    // held, and a NaN, which is ignored and leaves 0.5 in place. The order matters, since the
    // second relies on the first having stored 0.5.
    slider->SetValueWithoutNotify(0.5f);
    slider->SetValue(0.5f);
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(heard.empty());
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
}

// A window point maps to the centre of its pixel, hence the halves, and y is flipped. At double
// density (100, 50) becomes x = 100.5 * 2 = 201 and y = 1440 - 50.5 * 2 = 1339.
TEST(WindowToScreenTest, WindowPointsBecomeDrawablePixelsWithYUp) {
    using Host::Sdl::Device;
    EXPECT_EQ(Device::WindowToScreen(0, 0, 1280, 720, {1280, 720}), (Vector2{0.5f, 719.5f})) << "top-left";
    EXPECT_EQ(Device::WindowToScreen(1279, 719, 1280, 720, {1280, 720}), (Vector2{1279.5f, 0.5f}))
        << "bottom-right";
    // Twice as many pixels as points on a high-DPI screen.
    EXPECT_EQ(Device::WindowToScreen(100, 50, 1280, 720, {2560, 1440}), (Vector2{201, 1339}));
}

TEST_F(InputTest, OnlyWebAndStoreLinksLeaveTheGame) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The scheme is compared without regard to case and must be on the allowed list. An address
    // with no scheme, with nothing after it, or with a space or line break inside is refused.
    const Case cases[] = {
        {"https://example.org/duskmoor", true},
        {"http://example.org", true},
        {"HTTPS://example.org", true},
        {"market://details?id=org.example.duskmoor", true},
        {"itms-apps://itunes.example/app/id1", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"https://", false},
        {"https://exa mple.org", false},
        {"https://example.org/\n--flag", false},
        {"", false},
        {"example.org", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Host::Links::IsAllowed(c.url), c.allowed) << c.url;

    std::vector<std::string> opened;
    // Stands in for the platform's opener, so the test can see exactly which addresses get
    // through.
    Host::Links::SetOpener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    EXPECT_TRUE(Host::Links::Open("https://example.org"));
    EXPECT_FALSE(Host::Links::Open("file:///etc/passwd"));
    // The refused address never reached the opener.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org"}));
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Warning, "refused to open link 'file:///etc/passwd'"));
    // The opener holds a reference to the local list above, so it must be taken out before the
    // test returns.
    Host::Links::SetOpener(nullptr);
    EXPECT_TRUE(Host::Links::Open("market://details?id=x"));
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Info, "open link: market://details?id=x"))
        << "headless runs log links";
}

}  // namespace
