// The window as it is created: every control's place, size, text, hint,
// visibility, font, stacking and tab order, and the window's own frame.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTest>

#include "tests/ui/form_fixture.h"
#include "ui/window/classic_look.h"
#include "ui/window/spin_edit.h"
#include "ui/window/tab_panel.h"

namespace {

// The names of the controls, to which a focusable part (the number box's
// editor, the panel's tab) is credited.
const QStringList kControlNames = {"Label7",  "Image1",    "Label1",      "Label2",    "Label3",
                                   "Label4",  "Label5",    "Label6",      "Label8",    "Button1",
                                   "Button2", "Button3",   "Button4",     "Button5",   "Button6",
                                   "Button7", "SpinEdit1", "TabControl1", "CheckBox1", "CheckBox2",
                                   "Button9", "CheckBox3", "Button8",     "Button10"};

QString ControlOf(QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        if (kControlNames.contains(widget->objectName())) return widget->objectName();
    }
    return {};
}

QString TextOf(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    if (auto* box = qobject_cast<TSpinEdit*>(control)) return box->Text();
    if (auto* panel = qobject_cast<TTabPanel*>(control)) return panel->Tabs()->tabText(0);
    return {};
}

}  // namespace

class FormLayoutTest : public QObject {
    Q_OBJECT

  public:
    // Before the QApplication: the program's own scaling, so that runs at a
    // high scale factor check the places in logical pixels.
    static void initMain() { ScaleForTheScreen(); }

  private slots:
    void initTestCase() { UseClassicLook(); }

    // A start-up without a key file closes the window before anything is
    // shown, so every control is still as it was created.
    void init() {
        folder_ = std::make_unique<TExamFolder>();
        form_.Create(*folder_, false);
        QVERIFY(form_.Form->WasClosed());
    }
    void cleanup() {
        form_.Form.reset();
        folder_.reset();
    }

    void controls_data() {
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("hidden");
        const QString none;
        const QString answering = "Beantwoording";
        QTest::addRow("Label7") << QRect(256, 24, 17, 37) << "?" << none << false;
        QTest::addRow("Image1") << QRect(104, 8, 432, 73) << ""
                                << "Vraag en antwoorden" << false;
        QTest::addRow("Label1") << QRect(8, 91, 32, 13) << "Label1" << none << true;
        QTest::addRow("Label2") << QRect(8, 80, 32, 13) << "Label2" << none << false;
        QTest::addRow("Label3") << QRect(16, 34, 6, 13) << "1" << none << false;
        QTest::addRow("Label4") << QRect(32, 34, 6, 13) << "2" << none << false;
        QTest::addRow("Label5") << QRect(56, 34, 6, 13) << "3" << none << false;
        QTest::addRow("Label6") << QRect(8, 146, 18, 13) << "000"
                                << "Getoond vraagnummer" << false;
        QTest::addRow("Label8") << QRect(77, 34, 6, 13) << "4" << none << true;
        QTest::addRow("Button1") << QRect(8, 8, 20, 25) << "A" << answering << false;
        QTest::addRow("Button2") << QRect(29, 8, 20, 25) << "B" << answering << false;
        QTest::addRow("Button3") << QRect(50, 8, 20, 25) << "C" << answering << false;
        QTest::addRow("Button4") << QRect(448, 136, 89, 33) << "Volgende" << none << true;
        QTest::addRow("Button5") << QRect(8, 112, 89, 25) << "&Afsluiten" << none << false;
        QTest::addRow("Button6") << QRect(8, 56, 57, 25) << "Weet niet"
                                 << "Vraag wordt als 'niet gesteld' verwerkt" << false;
        QTest::addRow("Button7") << QRect(72, 56, 25, 25) << "?"
                                 << "Hoe staan we er voor?" << false;
        QTest::addRow("SpinEdit1") << QRect(35, 136, 64, 34) << "1"
                                   << "Ga naar vraagnummer" << false;
        QTest::addRow("TabControl1")
            << QRect(104, 88, 209, 81) << "Programma opties" << none << true;
        QTest::addRow("CheckBox1")
            << QRect(9, 23, 192, 17) << "Vragen tonen tot goed beantwoord" << none << false;
        QTest::addRow("CheckBox2")
            << QRect(9, 37, 184, 17) << "Antwoorden altijd tonen" << none << false;
        QTest::addRow("Button9") << QRect(170, 61, 35, 17) << "ok" << none << false;
        QTest::addRow("CheckBox3") << QRect(9, 53, 97, 17) << "Op volgorde" << none << false;
        QTest::addRow("Button8") << QRect(72, 88, 25, 17) << "/\\"
                                 << "Programma opties instellen" << false;
        QTest::addRow("Button10") << QRect(71, 8, 20, 25) << "D" << answering << true;
    }

    void controls() {
        QFETCH(QRect, place);
        QFETCH(QString, text);
        QFETCH(QString, hint);
        QFETCH(bool, hidden);
        auto* control = form_.Form->findChild<QWidget*>(QTest::currentDataTag());
        QVERIFY(control);
        QCOMPARE(control->geometry(), place);
        QCOMPARE(TextOf(control), text);
        QCOMPARE(control->toolTip(), hint);
        QCOMPARE(control->toolTipDuration(), hint.isEmpty() ? -1 : 2500);
        QCOMPARE(control->isHidden(), hidden);
    }

    void checkBoxesLieInTheOptionsPanel() {
        TForm1& form = *form_.Form;
        const QWidget* const parts[] = {form.CheckBox1, form.CheckBox2, form.Button9,
                                        form.CheckBox3};
        for (const QWidget* part : parts) QCOMPARE(part->parentWidget(), form.TabControl1);
        QVERIFY(!form.CheckBox1->isChecked() && !form.CheckBox2->isChecked() &&
                !form.CheckBox3->isChecked());
    }

    void window() {
        TForm1& form = *form_.Form;
        QCOMPARE(form.windowTitle(), QString("Pelirona door Quenbar"));
        QCOMPARE(form.pos(), QPoint(202, 107));
        QCOMPARE(form.size(), QSize(558, 219));  // no frame on this platform
        QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(form.windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(form.toolTip().isEmpty());
        QCOMPARE(form.palette().color(QPalette::Window), form.palette().color(QPalette::Button));
    }

    void classicLook() {
        TForm1& form = *form_.Form;
        auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
        QVERIFY(style);
        QCOMPARE(style->baseStyle()->name(), QString("windows"));
        QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
        QCOMPARE(form.font().pixelSize(), 11);
        QCOMPARE(form.Label7->font().pixelSize(), 32);
        QCOMPARE(form.SpinEdit1->font().pixelSize(), 19);
        QCOMPARE(form.SpinEdit1->Value(), 1);
        QCOMPARE(form.SpinEdit1->MinValue(), 1);
        QCOMPARE(form.SpinEdit1->MaxValue(), 999);
    }

    // Later labels lie above earlier ones; every button, box and the panel
    // lies above all labels and the picture.
    void stacking() {
        const QObjectList order = form_.Form->children();
        QStringList names;
        for (QObject* child : order) names << child->objectName();
        const QStringList expected = {"Label7",  "Image1",    "Label1",      "Label2",  "Label3",
                                      "Label4",  "Label5",    "Label6",      "Label8",  "Button1",
                                      "Button2", "Button3",   "Button4",     "Button5", "Button6",
                                      "Button7", "SpinEdit1", "TabControl1", "Button8", "Button10"};
        QStringList controls;
        for (const QString& name : names) {
            if (expected.contains(name)) controls << name;
        }
        QCOMPARE(controls, expected);
    }

    void tabOrder() {
        TForm1& form = *form_.Form;
        QStringList order;
        QWidget* widget = form.Button1;
        do {
            const QString name = ControlOf(widget);
            if ((widget->focusPolicy() & Qt::TabFocus) && order.value(order.size() - 1) != name) {
                order << name;
            }
            widget = widget->nextInFocusChain();
        } while (widget != form.Button1);
        QCOMPARE(order, QStringList({"Button1", "Button2", "Button3", "Button4", "Button5",
                                     "Button6", "Button7", "SpinEdit1", "TabControl1", "CheckBox1",
                                     "CheckBox2", "Button9", "CheckBox3", "Button8", "Button10"}));
    }

    void labelsAndPictureNeverTakeTheFocus() {
        for (QLabel* label : form_.Form->findChildren<QLabel*>()) {
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        }
    }

  private:
    std::unique_ptr<TExamFolder> folder_;
    TFormUnderTest form_;
};

QTEST_MAIN(FormLayoutTest)
#include "form_layout_test.moc"
