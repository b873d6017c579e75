// Dialogs opened from the window are placed by their frame, inside the
// screen's free area, over the window they came from.
#include "ui/window/dialog_placement.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#include "ui/window/classic_look.h"
#include "ui/study/overview_dialog.h"

class DialogPlacementTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UseClassicLook(); }

    void frameStaysInside_data() {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("over");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("placed");
        const QRect screen(0, 0, 1024, 768);
        QTest::addRow("centred over the window")
            << QSize(200, 100) << QRect(300, 300, 400, 200) << screen << QRect(400, 350, 200, 100);
        // The window at the top: a tall dialog centred on it would put its
        // title bar above the screen.
        QTest::addRow("window at the top")
            << QSize(600, 500) << QRect(0, 0, 558, 219) << screen << QRect(0, 0, 600, 500);
        QTest::addRow("below a panel") << QSize(600, 500) << QRect(10, 30, 558, 219)
                                       << QRect(0, 28, 1024, 740) << QRect(0, 28, 600, 500);
        QTest::addRow("window at the bottom right")
            << QSize(300, 300) << QRect(900, 700, 200, 100) << screen << QRect(724, 468, 300, 300);
        QTest::addRow("taller than the screen")
            << QSize(400, 900) << QRect(300, 300, 400, 200) << screen << QRect(300, 0, 400, 900);
    }

    void frameStaysInside() {
        QFETCH(QSize, frame);
        QFETCH(QRect, over);
        QFETCH(QRect, available);
        QFETCH(QRect, placed);
        QCOMPARE(PlacedFrame(frame, over, available), placed);
    }

    // The overview from a low window at the screen's corner: centred on
    // it, the dialog would reach above the screen; its frame lies on the
    // screen's free area.
    void overviewFromAWindowAtTheTop() {
        QWidget window;
        window.setGeometry(0, 0, 200, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TAnswerTable answers;
        answers.fill(kStartSlot);
        for (std::size_t i = 0; i < 8; ++i) answers[i].Assign("A ");
        TOverviewDialog dialog(answers, 1, &window);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QRect available = dialog.screen()->availableGeometry();
        QVERIFY2(available.contains(dialog.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(dialog.frameGeometry().x())
                                .arg(dialog.frameGeometry().y())
                                .arg(dialog.frameGeometry().width())
                                .arg(dialog.frameGeometry().height())));
    }
};

QTEST_MAIN(DialogPlacementTest)
#include "dialog_placement_test.moc"
