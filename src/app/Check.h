#pragma once
// `duskmoor check`: reads all of the game's content the way the game does and reports every
// problem as one line naming the file and the JSON path.
#include <string>
#include <vector>

namespace Duskmoor {

struct CheckReport {
    int files = 0;
    std::vector<std::string> problems;  // each fails the check
    std::vector<std::string> warnings;  // printed, never failing
    std::vector<std::string> notes;     // what was proved, printed before the summary
    std::string Summary() const;
};

// Checks the content under the current resources root (Host::Resources::Root()); the
// component types must be registered. Reads every engine scene, object template, the
// authoring layout and the scene templates it writes, every string table and sprite atlas,
// then resolves the names content gives as strings:
//   - a key containing "sprite" (m_sprite, m_pressedSprite, m_spriteName): an atlas sprite;
//     a key ending in "Prefix" (m_digitPrefix): the beginning of sprite names, which then
//     count as used (with "sprite" in the key at least one must exist);
//   - "m_sfxName": a clip in audio/sfx; "m_name" in "m_bgmLevels": a clip in audio/music;
//   - a key ending in "TextId(s)", "LocaleId(s)" or "NotifId(s)" (m_textId,
//     m_incorrectNotifIds): a text id every string table has (as do the ids code declares
//     with ComponentRegistry::DeclareTextIds);
//   - a key ending in "TweenId": a tween some content defines ("m_tweenData.m_id") or one of
//     the framework's own; a key containing "ParticleId": a ParticleUnit's "Id";
//   - "m_sceneId": a scene template in saveddata/scenedata; "m_prefabName" in a scene
//     template: an entity template in prefabs/entities;
// runs every component type's own check (ComponentRegistry::AddCheck) on each placement, and
// rebuilds the scene templates to compare them with the committed ones, and searches the
// adventure's states from a new game (AdventureModel.h): the ending reachable, every puzzle,
// item, page and note reachable, every item and note used, no dead end, no room the story can
// skip (unless authoring/optional.txt says it may), the hints in an order of play. Table ids
// and atlas sprites nothing uses are warnings.
CheckReport CheckContent();

}  // namespace Duskmoor
