/*
 * Files four of the probe components in the shared component registry, each under a string name
 * beginning with Test.
 */
#include "PuzzleFakes.h"

#include "platform/ComponentRegistry.h"

namespace PuzzleFakes {

void RegisterFakes() {
    auto& r = Host::ComponentRegistry::Instance();
    r.Register<ProbeObserver>("TestObserver");
    r.Register<ProbeCondition>("TestCondition");
    r.Register<EventProbe>("TestEventProbe");
    r.Register<FakeTween>("TestTween");
}

}  // namespace PuzzleFakes
