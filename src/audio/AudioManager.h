#pragma once
// The audio system: music by scene and the effect pool.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/BgmManager.h"
#include "audio/SfxManager.h"
#include "core/ISystem.h"
#include "platform/SceneObject.h"

namespace Velmora {

class AudioManager : public Host::Component, public ISystem {
public:
    void InitSystem() override;
    void OnDestroy() override;
    void StartSystem(Core::VelEngine&) override {}
    void UpdateSystem(float dt) override;
    void OnChangeScene(int index) override;

    void InitBgm();
    void InitSfx();
    void PlayButtonSound();
    void SetBgmVolume(float vol);
    void SetSfxVolume(float vol);

    // The player's music volume (the menu's slider) is told to this listener; volume changes
    // of the game's own, such as the credits lowering the music, go through Bgm() and are not.
    void SetBgmVolumeListener(std::function<void(float)> listener) {
        m_bgmVolumeListener = std::move(listener);
    }

    BgmManager* Bgm() const { return m_bgm.get(); }
    SfxManager* Sfx() const { return m_sfx.get(); }

    void Fields(Host::FieldVisitor& v) override;

    CSound* m_bgmSource = nullptr;
    std::vector<BgmLevelsData> m_bgmData;
    std::string m_bgmPath = "audio/music";
    std::vector<CSound*> m_sfxSources;
    std::string m_sfxPath = "audio/sfx";
    // Played for every press of an interface button, so no button is silent, on a source of its
    // own outside the effect pool: stopping the game's sounds (leaving for the menu) does not
    // cut the click of the button that left.
    SfxData m_buttonSound;
    CSound* m_uiSource = nullptr;

private:
    std::unique_ptr<BgmManager> m_bgm;
    std::unique_ptr<SfxManager> m_sfx;
    std::function<void(float)> m_bgmVolumeListener;
};

}  // namespace Velmora
