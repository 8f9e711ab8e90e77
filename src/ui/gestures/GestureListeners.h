/*
 * Callback interfaces for swipes, presses and drags; only a swipe's start and steps carry pointer
 * data, so a listener that needs the last position at the end must keep it from the step before.
 */
#pragma once
#include "ui/gestures/SwipeEventData.h"

namespace Velmora::UI {

class ISwipeListener {
public:
    virtual ~ISwipeListener() = default;
    virtual void OnStartSwipe(SwipeEventData swipeMov) = 0;
    virtual void OnSwiping(SwipeEventData swipeMov) = 0;
    virtual void OnEndSwipe() = 0;
};

class IPressableListener {
public:
    virtual ~IPressableListener() = default;
    virtual void OnPress() = 0;
    virtual void OnReleasePress() = 0;
};

class IDraggableListener {
public:
    virtual ~IDraggableListener() = default;
    virtual void OnBeginDrag() = 0;
    virtual void OnDragging() = 0;
    virtual void OnEndDrag() = 0;
};

}  // namespace Velmora::UI
