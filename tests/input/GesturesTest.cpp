/*
 * Drives the gesture adapters with synthetic pointer events and checks what they report, in which
 * order, and how far they move an element. The cases that need a canvas build the board scene
 * first, attach adapters to Board/Piece and then send pointer events through m_events. A Journal
 * takes the callbacks into one list, so a single comparison covers both order and count. Drags and
 * swipes advance with pointer moves, while a held press is repeated by explicit Update calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "input/InputFixture.h"
#include "ui/gestures/CDraggable.h"
#include "ui/gestures/CPressable.h"
#include "ui/gestures/CSwipeable.h"
#include "ui/gestures/CTappable.h"

namespace {

using Host::Vector2;
using Velmora::UI::CDraggable;
using Velmora::UI::CPressable;
using Velmora::UI::CSwipeable;
using Velmora::UI::CTappable;
using Velmora::UI::DragAxis;
using Velmora::UI::SwipeEventData;

// Axis 0 is horizontal and 1 is vertical. A horizontal direction has the sign of x, a vertical one
// the opposite sign of y, so {1, 8} gives axis 1 and direction -1.
TEST(SwipeEventDataTest, AxisAndDirectionFollowTheLargerComponent) {
    struct Case {
        Vector2 delta;
        int axis;
        int direction;
    };
    const Case cases[] = {
        {{3, -3}, 1, 1},    // a tie is vertical; negative y is downwards
        {{-10, 2}, 0, -1},  // left
        {{10, -2}, 0, 1},   // right
        {{1, 8}, 1, -1},    // up
        {{0, 0}, 1, 0},
    };
    for (const Case& c : cases) {
        const SwipeEventData d(c.delta, {0, 0});
        EXPECT_EQ(d.Axis(), c.axis) << c.delta.x << "," << c.delta.y;
        EXPECT_EQ(d.Direction(), c.direction) << c.delta.x << "," << c.delta.y;
    }
}

// One object implements the three listener interfaces and writes to one log. Swipe entries have
// their own words, so "end" and "endswipe" tell a finished drag from a finished swipe.
struct Journal : Velmora::UI::IPressableListener,
                 Velmora::UI::IDraggableListener,
                 Velmora::UI::ISwipeListener {
    std::vector<std::string> log;
    void OnPress() override { log.push_back("press"); }
    void OnReleasePress() override { log.push_back("release"); }
    void OnBeginDrag() override { log.push_back("begin"); }
    void OnDragging() override { log.push_back("dragging"); }
    void OnEndDrag() override { log.push_back("end"); }
    void OnStartSwipe(SwipeEventData d) override { log.push_back("start " + std::to_string(d.Direction())); }
    void OnSwiping(SwipeEventData) override { log.push_back("swiping"); }
    void OnEndSwipe() override { log.push_back("endswipe"); }
};

// Board stretches over the whole canvas; Piece sits at its centre, so a press at (500, 250) lands
// on it.
const char* kBoard = R"([
  {"name": "Board", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, "children": [
    {"name": "Piece", "rect": {"pos": [0, 0], "size": [100, 100]}, "components": [{"type": "Image"}]}]}
])";

TEST_F(InputTest, TappablesOnOneElementFireInCreationOrder) {
    Build(kBoard);
    Host::SceneObject* piece = Find("Board/Piece");
    std::vector<int> order;
    CTappable first(*piece);
    first.AddTapEvent([&](const Host::PointerEventData&) { order.push_back(1); });
    CTappable second(*piece);
    second.AddTapEvent([&](const Host::PointerEventData&) { order.push_back(2); })
        .AddTapEvent([&](const Host::PointerEventData&) { order.push_back(3); });
    // The shared trigger is what makes the order hold across adapters: the second tappable's two
    // callbacks queue up behind the first one's.
    EXPECT_EQ(first.m_eventTrigger, second.m_eventTrigger) << "one list per element";
    Tap({500, 250});
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(InputTest, APressHeldForThreeFramesPressesThreeTimesAndReleasesOnce) {
    Build(kBoard);
    Journal j;
    CPressable pressable(*Find("Board/Piece"), &j);
    m_events.PointerDown(0, {500, 250});
    // One PointerDown and three updates give three "press" entries; the fourth update, after the
    // pointer is up, adds no further press.
    for (int i = 0; i < 3; ++i) pressable.Update(1.0f / 60.0f);
    m_events.PointerUp(0, {900, 250});  // released elsewhere: still reaches the element
    pressable.Update(1.0f / 60.0f);
    EXPECT_EQ(j.log, (std::vector<std::string>{"press", "press", "press", "release"}));
}

TEST_F(InputTest, ASwipeReportsStartStepsAndEnd) {
    Build(kBoard);
    Journal j;
    CSwipeable swipe(*Find("Board/Piece"));
    m_events.PointerDown(0, {500, 250});
    // The swipe starts on this move, before a listener is set, so its start is missing from the
    // log checked below.
    m_events.PointerMove(0, {500, 230});  // 20 pixels down
    EXPECT_TRUE(swipe.IsSwiping) << "swiping even with no listener";
    swipe.Listener = &j;
    m_events.PointerMove(0, {500, 200});
    m_events.PointerUp(0, {500, 200});
    EXPECT_FALSE(swipe.IsSwiping);
    EXPECT_EQ(j.log, (std::vector<std::string>{"swiping", "endswipe"}));

    j.log.clear();
    // Two steps move to x = 520 and then 540. The first move logs both the start, with 1 for
    // right, and a "swiping" of its own.
    Drag({500, 250}, {540, 250}, 2);
    EXPECT_EQ(j.log, (std::vector<std::string>{"start 1", "swiping", "swiping", "endswipe"}));
}

TEST_F(InputTest, AHorizontalDraggableFollowsTheFingerInXOnly) {
    Build(kBoard);
    Journal j;
    Host::SceneObject* piece = Find("Board/Piece");
    // Raises the piece by 40 units, so its centre is now at (500, 290), where the drag begins.
    piece->Rect().anchoredPosition = {0, 40};
    CDraggable drag(piece->Rect(), DragAxis::Horizontal, &j);
    bool draggingSeen = false;
    // The flag has to be sampled from inside a Drag event, because it is false again once the
    // whole gesture has been played.
    Host::EventTrigger::FindOrAdd(*piece).AddListener(
        Host::PointerEventKind::Drag,
        [&](const Host::PointerEventData&) { draggingSeen = draggingSeen || drag.IsDragging(); });
    // The finger moves by (200, -190); only x is applied, so (0, 40) becomes (200, 40).
    Drag({500, 290}, {700, 100}, 2);
    EXPECT_EQ(piece->Rect().anchoredPosition, (Vector2{200, 40}));
    EXPECT_TRUE(draggingSeen);
    EXPECT_FALSE(drag.IsDragging());
    EXPECT_EQ(j.log, (std::vector<std::string>{"begin", "dragging", "dragging", "end"}));

    CDraggable both(piece->Rect(), DragAxis::Both, nullptr);
    drag.IsDraggable = false;
    // Starts at the piece's new centre and moves by (-100, -90), which takes (200, 40) to (100,
    // -50). The first draggable is still attached but switched off, so the movement isn't applied
    // twice.
    Drag({700, 290}, {600, 200}, 1);
    EXPECT_EQ(piece->Rect().anchoredPosition, (Vector2{100, -50})) << "the free draggable moves it";
}

TEST_F(InputTest, SwitchingDraggingOffMidGestureFreezesAndSilences) {
    Build(kBoard);
    Journal j;
    Host::SceneObject* piece = Find("Board/Piece");
    CDraggable drag(piece->Rect(), DragAxis::Both, &j);
    m_events.PointerDown(0, {500, 250});
    m_events.PointerMove(0, {520, 250});
    // Only the first move of 20 pixels counts. After the switch the piece stays put and even the
    // end goes unreported, yet the release must still clear IsDragging.
    drag.IsDraggable = false;
    m_events.PointerMove(0, {600, 300});
    EXPECT_TRUE(drag.IsDragging()) << "the gesture goes on";
    m_events.PointerUp(0, {600, 300});
    EXPECT_EQ(j.log, (std::vector<std::string>{"begin", "dragging"}));
    EXPECT_EQ(piece->Rect().anchoredPosition, (Vector2{20, 0}));
    EXPECT_FALSE(drag.IsDragging());

    drag.IsDraggable = true;
    drag.m_dragAxis = static_cast<DragAxis>(7);
    drag.SetDrag({900, 400});
    EXPECT_EQ(piece->Rect().anchoredPosition, (Vector2{20, 0})) << "not an axis: nothing moves";
}

TEST_F(InputTest, ADraggableWithoutAUiRootIsAContentErrorNotACrash) {
    // Created directly in the world with no canvas above it, so there is no scaler to convert
    // pixels with. Both the constructor and SetDrag have to cope with that.
    Host::SceneObject* loose = m_world->CreateObject("Loose");
    CDraggable drag(loose->Rect(), DragAxis::Both, nullptr);
    drag.SetDrag({10, 10});
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "draggable Loose has no canvas scaler"));
}

TEST_F(InputTest, EventsAfterAnAdapterIsGoneAreIgnored) {
    Build(kBoard);
    Journal j;
    {
        // Both adapters die at the end of this scope while the piece and the journal live on, so a
        // callback left behind on the piece would show up in the log.
        CPressable pressable(*Find("Board/Piece"), &j);
        CSwipeable swipe(*Find("Board/Piece"));
        swipe.Listener = &j;
    }
    Drag({500, 250}, {560, 250});
    EXPECT_TRUE(j.log.empty());
}

}  // namespace
