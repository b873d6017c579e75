#include "tools/bank_advice.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <numeric>
#include <optional>
#include <set>

#include "platform/utf8.h"
#include "tools/wording_cues.h"

namespace pack {
namespace {

// A letter of each of the four: one in four tested, so 1% over them together.
constexpr double kLetterLeanChance = kLeanChance / 4;

struct TAsked {
    const TSourceQuestion* Question;
    int Answers;  // 3 or 4
    int Right;    // 0 for A; -1 when every answer counts
};

std::vector<TAsked> AskedQuestions(const TQuestionSource& source) {
    std::vector<TAsked> asked;
    for (const TSourceQuestion& question : source.Questions) {
        const int answers = static_cast<int>(question.Answers.size());
        if (answers < kFewestAnswers || answers > kMostAnswers) continue;
        const int right = question.RightLetter == '#' ? -1 : question.RightLetter - 'A';
        if (right >= answers) continue;
        asked.push_back({&question, answers, right});
    }
    std::sort(asked.begin(), asked.end(), [](const TAsked& a, const TAsked& b) {
        return a.Question->Number < b.Question->Number;
    });
    return asked;
}

std::string Joined(const std::vector<std::string>& paragraphs) {
    std::string text;
    for (const std::string& paragraph : paragraphs) text += (text.empty() ? "" : " ") + paragraph;
    return text;
}

// Blanks collapsed, ASCII letters in lower case: "word for word" ignores layout.
std::string Normalised(std::string_view text) {
    std::string out;
    bool blank = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t') {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

std::vector<std::size_t> Lengths(const TAsked& asked) {
    std::vector<std::size_t> lengths;
    for (const auto& answer : asked.Question->Answers)
        lengths.push_back(platform::Utf8Length(Joined(answer)));
    return lengths;
}

// The answers whose value equals the best of all (by `better`).
template <typename TValue, typename TBetter>
std::vector<int> Best(const std::vector<TValue>& values, TBetter better,
                      const std::vector<int>& among) {
    std::vector<int> picks;
    for (const int i : among) {
        const TValue& value = values[static_cast<std::size_t>(i)];
        if (!picks.empty() && better(values[static_cast<std::size_t>(picks.front())], value))
            continue;
        if (!picks.empty() && better(value, values[static_cast<std::size_t>(picks.front())]))
            picks.clear();
        picks.push_back(i);
    }
    return picks;
}

std::vector<int> All(const TAsked& asked) {
    std::vector<int> all(static_cast<std::size_t>(asked.Answers));
    std::iota(all.begin(), all.end(), 0);
    return all;
}

// The answers a form rule picks: the longest, the shortest, ...
std::vector<int> Longest(const TAsked& asked, const std::vector<int>& among) {
    return Best(Lengths(asked), std::greater<>(), among);
}
std::vector<int> Longest(const TAsked& asked) { return Longest(asked, All(asked)); }
std::vector<int> Shortest(const TAsked& asked) {
    return Best(Lengths(asked), std::less<>(), All(asked));
}

// All but the shortest among `among`; all of them when they are equally long.
std::vector<int> NotShortest(const TAsked& asked, const std::vector<int>& among) {
    const std::vector<int> shortest = Best(Lengths(asked), std::less<>(), among);
    if (shortest.size() == among.size()) return among;
    std::vector<int> picks;
    for (const int i : among)
        if (std::find(shortest.begin(), shortest.end(), i) == shortest.end()) picks.push_back(i);
    return picks;
}

std::vector<int> Cautions(const TAsked& asked) {
    std::vector<int> cautions;
    for (const auto& answer : asked.Question->Answers) cautions.push_back(Caution(Joined(answer)));
    return cautions;
}

std::vector<int> Cautious(const TAsked& asked) {
    return Best(Cautions(asked), std::greater<>(), All(asked));
}

// Empty unless every answer is a number and no two are equal.
std::vector<int> Middle(const TAsked& asked) {
    std::vector<std::pair<double, int>> values;
    for (std::size_t i = 0; i < asked.Question->Answers.size(); ++i) {
        const std::optional<double> value = NumericValue(Joined(asked.Question->Answers[i]));
        if (!value) return {};
        values.emplace_back(*value, static_cast<int>(i));
    }
    std::sort(values.begin(), values.end());
    for (std::size_t i = 1; i < values.size(); ++i)
        if (values[i].first == values[i - 1].first) return {};
    if (values.size() == 3) return {values[1].second};
    return {values[1].second, values[2].second};
}

bool Contains(const std::vector<int>& picks, int answer) {
    return std::find(picks.begin(), picks.end(), answer) != picks.end();
}

// Questions a rule applies to: the chance it hits by luck and whether it hits.
struct TTrials {
    std::vector<double> Chances;
    int Hits = 0;

    void Add(double chance, bool hit) {
        Chances.push_back(chance);
        Hits += hit ? 1 : 0;
    }
    int Count() const { return static_cast<int>(Chances.size()); }
    double Expected() const { return std::accumulate(Chances.begin(), Chances.end(), 0.0); }
    bool Leans(double chanceBound) const {
        if (Count() < kFewestForLean) return false;
        const double share = static_cast<double>(Hits) / Count();
        return share >= Expected() / Count() + kLeanPoints &&
               UpperTail(Chances, Hits) < chanceBound;
    }
};

std::string Percent(double share, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f%%", decimals, 100.0 * share);
    std::string out = text;
    std::replace(out.begin(), out.end(), '.', ',');
    return out;
}

std::string Share(const TTrials& trials) {
    return std::to_string(trials.Hits) + " van de " + std::to_string(trials.Count()) + " (" +
           Percent(static_cast<double>(trials.Hits) / trials.Count(), 0) + "; bij toeval " +
           Percent(trials.Expected() / trials.Count(), 0) + ")";
}

void AdviseOnLongest(const std::vector<TAsked>& bank, std::vector<std::string>& advice) {
    TTrials trials;
    for (const TAsked& asked : bank) {
        if (asked.Right < 0) continue;
        const std::vector<int> picks = Longest(asked);
        if (static_cast<int>(picks.size()) == asked.Answers) continue;  // all as long: no clue
        trials.Add(static_cast<double>(picks.size()) / asked.Answers, Contains(picks, asked.Right));
    }
    if (trials.Leans(kLeanChance))
        advice.push_back("advies: het goede antwoord is het langste in " + Share(trials) +
                         " vragen; wie altijd het langste kiest, scoort beter dan gokken. Maak "
                         "de foute antwoorden even lang of langer");
}

void AdviseOnMiddle(const std::vector<TAsked>& bank, std::vector<std::string>& advice) {
    TTrials trials;
    for (const TAsked& asked : bank) {
        if (asked.Right < 0) continue;
        const std::vector<int> picks = Middle(asked);
        if (picks.empty()) continue;
        trials.Add(static_cast<double>(picks.size()) / asked.Answers, Contains(picks, asked.Right));
    }
    if (trials.Leans(kLeanChance))
        advice.push_back("advies: het goede antwoord is het middelste getal in " + Share(trials) +
                         " vragen met getallen als antwoord; wie altijd het middelste kiest, "
                         "scoort beter dan gokken. Maak het goede getal ook eens het kleinste of "
                         "het grootste");
}

// Where some answers are worded with a hedge (or an absolute) and others not.
void AdviseOnWording(const std::vector<TAsked>& bank, std::vector<std::string>& advice) {
    TTrials hedged, notAbsolute;
    for (const TAsked& asked : bank) {
        if (asked.Right < 0) continue;
        int hedges = 0, absolutes = 0;
        for (const auto& answer : asked.Question->Answers) {
            hedges += HasHedge(Joined(answer)) ? 1 : 0;
            absolutes += HasAbsolute(Joined(answer)) ? 1 : 0;
        }
        const std::string right =
            Joined(asked.Question->Answers[static_cast<std::size_t>(asked.Right)]);
        if (hedges > 0 && hedges < asked.Answers)
            hedged.Add(static_cast<double>(hedges) / asked.Answers, HasHedge(right));
        if (absolutes > 0 && absolutes < asked.Answers)
            notAbsolute.Add(static_cast<double>(asked.Answers - absolutes) / asked.Answers,
                            !HasAbsolute(right));
    }
    if (hedged.Leans(kLeanChance))
        advice.push_back(
            "advies: het goede antwoord is voorzichtig geformuleerd (kan, meestal, "
            "bij voorkeur, zo ... mogelijk) in " +
            Share(hedged) +
            " vragen met zulke woorden; wie het voorzichtige antwoord kiest, scoort "
            "beter dan gokken. Formuleer ook foute antwoorden voorzichtig, of het "
            "goede stelliger");
    if (notAbsolute.Leans(kLeanChance))
        advice.push_back(
            "advies: het goede antwoord is niet stellig geformuleerd (alleen, altijd, "
            "nooit, alle, moet) in " +
            Share(notAbsolute) +
            " vragen met zulke woorden; wie stellige antwoorden mijdt, scoort beter "
            "dan gokken. Maak ook eens een stellig antwoord het goede");
}

// Where one answer is the shortest: the right answer should be it about as
// often as chance has it, neither more nor (an over-correction of the
// longest answer's lean) less.
void AdviseOnShortest(const std::vector<TAsked>& bank, std::vector<std::string>& advice) {
    TTrials notShortest, shortest;
    for (const TAsked& asked : bank) {
        if (asked.Right < 0) continue;
        const std::vector<int> picks = Shortest(asked);
        if (picks.size() != 1) continue;
        const bool rightIsShortest = picks.front() == asked.Right;
        notShortest.Add(static_cast<double>(asked.Answers - 1) / asked.Answers, !rightIsShortest);
        shortest.Add(1.0 / asked.Answers, rightIsShortest);
    }
    // Two directions tested: 1% over them together, as for the letters.
    if (notShortest.Leans(kLeanChance / 2))
        advice.push_back("advies: het goede antwoord is niet het kortste in " + Share(notShortest) +
                         " vragen met één kortste antwoord; wie het kortste nooit kiest, scoort "
                         "beter dan gokken. Maak het goede antwoord ook eens het kortste");
    if (shortest.Leans(kLeanChance / 2))
        advice.push_back("advies: het goede antwoord is het kortste in " + Share(shortest) +
                         " vragen met één kortste antwoord; wie altijd het kortste kiest, scoort "
                         "beter dan gokken. Maak ook eens een fout antwoord het kortste");
}

void AdviseOnLetters(const std::vector<TAsked>& bank, std::vector<std::string>& advice) {
    for (int letter = 0; letter < kMostAnswers; ++letter) {
        TTrials trials;
        for (const TAsked& asked : bank) {
            if (asked.Right < 0 || letter >= asked.Answers) continue;
            trials.Add(1.0 / asked.Answers, asked.Right == letter);
        }
        if (trials.Leans(kLetterLeanChance))
            advice.push_back("advies: antwoord " + std::string(1, static_cast<char>('A' + letter)) +
                             " is het goede in " + Share(trials) +
                             " vragen; verdeel de goede antwoorden gelijker over de letters");
    }
}

void AdviseOnRuns(const std::vector<TAsked>& bank, std::vector<std::string>& advice) {
    std::vector<const TAsked*> lettered;
    for (const TAsked& asked : bank)
        if (asked.Right >= 0) lettered.push_back(&asked);
    std::size_t longest = 0, longestEnd = 0, run = 0;
    for (std::size_t i = 0; i < lettered.size(); ++i) {
        run = i > 0 && lettered[i]->Right == lettered[i - 1]->Right ? run + 1 : 1;
        if (run > longest) longest = run, longestEnd = i;
    }
    if (longest < 3) return;
    std::vector<int> counts;
    for (const TAsked* asked : lettered) counts.push_back(asked->Answers);
    const double chance = ChanceOfRun(counts, static_cast<int>(longest));
    if (chance >= kLeanChance) return;
    const TAsked& first = *lettered[longestEnd + 1 - longest];
    const TAsked& last = *lettered[longestEnd];
    advice.push_back("advies: vraag " + std::to_string(first.Question->Number) + " tot en met " +
                     std::to_string(last.Question->Number) + " hebben " + std::to_string(longest) +
                     " keer achter elkaar antwoord " +
                     std::string(1, static_cast<char>('A' + last.Right)) +
                     "; bij toeval is zo'n reeks onwaarschijnlijk (kans " + Percent(chance, 1) +
                     "). Wissel de letters meer af");
}

void AdviseOnRepeats(const std::vector<TAsked>& bank, std::vector<std::string>& advice) {
    for (const TAsked& asked : bank) {
        const auto& answers = asked.Question->Answers;
        for (std::size_t i = 0; i < answers.size(); ++i) {
            for (std::size_t j = i + 1; j < answers.size(); ++j) {
                if (Normalised(Joined(answers[i])) != Normalised(Joined(answers[j]))) continue;
                advice.push_back("advies: vraag " + std::to_string(asked.Question->Number) +
                                 ": antwoord " + std::string(1, static_cast<char>('A' + i)) +
                                 " en " + std::string(1, static_cast<char>('A' + j)) +
                                 " zijn woord voor woord gelijk");
            }
        }
    }
    // The same text under another illustration asks another question.
    std::map<std::string, std::vector<int>> numbersOf;
    for (const TAsked& asked : bank) {
        const std::string key = Normalised(Joined(asked.Question->Paragraphs)) + '\n' +
                                Normalised(asked.Question->Illustration);
        numbersOf[key].push_back(asked.Question->Number);
    }
    std::vector<std::vector<int>> groups;
    for (auto& [key, numbers] : numbersOf)
        if (numbers.size() > 1) groups.push_back(numbers);
    std::sort(groups.begin(), groups.end());
    for (const std::vector<int>& numbers : groups) {
        std::string list;
        for (std::size_t i = 0; i < numbers.size(); ++i)
            list += (i == 0                    ? ""
                     : i + 1 == numbers.size() ? " en "
                                               : ", ") +
                    std::to_string(numbers[i]);
        advice.push_back("advies: vraag " + list + " hebben dezelfde vraagtekst");
    }
}

// One prefix before a unit: "mA", "kΩ", "µF"; the unit must follow at once.
double PrefixFactor(std::string_view rest) {
    static const std::pair<std::string_view, double> kPrefixes[] = {
        {"p", 1e-12}, {"n", 1e-9}, {"\xC2\xB5", 1e-6}, {"\xCE\xBC", 1e-6}, {"u", 1e-6},
        {"m", 1e-3},  {"k", 1e3},  {"M", 1e6},         {"G", 1e9}};
    for (const auto& [prefix, factor] : kPrefixes) {
        if (!rest.starts_with(prefix) || rest.size() == prefix.size()) continue;
        const auto next = static_cast<unsigned char>(rest[prefix.size()]);
        const bool letter =
            (next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z') || next >= 0x80;
        if (letter) return factor;
    }
    return 1.0;
}

}  // namespace

double UpperTail(const std::vector<double>& chances, int hits) {
    if (hits <= 0) return 1.0;
    std::vector<double> count(chances.size() + 1, 0.0);  // count[k]: P(k hits so far)
    count[0] = 1.0;
    for (std::size_t i = 0; i < chances.size(); ++i) {
        for (std::size_t k = i + 1; k > 0; --k)
            count[k] = count[k] * (1 - chances[i]) + count[k - 1] * chances[i];
        count[0] *= 1 - chances[i];
    }
    double tail = 0;
    for (std::size_t k = static_cast<std::size_t>(hits); k < count.size(); ++k) tail += count[k];
    return std::min(tail, 1.0);
}

double ChanceOfRun(const std::vector<int>& answerCounts, int run) {
    if (run <= 1) return answerCounts.empty() ? 0.0 : 1.0;
    // state[letter][k - 1]: the last k right letters were `letter`, no run of `run` yet.
    std::vector<std::vector<double>> state(kMostAnswers, std::vector<double>(run - 1, 0.0));
    bool first = true;
    for (const int answers : answerCounts) {
        const double each = 1.0 / answers;
        std::vector<std::vector<double>> next(kMostAnswers, std::vector<double>(run - 1, 0.0));
        double all = first ? 1.0 : 0.0;
        for (const auto& lengths : state)
            all += std::accumulate(lengths.begin(), lengths.end(), 0.0);
        for (int letter = 0; letter < answers; ++letter) {
            const double endingOther =
                all -
                (first ? 0.0 : std::accumulate(state[letter].begin(), state[letter].end(), 0.0));
            next[letter][0] = endingOther * each;
            for (int k = 1; k < run - 1; ++k) next[letter][k] = state[letter][k - 1] * each;
        }
        state = std::move(next);
        first = false;
    }
    double noRun = first ? 1.0 : 0.0;
    for (const auto& lengths : state) noRun += std::accumulate(lengths.begin(), lengths.end(), 0.0);
    return std::clamp(1.0 - noRun, 0.0, 1.0);
}

std::optional<double> NumericValue(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    double sign = 1;
    if (text.starts_with("-") || text.starts_with("+")) {
        sign = text.front() == '-' ? -1 : 1;
        text.remove_prefix(1);
    } else if (text.starts_with("\xE2\x88\x92")) {  // the minus sign
        sign = -1;
        text.remove_prefix(3);
    }
    std::size_t i = 0;
    double value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        value = value * 10 + (text[i++] - '0');
    if (i == 0) return std::nullopt;
    if (i + 1 < text.size() && (text[i] == ',' || text[i] == '.') && text[i + 1] >= '0' &&
        text[i + 1] <= '9') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10)
            value += (text[i] - '0') * scale;
    }
    std::string_view rest = text.substr(i);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    return sign * value * PrefixFactor(rest);
}

std::vector<std::string> BankAdvice(const TQuestionSource& source) {
    const std::vector<TAsked> bank = AskedQuestions(source);
    std::vector<std::string> advice;
    AdviseOnLongest(bank, advice);
    AdviseOnMiddle(bank, advice);
    AdviseOnWording(bank, advice);
    AdviseOnShortest(bank, advice);
    AdviseOnLetters(bank, advice);
    AdviseOnRuns(bank, advice);
    AdviseOnRepeats(bank, advice);
    return advice;
}

std::string FormStrategyName(TFormStrategy strategy) {
    switch (strategy) {
        case TFormStrategy::Longest:
            return "altijd het langste antwoord";
        case TFormStrategy::Middle:
            return "altijd het middelste getal";
        case TFormStrategy::NotShortest:
            return "nooit het kortste";
        case TFormStrategy::Shortest:
            return "altijd het kortste";
        case TFormStrategy::Cautious:
            return "voorzichtig en niet stellig";
        case TFormStrategy::CautiousLongest:
            return "voorzichtig en dan het langste";
        case TFormStrategy::CautiousNotShortest:
            return "voorzichtig en dan niet het kortste";
    }
    return {};
}

double TFormScore::Of(TFormStrategy strategy) const {
    const auto found = Scores.find(strategy);
    return found == Scores.end() ? 0.0 : found->second;
}

namespace {

std::vector<int> Picks(TFormStrategy strategy, const TAsked& asked) {
    switch (strategy) {
        case TFormStrategy::Longest:
            return Longest(asked);
        case TFormStrategy::Middle: {
            std::vector<int> middle = Middle(asked);
            return middle.empty() ? All(asked) : middle;
        }
        case TFormStrategy::NotShortest:
            return NotShortest(asked, All(asked));
        case TFormStrategy::Shortest:
            return Shortest(asked);
        case TFormStrategy::Cautious:
            return Cautious(asked);
        case TFormStrategy::CautiousLongest:
            return Longest(asked, Cautious(asked));
        case TFormStrategy::CautiousNotShortest:
            return NotShortest(asked, Cautious(asked));
    }
    return All(asked);
}

// The expected right answers of a blind pick among `picks`.
double ScoreOf(const std::vector<int>& picks, int right) {
    return Contains(picks, right) ? 1.0 / static_cast<double>(picks.size()) : 0.0;
}

void Count(const TAsked& asked, TFormScore& score) {
    ++score.Questions;
    score.Blind += asked.Right < 0 ? 1.0 : 1.0 / asked.Answers;
    for (const TFormStrategy strategy : kFormStrategies)
        score.Scores[strategy] +=
            asked.Right < 0 ? 1.0 : ScoreOf(Picks(strategy, asked), asked.Right);
}

}  // namespace

std::vector<TFormScore> FormScores(const TQuestionSource& source) {
    std::map<int, TFormScore> byTopic;
    TFormScore all;
    for (const TAsked& asked : AskedQuestions(source)) {
        Count(asked, all);
        Count(asked, byTopic[asked.Question->Topic]);
    }
    std::vector<TFormScore> scores{all};
    for (auto& [topic, score] : byTopic) {
        if (topic == 0) continue;
        score.Topic = topic;
        const auto name = source.TopicNames.find(topic);
        if (name != source.TopicNames.end()) score.Name = name->second;
        scores.push_back(score);
    }
    return scores;
}

namespace {

std::string Who(const TFormScore& score) {
    if (score.Topic == 0) return "alle vragen";
    std::string who = "onderwerp " + std::to_string(score.Topic);
    if (!score.Name.empty()) who += " (" + score.Name + ")";
    return who;
}

double Questions(const TFormScore& score) { return score.Questions > 0 ? score.Questions : 1; }

}  // namespace

std::string FormScoreLine(const TFormScore& score) {
    std::string line = "vormscore " + Who(score) + ": " + std::to_string(score.Questions) +
                       " vragen; blind gokken " + Percent(score.Blind / Questions(score), 1);
    for (const TFormStrategy strategy : kFormStrategies)
        line += ", " + FormStrategyName(strategy) + " " +
                Percent(score.Of(strategy) / Questions(score), 1);
    return line;
}

std::string BestFormStrategyLine(const TFormScore& score) {
    TFormStrategy best = kFormStrategies[0];
    for (const TFormStrategy strategy : kFormStrategies)
        if (score.Of(strategy) > score.Of(best)) best = strategy;
    const double share = score.Of(best) / Questions(score);
    const double points = 100.0 * (score.Of(best) - score.Blind) / Questions(score);
    std::string margin = Percent(points / 100.0, 1);
    margin.pop_back();  // the points are no percentage of anything
    return "vormscore beste vormstrategie over " + Who(score) + ": " + FormStrategyName(best) +
           " " + Percent(share, 1) + ", " + margin + " punten boven blind gokken";
}

}  // namespace pack
