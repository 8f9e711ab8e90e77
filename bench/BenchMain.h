#pragma once
// How every benchmark program ends: Google Benchmark's runs with their usual table, and an exit
// status that says whether a figure missed its target (Targets.h), so that `./run bench` fails
// when one does, after printing every figure all the same.
//
// Besides the figures a program checks itself (AtMost, Within), a target is:
//   - a benchmark that fails in its body (state.SkipWithError: a fixture broke, or a figure it
//     checks itself, such as its allocations, is over);
//   - a time per iteration given with SetTimeLimit beside the benchmark's registration.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Targets.h"

namespace BenchSupport {

// A figure the program printed itself with its target: false, and the program fails, when
// it is over.
inline bool Within(bool within, const std::string& what) {
    if (!within) {
        ++TargetsMissed();
        std::printf("OVER its target: %s\n", what.c_str());
    }
    return within;
}

inline std::map<std::string, double>& TimeLimits() {
    static std::map<std::string, double> limits;  // benchmark name without its arguments -> ms
    return limits;
}

// The real time of one iteration of `name` (with any arguments) must be at most `ms`.
inline int SetTimeLimit(const std::string& name, double ms) {
    TimeLimits()[name] = ms;
    return 0;
}

// The console's table, and each run held to its target.
class TargetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            if (run.error_occurred) {
                Within(false, name + ": " + run.error_message);
                continue;
            }
            auto limit = TimeLimits().find(name.substr(0, name.find('/')));
            if (limit == TimeLimits().end() || run.run_type != Run::RT_Iteration) continue;
            const double ms =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
            Within(ms <= limit->second, name + ": " + std::to_string(ms) +
                                            " ms an iteration, target at most " +
                                            std::to_string(limit->second) + " ms");
        }
    }
};

// Runs the registered benchmarks; the exit status of Targets.h.
inline int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return TargetsExitCode();
}

}  // namespace BenchSupport

// In place of BENCHMARK_MAIN().
#define DUSKMOOR_BENCHMARK_MAIN()                       \
    int main(int argc, char** argv) {                   \
        return BenchSupport::RunBenchmarks(argc, argv); \
    }                                                   \
    static_assert(true, "")
