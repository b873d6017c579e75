// The window's menu of extras: how it opens, and that it leaves the window's
// own keys alone.
#include "ui/window/context_menu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "tests/ui/form_fixture.h"
#include "ui/window/classic_look.h"
#include "ui/window/spin_edit.h"

namespace {

const QSize kPicture(200, 80);

// A right click as the window system reports it: to the widget under the
// mouse, handed on to its parents while none takes it.
void RightClick(QWidget* widget, QPoint pos) {
    QContextMenuEvent request(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &request);
}

}  // namespace

class ContextMenuTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UseClassicLook(); }
    void init();
    void cleanup();

    void opens_data();
    void opens();
    void letterAClosesOnlyWithTheMenuClosed();

  private:
    TForm1& Form() { return *ui_.Form; }
    QMenu& Menu() { return Form().ContextMenu().Menu(); }

    std::unique_ptr<TExamFolder> folder_;
    TFormUnderTest ui_;
};

void ContextMenuTest::init() {
    folder_ = std::make_unique<TExamFolder>();
    folder_->WriteKey("1,A\r\n2,B\r\n");
    folder_->WritePictures(2, kPicture);
    folder_->WriteSettings("[Main]\r\nmaxvragen=2\r\nOpVolgorde=1\r\n");
    ui_.Create(*folder_);
    // An empty menu never opens; the extras' own tests check their actions.
    if (Menu().isEmpty()) Menu().addAction(QStringLiteral("Proef"));
}

void ContextMenuTest::cleanup() {
    ui_ = {};
    folder_.reset();
}

void ContextMenuTest::opens_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("focus");
    QTest::addRow("right click on the face") << "face"
                                             << "Button1";
    QTest::addRow("right click on the picture") << "picture"
                                                << "Button1";
    QTest::addRow("Menu key on a button") << "menu"
                                          << "Button4";
    QTest::addRow("Menu key in the number box") << "menu"
                                                << "SpinEdit1";
    QTest::addRow("Shift+F10 on a button") << "shiftF10"
                                           << "Button1";
    QTest::addRow("Shift+F10 in the number box") << "shiftF10"
                                                 << "SpinEdit1";
    QTest::addRow("keyboard menu request") << "request"
                                           << "Button6";
}

void ContextMenuTest::opens() {
    QFETCH(QString, how);
    QFETCH(QString, focus);
    QWidget* focused = focus == "SpinEdit1" ? static_cast<QWidget*>(Form().SpinEdit1->Editor())
                                            : Form().findChild<QWidget*>(focus);
    focused->setFocus(Qt::OtherFocusReason);
    QVERIFY(!Menu().isVisible());
    if (how == "face") RightClick(&Form(), QPoint(5, Form().height() - 5));
    if (how == "picture") RightClick(Form().Image1, QPoint(10, 10));
    if (how == "menu") QTest::keyClick(focused, Qt::Key_Menu);
    if (how == "shiftF10") QTest::keyClick(focused, Qt::Key_F10, Qt::ShiftModifier);
    if (how == "request") {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                  focused->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(focused, &request);
    }
    QTRY_VERIFY(Menu().isVisible());
    // A second request while it is open (the window system sends one beside
    // the Menu key) leaves the one menu open.
    QTest::keyClick(focused, Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(Menu().isVisible());
    QTest::keyClick(&Menu(), Qt::Key_Escape);
    QTRY_VERIFY(!Menu().isVisible());
    QVERIFY(!Form().WasClosed());
    QCOMPARE(Form().Exam().RightCount + Form().Exam().WrongCount, 0);
}

// The letter A closes the program from a button; with the menu open it goes to
// the menu, which has no A of its own, and once it is closed A closes again.
void ContextMenuTest::letterAClosesOnlyWithTheMenuClosed() {
    Form().Button1->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(Form().Button1, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(Menu().isVisible());
    QTest::keyClick(&Menu(), Qt::Key_A);
    QTest::qWait(100);
    QVERIFY(!Form().WasClosed());
    QTest::keyClick(&Menu(), Qt::Key_Escape);
    QTRY_VERIFY(!Menu().isVisible());
    QVERIFY(!Form().WasClosed());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    QTRY_VERIFY(Form().WasClosed());
}

QTEST_MAIN(ContextMenuTest)
#include "context_menu_test.moc"
