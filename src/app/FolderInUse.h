#pragma once
// The second game on one data folder: it says so in one line of the log and in a short notice
// in its window, in the player's language, and goes without writing anything.
#include <string>

#include "app/Options.h"

namespace Duskmoor {

constexpr const char* kFolderInUseTextId = "notice_folder_in_use";
// What a game refused its data folder exits with.
constexpr int kExitFolderInUse = 4;

// Takes the data folder for this process. False when another game has it: the notice has been
// shown then, and the caller ends with kExitFolderInUse.
bool TakeTheDataFolder(const Options& options);

}  // namespace Duskmoor
