#pragma once
#include <string>
#include <utility>

#include "platform/Fields.h"
#include "platform/Math.h"

namespace Velmora {

// Where and how big an image sits: the sprite's name plus its rectangle's anchored position,
// size and rotation. Applied to and read back from images by ImageExtensions.
struct ImageData {
    std::string m_spriteName;
    Host::Vector2 m_pos;
    Host::Vector2 m_size;
    float m_rotation = 0.0f;

    ImageData() = default;
    ImageData(std::string spriteName, Host::Vector2 pos, Host::Vector2 size, float rot)
        : m_spriteName(std::move(spriteName)), m_pos(pos), m_size(size), m_rotation(rot) {}
    // The same placement under another sprite.
    ImageData(std::string spriteName, const ImageData& other)
        : m_spriteName(std::move(spriteName)),
          m_pos(other.m_pos),
          m_size(other.m_size),
          m_rotation(other.m_rotation) {}

    bool operator==(const ImageData&) const = default;

    void Fields(Host::FieldVisitor& v) {
        v("m_spriteName", m_spriteName);
        v("m_pos", m_pos);
        v("m_size", m_size);
        v("m_rotation", m_rotation);
    }
};

}  // namespace Velmora
