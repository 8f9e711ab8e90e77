/*
 * Enters the promotion components in the registry under text names, then binds the handlers that
 * buttons call by component and method name.
 */
#include "crosspromo/RegisterCrossPromo.h"

#include "crosspromo/CrossPromoBanner.h"
#include "crosspromo/CrossPromoIcon.h"
#include "crosspromo/CrossPromoManager.h"
#include "crosspromo/CrossPromoPersister.h"
#include "crosspromo/CrossPromoPopup.h"
#include "platform/ComponentRegistry.h"

namespace CrossPromo {

void RegisterCrossPromoComponents(Host::ComponentRegistry& r) {
    r.Register<CrossPromoManager>("CrossPromoManager");
    r.Register<CrossPromoPersister>("CrossPromoPersister");
    r.Register<BannerIcon>("BannerIcon");
    r.Register<PopupIcon>("PopupIcon");
    r.Register<CrossPromoBanner>("CrossPromoBanner");
    r.Register<CrossPromoPopup>("CrossPromoPopup");
    // OnPress is inherited from CrossPromoIcon, but it is bound once for each concrete icon type,
    // under that type's own registered name.
    r.Bind<BannerIcon>("BannerIcon", "OnPress", &BannerIcon::OnPress);
    r.Bind<PopupIcon>("PopupIcon", "OnPress", &PopupIcon::OnPress);
    r.Bind<CrossPromoPopup>("CrossPromoPopup", "OnClose", &CrossPromoPopup::OnClose);
}

}  // namespace CrossPromo
