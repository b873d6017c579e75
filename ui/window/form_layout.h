#pragma once

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;
class TSpinEdit;
class TTabPanel;

// The controls of the main window, named as the window's users and its
// handlers know them.
struct TFormControls {
    QLabel* Label7 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label8 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    TSpinEdit* SpinEdit1 = nullptr;
    TTabPanel* TabControl1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QPushButton* Button9 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button10 = nullptr;
};

// Creates every control on `form` at its fixed place, in the order that gives
// both the stacking (later labels above earlier ones, all buttons and boxes
// above the labels and the picture) and the tab order.
void BuildFormControls(QWidget& form, TFormControls& controls);
