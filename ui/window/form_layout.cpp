#include "ui/window/form_layout.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "ui/window/classic_look.h"
#include "ui/window/picture_label.h"
#include "ui/window/spin_edit.h"
#include "ui/window/tab_panel.h"

namespace {

constexpr int kHintShownMs = 2500;
constexpr int kQuestionMarkPixels = 32;
constexpr int kNumberBoxPixels = 19;

enum class TShown { Visible, Hidden };

void SetHint(QWidget& control, const char* hint) {
    if (*hint == '\0') return;
    control.setToolTip(QString::fromUtf8(hint));
    control.setAccessibleDescription(QString::fromUtf8(hint));
    control.setToolTipDuration(kHintShownMs);
}

// One row of the layout table: a control with its name, place, text and hint.
template <typename Control>
Control* Place(QWidget& parent, const char* name, QRect place, const char* text,
               const char* hint = "", TShown shown = TShown::Visible) {
    auto* control = new Control(&parent);
    control->setObjectName(QString::fromUtf8(name));
    control->setGeometry(place);
    control->setText(QString::fromUtf8(text));
    SetHint(*control, hint);
    if (shown == TShown::Hidden) control->hide();
    return control;
}

void BuildLabels(QWidget& form, TFormControls& c) {
    c.Label7 = Place<QLabel>(form, "Label7", {256, 24, 17, 37}, "?");
    c.Label7->setFont(ClassicFont(kQuestionMarkPixels));
    c.Image1 = Place<TPictureLabel>(form, "Image1", {104, 8, 432, 73}, "", "Vraag en antwoorden");
    c.Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    c.Label1 = Place<QLabel>(form, "Label1", {8, 91, 32, 13}, "Label1", "", TShown::Hidden);
    c.Label2 = Place<QLabel>(form, "Label2", {8, 80, 32, 13}, "Label2");
    c.Label3 = Place<QLabel>(form, "Label3", {16, 34, 6, 13}, "1");
    c.Label4 = Place<QLabel>(form, "Label4", {32, 34, 6, 13}, "2");
    c.Label5 = Place<QLabel>(form, "Label5", {56, 34, 6, 13}, "3");
    c.Label6 = Place<QLabel>(form, "Label6", {8, 146, 18, 13}, "000", "Getoond vraagnummer");
    c.Label8 = Place<QLabel>(form, "Label8", {77, 34, 6, 13}, "4", "", TShown::Hidden);
}

void BuildButtons(QWidget& form, TFormControls& c) {
    const char* answering = "Beantwoording";
    c.Button1 = Place<QPushButton>(form, "Button1", {8, 8, 20, 25}, "A", answering);
    c.Button2 = Place<QPushButton>(form, "Button2", {29, 8, 20, 25}, "B", answering);
    c.Button3 = Place<QPushButton>(form, "Button3", {50, 8, 20, 25}, "C", answering);
    c.Button4 =
        Place<QPushButton>(form, "Button4", {448, 136, 89, 33}, "Volgende", "", TShown::Hidden);
    c.Button5 = Place<QPushButton>(form, "Button5", {8, 112, 89, 25}, "&Afsluiten");
    c.Button6 = Place<QPushButton>(form, "Button6", {8, 56, 57, 25}, "Weet niet",
                                   "Vraag wordt als 'niet gesteld' verwerkt");
    c.Button7 = Place<QPushButton>(form, "Button7", {72, 56, 25, 25}, "?", "Hoe staan we er voor?");
}

void BuildNumberBox(QWidget& form, TFormControls& c) {
    c.SpinEdit1 = new TSpinEdit(&form);
    c.SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    c.SpinEdit1->setGeometry(35, 136, 64, 34);
    c.SpinEdit1->setFont(ClassicFont(kNumberBoxPixels));
    SetHint(*c.SpinEdit1, "Ga naar vraagnummer");
}

void BuildOptionsPanel(QWidget& form, TFormControls& c) {
    c.TabControl1 = new TTabPanel(QStringLiteral("Programma opties"), &form);
    c.TabControl1->setObjectName(QStringLiteral("TabControl1"));
    c.TabControl1->setGeometry(104, 88, 209, 81);
    c.TabControl1->hide();
    QWidget& panel = *c.TabControl1;
    c.CheckBox1 =
        Place<QCheckBox>(panel, "CheckBox1", {9, 23, 192, 17}, "Vragen tonen tot goed beantwoord");
    c.CheckBox2 = Place<QCheckBox>(panel, "CheckBox2", {9, 37, 184, 17}, "Antwoorden altijd tonen");
    c.Button9 = Place<QPushButton>(panel, "Button9", {170, 61, 35, 17}, "ok");
    c.CheckBox3 = Place<QCheckBox>(panel, "CheckBox3", {9, 53, 97, 17}, "Op volgorde");
}

void BuildLastButtons(QWidget& form, TFormControls& c) {
    c.Button8 =
        Place<QPushButton>(form, "Button8", {72, 88, 25, 17}, "/\\", "Programma opties instellen");
    c.Button10 =
        Place<QPushButton>(form, "Button10", {71, 8, 20, 25}, "D", "Beantwoording", TShown::Hidden);
}

}  // namespace

void BuildFormControls(QWidget& form, TFormControls& controls) {
    BuildLabels(form, controls);
    BuildButtons(form, controls);
    BuildNumberBox(form, controls);
    BuildOptionsPanel(form, controls);
    BuildLastButtons(form, controls);
}
