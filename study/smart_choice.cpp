#include "study/smart_choice.h"

#include <algorithm>
#include <map>
#include <optional>

namespace {

struct TTopicShare {
    int Bank = 0;
    int Seen = 0;
    std::int32_t FirstNew = 0;  // the lowest never-answered number, 0 for none
};

struct TLowest {
    std::int32_t Number = 0;
    double Recall = 2;

    void Consider(std::int32_t number, double recall) {
        if (recall < Recall || (recall == Recall && number < Number)) {
            Recall = recall;
            Number = number;
        }
    }
};

// One pass over the candidates, `previous` set apart.
struct TSurvey {
    TLowest Lowest;  // of all answered
    TLowest Due;     // of the answered not waiting out a delay
    std::map<int, TTopicShare> Topics;
    std::int32_t Alone = 0;  // `previous`, when it is a candidate
};

TSurvey Survey(const TMemoryModel& model, const std::vector<TChoiceCandidate>& candidates,
               std::int32_t previous, double now, const TSittingHints& sitting) {
    TSurvey survey;
    for (const TChoiceCandidate& candidate : candidates) {
        TTopicShare& topic = survey.Topics[candidate.Topic];
        ++topic.Bank;
        const std::optional<double> recall = model.Recall(candidate.Number, candidate.Key, now);
        if (recall) ++topic.Seen;
        if (candidate.Number == previous) {
            survey.Alone = previous;
        } else if (!recall) {
            if (topic.FirstNew == 0 || candidate.Number < topic.FirstNew)
                topic.FirstNew = candidate.Number;
        } else {
            survey.Lowest.Consider(candidate.Number, *recall);
            if (!sitting.Waiting.contains(candidate.Number))
                survey.Due.Consider(candidate.Number, *recall);
        }
    }
    return survey;
}

// From the topic furthest behind its share: Seen / Bank smallest, compared
// without division; ties to the larger topic, then the lower number.
std::int32_t FreshFromTopicBehind(const std::map<int, TTopicShare>& topics) {
    const TTopicShare* behind = nullptr;
    for (const auto& [number, topic] : topics) {
        if (topic.FirstNew == 0) continue;
        if (!behind) {
            behind = &topic;
            continue;
        }
        const long left = static_cast<long>(topic.Seen) * behind->Bank;
        const long right = static_cast<long>(behind->Seen) * topic.Bank;
        if (left < right || (left == right && topic.Bank > behind->Bank)) behind = &topic;
    }
    return behind ? behind->FirstNew : 0;
}

std::int32_t FirstReady(const std::vector<TChoiceCandidate>& candidates,
                        const std::vector<std::int32_t>& relearn, std::int32_t previous) {
    for (const std::int32_t number : relearn) {
        if (number == previous) continue;
        const auto there = [number](const TChoiceCandidate& c) { return c.Number == number; };
        if (std::any_of(candidates.begin(), candidates.end(), there)) return number;
    }
    return 0;
}

}  // namespace

std::int32_t ChooseSmartly(const TMemoryModel& model,
                           const std::vector<TChoiceCandidate>& candidates, std::int32_t previous,
                           double now, const TSittingHints& sitting) {
    const TSurvey survey = Survey(model, candidates, previous, now, sitting);
    const std::int32_t fresh = FreshFromTopicBehind(survey.Topics);
    if (sitting.NewOwed && fresh != 0) return fresh;
    if (const std::int32_t again = FirstReady(candidates, sitting.Relearn, previous)) return again;
    if (survey.Due.Number != 0 && survey.Due.Recall < kKnownRecall) return survey.Due.Number;
    if (fresh != 0) return fresh;
    if (survey.Lowest.Number != 0) return survey.Lowest.Number;
    return survey.Alone;
}
