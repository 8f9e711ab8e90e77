#pragma once
// Leaving the game from inside it (the menu's "leave the game?" question): the device layer
// says how, where the platform lets a game end itself. A browser tab or a phone's launcher
// ends the game its own way, and there is nothing to ask.
#include <functional>
#include <string>

namespace Host {

class Application {
public:
    static void SetQuitHandler(std::function<void()> handler);
    static bool CanQuit();
    // Saves happen on the way out as when the window is closed.
    static void Quit();

    // The game's version as the program says it ("1.0.0 (commit ...)"), for the credits'
    // small print; empty until the program sets it.
    static void SetVersion(std::string version);
    static const std::string& Version();
};

}  // namespace Host
