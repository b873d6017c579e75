// Every dialog fits the screen's free area, however large its contents, and
// what does not fit scrolls inside it. Run on small screens (1280 x 1024 at
// scale factor 2, 1366 x 768) as well as on the default one.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "study/mock_exam.h"
#include "study/topics.h"
#include "ui/mock_exam/mock_exam_result_dialog.h"
#include "ui/mock_exam/mock_exam_start_dialog.h"
#include "ui/start/exam_chooser.h"
#include "ui/study/overview_dialog.h"
#include "ui/study/progress_dialog.h"
#include "ui/window/classic_look.h"
#include "ui/window/dialog_placement.h"
#include "ui/window/message_boxes.h"

namespace {

QString Rect(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Long names and many rows: more than any small screen holds.
TProgressData LargeProgress() {
    TProgressData shown;
    shown.FormatName = QStringLiteral("Full-examen");
    shown.Questions = 50;
    shown.PassMark = 35;
    for (int i = 0; i < 60; ++i) {
        shown.Mocks.push_back({1'700'000'000 + i * 86'400,
                               TMockFormat::Full,
                               30 + i % 20,
                               50,
                               35,
                               30 + i % 20 >= 35,
                               3'000'000,
                               {},
                               {}});
        shown.DailyChance[19'700 + i] = 0.01 * i;
    }
    for (int topic = 1; topic <= 30; ++topic) {
        shown.Known.push_back({topic, topic, 40});
        shown.TopicNames[topic] =
            "Onderwerp met een lange naam over zenders, ontvangers en antennes " +
            std::to_string(topic);
    }
    return shown;
}

TAnswerTable ThousandQuestions() {
    TAnswerTable answers;
    answers.fill(kStartSlot);
    for (auto& slot : answers) slot.Assign("A ");
    return answers;
}

TMockResult FiftyQuestions() {
    TMockResult result;
    for (std::int32_t n = 1; n <= 50; ++n) result.Questions.push_back({n, 'A', n % 3 ? 'A' : 'B'});
    result.Total = 50;
    result.Right = 33;
    result.PassMark = 35;
    return result;
}

TExamChoices ManyChoices() {
    TExamChoices choices;
    for (int i = 0; i < 8; ++i)
        choices.Recent.push_back("/home/leerling/examens/een heel lange mapnaam voor de club " +
                                 std::to_string(i));
    choices.Banks = {{"/usr/share/tarvelo/novice", "Novice-oefenbank (200 vragen)"},
                     {"/usr/share/tarvelo/full", "Full-oefenbank (300 vragen)"}};
    return choices;
}

}  // namespace

class DialogFitTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        UseClassicLook();
        window_ = std::make_unique<QWidget>();
        window_->setGeometry(10, 40, 558, 219);  // the program's window at its first place
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanupTestCase() { window_.reset(); }

    void fittedSize_data();
    void fittedSize();
    void dialogFitsAndScrolls_data();
    void dialogFitsAndScrolls();
    void progressTablesShowEveryColumn();
    void messageBoxOverTheWindow();

  private:
    std::unique_ptr<QWidget> window_;
};

void DialogFitTest::fittedSize_data() {
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<QSize>("fitted");
    QTest::addRow("fits") << QSize(300, 200) << QSize(640, 480) << QSize(300, 200);
    QTest::addRow("too tall: the bar widens it")
        << QSize(300, 900) << QSize(640, 480) << QSize(316, 480);
    QTest::addRow("too wide: the bar heightens it")
        << QSize(900, 200) << QSize(640, 480) << QSize(640, 216);
    QTest::addRow("too large both ways") << QSize(900, 900) << QSize(640, 480) << QSize(640, 480);
    QTest::addRow("too tall, no room for the bar")
        << QSize(635, 900) << QSize(640, 480) << QSize(640, 480);
}

void DialogFitTest::fittedSize() {
    QFETCH(QSize, wanted);
    QFETCH(QSize, room);
    QFETCH(QSize, fitted);
    QCOMPARE(FittedSize(wanted, room, 16), fitted);
}

void DialogFitTest::dialogFitsAndScrolls_data() {
    QTest::addColumn<std::function<QDialog*(QWidget*)>>("make");
    using TMake = std::function<QDialog*(QWidget*)>;
    QTest::addRow("overview of 1000 questions") << TMake([](QWidget* parent) -> QDialog* {
        static const TAnswerTable answers = ThousandQuestions();
        return new TOverviewDialog(answers, 1, parent);
    });
    QTest::addRow("Voortgang") << TMake(
        [](QWidget* parent) -> QDialog* { return new TProgressDialog(LargeProgress(), parent); });
    QTest::addRow("mock exam result") << TMake([](QWidget* parent) -> QDialog* {
        return new TMockExamResultDialog(FiftyQuestions(), parent);
    });
    QTest::addRow("mock exam start") << TMake([](QWidget* parent) -> QDialog* {
        const TMockRules full = FormatRules(4);
        return new TMockExamStartDialog(PlanRules(full, {}, 5), full, parent);
    });
    QTest::addRow("chooser") << TMake([](QWidget* parent) -> QDialog* {
        return new TExamChooser(ManyChoices(), {}, {}, parent);
    });
}

// The frame lies on the free area, and the whole of the contents can be
// scrolled to: the viewport and the scroll range together cover them.
void DialogFitTest::dialogFitsAndScrolls() {
    QFETCH(std::function<QDialog*(QWidget*)>, make);
    const std::unique_ptr<QDialog> dialog(make(window_.get()));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const QRect available = dialog->screen()->availableGeometry();
    QVERIFY2(available.contains(dialog->frameGeometry()),
             qPrintable(Rect(dialog->frameGeometry()) + " on " + Rect(available)));
    auto* area = dialog->findChild<QScrollArea*>();
    QVERIFY(area);
    QWidget* body = area->widget();
    QVERIFY(body);
    const QSize needed = body->minimumSizeHint().expandedTo(body->minimumSize());
    QVERIFY(body->width() >= needed.width());
    QVERIFY(body->height() >= needed.height());
    QCOMPARE(area->viewport()->width() + area->horizontalScrollBar()->maximum(), body->width());
    QCOMPARE(area->viewport()->height() + area->verticalScrollBar()->maximum(), body->height());
}

// Each table of Voortgang shows all its columns (no sideways scrolling in
// it) and at least six rows; the dialog scrolls when the screen is smaller.
void DialogFitTest::progressTablesShowEveryColumn() {
    TProgressDialog dialog(LargeProgress(), window_.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (const char* name : {"MockTable", "ChanceTable", "KnownTable"}) {
        QTableWidget* table = dialog.Table(QString::fromLatin1(name));
        QVERIFY2(table, name);
        dialog.Tabs().setCurrentWidget(table->parentWidget());
        QCoreApplication::processEvents();
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
        const int rowsShown = table->viewport()->height() / table->rowHeight(0);
        QVERIFY2(rowsShown >= 6, qPrintable(QStringLiteral("%1: %2").arg(name).arg(rowsShown)));
    }
}

// The "?" list and the other boxes open over the window, not in the middle of
// the screen; the window is at the screen's top left.
void DialogFitTest::messageBoxOverTheWindow() {
    QWidget window;
    window.setGeometry(10, 40, 400, 200);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QRect box;
    QTimer::singleShot(0, [&box] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!shown) qFatal("no message box");
        box = shown->frameGeometry();
        shown->accept();
    });
    TMessageBoxes().Inform(QStringLiteral("Fout beantwoord: 3 7 12"));
    const QRect available = window.screen()->availableGeometry();
    QVERIFY(available.contains(box));
    const QPoint fromWindow = box.center() - window.frameGeometry().center();
    const QPoint fromScreen = box.center() - available.center();
    QVERIFY2(fromWindow.manhattanLength() < fromScreen.manhattanLength() / 2,
             qPrintable(Rect(box) + " window " + Rect(window.frameGeometry())));
}

QTEST_MAIN(DialogFitTest)
#include "dialog_fit_test.moc"
