#pragma once
#include <string>

#include "platform/SceneObject.h"
#include "puzzle/IPuzzleEntity.h"

namespace Host {
class Text;
}

namespace Velmora::Puzzle {

// A text inside a puzzle entity (a label, an inscription) filled from the language tables
// once, when the entity is built.
class PuzzleLocaleText : public Host::Component, public IPuzzleEntityListener {
public:
    void InitObserver(IPuzzleEntity& puzzleEntity, ISceneStarter& sceneStarter) override;

    void Fields(Host::FieldVisitor& v) override;

    // The text next to this component is meant when content names none.
    Host::Text* m_text = nullptr;
    std::string m_localeId;
};

}  // namespace Velmora::Puzzle
