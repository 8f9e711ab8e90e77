#pragma once
// The device libraries below SDL (the sound back ends above all) print their own complaints
// to stderr: nine lines of them when a machine has no sound card. They say nothing the game's
// one warning line does not, so they stay out of a player's log unless asked for.

namespace Host::Sdl {

class LibraryNoise {
public:
    // --verbose: let them through.
    static void Show(bool shown);
    static bool Shown();
};

// Holds stderr shut while it lives (unless the noise is shown). The game's own log lines go
// through Host::Log, which writes after the holder has gone.
class QuietLibraries {
public:
    QuietLibraries();
    ~QuietLibraries();
    QuietLibraries(const QuietLibraries&) = delete;
    QuietLibraries& operator=(const QuietLibraries&) = delete;

private:
    int m_saved = -1;
};

}  // namespace Host::Sdl
