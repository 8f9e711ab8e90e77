/*
 * Enters the locale components in the registry under their names and binds the language button's
 * tap method, so that both can be reached by string.
 */
#include "locale/RegisterLocale.h"

#include "locale/LocaleSceneManager.h"
#include "locale/LocaleText.h"
#include "locale/LocalizationManager.h"
#include "locale/SelectLocaleButton.h"
#include "locale/SelectLocaleController.h"
#include "platform/ComponentRegistry.h"

namespace Velmora::Locale {

void RegisterLocaleComponents(Host::ComponentRegistry& r) {
    r.Register<LocalizationManager>("LocalizationManager");
    r.Register<LocaleText>("LocaleText");
    r.Register<LocaleSceneManager>("LocaleSceneManager");
    r.Register<SelectLocaleController>("SelectLocaleController");
    r.Register<SelectLocaleButton>("SelectLocaleButton");
    // The first string repeats the name registered above; a rename has to change both.
    r.Bind("SelectLocaleButton", "OnTap", &SelectLocaleButton::OnTap);
}

}  // namespace Velmora::Locale
