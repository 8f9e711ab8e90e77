// libFuzzer's entry points. The environment names the target: DUSKMOOR_FUZZ_TARGET=strings;
// DUSKMOOR_FUZZ_TARGET=list prints every name and stops.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzTargets.h"

namespace {
// Set once during initialization, then read for every input.
const Fuzz::Target* g_target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* name = std::getenv("DUSKMOOR_FUZZ_TARGET");
    // Answered before Fuzz::Init, so listing the names creates no scratch folder.
    if (name && std::string(name) == "list") {
        for (const Fuzz::Target& t : Fuzz::Targets()) std::printf("%s\n", t.name);
        std::exit(0);
    }
    Fuzz::Init();
    g_target = name ? Fuzz::FindTarget(name) : nullptr;
    // An unset or unknown name ends the process here, which is why LLVMFuzzerTestOneInput can use
    // g_target without a null check.
    if (!g_target) {
        std::fprintf(stderr, "fuzz: DUSKMOOR_FUZZ_TARGET names no target (%s); 'list' lists them\n",
                     name ? name : "unset");
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    g_target->run(data, size);
    return 0;
}
