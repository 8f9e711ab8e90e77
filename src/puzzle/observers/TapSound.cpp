#include "puzzle/observers/TapSound.h"

#include "puzzle/PuzzleSfx.h"
#include "ui/gestures/CTappable.h"

namespace Velmora::Puzzle {

TapSound::TapSound() = default;
TapSound::~TapSound() = default;

void TapSound::InitObserver(IPuzzleEntity&, ISceneStarter& sceneStarter) {
    m_sfxManager = PuzzleSfx::Find(sceneStarter);
    // One handler, however often the entity is initialised: each would add a sound per tap.
    if (!m_tapHandler) {
        m_tapHandler = std::make_unique<UI::CTappable>(Object());
        m_tapHandler->AddTapEvent([this](const Host::PointerEventData& eventData) { PlaySound(eventData); });
    }
}

// Every tap sounds, so rapid taps overlap rather than wait for the last one to end.
void TapSound::PlaySound(const Host::PointerEventData&) {
    PuzzleSfx::Play(m_sfxManager, m_tapSound, false);
}

}  // namespace Velmora::Puzzle
