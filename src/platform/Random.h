#pragma once
// The shared random source. Every generator gets its own unrepeatable seed; a test can fix
// the seeds with ScopedSeed so that every generator created meanwhile is reproducible.
#include <cstdint>
#include <optional>
#include <random>

namespace Host {

class Random {
public:
    // A generator with a fresh seed (see NextSeed).
    Random();
    explicit Random(std::uint64_t seed);

    // Uniform double in [0, 1).
    double NextDouble();
    // Uniform integer in [min, max); returns min when the range is empty.
    int Range(int min, int max);
    // Uniform float in [min, max).
    float Range(float min, float max);
    std::uint64_t NextU64() { return m_engine(); }

    // The shared generator used by the framework's helpers.
    static Random& Shared();

    // An unrepeatable seed, or the next seed of the fixed sequence while a ScopedSeed lives.
    static std::uint64_t NextSeed();

private:
    std::mt19937_64 m_engine;
    friend class ScopedSeed;
    static std::optional<std::uint64_t>& FixedSeed();
};

// Test seam: while alive, new generators (and the shared one) are seeded from `seed`, `seed + 1`, ...
class ScopedSeed {
public:
    explicit ScopedSeed(std::uint64_t seed);
    ~ScopedSeed();
    ScopedSeed(const ScopedSeed&) = delete;
    ScopedSeed& operator=(const ScopedSeed&) = delete;

private:
    std::optional<std::uint64_t> m_previous;
};

// UTC wall clock.
struct Clock {
    static std::int64_t UtcSeconds();
};

}  // namespace Host
