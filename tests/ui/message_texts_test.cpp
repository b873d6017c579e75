// The message boxes and the texts in them: the title rule, the full-stop rule,
// line breaks, the error handler, and the real Qt boxes once. Also the icon.
#include "ui/window/message_texts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <stdexcept>

#include "platform/app_error.h"
#include "tests/ui/form_fixture.h"
#include "ui/window/error_handler.h"
#include "ui/start/qt_translations.h"

namespace {

struct TSeenBox {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QRect frame, screen;
};

// Reads the box that is about to open into `seen`, then presses its OK button.
void SeeNextBox(TSeenBox& seen) {
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen = {box->windowTitle(),       box->text(), box->icon(), {}, box->frameGeometry(),
                box->screen()->geometry()};
        for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
        box->button(QMessageBox::Ok)->click();
    });
}

}  // namespace

class MessageTextsTest : public QObject {
    Q_OBJECT

  private slots:
    void applicationTitle_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::addRow("plain") << "/usr/bin/Tarvelo"
                               << "Tarvelo";
        QTest::addRow("upper case with extension") << "C:/PROG/TARVELO.EXE"
                                                   << "Tarvelo";
        QTest::addRow("up to the first dot") << "/opt/TarVelo.test.bin"
                                             << "Tarvelo";
        QTest::addRow("first letter kept") << "/x/tARVELO"
                                           << "tarvelo";
    }
    void applicationTitle() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitle(path), title);
    }

    void fullStop_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::addRow("letter") << "Bitmap image is not valid"
                                << "Bitmap image is not valid.";
        QTest::addRow("digit") << "I/O error 5"
                               << "I/O error 5.";
        QTest::addRow("full stop") << "Done."
                                   << "Done.";
        QTest::addRow("exclamation") << "Stop!"
                                     << "Stop!";
        QTest::addRow("integer message") << "'12A' is not a valid integer value"
                                         << "'12A' is not a valid integer value.";
        QTest::addRow("quote") << "Bestand 'x'"
                               << "Bestand 'x'";
        QTest::addRow("slash sorts after") << "path/"
                                           << "path/.";
        QTest::addRow("empty") << ""
                               << "";
    }
    void fullStop() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(WithFullStop(message.toStdString())), shown);
    }

    void displayTextBreaksLinesAtCr() {
        QCOMPARE(DisplayText("Foute vraagnummers tot nu toe:\r\r3\r12\r"),
                 QString("Foute vraagnummers tot nu toe:\n\n3\n12\n"));
        QCOMPARE(DisplayText("a\r\nb"), QString("a\nb"));
        QCOMPARE(DisplayText("caf\xe9"), QString::fromUtf8("café"));  // 8-bit text
    }

    // Control bytes in a box text can be seen, written out; the tab and the
    // line breaks are left as they are.
    void boxTextShowsControlBytes() {
        QCOMPARE(BoxText(std::string_view("a\0b\x01\x1f\x7f\tc\rd", 10)),
                 QString("a\\x00b\\x01\\x1F\\x7F\tc\nd"));
        QCOMPARE(BoxText("caf\xe9 12"), QString::fromUtf8("café 12"));
    }

    void errorHandlerShowsEveryErrorAndGoesOn() {
        TRecordingBoxes boxes;
        bool after = false;
        RunGuarded(boxes, [] { throw TAppError("Unable to write to /x/Tarvelo.ini"); });
        RunGuarded(boxes, [] { throw std::runtime_error("Stop!"); });
        RunGuarded(boxes, [] { throw 42; });
        RunGuarded(boxes,
                   [] { throw TAppError(std::string("'\0' is not a valid integer value", 32)); });
        RunGuarded(boxes, [&] { after = true; });
        QCOMPARE(boxes.Errors,
                 QStringList({"Unable to write to /x/Tarvelo.ini.", "Stop!", "Unknown error.",
                              QString("'\\x00' is not a valid integer value.")}));
        QVERIFY(after);
        QVERIFY(boxes.Messages.isEmpty());
    }

    void realBoxes() {
        TMessageBoxes boxes;
        TSeenBox seen;
        SeeNextBox(seen);
        boxes.Inform("bestand \"vraag0009.bmp\" niet gevonden");
        QCOMPARE(seen.title, QString("message_texts_test"));
        QCOMPARE(seen.text, QString("bestand \"vraag0009.bmp\" niet gevonden"));
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        QCOMPARE(seen.buttons, QStringList("OK"));

        seen = {};
        SeeNextBox(seen);
        RunGuarded(boxes, [] { throw TAppError("Bitmap image is not valid"); });
        QCOMPARE(seen.title, QString("message_texts_test"));
        QCOMPARE(seen.text, QString("Bitmap image is not valid."));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons, QStringList("OK"));
    }

    // Qt's standard buttons speak Dutch once its translation is loaded, as
    // the program's start loads it; the program's own texts stay as they are.
    void qtsOwnButtonsSpeakDutch() {
        QVERIFY(LoadQtTranslations(*qApp));
        QMessageBox question(QMessageBox::Question, QStringLiteral("Tarvelo"),
                             QStringLiteral("De bewaarde voortgang van deze map wissen?"),
                             QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.button(QMessageBox::Yes)->text().remove('&'), QStringLiteral("Ja"));
        QCOMPARE(question.button(QMessageBox::No)->text().remove('&'), QStringLiteral("Nee"));
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove('&'),
                 QStringLiteral("Annuleren"));
        QCOMPARE(question.text(), QStringLiteral("De bewaarde voortgang van deze map wissen?"));
    }

    void boxesAreCentredOnTheScreen_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("error");
        QTest::addRow("short") << "ok" << false;
        QTest::addRow("list") << "Fout beantwoord:\n3\n7\n12\n15\n21\n22\n30\n38" << false;
        QTest::addRow("wide") << QString("bestand \"%1\" niet gevonden").arg(QString(60, u'x'))
                              << false;
        QTest::addRow("error") << "Bitmap image is not valid." << true;
    }

    // With no window in front (a failed start), the box is centred on the
    // screen; measured on the box as it is shown, after it has fitted its
    // text. Over a window: dialog_fit_test.
    void boxesAreCentredOnTheScreen() {
        QFETCH(QString, text);
        QFETCH(bool, error);
        TMessageBoxes boxes;
        TSeenBox seen;
        SeeNextBox(seen);
        error ? boxes.ReportError(text) : boxes.Inform(text);
        QCOMPARE(seen.text, text);
        const QPoint offset = (seen.frame.topLeft() + seen.frame.bottomRight()) -
                              (seen.screen.topLeft() + seen.screen.bottomRight());
        QVERIFY2(std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1,
                 qPrintable(QStringLiteral("box %1 x %2 at %3,%4 on a screen of %5 x %6")
                                .arg(seen.frame.width())
                                .arg(seen.frame.height())
                                .arg(seen.frame.x())
                                .arg(seen.frame.y())
                                .arg(seen.screen.width())
                                .arg(seen.screen.height())));
    }

    // 32 x 32, opaque, at most 16 colours: cyan above, a black mast, green below.
    void icon() {
        const QImage icon(":/MAINICON");
        QCOMPARE(icon.size(), QSize(32, 32));
        QVERIFY(!icon.hasAlphaChannel());
        QSet<QRgb> colours;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) colours.insert(icon.pixel(x, y));
        }
        QVERIFY(colours.size() <= 16);
        QCOMPARE(icon.pixelColor(2, 2), QColor(0, 255, 255));
        QCOMPARE(icon.pixelColor(15, 20), QColor(0, 0, 0));
        QCOMPARE(icon.pixelColor(1, 20), QColor(0, 128, 0));
    }
};

QTEST_MAIN(MessageTextsTest)
#include "message_texts_test.moc"
