// "Slim oefenen", the chance of passing and "Voortgang…" on real widgets:
// the result dialog's topic rows, the progress dialog on a known history, and
// the aid turned on in the window.
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "study/memory_file.h"
#include "tests/ui/form_fixture.h"
#include "ui/mock_exam/mock_exam_result_dialog.h"
#include "ui/study/overview_dialog.h"
#include "ui/study/progress_dialog.h"
#include "ui/study/smart_practice_menu.h"
#include "ui/study/study_menu.h"
#include "ui/window/classic_look.h"
#include "ui/window/context_menu.h"
#include "ui/window/dialog_placement.h"

namespace {

QStringList Row(const QTableWidget& table, int row) {
    QStringList texts;
    for (int column = 0; column < table.columnCount(); ++column)
        texts << (table.item(row, column) ? table.item(row, column)->text() : QString());
    return texts;
}

QStringList Texts(const QWidget& widget) {
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>()) texts << label->text();
    return texts;
}

}  // namespace

class SmartPracticeTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UseClassicLook(); }
    void resultDialogRowPerTopic();
    void progressDialogOnAKnownHistory();
    void progressDialogWithoutHistoryShowsEveryTab();
    void turnedOnItChoosesAndTheOverviewGivesTheChance();
};

void SmartPracticeTest::resultDialogRowPerTopic() {
    TMockResult result;
    result.Questions = {{1, 'A', 'A'}, {2, 'B', 'C'}, {3, 'C', 'C'}, {4, 'A', 0}};
    result.Right = 2;
    result.Total = 4;
    result.PassMark = 3;
    TMockExamResultDialog dialog(result, nullptr);
    dialog.AddTopicRows({{1, 2, 3}, {4, 0, 1}}, {{1, "Elektriciteit"}});
    dialog.AddNote(QStringLiteral("Slagingskans Novice-examen: 41 %"), QStringLiteral("uitleg"));
    auto* topics = dialog.findChild<QTableWidget*>(QStringLiteral("Topics"));
    QVERIFY(topics);
    QCOMPARE(topics->rowCount(), 2);
    QCOMPARE(Row(*topics, 0), (QStringList{"1. Elektriciteit", "2 van 3"}));
    QCOMPARE(Row(*topics, 1), (QStringList{"Onderwerp 4", "0 van 1"}));
    QBoxLayout* layout = BodyLayout(dialog);
    QVERIFY(layout);
    QVERIFY(layout->indexOf(topics) <
            layout->indexOf(dialog.findChild<QTableWidget*>(QStringLiteral("Questions"))));
    auto* note = dialog.findChild<QLabel*>(QStringLiteral("PassChance"));
    QVERIFY(note);
    QCOMPARE(note->accessibleDescription(), QStringLiteral("uitleg"));
}

void SmartPracticeTest::progressDialogOnAKnownHistory() {
    TProgressData data;
    data.FormatName = QStringLiteral("Novice-examen");
    data.Questions = 40;
    data.PassMark = 29;
    data.Mocks = {
        {1'765'000'000, TMockFormat::Novice, 25, 40, 29, false, 50 * 60'000, {}, std::nullopt},
        {1'765'090'000,
         TMockFormat::Novice,
         32,
         40,
         29,
         true,
         41 * 60'000 + 5'000,
         {},
         TMockPrediction{30.6, 0.714}}};
    data.DailyChance = {{20437, 0.125}, {20438, 0.6449}};
    data.Known = {{1, 3, 10}, {2, 0, 4}};
    data.TopicNames = {{1, "Elektriciteit"}};
    TProgressDialog dialog(data, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QTableWidget* mocks = dialog.Table(QStringLiteral("MockTable"));
    QVERIFY(mocks);
    QCOMPARE(mocks->rowCount(), 2);
    QCOMPARE(Row(*mocks, 1).mid(1),
             (QStringList{"Novice", "32 van 40", "31 van 40", "71 %", "29", "geslaagd", "41:05"}));
    QCOMPARE(Row(*mocks, 0).mid(3, 4),
             (QStringList{"–", "–", "29", "niet geslaagd"}))  // kept before predictions were
    ;
    // The last column, "Tijd", is whole in view.
    const int last = mocks->columnCount() - 1;
    QCOMPARE(mocks->horizontalHeaderItem(last)->text(), QStringLiteral("Tijd"));
    QVERIFY(!mocks->horizontalScrollBar()->isVisible());
    QVERIFY(mocks->columnViewportPosition(last) +
                mocks->horizontalHeader()->sectionSizeHint(last) <=
            mocks->viewport()->width());
    auto* mockChart = dialog.findChild<TPercentChart*>(QStringLiteral("MockChart"));
    QVERIFY(mockChart);
    QCOMPARE(mockChart->Points().size(), std::size_t{2});
    QCOMPARE(mockChart->Points()[1].Value, 80.0);
    QCOMPARE(mockChart->Points()[1].Reference, 72.5);

    QTableWidget* chance = dialog.Table(QStringLiteral("ChanceTable"));
    QCOMPARE(Row(*chance, 0), (QStringList{"15-12-2025", "13 %"}));
    QCOMPARE(Row(*chance, 1), (QStringList{"16-12-2025", "64 %"}));
    QTableWidget* known = dialog.Table(QStringLiteral("KnownTable"));
    QCOMPARE(Row(*known, 0), (QStringList{"1. Elektriciteit", "3", "10", "30 %"}));
    QCOMPARE(Row(*known, 1), (QStringList{"Onderwerp 2", "0", "4", "0 %"}));

    // Every colour is said in words beside its chart.
    const QString words = Texts(dialog).join(' ');
    for (const char* colour :
         {"Donkerblauwe lijn", "Rode streepjeslijn", "Donkergroene lijn", "Donkergroene balk"})
        QVERIFY2(words.contains(QLatin1String(colour)), colour);

    // The tabs by keyboard; each chart gets at least the room it asks for.
    QTabWidget& tabs = dialog.Tabs();
    tabs.setFocus();
    QCOMPARE(tabs.currentIndex(), 0);
    QTest::keyClick(&tabs, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs.currentIndex(), 1);
    auto* chanceChart = dialog.findChild<TPercentChart*>(QStringLiteral("ChanceChart"));
    QVERIFY(chanceChart->isVisible());
    QVERIFY(chanceChart->height() >= 3 * chanceChart->fontMetrics().height());
    QVERIFY(!chanceChart->grab().isNull());
    QTest::keyClick(&tabs, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs.currentIndex(), 2);
}

// With nothing kept yet, every tab's name is whole in view: no arrows.
void SmartPracticeTest::progressDialogWithoutHistoryShowsEveryTab() {
    TProgressDialog dialog(TProgressData{}, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTabBar* bar = dialog.Tabs().tabBar();
    for (int tab = 0; tab < bar->count(); ++tab)
        QVERIFY2(bar->rect().contains(bar->tabRect(tab)), qPrintable(bar->tabText(tab)));
}

// Questions 1-6, keys A, shown in order. "Slim oefenen" turns progress
// keeping on; then the model chooses: the new questions in number order,
// never the one on screen; the overview's head gives the chance of passing.
void SmartPracticeTest::turnedOnItChoosesAndTheOverviewGivesTheChance() {
    TExamFolder folder;
    folder.WriteKey("1,A\r\n2,A\r\n3,A\r\n4,A\r\n5,A\r\n6,A\r\n");
    folder.WritePictures(6, QSize(200, 80));
    folder.WriteSettings(
        "[Main]\r\nmaxvragen=7\r\nOpVolgorde=1\r\n[Proefexamen]\r\nVragen=3\r\nCesuur=2\r\n");
    TFormUnderTest ui;
    ui.Create(folder);
    TForm1& form = *ui.Form;
    TSmartPracticeMenu& smart = form.SmartPractice();
    QVERIFY2(!smart.Practice(), "nothing read while progress is not kept");
    QVERIFY(!form.StudyMenu().KeepProgressAction()->isChecked());

    smart.SmartAction()->trigger();
    QVERIFY(form.StudyMenu().KeepProgressAction()->isChecked());
    QVERIFY(smart.Practice());
    QCOMPARE(form.Exam().CurrentQuestion, 1);
    QTest::mouseClick(form.Button1, Qt::LeftButton);  // 1 right
    QCOMPARE(form.Exam().CurrentQuestion, 2);
    QTest::mouseClick(form.Button2, Qt::LeftButton);  // 2 wrong
    QCOMPARE(form.Exam().CurrentQuestion, 3);
    QCOMPARE(form.Exam().WrongCount, 1);

    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TOverviewDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto* line = dialog->findChild<QLabel*>(QStringLiteral("PassChance"));
        QVERIFY(line);
        // Two answers say too little for a mock exam of three questions.
        QCOMPARE(line->text(), QStringLiteral("Slagingskans Novice-examen: nog niet te schatten "
                                              "(2 van 6 vragen beantwoord)"));
        QVERIFY(line->accessibleDescription().contains(QStringLiteral("beantwoord er minstens 3")));
        QVERIFY(dialog->windowTitle().endsWith(line->text()));
        QVERIFY(line->accessibleDescription().contains(QStringLiteral("3 vragen (2 goed nodig)")));
        seen = true;
        dialog->reject();
    });
    form.StudyMenu().OverviewAction()->trigger();
    QVERIFY(seen);

    form.close();
    QVERIFY(folder.ReadSettings().contains("VoortgangBewaren=1\r\nSlimOefenen=1\r\n"));
    const QDir data(QFileInfo(folder.Path()).absolutePath() + "/data");
    QCOMPARE(data.entryList({"geheugen-*.txt"}, QDir::Files).size(), 1);
}

QTEST_MAIN(SmartPracticeTest)
#include "smart_practice_test.moc"
