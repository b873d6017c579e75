#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "study/mock_exam.h"
#include "study/mock_history.h"
#include "study/topics.h"

class TForm1;
class TMockExamResultDialog;

// Runs a mock exam in the window: the start dialog, each question through the
// exam's quiet display, the countdown on the score line (the one-second timer
// runs only while an exam does), and at the end the marks and the result
// dialog. While it runs, the window hands it every answer and "Weet niet".
class TMockExamController final : public QObject {
    Q_OBJECT

  public:
    static constexpr int kTickMs = 1000;

    // `seams` makes each exam's random source and clock.
    TMockExamController(TForm1& form, std::function<TMockSeams()> seams);
    ~TMockExamController() override;

    bool Running() const { return mock_ != nullptr; }
    const TMockExam* Exam() const { return mock_.get(); }
    const QTimer& Timer() const { return timer_; }

    // "Proefexamen…": the start dialog, then the first question.
    void Start();
    // "Proefexamen stoppen": after a confirmation, the exam ends without a result.
    void Stop();
    void Answer(char letter);
    void DontKnow();
    // What the timer does each second: the countdown, or the end when time is up.
    void Tick();

    // Told of each mock exam once its questions are drawn, before the first shows.
    std::function<void(const TMockExam&)> OnStarted;
    // Told of each finished mock exam before its result shows, with the
    // scores per topic (empty without topics), to add what it keeps.
    std::function<void(const TMockRules&, const TMockResult&, const std::vector<TTopicScore>&,
                       TMockExamResultDialog&)>
        OnFinished;
    // The question chosen with "Bekijken", once it is on screen.
    std::function<void(std::int32_t number)> OnReview;

  private:
    void Begin(const TMockRules& plan, const std::vector<std::int32_t>& candidates);
    void EnterExamDisplay();
    void ShowQuestion();
    void ShowCountdown();
    void AfterAnswer();
    void Finish();
    void LeaveExamDisplay();

    TForm1& form_;
    std::function<TMockSeams()> seams_;
    std::unique_ptr<TMockExam> mock_;
    TMockLineForm lineForm_ = TMockLineForm::Long;
    // The practice's window title and number box, given back at the end.
    QString practiceTitle_;
    QString practiceNumber_;
    QTimer timer_;
    bool finishing_ = false;
};
