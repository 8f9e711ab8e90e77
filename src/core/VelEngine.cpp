#include "core/VelEngine.h"

#include "platform/Content.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace Velmora::Core {

VelEngine* VelEngine::s_instance = nullptr;

VelEngine::~VelEngine() {
    // Only at process end (or when a test's world goes): the live engine is never replaced.
    if (s_instance == this) s_instance = nullptr;
}

void VelEngine::OnCreate() {
    if (s_instance && s_instance != this) {
        // Not marked to survive: that would keep the root it sits under alive across loads.
        Object().Destroy();
        return;
    }
    s_instance = this;
    Object().DontDestroyOnLoad();

    for (const auto& tpl : m_systemTemplates) {
        Host::SceneObject* obj = Host::Content::Instantiate(tpl.path, &Object());
        ISystem* system = obj ? obj->GetComponent<ISystem>() : nullptr;
        if (!system) {
            Host::Log::ContentError("system template " + tpl.path + " has no system");
            continue;
        }
        system->InitSystem();
        m_systems.push_back(system);
    }
    for (ISystem* s : m_systems) s->StartSystem(*this);

    if (Host::World* w = Object().GetWorld())
        m_sceneToken = w->SubscribeSceneLoaded([this](const Host::SceneInfo& scene) {
            for (ISystem* s : m_systems) s->OnChangeScene(scene.buildIndex);
        });
}

void VelEngine::OnUpdate(float dt) {
    if (s_instance != this) return;
    for (ISystem* s : m_systems) s->UpdateSystem(dt);
}

void VelEngine::OnDestroy() {
    if (m_sceneToken)
        if (Host::World* w = Object().GetWorld()) w->UnsubscribeSceneLoaded(m_sceneToken);
    m_sceneToken = 0;
}

void VelEngine::Fields(Host::FieldVisitor& v) {
    v("m_systemTemplates", m_systemTemplates);
}

}  // namespace Velmora::Core
