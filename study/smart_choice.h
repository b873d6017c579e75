#pragma once

#include <cstdint>
#include <vector>

#include "study/memory_model.h"
#include "study/practice_sitting.h"

// A question the smart choice may take: its number, its key letter and its
// topic (0 for none, or when the folder has no topics).
struct TChoiceCandidate {
    std::int32_t Number = 0;
    char Key = '-';
    int Topic = 0;
};

// The next question by the memory model and the sitting:
//  1. when the coverage share is owed, a question never answered (as in 5);
//  2. a miss of this sitting whose delay has passed, the longest waiting first;
//  3. a question whose recall probability has fallen below 90 %, the lowest
//     first (not a miss still within its delay);
//  4. a question never answered, from the topic that has had the smallest
//     share of its questions so far, so that new questions come spread over
//     the topics in proportion to the bank (the lowest number within the
//     topic);
//  5. the lowest recall probability.
// Ties go to the lower number. `previous` is never chosen while another
// candidate is there. 0 when there are no candidates.
std::int32_t ChooseSmartly(const TMemoryModel& model,
                           const std::vector<TChoiceCandidate>& candidates, std::int32_t previous,
                           double now, const TSittingHints& sitting = {});
