#include "crosspromo/RegisterCrossPromo.h"

#include "crosspromo/CrossPromoManager.h"
#include "crosspromo/CrossPromoPersister.h"
#include "platform/ComponentRegistry.h"

namespace CrossPromo {

void RegisterCrossPromoComponents(Host::ComponentRegistry& r) {
    r.Register<CrossPromoManager>("CrossPromoManager");
    r.Register<CrossPromoPersister>("CrossPromoPersister");
}

}  // namespace CrossPromo
