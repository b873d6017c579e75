#include "platform/random_source.h"

#include <chrono>

namespace platform {

void TRandomSource::Seed(std::uint64_t seed) { state_ = seed; }

std::int32_t TRandomSource::Below(std::int32_t range) {
    if (range <= 0) return 0;
    // splitmix64: one add and three mixes per draw, good enough for choosing questions.
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Lemire's multiply-shift maps 32 random bits onto [0, range).
    const auto bits = static_cast<std::uint32_t>(z >> 32);
    return static_cast<std::int32_t>((std::uint64_t{bits} * static_cast<std::uint32_t>(range)) >>
                                     32);
}

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace platform
