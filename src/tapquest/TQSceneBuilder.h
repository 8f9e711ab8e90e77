#pragma once
#include <string>
#include <vector>

#include "core/ISceneBuilder.h"
#include "tapquest/TQSceneData.h"
#include "tween/TweenRecords.h"

namespace Velmora::Puzzle {
class PuzzleEntity;
}

namespace Velmora::Tapquest {

// Authoring tool: turns the entities laid out for one adventure scene into that scene's
// template (and, when asked, its save file). Never runs during play; `duskmoor build-scenes`
// runs it over resources/authoring/scenes.scene.json.
class TQSceneBuilder final : public ISceneBuilder {
public:
    static constexpr const char* SaveSceneId = "Save Scene";

    std::vector<std::string> BuilderIds() override { return {SaveSceneId}; }
    void BuildScene(const std::string& builderId) override;
    void Fields(Host::FieldVisitor& v) override;

    std::vector<Host::SceneObject*> m_entityObjs;
    TQSceneData m_sceneData;
    bool m_saveEditableData = false;
    bool m_shouldSetDefaultTween = false;
    Tween::TweenData m_defaultPuzEntTween;
    // Where the entities' templates live, so that default fades can be written into them.
    std::string m_templateFolder = "prefabs/entities";
    // Empty: the scene-template folder under the resources root.
    std::string m_outputFolder;

private:
    void SetDefaultTweens(Puzzle::PuzzleEntity& entity);
    void WriteDefaultTweensToTemplate(const std::string& templateName);
};

}  // namespace Velmora::Tapquest
