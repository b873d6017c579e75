// What a screen reader learns of the window through Qt's accessibility
// layer: a name for every control it can reach, the hints as descriptions,
// the colours in words and the question's text beside its picture.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/ui/form_fixture.h"
#include "ui/window/classic_look.h"
#include "ui/window/spin_edit.h"

Q_DECLARE_METATYPE(TColour)

namespace {

QString Accessible(QWidget* widget, QAccessible::Text text) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(text) : QStringLiteral("<none>");
}

QString WidgetPath(const QWidget* widget) {
    QStringList path;
    for (; widget; widget = widget->parentWidget()) {
        path.prepend(widget->objectName().isEmpty() ? widget->metaObject()->className()
                                                    : widget->objectName());
    }
    return path.join(u'/');
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UseClassicLook(); }

    // Questions 1 and 2, key A B, asked in order.
    void init() {
        folder_ = std::make_unique<TExamFolder>();
        folder_->WriteKey("1,A\r\n2,B\r\n");
        folder_->WritePictures(2, QSize(200, 80));
        folder_->WriteSettings("[Main]\r\nOpVolgorde=1\r\n");
    }
    void cleanup() {
        form_ = {};
        folder_.reset();
    }

    // Hidden ones too: they may be shown later.
    void everyFocusableControlHasAName() {
        form_.Create(*folder_);
        int focusable = 0;
        for (QWidget* widget : form_.Form->findChildren<QWidget*>()) {
            if (widget->focusPolicy() == Qt::NoFocus) continue;
            ++focusable;
            QVERIFY2(!Accessible(widget, QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(WidgetPath(widget)));
        }
        QVERIFY(focusable >= 15);
    }

    void hintsAreDescriptions() {
        form_.Create(*folder_);
        for (QWidget* widget : form_.Form->findChildren<QWidget*>()) {
            if (widget->toolTip().isEmpty() || widget == form_.Form->Image1) continue;
            QCOMPARE(Accessible(widget, QAccessible::Description), widget->toolTip());
        }
        QCOMPARE(Accessible(form_.Form->SpinEdit1->Editor(), QAccessible::Description),
                 QStringLiteral("Ga naar vraagnummer"));
    }

    void pictureDescription_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("description");
        const QString question = QStringLiteral("Wat is de eenheid van weerstand?\nA µF\nB Ω\nC V");
        QTest::addRow("no text file") << QString() << QByteArray() << "Vraag en antwoorden";
        QTest::addRow("UTF-8 text") << "vraag0001.txt" << question.toUtf8() << question;
        QTest::addRow("name in capitals") << "VRAAG0001.TXT" << question.toUtf8() << question;
        QTest::addRow("byte order mark, CR LF")
            << "vraag0001.txt" << QByteArray("\xEF\xBB\xBFVraag 1\r\nA ja\r\n")
            << "Vraag 1\r\nA ja";
        QTest::addRow("empty file") << "vraag0001.txt" << QByteArray() << "Vraag en antwoorden";
        QTest::addRow("another question's text")
            << "vraag0002.txt" << question.toUtf8() << "Vraag en antwoorden";
    }

    void pictureDescription() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, contents);
        QFETCH(QString, description);
        if (!fileName.isEmpty()) folder_->WriteFile(fileName, contents);
        form_.Create(*folder_);
        QCOMPARE(form_.Form->Exam().CurrentNumber, std::string("0001"));
        QCOMPARE(Accessible(form_.Form->Image1, QAccessible::Description), description);
    }

    // The next question's picture brings its own description, or the default.
    void descriptionFollowsThePicture() {
        folder_->WriteFile("vraag0001.txt", "Vraag een");
        form_.Create(*folder_);
        TForm1& form = *form_.Form;
        QCOMPARE(Accessible(form.Image1, QAccessible::Description), QStringLiteral("Vraag een"));
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        QCOMPARE(form.Exam().CurrentNumber, std::string("0002"));
        QCOMPARE(Accessible(form.Image1, QAccessible::Description),
                 QStringLiteral("Vraag en antwoorden"));
    }

    void coloursInWords_data() {
        QTest::addColumn<TColour>("colour");
        QTest::addColumn<QString>("meaning");
        QTest::addRow("yellow") << TColour::clYellow << "fout beantwoord";
        QTest::addRow("green") << TColour::clGreen << "goed beantwoord";
        QTest::addRow("blue") << TColour::clBlue << "overgeslagen";
        QTest::addRow("face") << TColour::clBtnFace << "";
    }

    void coloursInWords() {
        QFETCH(TColour, colour);
        QFETCH(QString, meaning);
        form_.Create(*folder_);
        TForm1& form = *form_.Form;
        form.SetWindowColour(TColour::clGreen);
        form.SetWindowColour(colour);
        QCOMPARE(Accessible(&form, QAccessible::Description), meaning);
        QCOMPARE(Accessible(form.Image1, QAccessible::Name),
                 meaning.isEmpty() ? QStringLiteral("Vraag") : "Vraag, " + meaning);
    }

  private:
    std::unique_ptr<TExamFolder> folder_;
    TFormUnderTest form_;
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
