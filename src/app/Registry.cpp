/*
 * Fills the shared component registry, one module after another, then adds the enumeration names
 * and declares the text ids that code asks for directly. A module whose call is not in this list
 * adds nothing here, so a new one needs both its include and its call.
 */
#include "app/Registry.h"

#include "app/FolderInUse.h"
#include "audio/RegisterAudio.h"
#include "core/RegisterCore.h"
#include "crosspromo/RegisterCrossPromo.h"
#include "locale/RegisterLocale.h"
#include "platform/ComponentRegistry.h"
#include "platform/HostComponents.h"
#include "privacypolicy/RegisterPrivacyPolicy.h"
#include "puzzle/RegisterPuzzle.h"
#include "serialization/RegisterSerialization.h"
#include "shell/RegisterShell.h"
#include "tapquest/RegisterTapquest.h"
#include "tween/RegisterTween.h"
#include "ui/RegisterUi.h"
#include "ui/alerts/AlertManager.h"
#include "ui/alerts/AlertWindow.h"

namespace Duskmoor {

void RegisterAllComponents() {
    // Bound by reference, so that the calls below fill the shared registry and not a copy.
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
    CrossPromo::RegisterCrossPromoComponents(r);
    PrivacyPolicy::RegisterPrivacyPolicyComponents(r);
    Duskmoor::RegisterShellComponents(r);
    // Takes no registry, unlike the calls above, and is declared beside this function in
    // Registry.h.
    RegisterEnumNames();
    // Texts the code asks for by id; `duskmoor check` finds them in every table.
    r.DeclareTextIds({Velmora::AlertWindow::kYesTextId, Velmora::AlertWindow::kNoTextId,
                      Velmora::AlertWindow::kLoadingTextId, Velmora::AlertManager::kSaveDiskFullTextId,
                      Velmora::AlertManager::kSaveNotWritableTextId, Velmora::AlertManager::kSaveFailedTextId,
                      kFolderInUseTextId});
}

}  // namespace Duskmoor
