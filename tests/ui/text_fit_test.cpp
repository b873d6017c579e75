// Every text of the window fits its control: measured with the font the
// window really uses and the room the style leaves inside each control.
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "tests/ui/form_fixture.h"
#include "ui/window/classic_look.h"
#include "ui/mock_exam/mock_exam_controller.h"
#include "ui/mock_exam/mock_exam_start_dialog.h"
#include "ui/window/spin_edit.h"
#include "ui/window/tab_panel.h"

namespace {

// The room the style leaves for a control's text, the text drawn in it and
// how the style aligns it there.
struct TTextRoom {
    QRect Room;
    QString Text;
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

QStyleOptionButton ButtonOption(QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return option;
}

// Push buttons and check boxes draw their label clipped to the style's
// contents rectangle: inside the bevel, and right of the box's indicator.
TTextRoom RoomOf(QWidget& control) {
    QStyle& style = *control.style();
    if (auto* button = qobject_cast<QPushButton*>(&control)) {
        QStyleOptionButton option = ButtonOption(*button);
        if (button->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
        return {style.subElementRect(QStyle::SE_PushButtonContents, &option, button),
                button->text(), Qt::AlignCenter};
    }
    if (auto* box = qobject_cast<QCheckBox*>(&control)) {
        const QStyleOptionButton option = ButtonOption(*box);
        return {style.subElementRect(QStyle::SE_CheckBoxContents, &option, box), box->text()};
    }
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        return {label->contentsRect(), label->text(), label->alignment()};
    }
    if (auto* number = qobject_cast<TSpinEdit*>(&control)) {
        // The widest number the box holds at its maximum, inside the editor's frame.
        const QLineEdit& editor = *number->Editor();
        const int frame = style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &editor);
        return {editor.rect().adjusted(frame, frame, -frame, -frame),
                QString::number(number->MaxValue()), editor.alignment()};
    }
    if (auto* panel = qobject_cast<TTabPanel*>(&control)) {
        // The tab sizes itself to its text; it must then lie inside the panel.
        const QTabBar& tabs = *panel->Tabs();
        QStyleOptionTab option;
        option.initFrom(&tabs);
        option.rect = tabs.tabRect(0);
        option.text = tabs.tabText(0);
        option.shape = tabs.shape();
        const QRect room = style.subElementRect(QStyle::SE_TabBarTabText, &option, &tabs);
        return {room.intersected(tabs.rect()).translated(tabs.pos()).intersected(panel->rect()),
                option.text, Qt::AlignCenter};
    }
    return {};
}

// The pixels of the text, drawn as the style draws it into its room, but on
// a canvas with a wide margin round the room so that nothing is clipped.
// Measuring drawn pixels, not advances, counts a digit whose side bearings
// stick out of a narrow label as whole, as it is on screen.
QRect InkOf(const QFont& font, const TTextRoom& room) {
    const int margin = room.Room.height() + 8;
    const QRect placed(QPoint(margin, margin), room.Room.size());
    QImage canvas(placed.size() + 2 * QSize(margin, margin), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(placed, int(room.Alignment) | Qt::TextShowMnemonic | Qt::TextDontClip,
                     room.Text);
    painter.end();
    QRect ink;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (qAlpha(canvas.pixel(x, y)) != 0) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink.translated(room.Room.topLeft() - placed.topLeft());
}

bool Fits(QWidget& control) {
    const TTextRoom room = RoomOf(control);
    const QRect ink = InkOf(control.font(), room);
    return !ink.isEmpty() && room.Room.contains(ink);
}

QString Describe(QWidget& control) {
    const TTextRoom room = RoomOf(control);
    const QRect ink = InkOf(control.font(), room);
    const auto corners = [](const QRect& r) {
        return QStringLiteral("(%1,%2)-(%3,%4)")
            .arg(r.left())
            .arg(r.top())
            .arg(r.right())
            .arg(r.bottom());
    };
    return QStringLiteral("\"%1\" in %2 draws on %3, room %4")
        .arg(room.Text, QFontInfo(control.font()).family(), corners(ink), corners(room.Room));
}

}  // namespace

class TextFitTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UseClassicLook(); }

    // A window without a key file closes before it starts: every control is
    // as it was created.
    void init() {
        folder_ = std::make_unique<TExamFolder>();
        form_.Create(*folder_, false);
        QVERIFY(form_.Form->WasClosed());
    }
    void cleanup() {
        form_.Form.reset();
        folder_.reset();
    }

    // Controls that keep their size; the labels that grow are below.
    void textFitsItsControl_data() {
        QTest::addColumn<QString>("name");
        const char* const names[] = {
            "Label7",    "Label3",    "Label4",  "Label5",    "Label8",  "Button1",   "Button2",
            "Button3",   "Button4",   "Button5", "Button6",   "Button7", "SpinEdit1", "TabControl1",
            "CheckBox1", "CheckBox2", "Button9", "CheckBox3", "Button8", "Button10"};
        for (const char* name : names) QTest::addRow("%s", name) << QString::fromUtf8(name);
    }

    void textFitsItsControl() {
        QFETCH(QString, name);
        auto* control = form_.Form->findChild<QWidget*>(name);
        QVERIFY(control);
        QVERIFY2(Fits(*control), qPrintable(Describe(*control)));
    }

    // The answer line, score line and number label widen to their text once
    // the exam fills them.
    void growingLabelsTakeTheirTextsWidth() {
        folder_->WriteKey("1,A\r\n2,B\r\n");
        folder_->WritePictures(2, QSize(300, 150));
        folder_->WriteSettings("[Main]\r\nAltijdTonen=1\r\n");
        form_.Create(*folder_);
        TForm1& form = *form_.Form;
        QVERIFY(!form.Label1->isHidden() && !form.Label1->text().isEmpty());
        for (QLabel* label : {form.Label1, form.Label2, form.Label6}) {
            QVERIFY(label->text() != label->objectName());
            QVERIFY2(Fits(*label), qPrintable(Describe(*label)));
        }
    }

    // The fonts the project installs include one of these; a wider fallback
    // would cut the options' texts.
    void theWindowUsesAFontAsNarrowAsTheClassicOne() {
        const QStringList close = {"MS Sans Serif", "Liberation Sans", "Arial",
                                   "Nimbus Sans",   "Nimbus Sans L",   "DejaVu Sans Condensed"};
        const QString family = QFontInfo(form_.Form->font()).family();
        QVERIFY2(close.contains(family), qPrintable(family));
        QCOMPARE(QFontInfo(form_.Form->font()).pixelSize(), 11);
    }

    // The measure has teeth: the font a Debian system gives for the classic
    // one when nothing closer is installed is too wide for the options.
    void theWideFallbackWouldNotFit() {
        if (!QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans"))) QSKIP("no DejaVu Sans");
        QCheckBox& box = *form_.Form->CheckBox1;
        QFont wide(QStringLiteral("DejaVu Sans"));
        wide.setPixelSize(11);
        box.setFont(wide);
        QCOMPARE(QFontInfo(box.font()).family(), QStringLiteral("DejaVu Sans"));
        QVERIFY2(!Fits(box), qPrintable(Describe(box)));
    }

    // The mock exam's countdown keeps to the score line's room, left of the
    // options button, from its first question to its last, for the formats'
    // own numbers and the longest the settings allow.
    void countdownFitsTheScoreLine_data() {
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("answers");
        QTest::addRow("Novice 40 in 75") << 40 << 75 << 3;
        QTest::addRow("Full 50 in 105") << 50 << 105 << 4;
        QTest::addRow("100 in 1440") << 100 << 1440 << 3;
        QTest::addRow("5 in 2") << 5 << 2 << 3;
    }

    void countdownFitsTheScoreLine() {
        QFETCH(int, questions);
        QFETCH(int, minutes);
        QFETCH(int, answers);
        QByteArray key;
        for (int n = 1; n <= questions; ++n) key += QByteArray::number(n) + ",A\r\n";
        folder_->WriteKey(key);
        folder_->WritePictures(questions, QSize(40, 20));
        folder_->WriteSettings("[Main]\r\nMaxvragen=" + QByteArray::number(questions + 1) +
                               "\r\nAntwoordenPerVraag=" + QByteArray::number(answers) +
                               "\r\n[Proefexamen]\r\nVragen=" + QByteArray::number(questions) +
                               "\r\nMinuten=" + QByteArray::number(minutes) + "\r\n");
        form_.Create(*folder_);
        TForm1& form = *form_.Form;
        QTimer::singleShot(0, [] {
            if (auto* dialog =
                    qobject_cast<TMockExamStartDialog*>(QApplication::activeModalWidget()))
                dialog->accept();
        });
        form.MockExam().Start();
        QVERIFY(form.MockExam().Running());
        for (int n = 1; n <= questions; ++n) {
            if (n == 1 || n == questions) {
                QLabel& line = *form.Label2;
                QVERIFY2(line.text().contains(QStringLiteral(":")), qPrintable(line.text()));
                QVERIFY2(Fits(line), qPrintable(Describe(line)));
                QVERIFY2(line.geometry().right() < form.Button8->x(),
                         qPrintable(QStringLiteral("\"%1\" reaches %2, the button starts at %3")
                                        .arg(line.text())
                                        .arg(line.geometry().right())
                                        .arg(form.Button8->x())));
                QVERIFY(form.windowTitle().contains(
                    QStringLiteral("Vraag %1 van %2").arg(n).arg(questions)));
            }
            if (n < questions) QTest::mouseClick(form.Button6, Qt::LeftButton);
        }
    }

  private:
    std::unique_ptr<TExamFolder> folder_;
    TFormUnderTest form_;
};

QTEST_MAIN(TextFitTest)
#include "text_fit_test.moc"
