#pragma once
#include <string>
#include <utility>

namespace Host {
struct Sprite;
class FieldVisitor;
}  // namespace Host

namespace Velmora {

// A sprite under an id of our choosing. Stored by the sprite's name; reading looks the
// sprite up again, so a record can outlive the atlas it was read with.
struct SpriteData {
    std::string m_id;
    const Host::Sprite* m_sprite = nullptr;

    SpriteData() = default;
    SpriteData(std::string id, const Host::Sprite* sprite) : m_id(std::move(id)), m_sprite(sprite) {}

    void Fields(Host::FieldVisitor& v);
};

}  // namespace Velmora
