/*
 * Tells listeners whether a view's change is beginning or done.
 */
#pragma once
#include <cstdint>

namespace Velmora::UI {

enum class ViewState : std::int32_t { WillAppear = 0, DidAppear = 1, WillDisappear = 2, DidDisappear = 3 };

}  // namespace Velmora::UI
