/*
 * Turns the listed scene objects into controllers and drives them in list order. Start-up has two
 * passes, Init for the whole list and then Start, and per-frame updates follow. Entries without a
 * controller are logged and skipped.
 */
#include "core/SceneStarter.h"

#include <algorithm>

#include "core/VelEngine.h"
#include "platform/Log.h"

namespace Velmora {

void SceneStarter::OnStart() {
    m_engine = Core::VelEngine::Instance();
    for (Host::SceneObject* obj : m_sceneControllerObjs) {
        ISceneController* c = obj ? obj->GetComponent<ISceneController>() : nullptr;
        if (!c) {
            Host::Log::ContentError("scene controller objects " +
                                    (obj ? obj->Path() : std::string("(none)")) +
                                    " is not a scene controller");
            continue;
        }
        // An object listed twice would otherwise be initialised, started and updated twice.
        if (std::find(m_controllers.begin(), m_controllers.end(), c) == m_controllers.end())
            m_controllers.push_back(c);
    }
    for (ISceneController* c : m_controllers) c->InitSceneController(*this);
    // A separate loop, so a controller being started can rely on its peers having been
    // initialised.
    for (ISceneController* c : m_controllers) c->StartSceneController(*this);
}

void SceneStarter::OnUpdate(float dt) {
    for (ISceneController* c : m_controllers) c->UpdateSceneController(dt);
}

void SceneStarter::Fields(Host::FieldVisitor& v) {
    v("m_sceneControllerObjs", m_sceneControllerObjs);
}

}  // namespace Velmora
