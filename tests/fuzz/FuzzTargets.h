#pragma once
// The readers a hostile file reaches, each as one function over raw bytes. libFuzzer drives
// them (`./run fuzz`, one program per target); test_fuzz replays the committed seeds and every
// input that once crashed through the same functions, so the targets cannot rot.
//
// A target returns normally whatever the input; a fault is a crash, a sanitizer report or a
// broken promise, which it reports by aborting (FUZZ_EXPECT).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Fuzz {

using TargetFn = void (*)(const std::uint8_t* data, std::size_t size);

struct Target {
    const char* name;  // also the corpus folder: tests/fuzz/corpus/<name>/
    TargetFn run;
};

// Every target, in the order `./run fuzz` runs them.
const std::vector<Target>& Targets();
const Target* FindTarget(const std::string& name);

// Once per process: the registry of component types, a quiet log, a scratch folder.
void Init();

}  // namespace Fuzz
