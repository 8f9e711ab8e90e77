#pragma once
// Leaving the game from inside it (the menu's "leave the game?" question): the device layer
// says how, where the platform lets a game end itself. A browser tab or a phone's launcher
// ends the game its own way, and there is nothing to ask.
#include <functional>

namespace Host {

class Application {
public:
    static void SetQuitHandler(std::function<void()> handler);
    static bool CanQuit();
    // Saves happen on the way out as when the window is closed.
    static void Quit();
};

}  // namespace Host
