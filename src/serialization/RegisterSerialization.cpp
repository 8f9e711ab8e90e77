/*
 * Registers the persister system with the component registry under the name "GamePersisters".
 */
#include "serialization/RegisterSerialization.h"

#include "platform/ComponentRegistry.h"
#include "serialization/GamePersisters.h"

namespace Velmora {

void RegisterSerializationComponents(Host::ComponentRegistry& r) {
    r.Register<GamePersisters>("GamePersisters");
}

}  // namespace Velmora
