#pragma once
#include <string>

namespace Duskmoor {

// "1.0.0", or "1.0.0 (commit 1a2b3c4d5e)" when built from a git checkout.
std::string VersionText();

}  // namespace Duskmoor
