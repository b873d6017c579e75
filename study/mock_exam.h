#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/random_source.h"

class TExam;
struct TTopics;

// The two Dutch licence exams a mock exam can imitate.
enum class TMockFormat { Novice, Full };

// What a mock exam asks: how many questions, how long, how many right to pass.
struct TMockRules {
    TMockFormat Format = TMockFormat::Novice;
    std::int32_t Questions = 0;
    std::int32_t Minutes = 0;
    std::int32_t PassMark = 0;

    bool operator==(const TMockRules&) const = default;
};

// The section [Proefexamen] of the settings file: each value, when given,
// replaces the format's own.
struct TMockOverrides {
    std::optional<std::int32_t> Vragen;
    std::optional<std::int32_t> Minuten;
    std::optional<std::int32_t> Cesuur;

    bool operator==(const TMockOverrides&) const = default;
};

// Full when the exam has four answers per question, otherwise Novice, with the
// numbers the examining body publishes (Novice 40/75/29, Full 50/105/35).
TMockRules FormatRules(std::int32_t answersPerQuestion);

// The format's rules with the overrides applied, for `available` questions.
// Without a Cesuur the pass mark keeps the format's share of the questions;
// when fewer questions are available than asked, all of them are used and the
// pass mark shrinks by the same share (rounded up), so a pass still means the
// same fraction right, and the time shrinks with the questions (rounded up to
// whole minutes, at least one): 5 of the Full exam's 50 get 11 of its 105.
TMockRules PlanRules(const TMockRules& format, const TMockOverrides& overrides,
                     std::int32_t available);

// The questions a mock exam may draw from: the practice's random range (1 to
// MaxVragen - 1) where the slot has a key and the picture exists.
std::vector<std::int32_t> MockCandidates(const TExam& exam);

// One drawn question and what was answered; Given is 0 while unanswered.
struct TMockQuestion {
    std::int32_t Number = 0;
    char Key = '-';
    char Given = 0;

    bool Answered() const { return Given != 0; }
    // As in practice: the key's letter, or any answer for a key "#".
    bool Right() const { return Answered() && (Given == Key || Key == '#'); }
};

struct TMockResult {
    std::int32_t Right = 0;
    std::int32_t Total = 0;
    std::int32_t PassMark = 0;
    bool Passed = false;
    std::int64_t UsedMs = 0;
    std::vector<TMockQuestion> Questions;
};

// What is random or timed in a mock exam, so tests can fix it.
struct TMockSeams {
    std::unique_ptr<platform::IRandomSource> Random = std::make_unique<platform::TRandomSource>();
    std::function<std::uint64_t()> ClockSeed = platform::ClockSeed;
    // Milliseconds of a clock that only goes forward.
    std::function<std::int64_t()> NowMs = SteadyMilliseconds;

    static std::int64_t SteadyMilliseconds();
};

// The forms of the countdown, from the longest to the shortest. The window's
// score line has little room, so it takes the longest form that fits there
// (the long one goes into the window's title).
enum class TMockLineForm {
    Long,      // "Vraag 12 van 40 · nog 63:10"
    Short,     // "12/40 · 63:10"
    Compact,   // "12/40 63:10"
    TimeOnly,  // "63:10"
};

inline constexpr TMockLineForm kMockLineForms[] = {TMockLineForm::Long, TMockLineForm::Short,
                                                   TMockLineForm::Compact, TMockLineForm::TimeOnly};

// The countdown for question `position` of `count` with `remainingMs` left
// (8-bit text, middle dot 0xB7).
std::string MockScoreLine(TMockLineForm form, std::int32_t position, std::int32_t count,
                          std::int64_t remainingMs);

// One mock exam from its start to its result. It draws its questions when
// created and starts its time then; it shows nothing itself and touches the
// practice's state only through ApplyMarks.
class TMockExam {
  public:
    // With `topics`, the questions spread over the topics in proportion to
    // how many candidates each holds; candidates without a topic form a group
    // of their own. Without, any candidates may come together.
    TMockExam(const TMockRules& rules, const std::vector<std::int32_t>& candidates,
              const std::vector<char>& keys, TMockSeams seams = {},
              const TTopics* topics = nullptr);
    // Draws from MockCandidates(exam) with the keys of its slots.
    static TMockExam ForExam(const TExam& exam, const TMockRules& rules, TMockSeams seams = {},
                             const TTopics* topics = nullptr);
    // As ForExam, from candidates found before (MockCandidates), so no
    // picture is looked for twice.
    static TMockExam ForCandidates(const TExam& exam, const std::vector<std::int32_t>& candidates,
                                   const TMockRules& rules, TMockSeams seams = {},
                                   const TTopics* topics = nullptr);

    const TMockRules& Rules() const { return rules_; }
    std::int32_t Count() const { return static_cast<std::int32_t>(questions_.size()); }
    // 1-based place of the question on screen; Count() + 1 once finished.
    std::int32_t Position() const { return static_cast<std::int32_t>(position_) + 1; }
    // The number of the question on screen; 0 once finished.
    std::int32_t CurrentNumber() const;
    bool Finished() const { return finished_; }

    // Record the answer (or none) for the question on screen and move on;
    // after the last question, or once the time is up, the exam finishes.
    void Answer(char letter);
    void DontKnow();
    // Checks the clock; returns true when the exam has just finished by it.
    bool Tick();
    // Ends the exam now, as the time running out would.
    void Stop();

    std::int64_t RemainingMs() const;
    // "Vraag 12 van 40 · nog 63:10", or a shorter form.
    std::string ScoreLine(TMockLineForm form = TMockLineForm::Long) const;
    // The widest this exam's countdown gets in `form`: the last question with
    // the whole time left. A form whose widest line fits fits all through.
    std::string WidestScoreLine(TMockLineForm form) const;
    TMockResult Result() const;
    // Each question's practice mark: right '*', wrong '!', unanswered '@';
    // then the marks are saved, as an answer's are, so they are kept even
    // when the run ends before the next answer.
    void ApplyMarks(TExam& exam) const;

  private:
    void DrawAcross(const TTopics& topics, const std::vector<std::int32_t>& candidates,
                    const std::vector<char>& keys, std::size_t count);
    void Move(char given);
    std::int64_t ElapsedMs() const;

    TMockRules rules_;
    TMockSeams seams_;
    std::vector<TMockQuestion> questions_;
    std::size_t position_ = 0;
    std::int64_t startMs_ = 0;
    std::int64_t endMs_ = -1;  // clock at the finish, -1 while running
    bool finished_ = false;
};

// "63:10": minutes and seconds, rounded up to the next whole second.
std::string MinutesSeconds(std::int64_t milliseconds);
