#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <climits>
#include <memory>

#include "ui/window/spin_edit.h"

namespace {

// A window with the box between two buttons, in that tab order, as on the
// main window. Beeps are counted instead of sounded.
struct TBoxWindow {
    QWidget window;
    QPushButton* before = new QPushButton(QStringLiteral("&Afsluiten"), &window);
    TSpinEdit* box = new TSpinEdit(&window);
    QPushButton* after = new QPushButton(QStringLiteral("Weet niet"), &window);
    int beeps = 0;

    TBoxWindow() {
        window.resize(200, 200);
        before->setGeometry(8, 8, 89, 25);
        box->setGeometry(35, 136, 64, 34);
        after->setGeometry(8, 56, 89, 25);
        box->SetBeep([this] { ++beeps; });
    }
    QLineEdit* Editor() const { return box->Editor(); }
};

QTestEventList Keys(const QString& typed) {
    QTestEventList events;
    events.addKeyClicks(typed);
    return events;
}

}  // namespace

class SpinEditTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typing_data();
    void typing();
    void typedNumberIsNotLimitedUntilTheFocusLeaves();
    void stepping_data();
    void stepping();
    void limitsWhenTheFocusLeaves_data();
    void limitsWhenTheFocusLeaves();
    void leavingTheWindowDoesNotLimit();
    void changedOnlyWhenTheTextChanges();
    void holdingAnArrowRepeatsAfterADelay();
    void arrowClickFocusesTheBox();
    void tabSelectsTheWholeText();
    void pageKeysAndWheelDoNothing();
    void altLetterReachesTheWindow();
    void editorAndArrowsFillTheBox();

  private:
    std::unique_ptr<TBoxWindow> w_;
};

// The Dutch decimal separator is the comma, so the point is a refused character.
void SpinEditTest::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
}

void SpinEditTest::init() {
    w_ = std::make_unique<TBoxWindow>();
    w_->window.show();
    w_->window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w_->window));
}

void SpinEditTest::cleanup() { w_.reset(); }

void SpinEditTest::typing_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("beeps");

    QTestEventList enter;
    enter.addKeyClick(Qt::Key_Return);
    enter.addKeyClick(Qt::Key_Enter, Qt::KeypadModifier);
    QTestEventList editing;
    editing.addKeyClick(Qt::Key_Backspace);
    editing.addKeyClick(Qt::Key_Home);
    editing.addKeyClick(Qt::Key_Delete);
    editing.addKeyClick(Qt::Key_Right);
    editing.addKeyClicks(QStringLiteral("5"));
    QTestEventList copyPaste;
    copyPaste.addKeyClick(Qt::Key_Home);
    copyPaste.addKeyClick(Qt::Key_End, Qt::ShiftModifier);
    copyPaste.addKeyClick(Qt::Key_C, Qt::ControlModifier);
    copyPaste.addKeyClick(Qt::Key_End);
    copyPaste.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    QTestEventList cutPaste;
    cutPaste.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    cutPaste.addKeyClick(Qt::Key_X, Qt::ControlModifier);
    cutPaste.addKeyClicks(QStringLiteral("9"));
    cutPaste.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    QTestEventList shiftInsert;
    shiftInsert.addKeyClick(Qt::Key_Insert, Qt::ShiftModifier);

    QTest::addRow("digits kept") << ""
                                 << "" << Keys("0123456789") << "0123456789" << 0;
    QTest::addRow("signs and decimal comma kept") << ""
                                                  << "" << Keys("+-1,5") << "+-1,5" << 0;
    QTest::addRow("letters dropped") << ""
                                     << "" << Keys("a1A") << "1" << 2;
    QTest::addRow("blank, point, star dropped") << "1"
                                                << "" << Keys(" .*2") << "12" << 3;
    QTest::addRow("Enter dropped") << "12"
                                   << "" << enter << "12" << 2;
    QTest::addRow("editing keys work") << "123"
                                       << "" << editing << "25" << 0;
    QTest::addRow("copy and paste") << "12"
                                    << "" << copyPaste << "1212" << 0;
    QTest::addRow("cut and paste") << "123"
                                   << "" << cutPaste << "9123" << 0;
    QTest::addRow("any text may be pasted") << "1"
                                            << "x y" << shiftInsert << "1x y" << 0;
}

void SpinEditTest::typing() {
    QFETCH(QString, start);
    QFETCH(QString, clipboard);
    QFETCH(QTestEventList, events);
    QFETCH(QString, expected);
    QFETCH(int, beeps);
    QApplication::clipboard()->setText(clipboard);
    w_->Editor()->setText(start);
    w_->box->setFocus();

    events.simulate(w_->Editor());

    QCOMPARE(w_->box->Text(), expected);
    QCOMPARE(w_->beeps, beeps);
}

void SpinEditTest::typedNumberIsNotLimitedUntilTheFocusLeaves() {
    w_->Editor()->clear();
    w_->box->setFocus();
    QTest::keyClicks(w_->Editor(), QStringLiteral("5000"));
    QCOMPARE(w_->box->Value(), 5000);

    QTest::keyClick(w_->Editor(), Qt::Key_Tab);

    QVERIFY(w_->after->hasFocus());
    QCOMPARE(w_->box->Text(), QStringLiteral("999"));
}

void SpinEditTest::stepping_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("byArrow");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("changes");

    struct TCase {
        const char* name;
        const char* start;
        int minimum, maximum, delta;
        const char* expected;
        int changes;
    };
    static const TCase cases[] = {
        {"up", "1", 1, 999, 1, "2", 1},
        {"down", "5", 1, 999, -1, "4", 1},
        {"down at the minimum", "1", 1, 999, -1, "1", 0},
        {"up at the maximum", "999", 1, 999, 1, "999", 0},
        {"down from above the maximum", "5000", 1, 999, -1, "999", 1},
        {"up from no number", "x", 1, 999, 1, "2", 1},
        {"up from a padded number", " 7", 1, 999, 1, "8", 1},
        {"up from a hex number", "$A", 1, 999, 1, "11", 1},
        {"equal limits, up past them", "1", 1, 1, 1, "2", 1},
        {"equal limits, down past them", "1", 1, 1, -1, "0", 1},
        {"maximum 0, up", "1", 1, 0, 1, "0", 1},
        {"maximum 0, down", "0", 1, 0, -1, "1", 1},
        {"no wrap at the top", "2147483647", 1, 1, 1, "2147483647", 0},
        {"no wrap at the bottom", "-2147483648", 1, 1, -1, "-2147483648", 0},
    };
    for (const TCase& c : cases) {
        for (const bool byArrow : {false, true}) {
            QTest::addRow("%s, by %s", c.name, byArrow ? "arrow" : "key")
                << c.start << c.minimum << c.maximum << c.delta << byArrow << c.expected
                << c.changes;
        }
    }
}

void SpinEditTest::stepping() {
    QFETCH(QString, start);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, delta);
    QFETCH(bool, byArrow);
    QFETCH(QString, expected);
    QFETCH(int, changes);
    w_->box->SetMinValue(minimum);
    w_->box->SetMaxValue(maximum);
    w_->Editor()->setText(start);
    w_->box->setFocus();
    QSignalSpy changed(w_->box, &TSpinEdit::Changed);

    if (byArrow)
        QTest::mouseClick(delta > 0 ? w_->box->UpButton() : w_->box->DownButton(), Qt::LeftButton);
    else
        QTest::keyClick(w_->Editor(), delta > 0 ? Qt::Key_Up : Qt::Key_Down);

    QCOMPARE(w_->box->Text(), expected);
    QCOMPARE(changed.count(), changes);
    QCOMPARE(w_->beeps, 0);
}

void SpinEditTest::limitsWhenTheFocusLeaves_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("expected");

    QTest::addRow("below the minimum") << "0" << 999 << "1";
    QTest::addRow("negative") << "-5" << 999 << "1";
    QTest::addRow("above the maximum") << "1000" << 999 << "999";
    QTest::addRow("within the limits, signed") << "+5" << 999 << "+5";
    QTest::addRow("no number") << "1,5" << 999 << "1,5";
    QTest::addRow("equal limits") << "5000" << 1 << "5000";
    QTest::addRow("maximum 0, below the minimum") << "0" << 0 << "1";
    QTest::addRow("maximum 0, minimum itself") << "1" << 0 << "0";
    QTest::addRow("maximum 0, above both") << "5" << 0 << "0";
}

void SpinEditTest::limitsWhenTheFocusLeaves() {
    QFETCH(QString, typed);
    QFETCH(int, maximum);
    QFETCH(QString, expected);
    w_->box->SetMaxValue(maximum);
    w_->Editor()->clear();
    w_->box->setFocus();
    QTest::keyClicks(w_->Editor(), typed);
    QSignalSpy changed(w_->box, &TSpinEdit::Changed);

    QTest::keyClick(w_->Editor(), Qt::Key_Tab);

    QCOMPARE(w_->box->Text(), expected);
    QCOMPARE(changed.count(), expected == typed ? 0 : 1);
}

void SpinEditTest::leavingTheWindowDoesNotLimit() {
    w_->box->setFocus();
    QTest::keyClicks(w_->Editor(), QStringLiteral("000"));
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));

    QCOMPARE(w_->box->Text(), QStringLiteral("1000"));
}

void SpinEditTest::changedOnlyWhenTheTextChanges() {
    w_->Editor()->clear();
    w_->box->setFocus();
    QSignalSpy changed(w_->box, &TSpinEdit::Changed);

    QTest::keyClicks(w_->Editor(), QStringLiteral("2x3"));
    QCOMPARE(changed.count(), 2);

    w_->box->SetValue(23);
    w_->box->SetMaxValue(5);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(w_->box->Text(), QStringLiteral("23"));

    w_->box->SetValue(3);
    QCOMPARE(changed.count(), 3);
}

void SpinEditTest::holdingAnArrowRepeatsAfterADelay() {
    w_->before->setFocus();
    QSignalSpy changed(w_->box, &TSpinEdit::Changed);

    QTest::mousePress(w_->box->UpButton(), Qt::LeftButton);
    QVERIFY(w_->Editor()->hasFocus());
    QTest::qWait(250);
    QCOMPARE(w_->box->Value(), 1);
    QTest::qWait(400);
    const int held = w_->box->Value();
    QVERIFY2(held >= 2 && held <= 5, qPrintable(QString::number(held)));

    QTest::mouseRelease(w_->box->UpButton(), Qt::LeftButton);
    QCOMPARE(w_->box->Value(), held + 1);
    QTest::qWait(250);
    QCOMPARE(w_->box->Value(), held + 1);
    QCOMPARE(changed.count(), held);
}

void SpinEditTest::arrowClickFocusesTheBox() {
    w_->before->setFocus();

    QTest::mouseClick(w_->box->DownButton(), Qt::LeftButton);

    QVERIFY(w_->Editor()->hasFocus());
    QVERIFY(w_->box->hasFocus());
    QCOMPARE(w_->box->UpButton()->focusPolicy(), Qt::NoFocus);
    QCOMPARE(w_->box->DownButton()->focusPolicy(), Qt::NoFocus);
}

void SpinEditTest::tabSelectsTheWholeText() {
    w_->Editor()->setText(QStringLiteral("123"));
    w_->before->setFocus();
    QTest::keyClick(w_->before, Qt::Key_Tab);
    QVERIFY(w_->Editor()->hasFocus());
    QCOMPARE(w_->Editor()->selectedText(), QStringLiteral("123"));

    // The window orders its controls by the box itself, not by its editor.
    QWidget::setTabOrder(w_->after, w_->box);
    w_->after->setFocus();
    w_->Editor()->deselect();
    QTest::keyClick(w_->after, Qt::Key_Tab);
    QVERIFY(w_->Editor()->hasFocus());
    QCOMPARE(w_->Editor()->selectedText(), QStringLiteral("123"));
}

void SpinEditTest::pageKeysAndWheelDoNothing() {
    w_->Editor()->setText(QStringLiteral("5"));
    w_->box->setFocus();
    QSignalSpy changed(w_->box, &TSpinEdit::Changed);

    QTest::keyClick(w_->Editor(), Qt::Key_PageUp);
    QTest::keyClick(w_->Editor(), Qt::Key_PageDown);
    for (QWidget* target :
         {static_cast<QWidget*>(w_->Editor()), static_cast<QWidget*>(w_->box->UpButton()),
          static_cast<QWidget*>(w_->box)}) {
        const QPointF at(target->rect().center());
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    }

    QCOMPARE(w_->box->Text(), QStringLiteral("5"));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(w_->beeps, 0);
}

// Alt+A presses "&Afsluiten" even from the box; the letter alone only beeps
// there, and an Alt+letter that nothing takes is not typed.
void SpinEditTest::altLetterReachesTheWindow() {
    QSignalSpy pressed(w_->before, &QPushButton::clicked);
    w_->box->setFocus();

    QTest::keyClick(w_->Editor(), Qt::Key_A);
    QTest::keyClick(w_->Editor(), Qt::Key_X, Qt::AltModifier);
    QCOMPARE(w_->beeps, 1);
    QCOMPARE(w_->box->Text(), QStringLiteral("1"));
    QCOMPARE(pressed.count(), 0);

    QTest::keyClick(w_->Editor(), Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(pressed.count(), 1);
    QCOMPARE(w_->beeps, 1);
    QCOMPARE(w_->box->Text(), QStringLiteral("1"));
}

void SpinEditTest::editorAndArrowsFillTheBox() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(19);
    w_->box->setFont(font);
    for (const QSize size : {QSize(64, 34), QSize(80, 50)}) {
        w_->box->resize(size);
        const QRect up = w_->box->UpButton()->geometry();
        const QRect down = w_->box->DownButton()->geometry();
        QCOMPARE(w_->box->size(), size);
        QCOMPARE(w_->Editor()->geometry(), w_->box->rect());
        QVERIFY(w_->box->rect().contains(up.united(down)));
        QVERIFY(!up.intersects(down));
        QVERIFY(up.left() > size.width() / 2);
        QVERIFY(up.height() + down.height() > size.height() / 2);
        QVERIFY(w_->Editor()->textMargins().right() >= up.width());
    }
}

QTEST_MAIN(SpinEditTest)
#include "spin_edit_test.moc"
