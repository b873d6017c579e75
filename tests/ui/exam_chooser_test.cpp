#include "ui/start/exam_chooser.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "settings/recent_exams.h"

namespace {

QStringList Lines(const TExamChooser& chooser) {
    QStringList lines;
    for (int row = 0; row < chooser.List()->count(); ++row)
        lines.append(chooser.List()->item(row)->text());
    return lines;
}

}  // namespace

class ExamChooserTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir dir_;

    std::string ListFile() const {
        return dir_.filePath(QStringLiteral("config/recent")).toStdString();
    }
    std::string Exam(const QString& name, bool withKey = true) const {
        QDir(dir_.path()).mkpath(name);
        if (withKey) {
            QFile key(dir_.filePath(name + QStringLiteral("/antwoorden.txt")));
            if (!key.open(QIODevice::WriteOnly)) qFatal("cannot write a key file");
            key.write("1,A\r\n");
        }
        return dir_.filePath(name).toStdString();
    }

  private slots:
    // Recent folders newest first (with a pack's name where it has one), the
    // ones that lost their key left out, then the bundled banks by name and
    // size, then the other-folder line; the first line is current.
    void ListsRecentThenDemoThenOther() {
        const std::string oldest = Exam(QStringLiteral("oud"));
        const std::string emptied = Exam(QStringLiteral("leeggemaakt"));
        const std::string newest = Exam(QStringLiteral("nieuw"));
        for (const std::string& folder : {oldest, emptied, newest})
            QVERIFY(settings::RememberExam(ListFile(), folder));
        QVERIFY(QFile::remove(QString::fromStdString(emptied) + QStringLiteral("/antwoorden.txt")));

        TExamChooser chooser({settings::UsableRecentExams(ListFile()),
                              {{Exam(QStringLiteral("novice")), "Novice-oefenbank (200 vragen)"},
                               {Exam(QStringLiteral("full")), "Full-oefenbank (300 vragen)"}},
                              {{oldest, "Clubbank"}}});
        QCOMPARE(chooser.windowTitle(), QStringLiteral("Examen kiezen"));
        QCOMPARE(Lines(chooser),
                 (QStringList{QString::fromStdString(newest),
                              QString::fromStdString(oldest) + QStringLiteral(" \u2014 Clubbank"),
                              QStringLiteral("Novice-oefenbank (200 vragen)"),
                              QStringLiteral("Full-oefenbank (300 vragen)"),
                              QStringLiteral("Andere map…")}));
        QCOMPARE(chooser.List()->currentRow(), 0);
    }

    void NoBanksNoBankLines() {
        TExamChooser chooser(TExamChoices{});
        QCOMPARE(Lines(chooser), QStringList{QStringLiteral("Andere map…")});
    }

    void EnterStartsTheCurrentLine() {
        TExamChooser chooser({{"/examens/een", "/examens/twee"}, {{"/demo", "Demo"}}, {}});
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        QTest::keyClick(chooser.List(), Qt::Key_Down);
        QTest::keyClick(chooser.List(), Qt::Key_Return);
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(chooser.ChosenFolder(), std::string("/examens/twee"));
    }

    // A folder whose name is Latin-1, not UTF-8, comes out byte for byte.
    void FolderNotInUtf8ComesOutAsItWent() {
        const std::string latin1 = "/examens/oefen\xe9xamen";
        TExamChooser chooser({{latin1, "/examens/\xe9\xe9n"}, {}, {}});
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        QTest::keyClick(chooser.List(), Qt::Key_Return);
        QCOMPARE(chooser.ChosenFolder(), latin1);
    }

    void DoubleClickStartsABank() {
        TExamChooser chooser({{"/examens/een"}, {{"/demo", "Demo"}}, {}});
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        QListWidget* list = chooser.List();
        const QRect line = list->visualItemRect(list->item(1));
        // A double-click counts on the line its first click pressed.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
        QVERIFY(chooser.isVisible());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line.center());
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(chooser.ChosenFolder(), std::string("/demo"));
    }

    // The folder dialog given up leaves the chooser open; a folder that holds
    // no exam is said so and leaves it open too; an exam folder starts it.
    void OtherFolderAsksForOne() {
        const std::string exam = Exam(QStringLiteral("anders"));
        const std::string noExam = Exam(QStringLiteral("leeg"), false);
        QString answer;
        int asked = 0;
        QStringList told;
        TExamChooser chooser(
            TExamChoices{},
            [&](QWidget*) {
                ++asked;
                return answer;
            },
            [&](QWidget* parent, const QString& text) {
                QCOMPARE(parent, &chooser);
                told << text;
            });
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        QTest::keyClick(chooser.List(), Qt::Key_Return);
        QCOMPARE(asked, 1);
        QVERIFY(chooser.isVisible());
        QVERIFY(chooser.ChosenFolder().empty());
        QVERIFY(told.isEmpty());

        answer = QString::fromStdString(noExam);
        QTest::keyClick(chooser.List(), Qt::Key_Return);
        QCOMPARE(asked, 2);
        QVERIFY(chooser.isVisible());
        QVERIFY(chooser.ChosenFolder().empty());
        QCOMPARE(told,
                 QStringList(
                     QStringLiteral(
                         "In de map \"%1\" staat geen examen: er is geen antwoorden.txt in die "
                         "map of de map erboven. Kies een andere map of een examen uit de lijst.")
                         .arg(answer)));

        answer = QString::fromStdString(exam);
        QTest::keyClick(chooser.List(), Qt::Key_Enter);
        QCOMPARE(asked, 3);
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(chooser.ChosenFolder(), exam);
        QCOMPARE(told.size(), 1);
    }

    // A bank used before is in the recent list too, by its own path or another
    // that leads to it: it shows once, by its name, with no path anywhere.
    void ABankUsedBeforeShowsOnceByName() {
        const std::string bank = Exam(QStringLiteral("share/tarvelo/novice"));
        const std::string other = Exam(QStringLiteral("club"));
        const QString link = dir_.filePath(QStringLiteral("koppeling"));
        QVERIFY(QFile::link(QString::fromStdString(bank), link));
        TExamChooser chooser({{bank, other, link.toStdString()},
                              {{bank, "Novice-oefenbank (200 vragen)"}},
                              {{bank, "Novice-oefenbank"}}});
        QCOMPARE(Lines(chooser), (QStringList{QString::fromStdString(other),
                                              QStringLiteral("Novice-oefenbank (200 vragen)"),
                                              QStringLiteral("Andere map…")}));
        QCOMPARE(chooser.List()->item(1)->toolTip(), QString());
    }

    // What the exams are and where the study aids are, below the list.
    void ExplainsTheFormatsAndTheContextMenu() {
        TExamChooser chooser(TExamChoices{});
        const auto text = [&](const char* name) {
            auto* label = chooser.findChild<QLabel*>(QString::fromLatin1(name));
            return label ? label->text() : QString();
        };
        QCOMPARE(text("Tip"), QStringLiteral("Tip: klik met de rechtermuisknop op het vraagvenster "
                                             "voor het proefexamen, het overzicht, slim oefenen "
                                             "en uw voortgang."));
        QVERIFY(text("NoviceLine")
                    .startsWith(QStringLiteral(
                        "Novice: 3 antwoorden per vraag, 40 vragen in 75 minuten, geslaagd bij "
                        "29 goed (72,5 %).")));
        QVERIFY(text("FullLine")
                    .startsWith(QStringLiteral(
                        "Full: 4 antwoorden per vraag, 50 vragen in 105 minuten, geslaagd bij "
                        "35 goed (70 %).")));
    }

    void EscapeChoosesNothingAndWritesNothing() {
        const std::string exam = Exam(QStringLiteral("escape"));
        QVERIFY(settings::RememberExam(ListFile(), exam));
        const QByteArray before = [&] {
            QFile list(QString::fromStdString(ListFile()));
            return list.open(QIODevice::ReadOnly) ? list.readAll() : QByteArray();
        }();
        const QStringList filesBefore = QDir(dir_.path()).entryList(QDir::AllEntries);

        TExamChooser chooser({settings::UsableRecentExams(ListFile()), {}, {}});
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        QTest::keyClick(chooser.List(), Qt::Key_Escape);
        QCOMPARE(chooser.result(), int(QDialog::Rejected));
        QVERIFY(!chooser.isVisible());
        QVERIFY(chooser.ChosenFolder().empty());
        QFile list(QString::fromStdString(ListFile()));
        QVERIFY(list.open(QIODevice::ReadOnly));
        QCOMPARE(list.readAll(), before);
        QCOMPARE(QDir(dir_.path()).entryList(QDir::AllEntries), filesBefore);
    }
};

QTEST_MAIN(ExamChooserTest)
#include "exam_chooser_test.moc"
