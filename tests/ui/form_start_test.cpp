#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tests/ui/form_fixture.h"
#include "ui/mock_exam/mock_exam_controller.h"
#include "ui/mock_exam/mock_exam_start_dialog.h"

// The window started with a folder: the folder's own parameters stand for
// the run, and the settings can come from a file other than the one written.
class FormStartTest : public QObject {
    Q_OBJECT

  private slots:
    void ExamParametersForTheRunFileValuesAtTheClose() {
        TExamFolder folder;
        folder.WriteKey("1,A\r\n2,B\r\n3,D\r\n");
        folder.WritePictures(3, QSize(200, 100));
        folder.WriteSettings("[Main]\r\nMaxvragen=41\r\nAntwoordenPerVraag=3\r\nFiller=0000\r\n");

        TFormUnderTest window;
        TFormStart start;
        start.ExamParameters = settings::TExamParameters{4, 4, std::nullopt};
        window.Create(folder.SettingsPath(), true, start);
        QCOMPARE(window.Form->Exam().MaxVragen, 4);
        QCOMPARE(window.Form->Exam().AntwoordenPerVraag, 4);
        QCOMPARE(window.Form->Exam().Filler, std::string("0000"));
        QVERIFY(window.Form->Button10->isVisible());
        window.Form->close();

        const QByteArray written = folder.ReadSettings();
        QVERIFY2(written.contains("Maxvragen=41\r\n"), written.constData());
        QVERIFY2(written.contains("AntwoordenPerVraag=3\r\n"), written.constData());
        QVERIFY2(written.contains("Filler=0000\r\n"), written.constData());
    }

    // examen.ini gives Maxvragen as the pack's highest + 1: in order, the
    // last question repeats and nothing beyond it is asked for.
    void PackInOrderStopsOnItsLastQuestion() {
        TExamFolder folder;
        folder.WriteKey("1,A\r\n2,B\r\n3,C\r\n");
        folder.WritePictures(3, QSize(200, 100));
        folder.WriteSettings("[Main]\r\nOpVolgorde=1\r\n");

        TFormUnderTest window;
        TFormStart start;
        start.ExamParameters = settings::TExamParameters{4, 3, std::nullopt};
        window.Create(folder.SettingsPath(), true, start);
        TForm1& form = *window.Form;
        for (QPushButton* right : {form.Button1, form.Button2, form.Button3, form.Button3})
            QTest::mouseClick(right, Qt::LeftButton);
        QCOMPARE(window.Boxes->Messages, QStringList());
        QCOMPARE(form.Exam().CurrentNumber, std::string("0003"));
        QCOMPARE(form.Exam().RightCount, 4);
    }

    void StartingValuesFromAnotherFileWrittenToTheOwnOne() {
        TExamFolder folder;
        folder.WriteKey("1,A\r\n");
        folder.WritePictures(1, QSize(200, 100));
        const QByteArray defaults = "[Main]\r\nOpVolgorde=1\r\nMaxvragen=2\r\n";
        folder.WriteFile(QStringLiteral("beheer.ini"), defaults);

        TFormUnderTest window;
        TFormStart start;
        start.ReadSettingsFrom = folder.Path().toStdString() + "/beheer.ini";
        window.Create(folder.SettingsPath(), true, start);
        QVERIFY(window.Form->CheckBox3->isChecked());
        window.Form->close();

        const QByteArray written = folder.ReadSettings();
        QVERIFY2(written.contains("OpVolgorde=1\r\n"), written.constData());
        QVERIFY2(written.contains("Maxvragen=2\r\n"), written.constData());
        QFile kept(folder.Path() + QStringLiteral("/beheer.ini"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), defaults);
    }

    // The settings file is read once, at start-up, for every section: a mock
    // exam started later goes by what was read then, though the file changed.
    void EverySectionReadOnceAtStart() {
        TExamFolder folder;
        folder.WriteKey("1,A\r\n2,B\r\n3,C\r\n");
        folder.WritePictures(3, QSize(200, 100));
        folder.WriteSettings(
            "[Main]\r\nMaxvragen=4\r\n[Extra]\r\nGoedeAntwoordTonen=1\r\n"
            "[Proefexamen]\r\nVragen=2\r\nMinuten=30\r\n");
        TFormUnderTest window;
        window.Create(folder);
        folder.WriteSettings(
            "[Main]\r\nMaxvragen=4\r\n[Proefexamen]\r\nVragen=2\r\nMinuten=20\r\n");

        QString minutes;
        QTimer::singleShot(0, [&minutes] {
            auto* dialog = qobject_cast<TMockExamStartDialog*>(QApplication::activeModalWidget());
            if (!dialog) qFatal("no start dialog");
            if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("Minutes")))
                minutes = label->text();
            dialog->reject();
        });
        window.Form->MockExam().Start();
        QCOMPARE(minutes, QStringLiteral("30"));
        window.Form->close();
        QVERIFY(folder.ReadSettings().contains("GoedeAntwoordTonen=1"));
    }
};

QTEST_MAIN(FormStartTest)
#include "form_start_test.moc"
