#pragma once
// Pictures of everything a walkthrough shows, for the contact sheets (tools/contact-sheet): a
// headless run given --shots DIR saves a frame each time the view settles on something it has
// not shown before (a room or close-up, before and after its solve, with the screens and
// panels open over it) as DIR/NNN.png, and lists them with what they show in DIR/shots.txt:
//   001.png<TAB>Menu<TAB>s1_room solved<TAB>Canvas/Diary VelEngine/AlertManager/Window
// `duskmoor sheet DIR FILE` lays them out in one labelled picture.
#include <set>
#include <string>
#include <vector>

namespace Host {
class World;
namespace Sdl {
class Device;
}
}  // namespace Host

namespace Duskmoor {

class ShotTaker {
public:
    explicit ShotTaker(std::string folder);
    // After each frame, drawn whole: saves it when its view is new and has held for a while.
    void AfterFrame(const Host::World& world, Host::Sdl::Device& device);
    // Writes the list; false (with an error line) when a picture or the list could not be written.
    bool Finish();

    // What the frame shows: the scene, the room or close-up on show, and the open layers.
    struct View {
        std::string scene, place;
        std::set<std::string> layers;
        bool operator==(const View&) const = default;
        bool operator<(const View& o) const;
    };
    static View Look(const Host::World& world);

private:
    std::string m_folder;
    std::vector<std::pair<std::string, View>> m_shots;
    std::set<View> m_seen;
    View m_last;
    int m_held = 0;
    bool m_failed = false;
};

// Lays out the pictures a --shots run listed, each labelled with what it shows, in one picture.
// Returns the process exit code.
int ComposeSheet(const std::string& folder, const std::string& outFile, const std::string& title);

}  // namespace Duskmoor
