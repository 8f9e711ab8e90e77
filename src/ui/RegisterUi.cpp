/*
 * Makes the ui layer's component classes known to the host's registry, each under a text name
 * equal to its class name without the namespace. It also binds one method, the alert button's
 * click handler.
 */
#include "ui/RegisterUi.h"

#include "platform/ComponentRegistry.h"
#include "ui/CanvasCameraSetter.h"
#include "ui/alerts/AlertButton.h"
#include "ui/alerts/AlertManager.h"
#include "ui/alerts/AlertWindow.h"
#include "ui/dialogs/DialogEntity.h"
#include "ui/dialogs/DialogManager.h"
#include "ui/screens/CScreen.h"
#include "ui/screens/CScreenManager.h"
#include "ui/screens/ScreenNavigator.h"

namespace Velmora {

void RegisterUiComponents(Host::ComponentRegistry& r) {
    r.Register<CanvasCameraSetter>("CanvasCameraSetter");
    r.Register<AlertManager>("AlertManager");
    r.Register<AlertWindow>("AlertWindow");
    r.Register<AlertButton>("AlertButton");
    r.Register<DialogManager>("DialogManager");
    r.Register<DialogEntity>("DialogEntity");
    r.Register<DialogText>("DialogText");
    // The scene ties the button's click to the handler through this pair of names, so a rename
    // here has to be matched there.
    r.Bind<AlertButton>("AlertButton", "OnClick", &AlertButton::OnClick);
    r.Register<UI::CScreen>("CScreen");
    r.Register<UI::CScreenManager>("CScreenManager");
    r.Register<UI::ScreenNavigator>("ScreenNavigator");
}

}  // namespace Velmora
