#pragma once
// Sprites by name, from the atlases loaded at start and from a list of extra named sprites.
//
// An atlas "<name>" is the description "<m_atlasPath>/<name>.json" of the host's atlas format
// (a picture and its named regions). Its sprites are registered with the host under their own
// names, so images can use them too, and indexed here.
#include <map>
#include <string>
#include <vector>

#include "core/ISystem.h"
#include "core/SpriteData.h"
#include "platform/SceneObject.h"

namespace Velmora {

class SpriteManager : public Host::Component, public ISystem {
public:
    void InitSystem() override;
    void StartSystem(Core::VelEngine&) override {}
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override {}

    const SpriteData* GetSpriteData(const std::string& id) const;
    const Host::Sprite* GetSprite(const std::string& id) const;
    size_t Count() const { return m_spriteDicts.size(); }

    void Fields(Host::FieldVisitor& v) override;

    std::vector<std::string> m_atlases;
    std::string m_atlasPath = "sprites";
    std::vector<SpriteData> m_sprites;

private:
    void LoadAtlas(const std::string& atlas);
    void Add(const std::string& id, const Host::Sprite* sprite, const std::string& from);

    std::map<std::string, SpriteData> m_spriteDicts;
};

}  // namespace Velmora
