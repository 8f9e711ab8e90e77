#include "ui/RegisterUi.h"

#include "platform/ComponentRegistry.h"
#include "ui/CanvasCameraSetter.h"
#include "ui/screens/CScreen.h"
#include "ui/screens/CScreenManager.h"
#include "ui/screens/ScreenNavigator.h"

namespace Velmora {

void RegisterUiComponents(Host::ComponentRegistry& r) {
    r.Register<CanvasCameraSetter>("CanvasCameraSetter");
    r.Register<UI::CScreen>("CScreen");
    r.Register<UI::CScreenManager>("CScreenManager");
    r.Register<UI::ScreenNavigator>("ScreenNavigator");
}

}  // namespace Velmora
