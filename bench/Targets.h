#pragma once
// A benchmark's targets: each figure printed beside its limit, and the program's exit status
// non-zero when any is over (./run bench then fails).
#include <cstdio>

namespace BenchSupport {

inline int& TargetsMissed() {
    static int missed = 0;
    return missed;
}

// Prints "<what>: <value> <unit> (target: at most <limit> <unit>)", with "OVER" when it is; a
// negative value is a figure that could not be taken, which fails too.
inline bool AtMost(const char* what, double value, double limit, const char* unit) {
    const bool ok = value >= 0.0 && value <= limit;
    std::printf("%s: %.2f %s (target: at most %.2f %s)%s\n", what, value, unit, limit, unit,
                ok ? "" : " OVER");
    if (!ok) ++TargetsMissed();
    return ok;
}

inline int TargetsExitCode() {
    if (TargetsMissed() > 0)
        std::printf("%d target%s missed\n", TargetsMissed(), TargetsMissed() == 1 ? "" : "s");
    return TargetsMissed() > 0 ? 1 : 0;
}

}  // namespace BenchSupport
