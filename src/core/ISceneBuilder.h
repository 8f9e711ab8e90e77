#pragma once
#include <string>
#include <vector>

#include "platform/SceneObject.h"

namespace Velmora {

// A scene component used only by authoring tools (never called while the game runs).
class ISceneBuilder : public Host::Component {
public:
    // The actions the tool offers.
    virtual std::vector<std::string> BuilderIds() = 0;
    virtual void BuildScene(const std::string& builderId) = 0;
};

}  // namespace Velmora
