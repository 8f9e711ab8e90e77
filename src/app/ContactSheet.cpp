// `duskmoor sheet DIR FILE`: the pictures a --shots run saved, laid out in rows with what each
// shows written under it, drawn by the game's own renderer into one picture.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Shots.h"
#include "platform/Log.h"
#include "platform/Pictures.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/sdl/Device.h"

namespace Duskmoor {
namespace {

// Lays the pictures of one folder out as a grid and saves the grid as a single picture. ReadList
// turns the list file into Shot records, Label fills in the text under each, and ComposeSheet
// places picture and text objects in a world of its own and renders one frame of it. Labels depend
// on counts over the whole list, so they are made only after every line has been read. The tile
// size comes from the first picture and holds for the whole sheet.
constexpr int kTileWidth = 400;
constexpr int kLabelHeight = 40;
constexpr int kGap = 12;
constexpr int kTitleHeight = 64;
constexpr int kMaxSide = 8192;

struct Shot {
    std::string file, scene, place;
    // A set, so a layer named twice on one line counts once for its picture, and labels list
    // layers in sorted order.
    std::set<std::string> layers;
    std::string label;
};

// Tabs split file, scene, place and layers; white space splits the layers. Fields missing at the
// end of a line stay empty, and a line without a file name is dropped. A list that cannot be
// opened gives an empty result, which ComposeSheet reports.
std::vector<Shot> ReadList(const std::string& folder) {
    std::vector<Shot> shots;
    std::ifstream in(folder + "/shots.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Shot s;
        std::string layers;
        std::getline(fields, s.file, '\t');
        std::getline(fields, s.scene, '\t');
        std::getline(fields, s.place, '\t');
        std::getline(fields, layers);
        std::istringstream names(layers);
        for (std::string name; names >> name;) s.layers.insert(name);
        if (!s.file.empty()) shots.push_back(std::move(s));
    }
    return shots;
}

// "Canvas/Diary" -> "Diary", "VelEngine/AlertManager/Window" -> "AlertManager/Window".
std::string Short(const std::string& path) {
    const size_t slash = path.find('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What sets a view apart is what is open over what its scene mostly shows (the HUD, the room's
// container): a layer seen in fewer than this share of the scene's pictures.
constexpr float kRareLayer = 0.3f;

// Counts first, then words the labels, since a layer is rare only against all the pictures of its
// scene. With 10 pictures the limit is 3: a layer seen in 2 is named, one seen in 5 is not. With 3
// pictures or fewer the limit is below 1, so no layer is named.
void Label(std::vector<Shot>& shots) {
    std::map<std::string, int> perScene;
    std::map<std::string, std::map<std::string, int>> seen;
    for (const Shot& s : shots) {
        ++perScene[s.scene];
        for (const auto& layer : s.layers) ++seen[s.scene][layer];
    }
    for (Shot& s : shots) {
        // The file name is cut at its first dot, and the scene stands in when the place is empty.
        s.label = s.file.substr(0, s.file.find('.')) + "  " + (s.place.empty() ? s.scene : s.place);
        for (const auto& layer : s.layers)
            if (static_cast<float>(seen[s.scene][layer]) < kRareLayer * static_cast<float>(perScene[s.scene]))
                s.label += " + " + Short(layer);
    }
}

// Takes x and y from the top left corner. Anchors and pivot sit at the parent's top left, where up
// is positive, hence the minus on y.
Host::SceneObject* Place(Host::SceneObject& root, const std::string& name, float x, float y, float w,
                         float h) {
    Host::SceneObject* o = root.CreateChild(name);
    Host::LayoutRect& r = o->Rect();
    r.anchorMin = r.anchorMax = r.pivot = {0, 1};
    r.anchoredPosition = {x, -y};
    r.sizeDelta = {w, h};
    return o;
}

}  // namespace

// Gives the exit code: 0 once outFile is saved, 1 for an empty list, an unreadable first picture,
// a device that does not open or a failed save.
int ComposeSheet(const std::string& folder, const std::string& outFile, const std::string& title) {
    std::vector<Shot> shots = ReadList(folder);
    if (shots.empty()) {
        Host::Log::Error("sheet: " + folder + "/shots.txt lists no pictures (make them with --shots)");
        return 1;
    }
    Label(shots);
    std::ifstream head(folder + "/" + shots.front().file, std::ios::binary);
    std::string bytes(64, '\0');
    head.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Passes on only the bytes really read, so a file shorter than 64 bytes adds no zero padding
    // to the header.
    const auto size = Host::Pictures::HeaderSize(bytes.substr(0, static_cast<size_t>(head.gcount())));
    if (!size) {
        Host::Log::Error("sheet: " + folder + "/" + shots.front().file + " is not a picture");
        return 1;
    }
    // Multiplies before dividing to keep the integer ratio: 1920 by 1080 gives 400 * 1080 / 1920 =
    // 225.
    const int tileHeight = kTileWidth * size->height / size->width;
    // 2400 / 412 gives 5 columns, which makes the sheet 12 + 5 * 412 = 2072 wide.
    const int columns = std::max(1, 2400 / (kTileWidth + kGap));
    // Rounds up, so a part-filled last row counts: 11 shots in 5 columns make 3 rows, 10 make 2.
    const int rows = (static_cast<int>(shots.size()) + columns - 1) / columns;
    Host::Sdl::DeviceOptions options;
    options.headless = true;
    options.width = kGap + columns * (kTileWidth + kGap);
    options.height = std::min(kMaxSide, kTitleHeight + rows * (tileHeight + kLabelHeight + kGap));
    Host::Sdl::Device device;
    if (!device.Open(options)) return 1;

    // Declared after the device, so the world is destroyed while the device still exists.
    Host::World world;
    Host::SceneObject* root = world.CreateObject("Sheet");
    root->AddComponent<Host::Canvas>();
    root->Rect().anchorMin = {0, 0};
    root->Rect().anchorMax = {1, 1};
    root->Rect().sizeDelta = {0, 0};
    root->AddComponent<Host::Image>().color = {0.08f, 0.07f, 0.11f, 1};
    auto& heading =
        Place(*root, "Title", kGap, 8, static_cast<float>(options.width) - 2.0f * kGap, kTitleHeight - 16)
            ->AddComponent<Host::Text>();
    heading.SetText(title);
    heading.fontSize = 36;
    heading.alignment = Host::TextAlign::MiddleLeft;
    for (size_t i = 0; i < shots.size(); ++i) {
        // With 225 high tiles, shot 7 falls in column 2 of row 1: x = 12 + 2 * 412 = 836 and y =
        // 64 + 277 = 341.
        const float x = static_cast<float>(kGap + static_cast<int>(i) % columns * (kTileWidth + kGap));
        const int row = static_cast<int>(i) / columns;  // whole rows above this tile
        const float y = static_cast<float>(kTitleHeight + row * (tileHeight + kLabelHeight + kGap));
        const std::string name = "sheet:" + shots[i].file;
        // The prefix sets these names apart from the game's own sprites. The sprite must be added
        // before Find looks it up below.
        Host::Sprites::Add(Host::Sprite{
            name, folder + "/" + shots[i].file,
            Host::Rect(0, 0, static_cast<float>(size->width), static_cast<float>(size->height))});
        Place(*root, shots[i].file, x, y, kTileWidth, static_cast<float>(tileHeight))
            ->AddComponent<Host::Image>()
            .SetSprite(Host::Sprites::Find(name));
        // Starts 2 below the picture and is 36 high, so it stays inside the 40 kept for it.
        auto& label = Place(*root, shots[i].file + " label", x, y + static_cast<float>(tileHeight) + 2,
                            kTileWidth, kLabelHeight - 4)
                          ->AddComponent<Host::Text>();
        label.SetText(shots[i].label);
        label.fontSize = 20;
        label.alignment = Host::TextAlign::UpperLeft;
    }
    device.UpdateScreenSize();
    device.Render(world);
    // Comes after Render, because it saves the frame just drawn.
    const bool saved = device.SaveScreenshot(outFile);
    return saved ? 0 : 1;
}

}  // namespace Duskmoor
