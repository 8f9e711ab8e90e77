/*
 * Adds three listeners to one event trigger and fires a click, to show that listeners of the same
 * kind are kept apart and run in the order they were added.
 */
#include <gtest/gtest.h>

#include "platform/World.h"
#include "support/TestSupport.h"
#include "ui/EventTriggerExt.h"

namespace {

class EventTriggerExtTest : public TestSupport::WorldTest {};

TEST_F(EventTriggerExtTest, EveryListenerGetsAnEntryOfItsOwnAndFiresInTheOrderAdded) {
    auto& trigger = m_world->CreateObject("button")->AddComponent<Host::EventTrigger>();
    std::vector<int> order;
    Velmora::EventTriggerExt::AddEventTriggerListener(
        trigger, Host::PointerEventKind::Click, [&](const Host::PointerEventData&) { order.push_back(1); });
    Velmora::EventTriggerExt::AddEventTriggerListener(
        trigger, Host::PointerEventKind::Down, [&](const Host::PointerEventData&) { order.push_back(2); });
    Velmora::EventTriggerExt::AddEventTriggerListener(
        trigger, Host::PointerEventKind::Click, [&](const Host::PointerEventData&) { order.push_back(3); });
    // The two Click listeners are not merged into one entry, hence three and not two. The Down
    // listener stays silent below, so 2 is absent from the order.
    EXPECT_EQ(trigger.EntryCount(), 3u);
    trigger.OnPointer(Host::PointerEventKind::Click, Host::PointerEventData{});
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

}  // namespace
