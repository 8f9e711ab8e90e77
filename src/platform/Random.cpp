#include "platform/Random.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace Host {

std::optional<std::uint64_t>& Random::FixedSeed() {
    static std::optional<std::uint64_t> seed;
    return seed;
}

std::uint64_t Random::NextSeed() {
    auto& fixed = FixedSeed();
    if (fixed) return (*fixed)++;
    static std::atomic<std::uint64_t> counter{0};
    static std::random_device device;
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::uint64_t s =
        (static_cast<std::uint64_t>(device()) << 32) ^ device() ^ now ^ (counter++ * 0x9E3779B97F4A7C15ull);
    // splitmix64 finaliser so that close seeds give unrelated streams
    s += 0x9E3779B97F4A7C15ull;
    s = (s ^ (s >> 30)) * 0xBF58476D1CE4E5B9ull;
    s = (s ^ (s >> 27)) * 0x94D049BB133111EBull;
    return s ^ (s >> 31);
}

Random::Random() : m_engine(NextSeed()) {}
Random::Random(std::uint64_t seed) : m_engine(seed) {}

// The standard distributions leave their algorithms to each C++ library, so the same seed
// would play a different game on the web or a phone than on the desktop. These are ours, and
// give what the desktop build always gave.
double Random::NextDouble() {
    double v = static_cast<double>(m_engine()) * 0x1p-64;
    if (v >= 1.0) v = std::nextafter(1.0, 0.0);
    return v * (1.0 - 1e-16);
}

namespace {
struct Wide {
    std::uint64_t high, low;
};
Wide Multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32, bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
    const std::uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
    const std::uint64_t mid = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    return {hh + (lh >> 32) + (hl >> 32) + (mid >> 32), (mid << 32) | (ll & 0xFFFFFFFFu)};
}
}  // namespace

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Multiply and reject (Lemire): the high word of draw * span is uniform in [0, span) once
    // the few low words under 2^64 mod span are drawn again.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    Wide product = Multiply(m_engine(), span);
    if (product.low < span) {
        const std::uint64_t threshold = (0 - span) % span;
        while (product.low < threshold) product = Multiply(m_engine(), span);
    }
    return static_cast<int>(min + static_cast<std::int64_t>(product.high));
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    float v = min + static_cast<float>(NextDouble()) * (max - min);
    // Rounding to float can land exactly on max, which the range excludes.
    return v < max ? v : min;
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

ScopedSeed::ScopedSeed(std::uint64_t seed) : m_previous(Random::FixedSeed()) {
    // Created later, it would use up a seed itself. With seed 100 the shared generator gets 100
    // and the next new one 101.
    Random::Shared();  // make sure the shared generator exists before the sequence starts
    Random::FixedSeed() = seed;
    Random::Shared() = Random(Random::NextSeed());
}

ScopedSeed::~ScopedSeed() {
    Random::FixedSeed() = m_previous;
}

std::int64_t Clock::UtcSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace Host
