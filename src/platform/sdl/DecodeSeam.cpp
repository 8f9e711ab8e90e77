// The game's decode worker goes at full speed; a test build links its own BeforeDecode in
// place of this file to slow it down.
#include "platform/sdl/DecodeWorker.h"

namespace Host::Sdl {

void BeforeDecode() {}

}  // namespace Host::Sdl
