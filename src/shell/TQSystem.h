#pragma once
// Applies the saved settings once the systems have started, and writes the player's own
// changes (the volume sliders, the language chooser) back into the settings file.
#include "core/ISystem.h"
#include "platform/SceneObject.h"

namespace Velmora {
class AudioManager;
namespace Locale {
class LocalizationManager;
}
}  // namespace Velmora

namespace Velmora::Tapquest {

class TQSettingsPersister;

class TQSystem : public Host::Component, public ISystem {
public:
    void InitSystem() override {}
    void StartSystem(Core::VelEngine& gameEngine) override;
    // Saves a changed setting once the player has let go of it for a moment: a slider drag
    // changes the volume every frame, and one write is enough.
    void UpdateSystem(float dt) override;
    void OnChangeScene(int) override { Flush(); }

    // Lets go of the listeners while every system still exists.
    void OnDestroy() override;

    void Flush();
    bool HasUnsavedChanges() const { return m_dirty; }

    static constexpr float kSaveDelay = 0.3f;

private:
    // The saved (or given) language and volumes, applied at start and followed from then on.
    void ApplyLanguage(TQSettingsPersister& settings);
    void ApplyVolumes(TQSettingsPersister& settings);
    void Changed();

    TQSettingsPersister* m_settingsPersister = nullptr;
    Locale::LocalizationManager* m_localizationManager = nullptr;
    AudioManager* m_audioManager = nullptr;
    int m_languageToken = 0;
    bool m_dirty = false;
    float m_sinceChange = 0.0f;
};

}  // namespace Velmora::Tapquest
