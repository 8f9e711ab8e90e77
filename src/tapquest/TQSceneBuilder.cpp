/*
 * Gathers the build data of the listed, active entities into one scene record and writes it as
 * that scene's template, with an optional second copy at the path of the player's save. When
 * default tweens are wanted, each entity first gets a show and a hide fade, both on the live
 * object and in its prefab JSON. The live objects and the files are handled separately but use the
 * same ids, alpha values and timing.
 */
#include "tapquest/TQSceneBuilder.h"

#include <nlohmann/json.hpp>

#include "platform/FieldJson.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Widgets.h"
#include "puzzle/PuzzleEntity.h"
#include "serialization/JsonDataSerializer.h"
#include "tapquest/TQScenePersister.h"
#include "tween/TweenComponent.h"

namespace Velmora::Tapquest {
namespace {

using ojson = nlohmann::ordered_json;

// Replaces the whole fade list with one entry, so steps from an earlier setup do not remain.
void SetFade(Tween::TweenFade& fade, float alpha, const Tween::TweenData& timing) {
    fade.m_fadeData = {Tween::FadeData(alpha, timing)};
}

ojson ComponentJson(const char* type, Host::Component& c) {
    ojson j = ojson::object();
    j["type"] = type;
    // Goes through the component's own field writer and parses the text back, so the keys match
    // what Fields() names. The ordered type keeps "type" first in the entry.
    ojson fields = ojson::parse(Host::FieldJson::Write([&](Host::FieldVisitor& v) { c.Fields(v); }));
    for (auto it = fields.begin(); it != fields.end(); ++it) j[it.key()] = it.value();
    return j;
}

}  // namespace

void TQSceneBuilder::Fields(Host::FieldVisitor& v) {
    v("m_entityObjs", m_entityObjs);
    v("m_sceneData", m_sceneData);
    v("m_saveEditableData", m_saveEditableData);
    v("m_shouldSetDefaultTween", m_shouldSetDefaultTween);
    v("m_defaultPuzEntTween", m_defaultPuzEntTween);
    v("m_templateFolder", m_templateFolder);
    v("m_outputFolder", m_outputFolder);
}

void TQSceneBuilder::BuildScene(const std::string& builderId) {
    if (builderId != SaveSceneId) {
        Host::Log::Error("TQSceneBuilder has no action '" + builderId + "'");
        return;
    }
    if (!Host::Files::IsPlainName(m_sceneData.m_sceneId)) {
        Host::Log::Error("TQSceneBuilder on " + Object().Path() + ": the scene id '" + m_sceneData.m_sceneId +
                         "' cannot name a file");
        return;
    }
    // The record is a content field and may hold an earlier build; without clearing, a second run
    // would append every entity again.
    m_sceneData.m_puzzleEntitiesData.clear();
    for (Host::SceneObject* obj : m_entityObjs) {
        if (!obj || !obj->ActiveSelf()) continue;
        auto* entity = obj->GetComponent<Puzzle::PuzzleEntity>();
        if (!entity) continue;
        if (m_shouldSetDefaultTween) SetDefaultTweens(*entity);
        m_sceneData.m_puzzleEntitiesData.push_back(entity->GetSceneBuilderData());
    }
    Serialization::JsonDataSerializer ds;
    // By default the templates go where the game reads them: under the resources root in use.
    const std::string folder =
        m_outputFolder.empty() ? Host::Resources::PathOf(TQScenePersister::SavedDataPath) : m_outputFolder;
    Host::Files::CreateDirectory(folder);
    // A failed template save ends the build here, before the save copy and the success message.
    if (!ds.Save(m_sceneData, Host::Files::Combine(folder, m_sceneData.m_sceneId + ".txt"))) return;
    // The scene persister's Init reads this same path, so the copy is taken there as the scene's
    // saved state.
    if (m_saveEditableData)
        ds.Save(m_sceneData, TQScenePersister::GetPersistentDataPath(m_sceneData.m_sceneId));
    Host::Log::Info(m_sceneData.m_sceneId + " successfully saved");
}

void TQSceneBuilder::SetDefaultTweens(Puzzle::PuzzleEntity& entity) {
    Host::SceneObject& root = entity.Object();
    bool hasShow = false, hasHide = false;
    for (auto* fade : root.GetComponents<Tween::TweenFade>()) {
        if (fade->TweenId() == Puzzle::PuzzleEntity::ShowTweenId) {
            SetFade(*fade, 1.0f, m_defaultPuzEntTween);
            hasShow = true;
        } else if (fade->TweenId() == Puzzle::PuzzleEntity::HideTweenId) {
            SetFade(*fade, 0.0f, m_defaultPuzEntTween);
            hasHide = true;
        }
    }
    // The added fades work on an AlphaGroup, so the object gets one before them.
    if (!root.GetComponent<Host::AlphaGroup>()) root.AttachComponent(std::make_unique<Host::AlphaGroup>());
    for (auto [has, id, alpha] : {std::tuple{hasShow, Puzzle::PuzzleEntity::ShowTweenId, 1.0f},
                                  std::tuple{hasHide, Puzzle::PuzzleEntity::HideTweenId, 0.0f}}) {
        if (has) continue;
        auto fade = std::make_unique<Tween::TweenFade>();
        fade->m_tweenData.m_id = id;
        fade->m_type = Tween::TargetType::AlphaGroup;
        fade->m_shouldFlipOnStart = true;
        SetFade(*fade, alpha, m_defaultPuzEntTween);
        root.AttachComponent(std::move(fade));
    }
    // The object's name picks the file: "door" gives door.prefab.json in m_templateFolder.
    WriteDefaultTweensToTemplate(root.Name());
}

// The authoring tool edits the entity's template so that the game gets the same fades.
void TQSceneBuilder::WriteDefaultTweensToTemplate(const std::string& templateName) {
    const std::string file = Host::Resources::PathOf(m_templateFolder + "/" + templateName + ".prefab.json");
    auto text = Host::Files::ReadText(file);
    if (!text) {
        Host::Log::Error("TQSceneBuilder: cannot read the template " + file);
        return;
    }
    // With exceptions turned off, bad text gives a discarded value, which is_object() rejects
    // along with arrays and plain values.
    ojson j = ojson::parse(*text, nullptr, false);
    if (!j.is_object()) {
        Host::Log::Error("TQSceneBuilder: " + file + " is not valid JSON");
        return;
    }
    // Indexing adds a null entry when the key is absent, and the next line turns that into an
    // array.
    ojson& comps = j["components"];
    if (!comps.is_array()) comps = ojson::array();
    bool hasGroup = false;
    for (auto& c : comps) hasGroup = hasGroup || c.value("type", "") == "AlphaGroup";
    if (!hasGroup) comps.push_back({{"type", "AlphaGroup"}});
    for (const auto& [id, alpha] : {std::pair{Puzzle::PuzzleEntity::ShowTweenId, 1.0f},
                                    std::pair{Puzzle::PuzzleEntity::HideTweenId, 0.0f}}) {
        Tween::TweenFade fade;
        fade.m_tweenData.m_id = id;
        fade.m_type = Tween::TargetType::AlphaGroup;
        fade.m_shouldFlipOnStart = true;
        SetFade(fade, alpha, m_defaultPuzEntTween);
        bool replaced = false;
        for (auto& c : comps) {
            // Only the fade list of an entry with this id is replaced, so its other authored
            // fields survive; every match is treated, since the loop does not stop at the first.
            if (c.value("type", "") != "TweenFade" || !c.contains("m_tweenData") ||
                c["m_tweenData"].value("m_id", "") != id)
                continue;
            ojson data = ComponentJson("TweenFade", fade);
            c["m_fadeData"] = data["m_fadeData"];
            replaced = true;
        }
        if (!replaced) comps.push_back(ComponentJson("TweenFade", fade));
    }
    Host::Files::WriteTextAtomic(file, j.dump(4) + "\n");
}

}  // namespace Velmora::Tapquest
