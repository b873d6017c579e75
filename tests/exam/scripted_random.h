#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <optional>

#include "platform/random_source.h"

// A random source whose draws can be set in advance; past the script it draws
// from a real, seeded generator. It counts draws and checks their range.
class TScriptedRandom : public platform::IRandomSource {
  public:
    void Seed(std::uint64_t seed) override;
    std::int32_t Below(std::int32_t range) override;

    // The next draws give these question numbers (a draw r shows question r + 1).
    void ScriptQuestions(std::initializer_list<std::int32_t> questions);

    std::optional<std::uint64_t> SeededWith;
    int Draws = 0;
    std::int32_t LastRange = -1;

  private:
    std::deque<std::int32_t> script_;
    platform::TRandomSource real_;
};
