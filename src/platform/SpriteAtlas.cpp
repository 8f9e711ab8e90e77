/*
 * Turns atlas description files into entries of the shared Sprites table. Load checks one
 * description, adds its sprites and records their names and texture under the resource path.
 * Loaded compares that record with the Sprites table, so it notices when another atlas has since
 * taken over a name. The folder loaders run Load once per file, and the large-screen set has to
 * come after the ordinary one to replace its sprites.
 */
#include "platform/SpriteAtlas.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Widgets.h"

namespace Host {
namespace {

struct LoadedAtlas {
    std::string texture;
    std::vector<std::string> names;
};

std::unordered_map<std::string, LoadedAtlas>& LoadedTable() {
    static std::unordered_map<std::string, LoadedAtlas> table;
    return table;
}

// What is wrong with one sprite of an atlas description (the key it is at, and what), or nothing.
std::optional<std::pair<std::string, std::string>> SpriteFault(const nlohmann::json& e) {
    bool ok = e.is_object() && e.contains("name") && e["name"].is_string();
    // Once `ok` is false the && chain stops, so `e[k]` is never reached on a non-object or for an
    // absent key.
    for (const char* k : {"x", "y", "w", "h"})
        ok =
            ok && e.contains(k) && e[k].is_number() && e[k].get<double>() >= 0 && e[k].get<double>() <= 16384;
    if (!ok)
        return std::pair{std::string(),
                         std::string("expected {\"name\", \"x\", \"y\", \"w\", \"h\"} in pixels")};
    const auto opaque = e.find("opaque");
    if (opaque != e.end() && !opaque->is_boolean())
        return std::pair{std::string(".opaque"), std::string("expected true or false")};
    return std::nullopt;
}

}  // namespace

bool SpriteAtlases::Load(const std::string& resourcePath) {
    // Dropped before anything can fail, so after a failed reload Loaded returns null and not the
    // names of the earlier load.
    LoadedTable().erase(resourcePath);
    auto text = Resources::ReadText(resourcePath);
    if (!text) return false;
    // With exceptions off, malformed JSON gives a discarded value, which is not an object and so
    // is reported at "$" below.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    auto fail = [&](const std::string& where, const std::string& what) {
        Log::ContentError(resourcePath + ": " + where + ": " + what);
        return false;
    };
    if (!j.is_object()) return fail("$", "expected {\"atlas\", \"image\", \"sprites\"}");
    auto image = j.find("image");
    auto sprites = j.find("sprites");
    if (image == j.end() || !image->is_string())
        return fail("$.image", "expected the atlas image's file name");
    const std::string name = image->get<std::string>();
    if (!Files::IsPlainName(name))
        return fail("$.image", "expected a file name beside the description, not " + name);
    if (sprites == j.end() || !sprites->is_array()) return fail("$.sprites", "expected an array of sprites");
    float scale = 1.0f;
    if (auto sc = j.find("scale"); sc != j.end()) {
        if (!sc->is_number() || sc->get<double>() < 1.0 || sc->get<double>() > 4.0)
            return fail("$.scale", "expected the atlas pixels to a point, from 1 to 4");
        scale = sc->get<float>();
    }
    // "sprites/ui.json" with image "ui.png" gives "sprites/ui.png"; a path without a slash gives
    // just "ui.png".
    const size_t slash = resourcePath.rfind('/');
    const std::string texture =
        (slash == std::string::npos ? std::string() : resourcePath.substr(0, slash + 1)) + name;
    if (!Resources::Exists(texture)) return fail("$.image", "missing texture " + texture);
    LoadedAtlas loaded{texture, {}};
    for (size_t i = 0; i < sprites->size(); ++i) {
        const auto& e = (*sprites)[i];
        const std::string where = "$.sprites[" + std::to_string(i) + "]";
        // A faulty sprite is logged and skipped; the others still load.
        if (const auto fault = SpriteFault(e)) {
            fail(where + fault->first, fault->second);
            continue;
        }
        const auto opaque = e.find("opaque");
        Sprite s;
        s.name = e["name"].get<std::string>();
        s.atlas = texture;
        s.pixelRect = {e["x"].get<float>(), e["y"].get<float>(), e["w"].get<float>(), e["h"].get<float>()};
        s.opaque = opaque != e.end() && opaque->get<bool>();
        s.pixelsPerPoint = scale;
        // Copied before the sprite is moved into the table on the next line.
        loaded.names.push_back(s.name);
        Sprites::Add(std::move(s));
    }
    // An empty array counts as loaded, but one whose sprites were all faulty does not and leaves
    // no record.
    if (loaded.names.empty() && !sprites->empty()) return false;
    LoadedTable()[resourcePath] = std::move(loaded);
    return true;
}

// The pointer is into the record, so it holds only until the next Load of the same path erases it.
const std::vector<std::string>* SpriteAtlases::Loaded(const std::string& resourcePath) {
    const auto it = LoadedTable().find(resourcePath);
    if (it == LoadedTable().end()) return nullptr;
    for (const std::string& name : it->second.names) {
        const Sprite* s = Sprites::Find(name);
        if (!s || s->atlas != it->second.texture) return nullptr;
    }
    return &it->second.names;
}

int SpriteAtlases::LoadFolder(const std::string& folder) {
    int n = 0;
    // ListFolder sorts its paths, so when two atlases share a sprite name the later path wins.
    for (const auto& f : Resources::ListFolder(folder, ".json"))
        if (Load(f)) ++n;
    return n;
}

int SpriteAtlases::LoadLargeScreenArt(int screenWidth, const std::string& folder) {
    // A width of 2560 loads nothing; 2561 is the first that does.
    if (screenWidth < kLargeScreenWidth) return 0;
    const int n = LoadFolder(folder);
    if (n > 0) Log::Info("large-screen art: " + std::to_string(n) + " atlases at twice the detail");
    return n;
}

}  // namespace Host
