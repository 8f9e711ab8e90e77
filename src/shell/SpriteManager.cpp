#include "shell/SpriteManager.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SpriteAtlas.h"
#include "platform/Widgets.h"

namespace Velmora {

void SpriteManager::InitSystem() {
    m_spriteDicts.clear();
    for (const auto& atlas : m_atlases) LoadAtlas(atlas);
    for (SpriteData& s : m_sprites) {
        if (!s.m_sprite) continue;  // a missing sprite is reported when the content is read
        Add(s.m_id, s.m_sprite, "the named sprites of " + Object().Path());
    }
}

void SpriteManager::Add(const std::string& id, const Host::Sprite* sprite, const std::string& from) {
    if (id.empty()) return;
    if (!m_spriteDicts.emplace(id, SpriteData(id, sprite)).second)
        Host::Log::ContentError("sprite name '" + id + "' is used twice (" + from + "); the first is kept");
}

void SpriteManager::LoadAtlas(const std::string& atlas) {
    const std::string file = m_atlasPath + "/" + atlas + ".json";
    if (!Host::Resources::Exists(file)) {
        Host::Log::ContentError("missing sprite atlas " + file);
        return;
    }
    // The game reads every description as it starts; it is read again only when it was not,
    // or its sprites have changed since.
    const std::vector<std::string>* names = Host::SpriteAtlases::Loaded(file);
    if (!names) {
        if (!Host::SpriteAtlases::Load(file)) return;  // the host has said what is wrong
        names = Host::SpriteAtlases::Loaded(file);
        if (!names) return;
    }
    for (const std::string& name : *names)
        if (const Host::Sprite* sprite = Host::Sprites::Find(name)) Add(name, sprite, file);
}

const SpriteData* SpriteManager::GetSpriteData(const std::string& id) const {
    if (id.empty()) return nullptr;
    auto it = m_spriteDicts.find(id);
    return it == m_spriteDicts.end() ? nullptr : &it->second;
}

const Host::Sprite* SpriteManager::GetSprite(const std::string& id) const {
    const SpriteData* d = GetSpriteData(id);
    return d ? d->m_sprite : nullptr;
}

void SpriteManager::Fields(Host::FieldVisitor& v) {
    v("m_atlases", m_atlases);
    v("m_atlasPath", m_atlasPath);
    v("m_sprites", m_sprites);
}

}  // namespace Velmora
