#include "app/Registry.h"

#include "audio/RegisterAudio.h"
#include "core/RegisterCore.h"
#include "locale/RegisterLocale.h"
#include "platform/ComponentRegistry.h"
#include "platform/HostComponents.h"
#include "puzzle/RegisterPuzzle.h"
#include "serialization/RegisterSerialization.h"
#include "shell/RegisterShell.h"
#include "tapquest/RegisterTapquest.h"
#include "tween/RegisterTween.h"
#include "ui/RegisterUi.h"

namespace Duskmoor {

void RegisterAllComponents() {
    auto& r = Host::ComponentRegistry::Instance();
    Host::RegisterHostComponents(r);
    Velmora::RegisterCoreComponents(r);
    Velmora::Tween::RegisterTweenComponents(r);
    Velmora::RegisterUiComponents(r);
    Velmora::RegisterSerializationComponents(r);
    Velmora::RegisterAudioComponents(r);
    Velmora::Locale::RegisterLocaleComponents(r);
    Velmora::Puzzle::RegisterPuzzleComponents(r);
    Velmora::Tapquest::RegisterTapquestComponents(r);
    Duskmoor::RegisterShellComponents(r);
    RegisterEnumNames();
}

}  // namespace Duskmoor
