// The study aids as the learner reaches them: from the context menu, on the
// real window, with the settings and the kept progress on disk.
#include "ui/study/study_menu.h"

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "study/progress_file.h"
#include "tests/ui/form_fixture.h"
#include "ui/study/overview_dialog.h"
#include "ui/window/classic_look.h"
#include "ui/window/context_menu.h"
#include "ui/window/spin_edit.h"

namespace {

const QSize kPicture(200, 80);
const QColor kGreen(0, 128, 0);

// Questions 1 to 5 with keys A B C # B (any answer to 4 is right), question 7 with key A, none for
// 6; shown in order.
void WriteExam(const TExamFolder& folder, const QByteArray& moreSettings = {}) {
    folder.WriteKey("1,A\r\n2,B\r\n3,C\r\n4,#\r\n5,B\r\n7,A\r\n");
    folder.WritePictures(7, kPicture);
    folder.WriteSettings("[Main]\r\nmaxvragen=7\r\nOpVolgorde=1\r\n" + moreSettings);
}

void WriteBytes(const std::string& path, std::string_view text) {
    QFile file(QFile::decodeName(path.c_str()));
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", path.c_str());
    file.write(text.data(), static_cast<qint64>(text.size()));
}

// Runs `work` on the dialog the next action opens, once it is shown.
void OnNextDialog(std::function<void(TOverviewDialog&)> work) {
    QTimer::singleShot(0, [work] {
        auto* dialog = qobject_cast<TOverviewDialog*>(QApplication::activeModalWidget());
        if (!dialog) qFatal("no overview dialog");
        work(*dialog);
    });
}

}  // namespace

class StudyMenuTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UseClassicLook(); }
    void init() { folder_ = std::make_unique<TExamFolder>(); }
    void cleanup() {
        ui_ = {};
        folder_.reset();
    }

    void noMnemonicTakesA();
    void menuGroupsAndOnOffBoxes();
    void overviewShowsEachState();
    void overviewRowPerTopic();
    void overviewClickJumps();
    void overviewEnterJumps();
    void rightAnswerGreenDuringFlash_data();
    void rightAnswerGreenDuringFlash();
    void wrongOnlyWithNoneWrongSwitchesItselfOff();
    void wrongOnlyRoundEnds();
    void extraSectionAfterTheNineKeys();
    void progressKeptOnlyWhenOn();
    void clearProgressAsksFirst();
    void clearProgressForgetsThisRunsMarks();
    void clearProgressBoxSpeaksDutch();
    void failedWritesToldOnceAndShownInTheTitle();
    void hugeProgressFileToldOnceAndKept();
    void turnedOnMidRunKeepsEarlierMarks();
    void foldersNotInUtf8KeepTheirOwnProgress();

  private:
    TForm1& Start(const QByteArray& moreSettings = {}) {
        WriteExam(*folder_, moreSettings);
        ui_.Create(*folder_);
        return *ui_.Form;
    }
    TStudyMenu& Study() { return ui_.Form->StudyMenu(); }
    QDir Data() const { return QDir(QFileInfo(folder_->Path()).absolutePath() + "/data"); }

    std::unique_ptr<TExamFolder> folder_;
    TFormUnderTest ui_;
};

void StudyMenuTest::noMnemonicTakesA() {
    TForm1& form = Start();
    QVERIFY(!form.ContextMenu().Menu().actions().isEmpty());
    for (QAction* action : form.ContextMenu().Menu().actions()) {
        if (action->isSeparator()) continue;
        QVERIFY2(QKeySequence::mnemonic(action->text()) != QKeySequence(Qt::ALT | Qt::Key_A),
                 qPrintable(action->text()));
    }
}

// The mock exam's items and the study aids stand apart; each on/off item
// shows a box in the menu, ticked or empty, also while it is off.
void StudyMenuTest::menuGroupsAndOnOffBoxes() {
    TForm1& form = Start();
    QMenu& menu = form.ContextMenu().Menu();
    const QList<QAction*> items = menu.actions();
    const auto stop = items.indexOf(menu.findChild<QAction*>(QStringLiteral("MockExamStop")));
    QVERIFY(stop >= 0);
    QCOMPARE(items.indexOf(Study().OverviewAction()), stop + 2);
    QVERIFY(items[stop + 1]->isSeparator());

    menu.popup(form.mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // The pixels in front of an item's text, where the box goes.
    const auto checkColumn = [&menu](QAction* item) {
        const QRect row = menu.actionGeometry(item);
        return menu.grab(QRect(row.left() + 2, row.top() + 2, 14, row.height() - 4)).toImage();
    };
    const QImage plain = checkColumn(Study().OverviewAction());
    for (QAction* onOff :
         {Study().WrongOnlyAction(), Study().ShowRightAction(), Study().KeepProgressAction()}) {
        QVERIFY(onOff->isCheckable());
        QVERIFY(!onOff->isChecked());
        const QImage off = checkColumn(onOff);
        QVERIFY2(off != plain, qPrintable(onOff->text()));
        // Only the look: the aid itself stays off.
        const QSignalBlocker quiet(onOff);
        onOff->setChecked(true);
        menu.update();
        QVERIFY2(checkColumn(onOff) != off, qPrintable(onOff->text()));
        onOff->setChecked(false);
    }
    menu.close();
}

void StudyMenuTest::overviewShowsEachState() {
    TForm1& form = Start();
    form.Exam().Slot(1).Mark = '*';
    form.Exam().Slot(2).Mark = '!';
    form.Exam().Slot(3).Mark = '@';
    bool seen = false;
    OnNextDialog([&](TOverviewDialog& dialog) {
        TOverviewGrid& grid = dialog.Grid();
        QCOMPARE(grid.Count(), 7);
        const QImage picture = grid.grab().toImage();
        const struct {
            int number;
            QColor colour;
            TQuestionState state;
        } cells[] = {{1, kGreen, TQuestionState::Right},
                     {2, QColor(255, 255, 0), TQuestionState::Wrong},
                     {3, QColor(0, 0, 255), TQuestionState::Passed},
                     {4, grid.palette().color(QPalette::Button), TQuestionState::Unanswered},
                     {6, QColor(160, 160, 160), TQuestionState::NoKey}};
        for (const auto& cell : cells) {
            const QPoint corner = grid.CellRect(cell.number).topLeft() + QPoint(3, 3);
            QCOMPARE(QColor(picture.pixel(corner)), cell.colour);
        }
        QStringList symbols;
        for (TQuestionState state :
             {TQuestionState::Right, TQuestionState::Wrong, TQuestionState::Passed,
              TQuestionState::Unanswered, TQuestionState::NoKey})
            symbols << TOverviewGrid::SymbolOf(state);
        QCOMPARE(symbols.removeDuplicates(), 0);
        QCOMPARE(dialog.CountText(0, TQuestionState::Right), QString("1"));
        QCOMPARE(dialog.CountText(0, TQuestionState::Wrong), QString("1"));
        QCOMPARE(dialog.CountText(0, TQuestionState::Passed), QString("1"));
        QCOMPARE(dialog.CountText(0, TQuestionState::Unanswered), QString("3"));
        QCOMPARE(dialog.CountText(0, TQuestionState::NoKey), QString("1"));
        QCOMPARE(dialog.windowTitle(), QString("Overzicht: 1 goed, 1 fout, 1 overgeslagen"));
        // Without a topic file the overview stays as it was: one row, no bar.
        QCOMPARE(dialog.SummaryRows(), 1);
        QVERIFY(dialog.Summary().BarRect(0).isNull());
        // Seven questions make a row of seven cells, and the dialog no wider
        // than what it holds.
        QCOMPARE(grid.Columns(), 7);
        QVERIFY2(dialog.width() < 600, qPrintable(QString::number(dialog.width())));
        // The number on blue is white, and so is the heading "Overgeslagen":
        // black on blue is too dark to read.
        // Text drawn smoothly: light ink is a pixel much lighter than the
        // blue, dark ink one much darker.
        const auto hasInk = [](const QImage& image, const QRect& area, const QColor& ink) {
            const bool light = ink.lightness() > 127;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    const int lightness = QColor(image.pixel(x, y)).lightness();
                    if (light ? lightness > 200 : lightness < 50) return true;
                }
            return false;
        };
        const QRect blueCell = grid.CellRect(3).adjusted(4, 4, -4, -4);
        QVERIFY(hasInk(picture, blueCell, Qt::white));
        QVERIFY(!hasInk(picture, blueCell, Qt::black));
        const QImage counts = dialog.Summary().grab().toImage();
        int blueHeading = -1;
        for (int x = 0; x < counts.width() && blueHeading < 0; ++x)
            if (QColor(counts.pixel(x, 3)) == QColor(0, 0, 255)) blueHeading = x;
        QVERIFY(blueHeading >= 0);
        QVERIFY(hasInk(counts, QRect(blueHeading, 0, 40, 12), Qt::white));
        seen = true;
        dialog.reject();
    });
    Study().OverviewAction()->trigger();
    QVERIFY(seen);
    QCOMPARE(QString::fromStdString(form.Exam().CurrentNumber), QString("0001"));
}

void StudyMenuTest::overviewRowPerTopic() {
    folder_->WriteFile(QStringLiteral("onderwerpen.txt"),
                       "Onderwerp 1: Techniek\r\nOnderwerp 2: Regels\r\n"
                       "1,1\r\n2,1\r\n3,2\r\n4,2\r\n5,2\r\n");
    TForm1& form = Start();
    form.Exam().Slot(1).Mark = '*';
    form.Exam().Slot(2).Mark = '!';
    form.Exam().Slot(3).Mark = '@';
    bool seen = false;
    OnNextDialog([&](TOverviewDialog& dialog) {
        QCOMPARE(dialog.SummaryRows(), 3);
        const struct {
            int row;
            QString title;
            int right, wrong, passed, notYet;
        } rows[] = {{1, "1. Techniek", 1, 1, 0, 0}, {2, "2. Regels", 0, 0, 1, 2}};
        for (const auto& row : rows) {
            QCOMPARE(dialog.CountText(row.row, TQuestionState::Right), QString::number(row.right));
            QCOMPARE(dialog.CountText(row.row, TQuestionState::Wrong), QString::number(row.wrong));
            QCOMPARE(dialog.CountText(row.row, TQuestionState::Passed),
                     QString::number(row.passed));
            QCOMPARE(dialog.CountText(row.row, TQuestionState::Unanswered),
                     QString::number(row.notYet));
            QVERIFY(!dialog.Summary().BarRect(row.row).isNull());
            const QString words = QStringLiteral(
                                      "%1: Goed %2, Fout %3, Overgeslagen %4, Nog niet "
                                      "beantwoord %5")
                                      .arg(row.title)
                                      .arg(row.right)
                                      .arg(row.wrong)
                                      .arg(row.passed)
                                      .arg(row.notYet);
            QVERIFY2(dialog.Summary().accessibleDescription().contains(words),
                     qPrintable(dialog.Summary().accessibleDescription()));
        }
        // Half right, half wrong: green on the left, yellow on the right.
        const QImage bar = dialog.Summary().grab(dialog.Summary().BarRect(1)).toImage();
        QCOMPARE(QColor(bar.pixel(5, bar.height() / 2)), kGreen);
        QCOMPARE(QColor(bar.pixel(bar.width() - 5, bar.height() / 2)), QColor(255, 255, 0));
        seen = true;
        dialog.reject();
    });
    Study().OverviewAction()->trigger();
    QVERIFY(seen);
}

void StudyMenuTest::overviewClickJumps() {
    TForm1& form = Start();
    OnNextDialog([](TOverviewDialog& dialog) {
        QTest::mouseClick(&dialog.Grid(), Qt::LeftButton, {}, dialog.Grid().CellRect(5).center());
    });
    Study().OverviewAction()->trigger();
    QCOMPARE(QString::fromStdString(form.Exam().CurrentNumber), QString("0005"));
    QCOMPARE(form.SpinEdit1->Text(), QString("5"));
    QCOMPARE(form.Exam().ShownCount, 1);
}

void StudyMenuTest::overviewEnterJumps() {
    TForm1& form = Start();
    OnNextDialog([](TOverviewDialog& dialog) {
        QCOMPARE(dialog.Grid().Current(), 1);
        QTest::keyClick(&dialog.Grid(), Qt::Key_Down);  // 21 is beyond 7: the last
        QTest::keyClick(&dialog.Grid(), Qt::Key_Left);
        QTest::keyClick(&dialog.Grid(), Qt::Key_Return);
    });
    Study().OverviewAction()->trigger();
    QCOMPARE(QString::fromStdString(form.Exam().CurrentNumber), QString("0006"));
}

void StudyMenuTest::rightAnswerGreenDuringFlash_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("green");
    const QByteArray on = "[Extra]\r\nGoedeAntwoordTonen=1\r\n";
    QTest::addRow("on, key B") << on << 2 << "Button2";
    QTest::addRow("on, key C") << on << 3 << "Button3";
    QTest::addRow("on, no key") << on << 6 << "";
    QTest::addRow("off") << QByteArray() << 2 << "";
}

void StudyMenuTest::rightAnswerGreenDuringFlash() {
    QFETCH(QByteArray, settings);
    QFETCH(int, question);
    QFETCH(QString, green);
    TForm1& form = Start(settings);
    form.Exam().JumpTo(question);
    QList<QPushButton*> buttons = {form.Button1, form.Button2, form.Button3};
    QList<QColor> before;
    for (QPushButton* button : buttons) before << button->palette().color(QPalette::Button);
    QStringList greenDuringFlash;
    connect(&form, &TForm1::FlashBegins, this, [&] {
        for (QPushButton* button : buttons)
            if (button->palette().color(QPalette::Button) == kGreen)
                greenDuringFlash << button->objectName();
    });
    // The answer "C" is wrong for every question here but 3, and "A" for 3.
    QTest::mouseClick(question == 3 ? form.Button1 : form.Button3, Qt::LeftButton);
    QCOMPARE(ui_.Beeps, 1);
    QCOMPARE(greenDuringFlash.join(","), green);
    for (int i = 0; i < buttons.size(); ++i)
        QCOMPARE(buttons[i]->palette().color(QPalette::Button), before[i]);
    QCOMPARE(form.Exam().WrongCount, 1);
    QCOMPARE(ui_.ColoursDuringFlashWait.size(), std::size_t{1});
    QCOMPARE(ui_.ColoursDuringFlashWait[0], QColor(255, 0, 0));
}

void StudyMenuTest::wrongOnlyWithNoneWrongSwitchesItselfOff() {
    TForm1& form = Start();
    Study().WrongOnlyAction()->trigger();
    QCOMPARE(ui_.Boxes->Messages, QStringList{"Alle foute vragen zijn nu goed beantwoord."});
    QVERIFY(!Study().WrongOnlyAction()->isChecked());
    QVERIFY(!form.Exam().AlleenFouteVragen);
    QCOMPARE(QString::fromStdString(form.Exam().CurrentNumber), QString("0001"));
}

void StudyMenuTest::wrongOnlyRoundEnds() {
    TForm1& form = Start();
    QTest::mouseClick(form.Button2, Qt::LeftButton);  // 1 wrong, on to 2
    QTest::mouseClick(form.Button2, Qt::LeftButton);  // 2 right, on to 3
    Study().WrongOnlyAction()->trigger();
    QVERIFY(form.Exam().AlleenFouteVragen);
    QTest::mouseClick(form.Button1, Qt::LeftButton);  // 3 wrong; next wrong after 3 is 1
    QCOMPARE(QString::fromStdString(form.Exam().CurrentNumber), QString("0001"));
    QTest::mouseClick(form.Button3, Qt::LeftButton);  // 1 wrong again; on to 3
    QCOMPARE(QString::fromStdString(form.Exam().CurrentNumber), QString("0003"));
    QTest::mouseClick(form.Button3, Qt::LeftButton);  // 3 right, on to 1
    QTest::mouseClick(form.Button1, Qt::LeftButton);  // 1 right: none left
    QCOMPARE(ui_.Boxes->Messages, QStringList{"Alle foute vragen zijn nu goed beantwoord."});
    QVERIFY(!form.Exam().AlleenFouteVragen);
    emit form.ContextMenu().Menu().aboutToShow();
    QVERIFY(!Study().WrongOnlyAction()->isChecked());
}

void StudyMenuTest::extraSectionAfterTheNineKeys() {
    TForm1& form = Start();
    Study().ShowRightAction()->trigger();
    form.close();
    const QByteArray written = folder_->ReadSettings();
    const qsizetype lastOfMain = written.indexOf("OpVolgorde=1\r\n");
    const qsizetype extra =
        written.indexOf("[Extra]\r\nGoedeAntwoordTonen=1\r\nVoortgangBewaren=0\r\n");
    QVERIFY2(lastOfMain >= 0 && extra > lastOfMain, written.constData());
}

void StudyMenuTest::progressKeptOnlyWhenOn() {
    TForm1& form = Start();
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    form.close();
    QVERIFY(!Data().exists());
    QVERIFY(!folder_->ReadSettings().contains("[Extra]"));

    TForm1& again = Start();
    Study().KeepProgressAction()->trigger();
    QTest::mouseClick(again.Button2, Qt::LeftButton);  // 1 wrong
    again.close();
    QCOMPARE(Data().entryList({"voortgang-*.txt"}, QDir::Files).size(), 1);

    ui_.Create(*folder_);  // the same settings file and folder
    TForm1& third = *ui_.Form;
    QVERIFY(Study().KeepProgressAction()->isChecked());
    QCOMPARE(third.Exam().Slot(1).Mark, '!');
    QCOMPARE(third.Exam().WrongCount, 0);
}

void StudyMenuTest::clearProgressAsksFirst() {
    Start("[Extra]\r\nVoortgangBewaren=1\r\n");
    QTest::mouseClick(ui_.Form->Button2, Qt::LeftButton);
    QCOMPARE(Data().entryList({"voortgang-*.txt"}, QDir::Files).size(), 1);
    ui_.ConfirmAnswer = false;
    Study().ClearProgressAction()->trigger();
    QCOMPARE(Data().entryList({"voortgang-*.txt"}, QDir::Files).size(), 1);
    ui_.ConfirmAnswer = true;
    Study().ClearProgressAction()->trigger();
    QCOMPARE(ui_.Questions.size(), 2);
    QCOMPARE(Data().entryList(QDir::Files).size(), 0);
}

// After "Voortgang wissen…" nothing of before comes back: not at the close's
// write, not at the next answer's, not after a new start.
void StudyMenuTest::clearProgressForgetsThisRunsMarks() {
    TForm1& form = Start("[Extra]\r\nVoortgangBewaren=1\r\n");
    QTest::mouseClick(form.Button1, Qt::LeftButton);  // 1 right, on to 2
    QTest::mouseClick(form.Button1, Qt::LeftButton);  // 2 wrong, on to 3
    form.Exam().JumpTo(1);
    QCOMPARE(form.palette().color(QPalette::Window), kGreen);
    Study().ClearProgressAction()->trigger();
    QCOMPARE(form.Exam().Slot(1).Mark, kMarkUnanswered);
    QCOMPARE(form.Exam().Slot(2).Mark, kMarkUnanswered);
    QCOMPARE(form.palette().color(QPalette::Window), form.palette().color(QPalette::Button));
    QCOMPARE(form.Exam().RightCount, 1);  // the score line's counters stay
    QCOMPARE(form.Exam().WrongCount, 1);
    QTest::mouseClick(form.Button3, Qt::LeftButton);  // 1 wrong now
    form.close();

    ui_.Create(*folder_);
    QCOMPARE(ui_.Form->Exam().Slot(1).Mark, kMarkWrong);
    QCOMPARE(ui_.Form->Exam().Slot(2).Mark, kMarkUnanswered);
}

// The confirmation's own buttons, in Dutch, over the window it was asked
// from (not in the middle of the screen); Escape keeps the progress.
void StudyMenuTest::clearProgressBoxSpeaksDutch() {
    const TFormSeams seams;
    QWidget window;  // away from the screen's middle
    window.setGeometry(0, 0, 500, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList buttons;
    QPoint boxCentre;
    bool escaped = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) qFatal("no confirmation");
        for (QAbstractButton* button : box->buttons()) buttons << button->text();
        boxCentre = box->frameGeometry().center();
        QTest::keyClick(box, Qt::Key_Escape);
        escaped = true;
    });
    QVERIFY(!seams.Confirm(&window, QStringLiteral("De bewaarde voortgang van deze map wissen?")));
    QVERIFY(escaped);
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"Annuleren", "Wissen"}));
    const QPoint off = boxCentre - window.frameGeometry().center();
    QVERIFY2(off.manhattanLength() < 60,
             qPrintable(QStringLiteral("%1,%2").arg(off.x()).arg(off.y())));
}

// A full disk: one box in the run, the title says so while it lasts, and the
// close says it again when its own write fails too.
void StudyMenuTest::failedWritesToldOnceAndShownInTheTitle() {
    bool diskFull = true;
    ui_.WriteProgress = [&diskFull](const std::string& path, std::string_view text) {
        if (diskFull) return false;
        WriteBytes(path, text);
        return true;
    };
    TForm1& form = Start("[Extra]\r\nVoortgangBewaren=1\r\n");
    const QString title = form.windowTitle();
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(form.Button6, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    QCOMPARE(ui_.Boxes->Messages.size(), 1);
    QVERIFY2(ui_.Boxes->Messages[0].startsWith("De voortgang kon niet worden bewaard"),
             qPrintable(ui_.Boxes->Messages[0]));
    QCOMPARE(form.windowTitle(), title + " – voortgang niet bewaard");

    diskFull = false;
    QTest::mouseClick(form.Button6, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(form.windowTitle(), title);
    diskFull = true;
    QTest::mouseClick(form.Button6, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(ui_.Boxes->Messages.size(), 1);
    form.close();
    QCOMPARE(ui_.Boxes->Messages.size(), 2);
    QVERIFY(ui_.Boxes->Messages[1].startsWith("De voortgang kon niet worden bewaard"));
}

// 300 MiB of mark lines would once be read whole; now the start reads none
// of a file beyond any progress file's size, says so once, and keeps it.
void StudyMenuTest::hugeProgressFileToldOnceAndKept() {
    const std::filesystem::path exam =
        std::filesystem::canonical(QFile::encodeName(folder_->Path()).toStdString());
    const std::filesystem::path data = QFile::encodeName(Data().path()).toStdString();
    std::filesystem::create_directories(data);
    const std::filesystem::path file = data / ProgressFileName(exam.string());
    std::string huge = "Tarvelo voortgang 1\nmap=" + exam.string() + "\n";
    while (huge.size() <= kMaxProgressFileBytes) huge += "1=A*\n";
    WriteBytes(file.string(), huge);

    TForm1& form = Start("[Extra]\r\nVoortgangBewaren=1\r\n");
    QCoreApplication::processEvents();
    QCOMPARE(ui_.Boxes->Messages.size(), 1);
    QVERIFY2(ui_.Boxes->Messages[0].contains("te groot"), qPrintable(ui_.Boxes->Messages[0]));
    QCOMPARE(form.Exam().Slot(1).Mark, kMarkUnanswered);
    QTest::mouseClick(form.Button6, Qt::LeftButton);
    form.close();
    QCOMPARE(ui_.Boxes->Messages.size(), 1);
    QCOMPARE(std::filesystem::file_size(file.string() + ".te-groot"), huge.size());
}

void StudyMenuTest::turnedOnMidRunKeepsEarlierMarks() {
    TForm1& first = Start("[Extra]\r\nVoortgangBewaren=1\r\n");
    QTest::mouseClick(first.Button6, Qt::LeftButton);  // 1 passed over
    QTest::mouseClick(first.Button1, Qt::LeftButton);  // 2 wrong
    first.close();

    TForm1& second = Start();  // the aid off: nothing read
    QCOMPARE(second.Exam().Slot(2).Mark, ' ');
    QTest::mouseClick(second.Button1, Qt::LeftButton);  // 1 right
    Study().KeepProgressAction()->trigger();
    QCOMPARE(second.Exam().Slot(1).Mark, '*');
    QCOMPARE(second.Exam().Slot(2).Mark, '!');
    second.close();

    ui_.Create(*folder_);
    QCOMPARE(ui_.Form->Exam().Slot(1).Mark, '*');
    QCOMPARE(ui_.Form->Exam().Slot(2).Mark, '!');
}

// Two folders whose names are Latin-1, not UTF-8 ("één" and "oefenëxamen"
// alike have no QString of their own): each keeps its own progress file.
void StudyMenuTest::foldersNotInUtf8KeepTheirOwnProgress() {
    const std::filesystem::path base = QFile::encodeName(folder_->Path()).toStdString();
    const std::filesystem::path folders[] = {base / "oefen\xe9xamen", base / "oefen\xebxamen"};
    WriteExam(*folder_);  // the settings file beside the exam folder
    folder_->WriteSettings(
        "[Main]\r\nmaxvragen=7\r\nOpVolgorde=1\r\n[Extra]\r\nVoortgangBewaren=1\r\n");
    for (std::size_t i = 0; i < 2; ++i) {
        std::filesystem::create_directory(folders[i]);
        QVERIFY(::chdir(folders[i].c_str()) == 0);
        QFile key(QStringLiteral("antwoorden.txt"));
        QVERIFY(key.open(QIODevice::WriteOnly));
        key.write("1,A\r\n2,B\r\n");
        key.close();
        for (int n = 0; n <= 2; ++n) {
            QImage picture(kPicture, QImage::Format_RGB32);
            picture.fill(Qt::white);
            QVERIFY(
                picture.save(QStringLiteral("vraag%1.bmp").arg(n, 4, 10, QLatin1Char('0')), "BMP"));
        }
        ui_.Create(*folder_);
        // The first folder's question 1 right, the second's wrong.
        QTest::mouseClick(i == 0 ? ui_.Form->Button1 : ui_.Form->Button2, Qt::LeftButton);
        ui_.Form->close();
    }
    QCOMPARE(Data().entryList({QStringLiteral("voortgang-*.txt")}, QDir::Files).size(), 2);
    for (std::size_t i = 0; i < 2; ++i) {
        QVERIFY(::chdir(folders[i].c_str()) == 0);
        ui_.Create(*folder_);
        QCOMPARE(ui_.Form->Exam().Slot(1).Mark, i == 0 ? kMarkRight : kMarkWrong);
        ui_.Form->close();
    }
    QVERIFY(QDir::setCurrent(folder_->Path()));
}

QTEST_MAIN(StudyMenuTest)
#include "study_menu_test.moc"
