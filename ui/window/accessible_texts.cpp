#include "ui/window/accessible_texts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include "exam/exam_folder_names.h"
#include "platform/file_paths.h"
#include "ui/window/form_layout.h"
#include "ui/window/spin_edit.h"
#include "ui/window/tab_panel.h"

namespace {

const char* const kPictureName = "Vraag";
const char* const kPictureDefault = "Vraag en antwoorden";

// Hints are already descriptions (the layout gives them); the rest is here.
void Name(QWidget& control, const char* name, const char* description = "") {
    control.setAccessibleName(QString::fromUtf8(name));
    if (*description != '\0') control.setAccessibleDescription(QString::fromUtf8(description));
}

void NameButtons(TFormControls& c) {
    Name(*c.Button1, "Antwoord A (toets 1)");
    Name(*c.Button2, "Antwoord B (toets 2)");
    Name(*c.Button3, "Antwoord C (toets 3)");
    Name(*c.Button10, "Antwoord D (toets 4)");
    Name(*c.Button4, "Volgende");
    Name(*c.Button5, "Afsluiten");
    Name(*c.Button6, "Weet niet");
    Name(*c.Button7, "Fout beantwoorde vragen");
    Name(*c.Button8, "Programma opties");
    Name(*c.Button9, "Opties sluiten");
}

// The number box's parts take the focus and the clicks, so they are named too.
void NameNumberBox(TSpinEdit& box) {
    Name(box, "Vraagnummer");
    Name(*box.Editor(), "Vraagnummer", "Ga naar vraagnummer");
    Name(*box.UpButton(), "Vraagnummer hoger");
    Name(*box.DownButton(), "Vraagnummer lager");
}

void NameOptions(TFormControls& c) {
    Name(*c.TabControl1, "Programma opties");
    Name(*c.TabControl1->Tabs(), "Programma opties");
    for (QCheckBox* box : {c.CheckBox1, c.CheckBox2, c.CheckBox3}) {
        box->setAccessibleName(box->text());
    }
}

void DescribeLabels(TFormControls& c) {
    c.Label1->setAccessibleDescription(QStringLiteral("Antwoordregel"));
    c.Label2->setAccessibleDescription(
        QStringLiteral("Score: getoond: goed/fout/later goed beantwoord"));
    c.Label3->setAccessibleDescription(QStringLiteral("Toets voor antwoord A"));
    c.Label4->setAccessibleDescription(QStringLiteral("Toets voor antwoord B"));
    c.Label5->setAccessibleDescription(QStringLiteral("Toets voor antwoord C"));
    c.Label8->setAccessibleDescription(QStringLiteral("Toets voor antwoord D"));
}

// At most a reasonable size, read as UTF-8 with its byte order mark dropped;
// an unreadable file counts as none.
QString ReadQuestionText(const std::string& nativePath) {
    QFile file(QFile::decodeName(nativePath.c_str()));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromUtf8(file.read(kLongestQuestionText));
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text.trimmed();
}

}  // namespace

void NameControls(TFormControls& controls) {
    NameButtons(controls);
    NameNumberBox(*controls.SpinEdit1);
    NameOptions(controls);
    DescribeLabels(controls);
    controls.Image1->setAccessibleName(QString::fromUtf8(kPictureName));
    controls.Image1->setAccessibleDescription(QString::fromUtf8(kPictureDefault));
}

void ShowColourMeaning(QWidget& window, QLabel& picture, TColour colour) {
    const QString meaning = QString::fromUtf8(ColourMeaning(colour));
    window.setAccessibleDescription(meaning);
    const QString name = QString::fromUtf8(kPictureName);
    picture.setAccessibleName(meaning.isEmpty() ? name : name + QStringLiteral(", ") + meaning);
}

void DescribePicture(QLabel& picture, const std::string& picturePath,
                     platform::TListedFolders& texts) {
    QString text;
    if (const auto found = texts.Find(QuestionTextPath(picturePath))) {
        text = ReadQuestionText(*found);
    }
    picture.setAccessibleDescription(text.isEmpty() ? QString::fromUtf8(kPictureDefault) : text);
}
