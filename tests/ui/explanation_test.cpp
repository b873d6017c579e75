// "Uitleg na een fout" as the learner meets it: on the real window, with the
// pack's explanation files and the settings file on disk.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "tests/ui/form_fixture.h"
#include "ui/study/explanation_aid.h"
#include "ui/study/explanation_window.h"
#include "ui/study/overview_dialog.h"
#include "ui/study/study_menu.h"
#include "ui/window/classic_look.h"
#include "ui/window/context_menu.h"

namespace {

const QSize kPicture(200, 80);
const QByteArray kOn = "[Extra]\r\nUitlegNaFout=1\r\n";
const QString kFirst = QStringLiteral("De wet van Ohm: I = U / R = 12 V / 100 Ω = 0,12 A.");
const QString kThird = QStringLiteral("Wie 8,3 A kiest, deelt R door U.");

// Questions 1 to 5, keys A B C A B, shown in order; explanations for 1 and 3.
void WriteExam(const TExamFolder& folder, const QByteArray& moreSettings) {
    folder.WriteKey("1,A\r\n2,B\r\n3,C\r\n4,A\r\n5,B\r\n");
    folder.WritePictures(5, kPicture);
    folder.WriteSettings("[Main]\r\nmaxvragen=6\r\nOpVolgorde=1\r\n" + moreSettings);
    if (!QDir(folder.Path()).mkpath(QStringLiteral("uitleg"))) qFatal("cannot make uitleg");
    folder.WriteFile(QStringLiteral("uitleg/vraag0001.txt"), kFirst.toUtf8() + "\n");
    folder.WriteFile(QStringLiteral("uitleg/vraag0003.txt"), kThird.toUtf8() + "\n");
}

}  // namespace

class ExplanationTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UseClassicLook(); }
    void init() { folder_ = std::make_unique<TExamFolder>(); }
    void cleanup() {
        ui_ = {};
        folder_.reset();
    }

    void followsEveryMiss();
    void closesWithEscapeAndKeepsItsPlace();
    void offByDefaultAndShowsNothing();
    void switchedOnFromTheMenuWithTheOtherAids();
    void overviewsEnterShowsTheExplanation();

  private:
    TForm1& Start(const QByteArray& moreSettings) {
        WriteExam(*folder_, moreSettings);
        ui_.Create(*folder_);
        return *ui_.Form;
    }
    TExplanationWindow* Window() { return ui_.Form->Explanations().Window(); }
    // The explanation is read once the next question was asked to be drawn.
    void Settle() { QCoreApplication::processEvents(); }

    std::unique_ptr<TExamFolder> folder_;
    TFormUnderTest ui_;
};

// Each wrong answer and each "Weet niet" brings that question's explanation,
// a right answer none; the main window keeps the keyboard all along.
void ExplanationTest::followsEveryMiss() {
    TForm1& form = Start(kOn);
    QTest::mouseClick(form.Button2, Qt::LeftButton);  // 1 wrong
    Settle();
    QVERIFY(Window());
    QVERIFY(Window()->isVisible());
    QVERIFY(!Window()->isModal());
    QCOMPARE(Window()->windowTitle(), QString("Uitleg bij vraag 1"));
    QCOMPARE(Window()->Text(), kFirst);
    QCOMPARE(QString::fromStdString(form.Exam().CurrentNumber), QString("0002"));
    QCOMPARE(QApplication::activeWindow(), &form);
    QVERIFY(!form.isAncestorOf(Window()));  // a window of its own, not in the layout

    QTest::mouseClick(form.Button2, Qt::LeftButton);  // 2 right
    Settle();
    QCOMPARE(Window()->windowTitle(), QString("Uitleg bij vraag 1"));

    QTest::mouseClick(form.Button6, Qt::LeftButton);  // "Weet niet" on 3
    Settle();
    QCOMPARE(Window()->Text(), kThird);

    QTest::keyClick(form.Button1, Qt::Key_2);  // 4 wrong, by the digit key; it has none
    Settle();
    QCOMPARE(Window()->windowTitle(), QString("Uitleg bij vraag 4"));
    QCOMPARE(Window()->Text(), QString("Bij deze vraag is geen uitleg."));

    // A screen reader finds the text in a read-only text field, named.
    auto* text = Window()->findChild<QPlainTextEdit*>();
    QVERIFY(text && text->isReadOnly());
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(text);
    QVERIFY(reader);
    QCOMPARE(reader->text(QAccessible::Name), QString("Uitleg bij vraag 4"));
    QCOMPARE(reader->text(QAccessible::Description), QString("Bij deze vraag is geen uitleg."));
    // Readable as it is, at any scale: the lines wrap and the window fits the screen.
    text->setPlainText(kFirst + " " + kThird + " " + kFirst);
    QCOMPARE(text->horizontalScrollBar()->maximum(), 0);
    QVERIFY(form.screen()->availableGeometry().contains(Window()->geometry()));
}

// Escape closes it where it is; the next miss and the next run bring it back there.
void ExplanationTest::closesWithEscapeAndKeepsItsPlace() {
    TForm1& form = Start(kOn);
    QTest::mouseClick(form.Button2, Qt::LeftButton);  // 1 wrong
    Settle();
    Window()->move(300, 40);
    Window()->resize(420, 260);
    Window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Window()));
    QTest::keyClick(Window()->findChild<QPlainTextEdit*>(), Qt::Key_Escape);
    QVERIFY(!Window()->isVisible());
    const QPoint kept = Window()->pos();

    QTest::mouseClick(form.Button1, Qt::LeftButton);  // 2 wrong
    Settle();
    QVERIFY(Window()->isVisible());
    QCOMPARE(Window()->pos(), kept);
    QCOMPARE(Window()->size(), QSize(420, 260));
    Window()->resize(400, 250);  // still open at the close: the place it has then
    form.close();
    const QByteArray written = folder_->ReadSettings();
    QVERIFY2(written.contains("UitlegNaFout=1\r\n"), written.constData());
    QVERIFY2(written.contains("UitlegVenster=" + QByteArray::number(kept.x()) + "," +
                              QByteArray::number(kept.y()) + ",400,250\r\n"),
             written.constData());

    TForm1& again = Start(written.mid(written.indexOf("[Extra]")));
    QTest::mouseClick(again.Button2, Qt::LeftButton);  // 1 wrong
    Settle();
    QCOMPARE(Window()->pos(), kept);
}

// Off, as it starts, a miss reads nothing and shows nothing, and the
// settings file gets no key of it.
void ExplanationTest::offByDefaultAndShowsNothing() {
    TForm1& form = Start({});
    QVERIFY(!form.Explanations().Action()->isChecked());
    QTest::mouseClick(form.Button2, Qt::LeftButton);  // 1 wrong
    QTest::mouseClick(form.Button6, Qt::LeftButton);  // "Weet niet" on 2
    Settle();
    QVERIFY(!Window());
    form.close();
    QVERIFY(!folder_->ReadSettings().contains("Uitleg"));
}

// The item stands with the other study aids; off again, the window goes.
void ExplanationTest::switchedOnFromTheMenuWithTheOtherAids() {
    TForm1& form = Start({});
    QAction* item = form.Explanations().Action();
    const QList<QAction*> items = form.ContextMenu().Menu().actions();
    QCOMPARE(items.indexOf(item), items.indexOf(form.StudyMenu().ShowRightAction()) + 1);
    QVERIFY(item->isCheckable());
    QCOMPARE(item->text(), QString("&Uitleg na een fout"));

    item->trigger();
    QTest::mouseClick(form.Button3, Qt::LeftButton);  // 1 wrong
    Settle();
    QVERIFY(Window() && Window()->isVisible());
    item->trigger();
    QVERIFY(!Window()->isVisible());
    QTest::mouseClick(form.Button1, Qt::LeftButton);  // 2 wrong
    Settle();
    QVERIFY(!Window()->isVisible());
}

void ExplanationTest::overviewsEnterShowsTheExplanation() {
    TForm1& form = Start(kOn);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TOverviewDialog*>(QApplication::activeModalWidget());
        if (!dialog) qFatal("no overview dialog");
        QTest::keyClick(&dialog->Grid(), Qt::Key_Right);
        QTest::keyClick(&dialog->Grid(), Qt::Key_Right);
        QTest::keyClick(&dialog->Grid(), Qt::Key_Return);
    });
    form.StudyMenu().OverviewAction()->trigger();
    Settle();
    QCOMPARE(QString::fromStdString(form.Exam().CurrentNumber), QString("0003"));
    QVERIFY(Window() && Window()->isVisible());
    QCOMPARE(Window()->Text(), kThird);
}

QTEST_MAIN(ExplanationTest)
#include "explanation_test.moc"
