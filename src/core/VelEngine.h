#pragma once
#include <vector>

#include "core/ISystem.h"
#include "core/Messenger.h"
#include "platform/SceneObject.h"

namespace Velmora::Core {

// The one long-lived object of the game: creates the systems from its templates, drives
// them, and survives every engine-scene load. A second engine object removes itself.
class VelEngine : public Host::Component {
public:
    ~VelEngine() override;

    static VelEngine* Instance() { return s_instance; }

    template <class T>
    T* GetSystem() const {
        for (ISystem* s : m_systems)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
    const std::vector<ISystem*>& Systems() const { return m_systems; }

    void AddGlobalObserver(IObserver<>* observer) { m_globalMessenger.AddObserver(observer); }
    void RemoveGlobalObserver(IObserver<>* observer) { m_globalMessenger.RemoveObserver(observer); }
    template <class T>
    void BroadcastGlobalEvent(T ev) {
        m_globalMessenger.BroadcastMessage<T>(ev);
    }

    void OnCreate() override;
    void OnUpdate(float dt) override;
    void OnDestroy() override;
    void Fields(Host::FieldVisitor& v) override;

    std::vector<Host::TemplateRef> m_systemTemplates;

private:
    static VelEngine* s_instance;
    std::vector<ISystem*> m_systems;
    CMessenger m_globalMessenger;
    int m_sceneToken = 0;
};

}  // namespace Velmora::Core
