/*
 * Makes the engine and the scene starter known to the component registry under their names.
 */
#include "core/RegisterCore.h"

#include "core/SceneStarter.h"
#include "core/VelEngine.h"
#include "platform/ComponentRegistry.h"

namespace Velmora {

void RegisterCoreComponents(Host::ComponentRegistry& r) {
    r.Register<Core::VelEngine>("VelEngine");
    r.Register<SceneStarter>("SceneStarter");
}

}  // namespace Velmora
