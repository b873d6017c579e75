#pragma once

#include <cstdint>

namespace platform {

// Uniform whole numbers for the question draws. Seeded once; tests seed it
// with a fixed value (or replace it) to get the same draws every run.
class IRandomSource {
  public:
    virtual ~IRandomSource() = default;
    virtual void Seed(std::uint64_t seed) = 0;
    // r with 0 <= r < range; 0 when range is 0 or less.
    virtual std::int32_t Below(std::int32_t range) = 0;
};

// A small, fast generator (splitmix64 step, Lemire's bounded draw).
class TRandomSource final : public IRandomSource {
  public:
    void Seed(std::uint64_t seed) override;
    std::int32_t Below(std::int32_t range) override;

  private:
    std::uint64_t state_ = 0;
};

// A seed taken from the wall clock.
std::uint64_t ClockSeed();

}  // namespace platform
