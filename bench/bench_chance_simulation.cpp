// How far to trust the chance of passing: simulated learners practise with
// "Slim oefenen" on both bundled banks, and at checkpoints (right after a
// sitting, the next morning, days later) the chance shown is held against
// the true one. None of the learners is FSRS: each learns, forgets and
// guesses by a rule of its own. The truth is exact: each learner's true
// chance of a right answer on every question, put through the mock exam's
// own draw.
//
// Usage: bench_chance_simulation [DEMO-FOLDER]   (default: the source's demo/)
// SIM_SEED varies the learners; SIM_COPIES says how many of each kind (24); SIM_KIND=<kind> runs
// that kind alone, with the same seeds as in the whole run.
// With SIM_BANDS set, every checkpoint is printed. With SIM_TRACE set, each checkpoint shown
// between 55 and 90 % is printed (every one with SIM_TRACE=all), with its range and the expected
// and true number right. With SIM_DIAG=<kind>,
// the predicted and true chance per state of the questions (last answer right or wrong, in a mock
// exam ("m") or practice, right answers in a row, time since) summed over that kind's checkpoints
// so far, printed every 50 checkpoints; with SIM_WEIGHTS set as well, the fitted weights and the
// plain model's share at each of them.
//
// Counting: a number counts as it is; a range by its middle; "minder dan
// 1 %" as 0.5 %; "nog niet te schatten" is left out of the errors and
// counted on its own line.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "study/mock_exam.h"
#include "study/smart_practice.h"
#include "study/topics.h"

namespace {

struct TBank {
    std::string Name;
    std::int32_t Options = 3;
    std::vector<char> Keys;  // Keys[0] is question 1
    TTopics Topics;
};

TBank ReadBank(const std::string& path, const std::string& name) {
    TBank bank;
    bank.Name = name;
    std::ifstream in(path);
    std::string line;
    std::int32_t number = 0;
    int options = 0;
    while (std::getline(in, line)) {
        if (line.rfind("Vraag ", 0) == 0) {
            number = std::stoi(line.substr(6));
            options = 0;
        } else if (line.size() > 2 && line[1] == '.' && line[0] >= 'A' && line[0] <= 'D') {
            bank.Options = std::max(bank.Options, ++options);
        } else if (line.rfind("Antwoord: ", 0) == 0 && number > 0) {
            bank.Keys.resize(static_cast<std::size_t>(number), '-');
            bank.Keys[static_cast<std::size_t>(number - 1)] = line[10];
        } else if (line.rfind("Onderwerp: ", 0) == 0 && number > 0) {
            bank.Topics.TopicOf[number] = std::stoi(line.substr(11));
        }
    }
    return bank;
}

// A learner's latent chance of knowing a question (a right answer then
// also comes from a blind guess), and what seeing it does.
class TLearner {
  public:
    virtual ~TLearner() = default;
    virtual double Knows(std::int32_t question, double now) const = 0;
    virtual void Saw(std::int32_t, double, bool) {}
    virtual bool AlwaysWrong() const { return false; }
};

// Knows each question with a fixed chance of its own, around a mean.
class TSteady final : public TLearner {
  public:
    TSteady(double mean, std::mt19937_64& random) : mean_(mean), random_(random) {}
    double Knows(std::int32_t question, double) const override {
        auto& known = known_[question];
        if (known < 0) {
            std::gamma_distribution<double> a(mean_ * 4, 1), b((1 - mean_) * 4, 1);
            const double x = a(random_), y = b(random_);
            known = x / (x + y);
        }
        return known;
    }

  private:
    double mean_;
    std::mt19937_64& random_;
    mutable std::map<std::int32_t, double> known_{};
};

// Right with the same chance on every question, whatever it saw.
class TFlat final : public TLearner {
  public:
    explicit TFlat(double known) : known_(known) {}
    double Knows(std::int32_t, double) const override { return known_; }

  private:
    double known_;
};

// Learns on seeing the answer; forgets exponentially, more slowly after each time.
class TExposure final : public TLearner {
  public:
    TExposure(double before, double learn, double firstDays, double growth)
        : before_(before), learn_(learn), first_(firstDays), growth_(growth) {}
    double Knows(std::int32_t question, double now) const override {
        const auto found = memory_.find(question);
        if (found == memory_.end()) return before_;
        const TMemory& m = found->second;
        return std::max(before_, m.Strength * std::exp(-(now - m.Last) / m.Days));
    }
    void Saw(std::int32_t question, double now, bool) override {
        const double known = Knows(question, now);
        TMemory& m = memory_[question];
        m.Days = m.Days == 0 ? first_ : m.Days * growth_;
        m.Strength = known + (1 - known) * learn_;
        m.Last = now;
    }

  private:
    struct TMemory {
        double Strength = 0, Days = 0, Last = 0;
    };
    double before_, learn_, first_, growth_;
    std::map<std::int32_t, TMemory> memory_;
};

// Forgets by a power law whose scale grows with the number of times seen.
class TPowerLaw final : public TLearner {
  public:
    TPowerLaw(double before, double learn, double scale, double decay)
        : before_(before), learn_(learn), scale_(scale), decay_(decay) {}
    double Knows(std::int32_t question, double now) const override {
        const auto found = seen_.find(question);
        if (found == seen_.end()) return before_;
        const double age = now - found->second.second;
        const double kept = learn_ * std::pow(1 + age / (scale_ * found->second.first), -decay_);
        return std::max(before_, kept);
    }
    void Saw(std::int32_t question, double now, bool) override {
        auto& seen = seen_[question];
        ++seen.first;
        seen.second = now;
    }

  private:
    double before_, learn_, scale_, decay_;
    std::map<std::int32_t, std::pair<int, double>> seen_;
};

// Knows some topics well and guesses at the rest, and learns nothing here.
class TTopicGuesser final : public TLearner {
  public:
    TTopicGuesser(const TTopics& topics, double share, std::mt19937_64& random) : topics_(topics) {
        for (const int topic : topics.TopicNumbers())
            if (std::uniform_real_distribution<double>(0, 1)(random) < share) known_.insert(topic);
    }
    double Knows(std::int32_t question, double) const override {
        const auto found = topics_.TopicOf.find(question);
        return found != topics_.TopicOf.end() && known_.count(found->second) ? 0.95 : 0;
    }

  private:
    const TTopics& topics_;
    std::set<int> known_;
};

// Learns at once, forgets within hours.
class TCrammer final : public TLearner {
  public:
    double Knows(std::int32_t question, double now) const override {
        const auto found = last_.find(question);
        if (found == last_.end()) return 0;
        return 0.97 * std::exp(-(now - found->second.first) / found->second.second);
    }
    void Saw(std::int32_t question, double now, bool) override {
        auto& last = last_[question];
        last.second = last.second == 0 ? 0.25 : last.second * 1.3;
        last.first = now;
    }

  private:
    std::map<std::int32_t, std::pair<double, double>> last_;
};

// Answers every question wrong.
class TAllWrong final : public TLearner {
  public:
    double Knows(std::int32_t, double) const override { return 0; }
    bool AlwaysWrong() const override { return true; }
};

// Answers still to come after a miss that give it room to come back: about
// two minutes, past the first relearning step of about a minute.
constexpr int kRoomLeft = 5;

struct TFigures {
    double ErrorSum = 0;
    int Shown = 0;
    int NotYet = 0;
    std::array<double, 10> BandTrue{}, BandShown{};
    std::array<int, 10> BandCount{};
    double AllWrongMost = 0;
    int Misses = 0, MissesAgain = 0;
    // Of misses with at least kRoomLeft answers still to come in the sitting.
    int RoomyMisses = 0, RoomyMissesAgain = 0;
    // Of checkpoints with a chance shown: the true one within the estimate's
    // range (about the middle 80 % of what the answers allow), to the point.
    int WithinRange = 0;
    std::map<std::string, std::pair<double, int>> PerKind;
};

struct TSchedule {
    int Days = 14;
    int Answers = 60;
    bool Mocks = true;
};

class TRun {
  public:
    TRun(const TBank& bank, TLearner& learner, std::string kind, std::uint64_t seed,
         TFigures& figures)
        : bank_(bank), learner_(learner), kind_(std::move(kind)), random_(seed), figures_(figures) {
        for (std::size_t i = 0; i < bank.Keys.size(); ++i) {
            slots_[i].Key = bank.Keys[i];
            if (bank.Keys[i] != '-') candidates_.push_back(static_cast<std::int32_t>(i + 1));
        }
        practice_ = std::make_unique<TSmartPractice>(
            slots_, "/nonexistent", "/bank/" + bank.Name,
            [](const std::string&, TKeptContents) { return true; }, [this] { return now_; });
        rules_ =
            PlanRules(FormatRules(bank.Options), {}, static_cast<std::int32_t>(candidates_.size()));
        practice_->SetMockPlan(rules_, candidates_, bank.Topics, bank.Options);
        practice_->ChoosesNext = true;
    }

    void Go(const TSchedule& schedule) {
        withMocks_ = schedule.Mocks;
        for (int day = 0; day < schedule.Days; ++day) {
            now_ = 20000 + day + 0.75;  // an evening's sitting
            Sitting(schedule.Answers);
            if (schedule.Mocks && day % 5 == 4) Mock();
            practice_->SittingEnds();
            moment_ = "sitting";
            Checkpoint();
            now_ = 20000 + day + 1.33;  // the next morning
            moment_ = "morning";
            Checkpoint();
        }
        const double last = now_;
        for (const double later : {3.0, 10.0}) {
            now_ = last + later;
            moment_ = later < 5 ? "later3" : "later10";
            Checkpoint();
        }
    }

  private:
    double TrueChance(std::int32_t question) const {
        const double guess = 1.0 / bank_.Options;
        return guess + (1 - guess) * learner_.Knows(question, now_);
    }

    bool Answer(std::int32_t question) {
        if (learner_.AlwaysWrong()) return false;
        return std::uniform_real_distribution<double>(0, 1)(random_) < TrueChance(question);
    }

    void Sitting(int answers) {
        const TChoicePool pool = TChoicePool::All(static_cast<std::int32_t>(bank_.Keys.size()) + 1);
        std::int32_t previous = 0;
        std::map<std::int32_t, bool> missed;  // with room left
        for (int i = 0; i < answers; ++i) {
            const std::int32_t question = practice_->Choose(pool, previous);
            if (const auto found = missed.find(question); found != missed.end()) {
                ++figures_.MissesAgain;
                figures_.RoomyMissesAgain += found->second ? 1 : 0;
                missed.erase(found);
            }
            const bool right = Answer(question);
            practice_->Answered(question, right);
            learner_.Saw(question, now_, right);
            if (!right) {
                const bool room = answers - 1 - i >= kRoomLeft;
                ++figures_.Misses;
                figures_.RoomyMisses += room ? 1 : 0;
                missed[question] = room;
            }
            previous = question;
            now_ += 25.0 / 86400;
        }
    }

    void Mock() {
        std::vector<char> keys;
        for (const std::int32_t n : candidates_) keys.push_back(bank_.Keys[n - 1]);
        TMockSeams seams;
        seams.Random = std::make_unique<platform::TRandomSource>();
        seams.ClockSeed = [this] { return static_cast<std::uint64_t>(random_()); };
        seams.NowMs = [] { return std::int64_t{0}; };
        TMockExam mock(rules_, candidates_, keys, std::move(seams), &bank_.Topics);
        while (!mock.Finished()) {
            const std::int32_t question = mock.CurrentNumber();
            const char key = bank_.Keys[question - 1];
            mock.Answer(Answer(question) ? key : (key == 'A' ? 'B' : 'A'));
        }
        practice_->RecordMock(mock.Result());
    }

    void Checkpoint() {
        const TChancePlan& plan = practice_->Plan();
        std::vector<std::vector<double>> chances;
        std::vector<std::int32_t> seats;
        double expectedRight = 0;
        for (const TChanceGroup& group : plan.Groups) {
            auto& list = chances.emplace_back();
            for (const std::int32_t n : group.Numbers) list.push_back(TrueChance(n));
            seats.push_back(group.Seats);
            for (const double chance : list)
                expectedRight += chance * group.Seats / static_cast<double>(list.size());
        }
        const double truth = PassProbability(chances, seats, plan.PassMark);
        const std::optional<TChanceEstimate> estimate = practice_->PassChance();
        const std::optional<double> shown = estimate ? ShownChance(*estimate) : std::nullopt;
        if (!shown) {
            ++figures_.NotYet;
            return;
        }
        if (learner_.AlwaysWrong()) figures_.AllWrongMost = std::max(figures_.AllWrongMost, *shown);
        if (std::getenv("SIM_BANDS")) {
            std::printf("band %s %s %s%s %.3f %.3f %d %.3f\n", bank_.Name.c_str(), kind_.c_str(),
                        moment_, withMocks_ ? "+mock" : "", *shown, truth, estimate->Answered,
                        estimate->Chance);
        }
        if (const char* trace = std::getenv("SIM_TRACE");
            trace && (std::string(trace) == "all" || (*shown > 0.55 && *shown < 0.9))) {
            std::printf(
                "trace %s %s %s day %.2f shown %.3f true %.3f [%.3f %.3f] answered %d "
                "right: expected %.1f true %.1f\n",
                bank_.Name.c_str(), kind_.c_str(), moment_, now_ - 20000, *shown, truth,
                estimate->Low, estimate->High, estimate->Answered, estimate->ExpectedRight,
                expectedRight);
        }
        if (std::getenv("SIM_DIAG") && kind_ == std::getenv("SIM_DIAG")) Diagnose();
        if (truth >= estimate->Low - 0.005 && truth <= estimate->High + 0.005)
            ++figures_.WithinRange;
        const double error = std::abs(*shown - truth) * 100;
        figures_.ErrorSum += error;
        ++figures_.Shown;
        auto& kind = figures_.PerKind[kind_];
        kind.first += error;
        ++kind.second;
        const auto band = static_cast<std::size_t>(std::min(*shown * 10, 9.0));
        figures_.BandTrue[band] += truth * 100;
        figures_.BandShown[band] += *shown * 100;
        ++figures_.BandCount[band];
    }

    void Diagnose() const {
        static std::map<std::string, std::array<double, 3>> cells;
        static int calls = 0;
        const TCalibration calibration = FitCalibration(practice_->Prediction().Pairs());
        for (const std::int32_t n : candidates_) {
            const char key = bank_.Keys[n - 1];
            const TAnswerEvidence* e = practice_->Prediction().Find(n, key);
            TAnswerContext context;
            context.Guess = 1.0 / bank_.Options;
            context.Topic = bank_.Topics.TopicOf.count(n) ? bank_.Topics.TopicOf.at(n) : 0;
            const double p = practice_->Prediction().Chance(calibration, n, key, practice_->Model(),
                                                            now_, context);
            std::string cell = bank_.Name.substr(0, 1) + " unseen";
            if (e) {
                const double h = (now_ - e->LastAnswer) * 24;
                cell = bank_.Name.substr(0, 1) + (e->LastWrong ? " W" : " R") +
                       (e->LastMock ? "m" : "") + " s" + std::to_string(std::min(e->Streak, 3)) +
                       " " +
                       (h < 1     ? "<1h"
                        : h < 24  ? "<1d"
                        : h < 72  ? "<3d"
                        : h < 240 ? "<10d"
                                  : ">10d");
            }
            auto& c = cells[cell];
            c[0] += p;
            c[1] += TrueChance(n);
            c[2] += 1;
        }
        if (std::getenv("SIM_WEIGHTS")) {
            std::printf("weights %s day %.2f", bank_.Name.c_str(), now_ - 20000);
            for (const double w : calibration.Weights) std::printf(" %6.2f", w);
            std::printf(" plain %.3f\n", calibration.PlainShare);
        }
        if (++calls % 50 == 0)
            for (const auto& [cell, c] : cells)
                std::printf("diag %-14s n %6.0f predicted %.3f true %.3f\n", cell.c_str(), c[2],
                            c[0] / c[2], c[1] / c[2]);
    }

    const TBank& bank_;
    TLearner& learner_;
    std::string kind_;
    std::mt19937_64 random_;
    TFigures& figures_;
    TAnswerTable slots_{};
    std::vector<std::int32_t> candidates_;
    std::unique_ptr<TSmartPractice> practice_;
    TMockRules rules_;
    double now_ = 20000;
    const char* moment_ = "";
    bool withMocks_ = false;
};

// Each learner of each schedule is simulated this often (SIM_COPIES), with
// seeds of its own: a band of shown chances holds only a few checkpoints of
// each run, and with three copies a band's mean moved by 20 points from seed
// to seed, with twelve still by about 10; twenty-four are the default.
int Copies() {
    const char* copies = std::getenv("SIM_COPIES");
    return copies ? std::max(1, std::atoi(copies)) : 24;
}

void Simulate(const TBank& bank, TFigures& figures) {
    const char* seedText = std::getenv("SIM_SEED");
    std::uint64_t seed = seedText ? std::strtoull(seedText, nullptr, 10) : 1;
    const TSchedule schedules[] = {{14, 60, true}, {5, 30, false}};
    for (const TSchedule& schedule : schedules) {
        for (int copy = 0; copy < Copies(); ++copy) {
            std::mt19937_64 random(++seed * 7919);
            std::vector<std::pair<std::string, std::unique_ptr<TLearner>>> learners;
            for (const double mean : {0.3, 0.55, 0.75, 0.9})
                learners.emplace_back("vast", std::make_unique<TSteady>(mean, random));
            // Right 70 % of the time on every question, whatever it saw: its
            // chance of passing lies on the steepest part of the curve (29 of
            // 40 at 70 % is passed 44 % of the time), so 2 points too low a
            // chance per question shows as 10 too low a chance of passing.
            const double guess = 1.0 / bank.Options;
            learners.emplace_back("vlak", std::make_unique<TFlat>((0.7 - guess) / (1 - guess)));
            learners.emplace_back("blootstelling", std::make_unique<TExposure>(0, 0.7, 1, 2.5));
            learners.emplace_back("blootstelling", std::make_unique<TExposure>(0.2, 0.9, 3, 2));
            learners.emplace_back("blootstelling", std::make_unique<TExposure>(0, 0.5, 0.3, 3));
            learners.emplace_back("machtswet", std::make_unique<TPowerLaw>(0, 0.8, 0.5, 0.6));
            learners.emplace_back("machtswet", std::make_unique<TPowerLaw>(0.3, 0.95, 2, 0.4));
            learners.emplace_back("onderwerpen",
                                  std::make_unique<TTopicGuesser>(bank.Topics, 0.3, random));
            learners.emplace_back("onderwerpen",
                                  std::make_unique<TTopicGuesser>(bank.Topics, 0.7, random));
            learners.emplace_back("stamper", std::make_unique<TCrammer>());
            learners.emplace_back("alles fout", std::make_unique<TAllWrong>());
            const char* only = std::getenv("SIM_KIND");
            for (auto& [kind, learner] : learners) {
                ++seed;
                if (!only || kind == only) TRun(bank, *learner, kind, seed, figures).Go(schedule);
            }
        }
    }
}

void Print(const TBank& bank, const TFigures& figures) {
    std::printf("== %s (%zu vragen, %d antwoorden per vraag)\n", bank.Name.c_str(),
                bank.Keys.size(), bank.Options);
    std::printf("checkpoints with a chance shown: %d; \"nog niet te schatten\": %d\n",
                figures.Shown, figures.NotYet);
    std::printf("mean |shown - true|: %.1f points (goal <= 5)\n",
                figures.Shown ? figures.ErrorSum / figures.Shown : 0.0);
    for (const auto& [kind, sum] : figures.PerKind)
        std::printf("   %-14s %.1f points over %d\n", kind.c_str(), sum.first / sum.second,
                    sum.second);
    std::printf("band of shown   count  mean shown  mean true  (goal: within 10 points)\n");
    for (std::size_t band = 0; band < 10; ++band) {
        const int count = figures.BandCount[band];
        if (count == 0) continue;
        std::printf(
            "%3zu-%3zu %%     %6d  %9.1f  %9.1f%s\n", band * 10, band * 10 + 10, count,
            figures.BandShown[band] / count, figures.BandTrue[band] / count,
            std::abs(figures.BandShown[band] - figures.BandTrue[band]) / count > 10 ? "  OFF" : "");
    }
    std::printf("true chance within the estimate's range: %.0f %% (about 80 %% is honest)\n",
                figures.Shown ? 100.0 * figures.WithinRange / figures.Shown : 0.0);
    std::printf("most shown to an all-wrong learner: %.1f %% (goal <= 1)\n",
                figures.AllWrongMost * 100);
    std::printf("misses asked again in the same sitting: %d of %d (%.0f %%)\n", figures.MissesAgain,
                figures.Misses,
                figures.Misses ? 100.0 * figures.MissesAgain / figures.Misses : 0.0);
    std::printf("   of those with at least %d answers still to come: %d of %d (%.1f %%)\n\n",
                kRoomLeft, figures.RoomyMissesAgain, figures.RoomyMisses,
                figures.RoomyMisses ? 100.0 * figures.RoomyMissesAgain / figures.RoomyMisses : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string demo = argc > 1 ? argv[1] : TARVELO_DEMO_FOLDER;
    for (const auto& [file, name] : {std::pair{demo + "/vragen.txt", std::string("Novice")},
                                     std::pair{demo + "/full/vragen.txt", std::string("Full")}}) {
        const TBank bank = ReadBank(file, name);
        if (bank.Keys.empty()) {
            std::fprintf(stderr, "no questions in %s\n", file.c_str());
            return 1;
        }
        TFigures figures;
        Simulate(bank, figures);
        Print(bank, figures);
    }
    return 0;
}
