/*
 * Seeds 64-bit Mersenne Twister generators and shapes their output into half-open ranges. A
 * default-constructed Random takes its seed from NextSeed, which mixes device, clock and counter
 * values unless ScopedSeed has set a fixed sequence. Clock reads the system time separately.
 */
#include "platform/Random.h"

#include <atomic>
#include <chrono>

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

double Random::NextDouble() {
    // Some library versions can round generate_canonical up to 1.0; the factor just below one
    // keeps the result under it.
    return std::generate_canonical<double, 53>(m_engine) * (1.0 - 1e-16);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1.
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(m_engine);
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
