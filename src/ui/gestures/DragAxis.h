#pragma once

namespace Velmora::UI {

// Stored by number in scene data.
enum class DragAxis { Horizontal = 0, Vertical = 1, Both = 2 };

}  // namespace Velmora::UI
