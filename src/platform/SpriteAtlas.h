#pragma once
// Sprite atlases: a PNG texture and the named regions in it, described by a small file
// beside it, "sprites/<name>.json" (written by tools/render-art.py):
//   {"atlas": "ui", "image": "ui.png", "sprites": [{"name": "ui_button", "x": 0, "y": 0, "w": 520, "h":
//   120}]}
// (pixels, origin top-left; the image is beside the description). A sprite every pixel of
// which is fully opaque may say so, "opaque": true. Loading fills the Sprites table.
#include <string>
#include <vector>

namespace Host {

class SpriteAtlases {
public:
    // Reads one atlas description; false (with one error line) when it is broken.
    static bool Load(const std::string& resourcePath);
    // Every "*.json" directly in a resource folder; returns how many loaded.
    static int LoadFolder(const std::string& folder = "sprites");
    // The names of the sprites a description gave when it last loaded, while every one of
    // them is still in the Sprites table as it gave it; null otherwise (it must be loaded).
    static const std::vector<std::string>* Loaded(const std::string& resourcePath);
};

}  // namespace Host
