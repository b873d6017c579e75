#include "tests/exam/scripted_random.h"

#include <gtest/gtest.h>

void TScriptedRandom::Seed(std::uint64_t seed) {
    SeededWith = seed;
    real_.Seed(seed);
}

std::int32_t TScriptedRandom::Below(std::int32_t range) {
    if (!SeededWith) ADD_FAILURE() << "drawn before the source was seeded";
    ++Draws;
    LastRange = range;
    if (script_.empty()) return real_.Below(range);
    const std::int32_t draw = script_.front();
    script_.pop_front();
    if (draw >= std::max(range, 1))
        ADD_FAILURE() << "scripted draw " << draw << " is not below " << range;
    return draw;
}

void TScriptedRandom::ScriptQuestions(std::initializer_list<std::int32_t> questions) {
    for (const std::int32_t question : questions) script_.push_back(question - 1);
}
