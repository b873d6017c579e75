// The window driven as a user drives it: mouse clicks and key presses on the
// real controls, with the exam, the settings file and the pictures on disk.
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "settings/settings_file.h"
#include "tests/ui/form_fixture.h"
#include "ui/window/classic_look.h"
#include "ui/window/spin_edit.h"
#include "ui/window/tab_panel.h"

namespace {

const QSize kPicture(200, 80);

// Questions 1 to 5 with keys A B C A B, shown in order so every test knows
// which question comes next.
void WriteOrderedExam(const TExamFolder& folder, const QByteArray& moreSettings = {}) {
    folder.WriteKey("1,A\r\n2,B\r\n3,C\r\n4,A\r\n5,B\r\n");
    folder.WritePictures(5, kPicture);
    folder.WriteSettings("[Main]\r\nmaxvragen=5\r\nOpVolgorde=1\r\n" + moreSettings);
}

void FocusOn(QWidget* widget) {
    widget->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), widget);
}

// Types `action` ("click", a digit, "space", "enter", "return") on `control`.
void Act(QWidget* control, const QString& action) {
    if (action == "click") return QTest::mouseClick(control, Qt::LeftButton);
    FocusOn(control);
    QWidget* target = QApplication::focusWidget();
    if (action == "space") return QTest::keyClick(target, Qt::Key_Space);
    if (action == "enter") return QTest::keyClick(target, Qt::Key_Enter);
    if (action == "return") return QTest::keyClick(target, Qt::Key_Return);
    QTest::keyClick(target, action.at(0).toLatin1());
}

QString Current(TForm1& form) { return QString::fromStdString(form.Exam().CurrentNumber); }

}  // namespace

class FormBehaviourTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UseClassicLook(); }
    void init() { folder_ = std::make_unique<TExamFolder>(); }
    void cleanup() {
        ui_ = {};
        folder_.reset();
    }

    void answering_data();
    void answering();
    void fourthAnswerByButtonAndDigit();
    void closing_data();
    void closing();
    void letterAInTheNumberBoxDoesNotClose();
    void focusFollowsClicks();
    void optionsPanel();
    void answerLineFollowsCheckBox2();
    void answerLineShownFromSettings();
    void numberBoxJumps();
    void numberBoxMaximumRaisesNoChange();
    void flashColoursInOrder();
    void brokenPictureShowsErrorWithFullStop_data();
    void brokenPictureShowsErrorWithFullStop();
    void failedStartUpStillOpensTheWindow_data();
    void failedStartUpStillOpensTheWindow();
    void wrongListBreaksLines();
    void numberLabelFollowsWindowSize();
    void missingKeyFileClosesAtStartUp();
    void failedSettingsWriteStillCloses();

  private:
    TForm1& Start(const QByteArray& moreSettings = {}) {
        WriteOrderedExam(*folder_, moreSettings);
        ui_.Create(*folder_);
        return *ui_.Form;
    }

    std::unique_ptr<TExamFolder> folder_;
    TFormUnderTest ui_;
};

void FormBehaviourTest::answering_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<QString>("current");
    // Question 1 is on screen; its key is A.
    QTest::addRow("click A") << "Button1"
                             << "click" << 1 << 0 << "0002";
    QTest::addRow("click B") << "Button2"
                             << "click" << 0 << 1 << "0002";
    QTest::addRow("1 on B answers A") << "Button2"
                                      << "1" << 1 << 0 << "0002";
    QTest::addRow("2 on A answers B") << "Button1"
                                      << "2" << 0 << 1 << "0002";
    QTest::addRow("3 on C") << "Button3"
                            << "3" << 0 << 1 << "0002";
    QTest::addRow("4 with three answers") << "Button1"
                                          << "4" << 0 << 0 << "0001";
    QTest::addRow("5 does nothing") << "Button1"
                                    << "5" << 0 << 0 << "0001";
    QTest::addRow("digit on Weet niet") << "Button6"
                                        << "1" << 0 << 0 << "0001";
    QTest::addRow("digit on a check box") << "CheckBox3"
                                          << "1" << 0 << 0 << "0001";
    QTest::addRow("space on A") << "Button1"
                                << "space" << 1 << 0 << "0002";
    QTest::addRow("enter on A") << "Button1"
                                << "enter" << 1 << 0 << "0002";
    QTest::addRow("return on B") << "Button2"
                                 << "return" << 0 << 1 << "0002";
    QTest::addRow("return on Weet niet") << "Button6"
                                         << "return" << 0 << 0 << "0002";
}

void FormBehaviourTest::answering() {
    QFETCH(QString, control);
    QFETCH(QString, action);
    QFETCH(int, right);
    QFETCH(int, wrong);
    QFETCH(QString, current);
    TForm1& form = Start();
    form.TabControl1->show();
    Act(form.findChild<QWidget*>(control), action);
    QCOMPARE(form.Exam().RightCount, right);
    QCOMPARE(form.Exam().WrongCount, wrong);
    QCOMPARE(ui_.Beeps, wrong);
    QCOMPARE(Current(form), current);
    QCOMPARE(form.Label2->text(),
             QString("%1: %2/%3/0").arg(current.toInt()).arg(right).arg(wrong));
    QVERIFY(ui_.Boxes->Errors.isEmpty());
}

void FormBehaviourTest::fourthAnswerByButtonAndDigit() {
    folder_->WriteKey("1,D\r\n2,D\r\n");
    folder_->WritePictures(3, kPicture);
    folder_->WriteSettings("[Main]\r\nantwoordenpervraag=4\r\nmaxvragen=3\r\nOpVolgorde=1\r\n");
    ui_.Create(*folder_);
    TForm1& form = *ui_.Form;
    QVERIFY(form.Button10->isVisible() && form.Label8->isVisible());
    Act(form.Button3, "4");
    QTest::mouseClick(form.Button10, Qt::LeftButton);
    QCOMPARE(form.Exam().RightCount, 2);
    QCOMPARE(Current(form), QString("0003"));
}

void FormBehaviourTest::closing_data() {
    QTest::addColumn<QString>("how");
    QTest::addRow("Afsluiten clicked") << "click";
    QTest::addRow("letter a on A") << "a";
    QTest::addRow("letter A on a check box") << "A";
    QTest::addRow("Alt+A in the number box") << "alt";
    QTest::addRow("close box") << "close";
    QTest::addRow("CloseWindow") << "view";
}

// Every way of closing writes the same settings, once, and ends the window.
void FormBehaviourTest::closing() {
    QFETCH(QString, how);
    TForm1& form = Start("Screenpos_left=30\r\nScreenpos_top=40\r\nWachtGoed=1\r\n");
    if (how == "click") QTest::mouseClick(form.Button5, Qt::LeftButton);
    if (how == "a") Act(form.Button1, "a");
    if (how == "A") {
        QTest::mouseClick(form.Button8, Qt::LeftButton);
        FocusOn(form.CheckBox2);
        QTest::keyClick(form.CheckBox2, Qt::Key_A, Qt::ShiftModifier);
    }
    if (how == "alt") {
        FocusOn(form.SpinEdit1->Editor());
        QTest::keyClick(form.SpinEdit1->Editor(), Qt::Key_A, Qt::AltModifier);
    }
    if (how == "close") QVERIFY(form.close());
    if (how == "view") form.CloseWindow();
    QTRY_VERIFY(form.WasClosed());  // a mnemonic presses its button after a short delay
    QVERIFY(!form.isVisible());
    TSettings expected;
    expected.MaxVragen = 5;
    expected.OpVolgorde = true;
    expected.WachtGoed = true;
    expected.Screenpos_left = 30;
    expected.Screenpos_top = 40;
    QCOMPARE(settings::ReadSettingsFile(folder_->SettingsPath()), expected);
    QVERIFY(folder_->ReadSettings().contains("\r\nAuthor=Olverant, Quenbar\r\n"));
    QVERIFY(ui_.Boxes->Errors.isEmpty());
}

void FormBehaviourTest::letterAInTheNumberBoxDoesNotClose() {
    TForm1& form = Start();
    FocusOn(form.SpinEdit1->Editor());
    QTest::keyClick(form.SpinEdit1->Editor(), Qt::Key_A);
    QTest::qWait(200);
    QVERIFY(!form.WasClosed());
    QVERIFY(form.isVisible());
}

void FormBehaviourTest::focusFollowsClicks() {
    TForm1& form = Start();
    QCOMPARE(QApplication::focusWidget(), form.Button1);
    QTest::mouseClick(form.Button6, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), form.Button6);
    QTest::mouseClick(form.Label2, Qt::LeftButton);
    QTest::mouseClick(form.Image1, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), form.Button6);
    QTest::keyClick(form.Button6, '1');  // digits do nothing off the answer buttons
    QCOMPARE(form.Exam().RightCount + form.Exam().WrongCount, 0);
    QTest::mouseClick(form.Button8, Qt::LeftButton);
    QTest::mouseClick(form.CheckBox1, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), form.CheckBox1);
    QTest::mouseClick(form.SpinEdit1->Editor(), Qt::LeftButton);
    QVERIFY(form.SpinEdit1->isAncestorOf(QApplication::focusWidget()));
}

void FormBehaviourTest::optionsPanel() {
    TForm1& form = Start();
    QTest::mouseClick(form.Button8, Qt::LeftButton);
    QVERIFY(form.TabControl1->isVisible());
    QTest::mouseClick(form.Button8, Qt::LeftButton);
    QVERIFY(form.TabControl1->isHidden());
    QTest::mouseClick(form.Button8, Qt::LeftButton);
    QTest::mouseClick(form.Button9, Qt::LeftButton);
    QVERIFY(form.TabControl1->isHidden());
    form.Button9->click();
    QVERIFY(form.TabControl1->isHidden());
}

void FormBehaviourTest::answerLineFollowsCheckBox2() {
    TForm1& form = Start();
    QTest::mouseClick(form.Button8, Qt::LeftButton);
    QTest::mouseClick(form.CheckBox2, Qt::LeftButton);
    QVERIFY(form.Label1->isVisible());
    QVERIFY(form.Exam().AltijdTonen);
    QTest::mouseClick(form.CheckBox2, Qt::LeftButton);
    QVERIFY(form.Label1->isHidden());
    QVERIFY(!form.Exam().AltijdTonen);
    QTest::mouseClick(form.CheckBox1, Qt::LeftButton);
    QTest::mouseClick(form.CheckBox3, Qt::LeftButton);
    QVERIFY(form.Exam().WachtGoed);
    QVERIFY(!form.Exam().OpVolgorde);
}

void FormBehaviourTest::answerLineShownFromSettings() {
    TForm1& form = Start("AltijdTonen=1\r\n");
    QVERIFY(form.CheckBox2->isChecked());
    QVERIFY(form.Label1->isVisible());
    QCOMPARE(form.Label1->text(), QString("0001--> A "));
    QVERIFY(form.Label1->width() > 32);  // the label widens to its text
}

void FormBehaviourTest::numberBoxJumps() {
    TForm1& form = Start();
    QLineEdit* editor = form.SpinEdit1->Editor();
    QTest::mouseClick(editor, Qt::LeftButton);
    editor->selectAll();
    QTest::keyClick(editor, '3');
    QCOMPARE(Current(form), QString("0003"));
    QTest::keyClick(editor, Qt::Key_Up);
    QCOMPARE(Current(form), QString("0004"));
    QCOMPARE(form.Exam().ShownCount, 1);  // a jump chooses nothing
    QTest::keyClicks(editor, "0");        // 40: beyond the last key line (5)
    QCOMPARE(ui_.Boxes->Messages, QStringList("bestand \"vraag0040.bmp\" niet gevonden"));
    QTest::mouseClick(form.Button6, Qt::LeftButton);  // leaving the box applies its limits
    QCOMPARE(form.SpinEdit1->Text(), QString("5"));
    QCOMPARE(form.Exam().ShownCount, 2);
}

void FormBehaviourTest::numberBoxMaximumRaisesNoChange() {
    TForm1& form = Start();
    form.SpinEdit1->SetValue(4);
    QCOMPARE(Current(form), QString("0004"));
    form.Exam().CurrentNumber = "marker";
    form.SetNumberBoxMaximum(2);
    QCOMPARE(form.SpinEdit1->MaxValue(), 2);
    QCOMPARE(form.SpinEdit1->Text(), QString("4"));
    QCOMPARE(Current(form), QString("marker"));
}

void FormBehaviourTest::flashColoursInOrder() {
    TForm1& form = Start("WachtGoed=1\r\n");
    const QColor face = form.palette().color(QPalette::Button);
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    QCOMPARE(ui_.ColoursDuringFlashWait, std::vector<QColor>{QColor(255, 0, 0)});
    QCOMPARE(ui_.Beeps, 1);
    QCOMPARE(form.palette().color(QPalette::Window), face);
    QCOMPARE(Current(form), QString("0001"));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(form.Exam().CorrectedCount, 1);
}

void FormBehaviourTest::brokenPictureShowsErrorWithFullStop_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addRow("no bitmap") << QByteArray("BM this is no bitmap");
    // A real question picture of 254,070 bytes cut after its first 20,000:
    // Qt alone would show it with the missing rows painted black.
    QImage picture(432, 196, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QByteArray whole;
    QBuffer buffer(&whole);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(picture.save(&buffer, "BMP"));
    QCOMPARE(whole.size(), 254070);
    QTest::addRow("cut short") << whole.left(20000);
}

void FormBehaviourTest::brokenPictureShowsErrorWithFullStop() {
    QFETCH(QByteArray, bytes);
    WriteOrderedExam(*folder_);
    folder_->WriteFile("vraag0002.bmp", bytes);
    ui_.Create(*folder_);
    TForm1& form = *ui_.Form;
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(ui_.Boxes->Errors, QStringList("Bitmap image is not valid."));
    QCOMPARE(form.PictureWidth(), kPicture.width());
    QVERIFY(!form.Image1->pixmap().isNull());
    QVERIFY(form.isVisible());
    QTest::mouseClick(form.Button7, Qt::LeftButton);  // the program goes on
    QCOMPARE(ui_.Boxes->Messages.size(), 1);
}

void FormBehaviourTest::failedStartUpStillOpensTheWindow_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("error");
    QTest::addRow("letter in the number")
        << QByteArray("1,A\r\n12a,B\r\n") << QString("'12A' is not a valid integer value.");
    // The whole message, with the NUL written out.
    QTest::addRow("NUL in the number") << QByteArray(
                                              "1,A\r\n1\0"
                                              "2,B\r\n",
                                              12)
                                       << QString("'1\\x002' is not a valid integer value.");
}

void FormBehaviourTest::failedStartUpStillOpensTheWindow() {
    QFETCH(QByteArray, key);
    QFETCH(QString, error);
    folder_->WriteKey(key);
    folder_->WritePictures(2, kPicture);
    ui_.Create(*folder_);
    TForm1& form = *ui_.Form;
    QCOMPARE(ui_.Boxes->Errors, QStringList(error));
    QVERIFY(form.isVisible());
    QCOMPARE(form.Label6->text(), QString());
    QCOMPARE(form.PictureWidth(), 0);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(ui_.Boxes->Errors.size(), 2);
    QCOMPARE(ui_.Beeps, 0);
}

void FormBehaviourTest::wrongListBreaksLines() {
    TForm1& form = Start();
    QTest::mouseClick(form.Button2, Qt::LeftButton);  // 1 wrong
    QTest::mouseClick(form.Button1, Qt::LeftButton);  // 2 wrong
    QTest::mouseClick(form.Button7, Qt::LeftButton);
    QCOMPARE(ui_.Boxes->Messages, QStringList("Foute vraagnummers tot nu toe:\n\n1\n2\n"));
}

void FormBehaviourTest::numberLabelFollowsWindowSize() {
    WriteOrderedExam(*folder_);
    folder_->WritePicture(3, QSize(300, 120));
    ui_.Create(*folder_);
    TForm1& form = *ui_.Form;
    QCOMPARE(form.frameGeometry().size(), kPicture + QSize(120, 100));
    QCOMPARE(form.Label6->text(), QString("0001"));
    QTest::mouseClick(form.Button1, Qt::LeftButton);  // 2: same size
    QCOMPARE(form.Label6->text(), QString("0001"));
    QTest::mouseClick(form.Button2, Qt::LeftButton);  // 3: larger
    QCOMPARE(form.frameGeometry().size(), QSize(420, 220));
    QCOMPARE(form.Label6->text(), QString("0003"));
    form.Exam().CurrentNumber = "0099";
    form.resize(500, 300);  // the user's own resize
    QCOMPARE(form.Label6->text(), QString("0099"));
}

void FormBehaviourTest::missingKeyFileClosesAtStartUp() {
    folder_->WritePictures(2, kPicture);
    ui_.Create(*folder_, false);
    TForm1& form = *ui_.Form;
    QCOMPARE(ui_.Boxes->Messages, QStringList("Bestand ..\\ANTWOORDEN.TXT niet gevonden"));
    QVERIFY(form.WasClosed());
    const TSettings written = settings::ReadSettingsFile(folder_->SettingsPath());
    QCOMPARE(written.Screenpos_left, 202);
    QCOMPARE(written.Screenpos_top, 107);
    QVERIFY(folder_->ReadSettings().contains("Author=Olverant, Quenbar"));
}

void FormBehaviourTest::failedSettingsWriteStillCloses() {
    WriteOrderedExam(*folder_);
    const std::string unwritable = folder_->Path().toStdString() + "/no such dir/Tarvelo.ini";
    ui_.Create(unwritable, true);
    TForm1& form = *ui_.Form;
    QTest::mouseClick(form.Button5, Qt::LeftButton);
    QCOMPARE(ui_.Boxes->Errors,
             QStringList(QString::fromStdString("Unable to write to " + unwritable + ".")));
    QVERIFY(form.WasClosed());
    QVERIFY(!form.isVisible());
}

QTEST_MAIN(FormBehaviourTest)
#include "form_behaviour_test.moc"
