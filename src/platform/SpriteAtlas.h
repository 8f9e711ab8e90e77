#pragma once
// Sprite atlases: a PNG texture and the named regions in it, described by a small file
// beside it, "sprites/<name>.json" (written by tools/render-art.py):
//   {"atlas": "ui", "image": "ui.png", "sprites": [{"name": "ui_button", "x": 0, "y": 0, "w": 520, "h":
//   120}]}
// (pixels, origin top-left; the image is beside the description). A sprite every pixel of
// which is fully opaque may say so, "opaque": true. An atlas drawn at more detail than the
// reference says how many of its pixels make one point, "scale": 2; its sprites keep the size
// of their ordinary selves. Loading fills the Sprites table (a later atlas's sprite of a name
// replaces the earlier one).
#include <string>
#include <vector>

namespace Host {

class SpriteAtlases {
public:
    // Reads one atlas description; false (with one error line) when it is broken.
    static bool Load(const std::string& resourcePath);
    // Every "*.json" directly in a resource folder; returns how many loaded.
    static int LoadFolder(const std::string& folder = "sprites");

    // Screens this many pixels wide or more get the large-screen art where it is installed.
    static constexpr int kLargeScreenWidth = 2561;
    // The large-screen art (a package's "sprites_hd/"), over the ordinary sprites of the same
    // names, when the screen is that wide and the art is there; how many atlases loaded.
    static int LoadLargeScreenArt(int screenWidth, const std::string& folder = "sprites_hd");
    // The names of the sprites a description gave when it last loaded, while every one of
    // them is still in the Sprites table as it gave it; null otherwise (it must be loaded).
    static const std::vector<std::string>* Loaded(const std::string& resourcePath);
};

}  // namespace Host
