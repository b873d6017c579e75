// The mock exam in the real window: started, answered with real clicks, its
// result dialog read, and practice afterwards.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>

#include "exam/colours.h"
#include "tests/ui/form_fixture.h"
#include "ui/mock_exam/mock_exam_controller.h"
#include "ui/mock_exam/mock_exam_result_dialog.h"
#include "ui/mock_exam/mock_exam_start_dialog.h"
#include "ui/study/explanation_aid.h"
#include "ui/study/explanation_window.h"
#include "ui/study/overview_dialog.h"
#include "ui/study/smart_practice_menu.h"
#include "ui/study/study_menu.h"
#include "ui/window/classic_look.h"
#include "ui/window/context_menu.h"
#include "ui/window/spin_edit.h"
#include "ui/window/tab_panel.h"

namespace {

constexpr std::int64_t kMinute = 60'000;
const QSize kPicture(200, 80);
const std::map<std::int32_t, char> kKeys{{1, 'A'}, {2, 'B'}, {3, 'C'}, {4, 'A'}, {5, 'B'}};

// Questions 1 to 5 (keys A B C A B); the random range 1..5 holds them all.
// The answer line is set to show always, which the exam must override.
void WriteExam(const TExamFolder& folder, const QByteArray& mockSection) {
    folder.WriteKey("1,A\r\n2,B\r\n3,C\r\n4,A\r\n5,B\r\n");
    folder.WritePictures(5, kPicture);
    folder.WriteSettings("[Main]\r\nmaxvragen=6\r\nAltijdTonen=1\r\n[Proefexamen]\r\n" +
                         mockSection);
}

// Runs `act` on the next modal dialog of type T once it is shown, from inside
// the dialog's own event loop.
template <typename T>
void OnModal(std::function<void(T&)> act) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        act(*dialog);
        // A failed check inside `act` leaves the dialog open; close it so the test ends.
        if (dialog->isVisible()) dialog->reject();
    });
    poll->start();
}

void Press(QWidget& dialog, const char* button) {
    auto* found = dialog.findChild<QPushButton*>(QString::fromLatin1(button));
    QVERIFY2(found, button);
    QTest::mouseClick(found, Qt::LeftButton);
}

QString Text(QWidget& dialog, const char* label) {
    auto* found = dialog.findChild<QLabel*>(QString::fromLatin1(label));
    return found ? found->text() : QStringLiteral("<missing %1>").arg(QLatin1String(label));
}

// The result dialog's verdict, score line and table as text rows.
struct TResultSeen {
    bool Shown = false;
    QString Verdict, Score;
    QStringList Rows;
    int CurrentRow = -1;
};

void ReadResult(TResultSeen& seen, std::function<void(TMockExamResultDialog&)> then) {
    OnModal<TMockExamResultDialog>([&seen, then](TMockExamResultDialog& dialog) {
        seen.Shown = true;
        seen.Verdict = Text(dialog, "Verdict");
        seen.Score = Text(dialog, "Score");
        auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("Questions"));
        for (int row = 0; table && row < table->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columnCount(); ++column) {
                cells << table->item(row, column)->text();
            }
            seen.Rows << cells.join(' ');
        }
        if (table) seen.CurrentRow = table->currentRow();
        then(dialog);
    });
}

QPushButton* AnswerButton(TForm1& form, char letter) {
    return letter == 'A' ? form.Button1 : letter == 'B' ? form.Button2 : form.Button3;
}

// Answers the stop question with "Stoppen".
void ConfirmStop() {
    OnModal<QMessageBox>([](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons()) {
            if (button->text() == QStringLiteral("&Stoppen")) {
                QTest::mouseClick(button, Qt::LeftButton);
            }
        }
    });
}

char WrongLetter(char key) { return key == 'A' ? 'B' : 'A'; }

QString Utf8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

class MockExamWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UseClassicLook(); }
    void init() { folder_ = std::make_unique<TExamFolder>(); }
    void cleanup() {
        ui_ = {};
        folder_.reset();
    }

    void wholeExam_data();
    void wholeExam();
    void numberBoxQuestionMarkAndOptionsIgnored();
    void studyAidsLeaveTheQuestionAlone();
    void countdownAndTimeOut();
    void viewChosenQuestion();
    void viewShowsTheExplanationNotTheExam();
    void enterClosesTheResult();
    void stopEarly();
    void startAndStopFromContextMenu();

  private:
    // Opens the start dialog, checks what it offers, and starts.
    TForm1& StartExam(const QByteArray& mockSection, const QString& passMarkText,
                      const std::function<void(TForm1&)>& beforeStart = {}) {
        WriteExam(*folder_, mockSection);
        ui_.Create(*folder_);
        TForm1& form = *ui_.Form;
        if (beforeStart) beforeStart(form);
        bool offered = false;
        OnModal<TMockExamStartDialog>([&](TMockExamStartDialog& dialog) {
            offered = true;
            QCOMPARE(Text(dialog, "Questions"), QStringLiteral("5"));
            // Five questions exist; without Vragen the format asks for 40, and
            // the time shrinks with them: 75 x 5 / 40 is 9.4 minutes.
            const bool fewer = !mockSection.contains("Vragen=5");
            QCOMPARE(Text(dialog, "Minutes"), fewer ? QStringLiteral("10") : QStringLiteral("75"));
            QCOMPARE(Text(dialog, "PassMark"), passMarkText);
            QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("Fewer")) != nullptr, fewer);
            if (fewer) {
                QVERIFY(Text(dialog, "Fewer").contains(QStringLiteral("gevraagd: 40")));
                QVERIFY(Text(dialog, "Fewer").contains(Utf8("10 minuten (75 × 5 / 40")));
            }
            Press(dialog, "Start");
        });
        form.MockExam().Start();
        if (!offered) qFatal("no start dialog");
        return form;
    }

    std::int32_t OnScreen(TForm1& form) { return form.MockExam().Exam()->CurrentNumber(); }

    std::unique_ptr<TExamFolder> folder_;
    TFormUnderTest ui_;
};

void MockExamWindowTest::wholeExam_data() {
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QString>("passMark");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("clock");
    // Three right, one wrong, one "Weet niet" in every row.
    QTest::addRow("pass at the mark") << QByteArray("Vragen=5\r\nCesuur=3\r\n") << "3 goed"
                                      << "Geslaagd"
                                      << "3 van 5 goed (nodig: 3)"
                                      << "75:00";
    QTest::addRow("fail one below") << QByteArray("Vragen=5\r\nCesuur=4\r\n") << "4 goed"
                                    << "Niet geslaagd"
                                    << "3 van 5 goed (nodig: 4)"
                                    << "75:00";
    QTest::addRow("novice share of 5") << QByteArray() << "4 goed"
                                       << "Niet geslaagd"
                                       << "3 van 5 goed (nodig: 4)"
                                       << "10:00";
}

void MockExamWindowTest::wholeExam() {
    QFETCH(QByteArray, section);
    QFETCH(QString, passMark);
    QFETCH(QString, verdict);
    QFETCH(QString, score);
    QFETCH(QString, clock);
    // Practice has marked every question wrong and shows one in yellow.
    TForm1& form = StartExam(section, passMark, [](TForm1& practice) {
        QVERIFY(practice.Label1->isVisible());
        for (std::int32_t n = 1; n <= 5; ++n) practice.Exam().Slot(n).Mark = '!';
        practice.SetWindowColour(TColour::clYellow);
    });
    const std::int32_t shownBefore = form.Exam().ShownCount;
    const QString numberBefore = QStringLiteral("1");
    QVERIFY(form.MockExam().Timer().isActive());

    TResultSeen seen;
    QStringList expectedRows;
    for (int i = 1; i <= 5; ++i) {
        const std::int32_t number = OnScreen(form);
        const char key = kKeys.at(number);
        QCOMPARE(form.Exam().CurrentQuestion, number);
        QCOMPARE(form.Label2->text(), Utf8("%1/5 · %2").arg(i).arg(clock));
        QCOMPARE(form.windowTitle(),
                 Utf8("Proefexamen: Vraag %1 van 5 · nog %2").arg(i).arg(clock));
        QVERIFY(!form.SpinEdit1->isEnabled());
        QCOMPARE(form.SpinEdit1->Text(), QString());
        QVERIFY(!form.Label1->isVisible());
        QCOMPARE(form.palette().color(QPalette::Window), form.palette().color(QPalette::Button));
        if (i == 5) ReadResult(seen, [](TMockExamResultDialog& dialog) { Press(dialog, "Close"); });
        if (i <= 3) {
            QTest::mouseClick(AnswerButton(form, key), Qt::LeftButton);
            expectedRows << QStringLiteral("%1 %2 %2 goed").arg(number).arg(QLatin1Char(key));
        } else if (i == 4) {
            QTest::mouseClick(AnswerButton(form, WrongLetter(key)), Qt::LeftButton);
            expectedRows << QStringLiteral("%1 %2 %3 fout")
                                .arg(number)
                                .arg(QChar(QLatin1Char(WrongLetter(key))))
                                .arg(QChar(QLatin1Char(key)));
        } else {
            QTest::mouseClick(form.Button6, Qt::LeftButton);
            expectedRows
                << QStringLiteral("%1 - %2 niet beantwoord").arg(number).arg(QLatin1Char(key));
        }
    }
    QVERIFY(seen.Shown);
    QCOMPARE(seen.Verdict, verdict);
    QCOMPARE(seen.Score, score);
    QCOMPARE(seen.Rows, expectedRows);

    // No feedback on the way: no beep, no flash.
    QCOMPARE(ui_.Beeps, 0);
    QVERIFY(ui_.ColoursDuringFlashWait.empty());
    QVERIFY(!form.MockExam().Running());
    QVERIFY(!form.MockExam().Timer().isActive());
    QVERIFY(form.Label1->isVisible());
    // The marks, and practice counters that only moved for the one practice question after it.
    const char marks[] = {'*', '*', '*', '!', '@'};
    for (int i = 0; i < 5; ++i) {
        const std::int32_t number = expectedRows[i].section(' ', 0, 0).toInt();
        QCOMPARE(form.Exam().Slot(number).Mark, marks[i]);
    }
    QCOMPARE(form.Exam().RightCount, 0);
    QCOMPARE(form.Exam().WrongCount, 0);
    QCOMPARE(form.Exam().ShownCount, shownBefore + 1);
    QCOMPARE(form.Label2->text(), QStringLiteral("%1: 0/0/0").arg(shownBefore + 1));
    QCOMPARE(form.windowTitle(), QStringLiteral("Pelirona door Quenbar"));
    QVERIFY(form.SpinEdit1->isEnabled());
    QCOMPARE(form.SpinEdit1->Text(), numberBefore);
    QVERIFY(ui_.Boxes->Errors.isEmpty());
}

void MockExamWindowTest::numberBoxQuestionMarkAndOptionsIgnored() {
    TForm1& form = StartExam("Vragen=5\r\nCesuur=3\r\n", "3 goed");
    const std::int32_t number = OnScreen(form);
    int other = 1;
    while (other == number || other == form.SpinEdit1->Value()) ++other;
    form.SpinEdit1->SetValue(other);
    QCOMPARE(form.Exam().CurrentQuestion, number);
    QTest::mouseClick(form.Button7, Qt::LeftButton);
    QVERIFY(ui_.Boxes->Messages.isEmpty());
    QTest::mouseClick(form.Button8, Qt::LeftButton);
    QVERIFY(form.TabControl1->isHidden());
    QCOMPARE(OnScreen(form), number);
    QCOMPARE(form.MockExam().Exam()->Position(), 1);
}

// The overview may be looked at during an exam, but choosing a question in
// it shows nothing else; the items that would change what comes next are
// greyed out. The next answer is still graded against the exam's question.
void MockExamWindowTest::studyAidsLeaveTheQuestionAlone() {
    TForm1& form = StartExam("Vragen=5\r\nCesuur=3\r\n", "3 goed");
    const std::int32_t number = OnScreen(form);
    const int other = number == 1 ? 2 : 1;
    QMenu& menu = form.ContextMenu().Menu();
    emit menu.aboutToShow();
    QVERIFY(form.StudyMenu().OverviewAction()->isEnabled());
    QVERIFY(!form.StudyMenu().WrongOnlyAction()->isEnabled());
    QVERIFY(!form.SmartPractice().SmartAction()->isEnabled());

    bool shown = false;
    OnModal<TOverviewDialog>([&](TOverviewDialog& dialog) {
        shown = true;
        QTest::mouseClick(&dialog.Grid(), Qt::LeftButton, {},
                          dialog.Grid().CellRect(other).center());
    });
    form.StudyMenu().OverviewAction()->trigger();
    QVERIFY(shown);
    form.StudyMenu().WrongOnlyAction()->setChecked(true);
    form.SmartPractice().SmartAction()->setChecked(true);
    QVERIFY(!form.Exam().AlleenFouteVragen);
    QVERIFY(!form.SmartPractice().SmartAction()->isChecked());
    QCOMPARE(form.Exam().CurrentQuestion, number);
    QCOMPARE(form.palette().color(QPalette::Window), form.palette().color(QPalette::Button));

    TResultSeen seen;
    ReadResult(seen, [](TMockExamResultDialog& dialog) { Press(dialog, "Close"); });
    QTest::mouseClick(AnswerButton(form, kKeys.at(number)), Qt::LeftButton);
    for (int i = 2; i <= 5; ++i) QTest::mouseClick(form.Button6, Qt::LeftButton);
    QVERIFY(seen.Shown);
    QCOMPARE(seen.Rows.value(0),
             QStringLiteral("%1 %2 %2 goed").arg(number).arg(QLatin1Char(kKeys.at(number))));

    emit menu.aboutToShow();
    QVERIFY(form.StudyMenu().WrongOnlyAction()->isEnabled());
    QVERIFY(form.SmartPractice().SmartAction()->isEnabled());
}

void MockExamWindowTest::countdownAndTimeOut() {
    TForm1& form = StartExam("Vragen=5\r\nCesuur=3\r\n", "3 goed");
    QTest::mouseClick(AnswerButton(form, kKeys.at(OnScreen(form))), Qt::LeftButton);
    ui_.MockNowMs += 11 * kMinute + 50'000;
    form.MockExam().Tick();
    QCOMPARE(form.Label2->text(), Utf8("2/5 · 63:10"));
    QCOMPARE(form.windowTitle(), Utf8("Proefexamen: Vraag 2 van 5 · nog 63:10"));

    TResultSeen seen;
    ReadResult(seen, [](TMockExamResultDialog& dialog) { Press(dialog, "Close"); });
    ui_.MockNowMs += 64 * kMinute;
    form.MockExam().Tick();
    QVERIFY(seen.Shown);
    QCOMPARE(seen.Verdict, QStringLiteral("Niet geslaagd"));
    QCOMPARE(seen.Score, QStringLiteral("1 van 5 goed (nodig: 3)"));
    QCOMPARE(seen.Rows.filter(QStringLiteral("niet beantwoord")).size(), 4);
    QVERIFY(!form.MockExam().Timer().isActive());
}

// The table starts on the first mistake; "Bekijken" shows that question as the
// number box does: in practice's yellow for a wrong mark.
void MockExamWindowTest::viewChosenQuestion() {
    TForm1& form = StartExam("Vragen=5\r\nCesuur=3\r\n", "3 goed");
    QTest::mouseClick(AnswerButton(form, kKeys.at(OnScreen(form))), Qt::LeftButton);
    const std::int32_t wrong = OnScreen(form);
    QTest::mouseClick(AnswerButton(form, WrongLetter(kKeys.at(wrong))), Qt::LeftButton);
    for (int i = 3; i <= 4; ++i) QTest::mouseClick(form.Button6, Qt::LeftButton);
    TResultSeen seen;
    ReadResult(seen, [](TMockExamResultDialog& dialog) { Press(dialog, "View"); });
    QTest::mouseClick(form.Button6, Qt::LeftButton);
    QVERIFY(seen.Shown);
    QCOMPARE(seen.CurrentRow, 1);
    QCOMPARE(form.Exam().CurrentQuestion, wrong);
    QCOMPARE(form.SpinEdit1->Text(), QString::number(wrong));
    QCOMPARE(form.Exam().CurrentNumber,
             QStringLiteral("%1").arg(wrong, 4, 10, QLatin1Char('0')).toStdString());
    const TRgb yellow = *FixedRgb(TColour::clYellow);
    QCOMPARE(form.palette().color(QPalette::Window), QColor(yellow.Red, yellow.Green, yellow.Blue));
}

// With "Uitleg na een fout" on, the exam's misses bring no explanation (it
// is an exam), but the question chosen with "Bekijken" comes with its own.
void MockExamWindowTest::viewShowsTheExplanationNotTheExam() {
    const auto writeExplanations = [this](TForm1& form) {
        QVERIFY(QDir(folder_->Path()).mkpath(QStringLiteral("uitleg")));
        for (int number = 1; number <= 5; ++number)
            folder_->WriteFile(
                QStringLiteral("uitleg/vraag%1.txt").arg(number, 4, 10, QLatin1Char('0')),
                "Uitleg " + QByteArray::number(number) + "\n");
        QVERIFY(form.Explanations().Action()->isChecked());
    };
    TForm1& form = StartExam("Vragen=5\r\nCesuur=3\r\n[Extra]\r\nUitlegNaFout=1\r\n", "3 goed",
                             writeExplanations);
    const std::int32_t wrong = OnScreen(form);
    QTest::mouseClick(AnswerButton(form, WrongLetter(kKeys.at(wrong))), Qt::LeftButton);
    for (int i = 2; i <= 4; ++i) QTest::mouseClick(form.Button6, Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(!form.Explanations().Window());
    TResultSeen seen;
    ReadResult(seen, [](TMockExamResultDialog& dialog) { Press(dialog, "View"); });
    QTest::mouseClick(form.Button6, Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(seen.Shown);
    QCOMPARE(form.Exam().CurrentQuestion, wrong);
    TExplanationWindow* window = form.Explanations().Window();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->Text(), QStringLiteral("Uitleg %1").arg(wrong));
}

// Enter closes the result, as "Sluiten" does, also with a mistake selected
// for "Bekijken".
void MockExamWindowTest::enterClosesTheResult() {
    TForm1& form = StartExam("Vragen=5\r\nCesuur=3\r\n", "3 goed");
    for (int i = 1; i <= 4; ++i) QTest::mouseClick(form.Button6, Qt::LeftButton);
    bool closed = false;
    std::optional<std::int32_t> chosen;
    OnModal<TMockExamResultDialog>([&](TMockExamResultDialog& dialog) {
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("View"))->isEnabled());
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("Close"))->isDefault());
        QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("View"))->isDefault());
        QTest::keyClick(dialog.findChild<QTableWidget*>(QStringLiteral("Questions")),
                        Qt::Key_Return);
        closed = !dialog.isVisible() && dialog.result() == QDialog::Rejected;
        chosen = dialog.ChosenQuestion();
    });
    QTest::mouseClick(form.Button6, Qt::LeftButton);
    QVERIFY(closed);
    QCOMPARE(chosen, std::nullopt);
    QVERIFY(!form.MockExam().Running());
}

void MockExamWindowTest::stopEarly() {
    TForm1& form = StartExam("Vragen=5\r\nCesuur=3\r\n", "3 goed");
    const std::int32_t first = OnScreen(form);
    const char markBefore = form.Exam().Slot(first).Mark;
    QTest::mouseClick(AnswerButton(form, kKeys.at(first)), Qt::LeftButton);
    ConfirmStop();
    form.MockExam().Stop();
    QVERIFY(!form.MockExam().Running());
    QVERIFY(!form.MockExam().Timer().isActive());
    QCOMPARE(form.Exam().Slot(first).Mark, markBefore);
    // Practice is back: a right answer counts again.
    QTest::mouseClick(AnswerButton(form, kKeys.at(form.Exam().CurrentQuestion)), Qt::LeftButton);
    QCOMPARE(form.Exam().RightCount, 1);
}

// The menu opened from the keyboard, its items chosen by their mnemonics.
void MockExamWindowTest::startAndStopFromContextMenu() {
    WriteExam(*folder_, "Vragen=5\r\n");
    ui_.Create(*folder_);
    TForm1& form = *ui_.Form;
    QMenu& menu = form.ContextMenu().Menu();
    auto* start = menu.findChild<QAction*>(QStringLiteral("MockExamStart"));
    auto* stop = menu.findChild<QAction*>(QStringLiteral("MockExamStop"));
    QVERIFY(start && stop);
    for (QAction* item : {start, stop}) {
        QVERIFY(!item->text().contains(QStringLiteral("&A"), Qt::CaseInsensitive));
    }

    form.Button1->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(form.Button1, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(menu.isVisible());
    QVERIFY(start->isEnabled() && !stop->isEnabled());
    bool offered = false;
    OnModal<TMockExamStartDialog>([&offered](TMockExamStartDialog& dialog) {
        offered = true;
        Press(dialog, "Start");
    });
    QTest::keyClick(&menu, Qt::Key_P);
    QTRY_VERIFY(form.MockExam().Running());
    QVERIFY(offered);
    QVERIFY(form.MockExam().Timer().isActive());

    QTest::keyClick(form.Button1, Qt::Key_Menu);
    QTRY_VERIFY(menu.isVisible());
    QVERIFY(!start->isEnabled() && stop->isEnabled());
    ConfirmStop();
    QTest::keyClick(&menu, Qt::Key_S);
    QTRY_VERIFY(!form.MockExam().Running());
    QVERIFY(!form.MockExam().Timer().isActive());
    QVERIFY(!form.WasClosed());
}

QTEST_MAIN(MockExamWindowTest)
#include "mock_exam_window_test.moc"
