// Runs the real tarvelo-pack program: its exit codes and what it prints.

#include <gtest/gtest.h>

#include <QProcess>

#include "tests/platform/temp_dir.h"
#include "tests/tools/pack_test_support.h"

namespace fs = std::filesystem;

namespace {

using testing_support::TTempDir;
using testing_support::WriteFile;

struct TRun {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// The environment of a root shell or a cron job lacks a session's runtime folder.
TRun RunPack(const QStringList& arguments, bool withRuntimeFolder = true) {
    QProcess process;
    if (!withRuntimeFolder) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        process.setProcessEnvironment(environment);
    }
    process.start(QStringLiteral(TARVELO_PACK_PROGRAM), arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) return {};
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(PackProgram, BuildsAndChecksAPack) {
    TTempDir temp;
    WriteFile(temp.Path() / "vragen.txt", "Vraag 1\nTekst\nA. a\nB. b\nC. c\nAntwoord: B\n");
    const fs::path out = temp.Path() / "examen";

    const TRun build = RunPack(
        {"build", Q(temp.Path() / "vragen.txt"), Q(out), "--width", "500", "--font-size=20"});
    EXPECT_EQ(build.ExitCode, 0) << build.Err;
    EXPECT_TRUE(Contains(build.Out, "1 vragen geschreven naar " + out.string()));
    // The pack's examen.ini holds maxvragen and the answers per question.
    EXPECT_FALSE(Contains(build.Out, "advies")) << build.Out;

    const TRun check = RunPack({"check", Q(out)});
    EXPECT_EQ(check.ExitCode, 0) << check.Out;
    EXPECT_EQ(check.Out, "geen problemen gevonden\n");
}

// A teacher's source with three answers here and four there: both commands
// say so, and neither speaks of Qt's session folder when it is not set.
TEST(PackProgram, SaysWhenASourceMixesThreeAndFourAnswers) {
    TTempDir temp;
    WriteFile(temp.Path() / "vragen.txt",
              "Vraag 1\nEen\nA. a\nB. b\nC. c\nAntwoord: A\n"
              "Vraag 2\nTwee\nA. a\nB. b\nC. c\nD. d\nAntwoord: D\n"
              "Vraag 3\nDrie\nA. a\nB. b\nC. c\nD. d\nAntwoord: B\n");
    const std::string note =
        "let op: de bron mengt vragen met 3 en met 4 antwoorden (1 met 3, 2 met 4; met 3: vraag "
        "1); "
        "Tarvelo toont dan bij elke vraag knop D, en het proefexamen wordt het Full-examen (50 "
        "vragen, 105 minuten). Geef alle vragen evenveel antwoorden, of maak twee pakketten.\n";

    const TRun check = RunPack({"check", Q(temp.Path() / "vragen.txt")}, false);
    EXPECT_EQ(check.ExitCode, 0) << check.Err;
    EXPECT_TRUE(Contains(check.Out, note)) << check.Out;
    EXPECT_EQ(check.Err, "");

    const TRun build =
        RunPack({"build", Q(temp.Path() / "vragen.txt"), Q(temp.Path() / "examen")}, false);
    EXPECT_EQ(build.ExitCode, 0) << build.Err;
    EXPECT_TRUE(Contains(build.Out, note)) << build.Out;
    EXPECT_EQ(build.Err, "");

    WriteFile(temp.Path() / "drie.txt", "Vraag 1\nEen\nA. a\nB. b\nC. c\nAntwoord: A\n");
    EXPECT_FALSE(Contains(RunPack({"check", Q(temp.Path() / "drie.txt")}).Out, "let op"));
}

TEST(PackProgram, ReportsProblemsWithExitCodeOne) {
    TTempDir temp;
    WriteFile(temp.Path() / "vragen.txt", "Vraag 1\nTekst\nA. a\nB. b\nC. c\nAntwoord: E\n");
    const TRun build = RunPack({"build", Q(temp.Path() / "vragen.txt"), Q(temp.Path() / "examen")});
    EXPECT_EQ(build.ExitCode, 1);
    EXPECT_TRUE(
        Contains(build.Err, (temp.Path() / "vragen.txt").string() + ":6: onbekende letter \"E\""));
    EXPECT_FALSE(fs::exists(temp.Path() / "examen"));

    WriteFile(temp.Path() / "antwoorden.txt", "1,A\r\n");
    const TRun check = RunPack({"check", Q(temp.Path())});
    EXPECT_EQ(check.ExitCode, 1);
    EXPECT_EQ(check.Out,
              "vraag0000.bmp: bestand niet gevonden; zonder dit bestand zoekt het programma de "
              "afbeeldingen in de "
              "map erboven\n"
              "antwoorden.txt:1: vraag 1 heeft geen afbeelding vraag0001.bmp\n"
              "advies: zet maxvragen op 2 (de willekeurige keuze kiest uit 1 tot maxvragen - 1; de "
              "hoogste vraag is "
              "1)\n"
              "2 problemen gevonden\n");
}

// A name in the old pack taken by a folder: the build stops before it touches the pack,
// and says so truly.
TEST(PackProgram, AFailedRebuildLeavesTheOldPackWhole) {
    TTempDir temp;
    const fs::path out = temp.Path() / "examen";
    fs::create_directories(out / "vraag0002.bmp");
    WriteFile(out / "vraag0002.bmp" / "inhoud.txt", "iets");
    std::string key;
    for (int number = 1; number <= 40; ++number) key += std::to_string(number) + ",A\r\n";
    WriteFile(out / "antwoorden.txt", key);
    testing_support::WriteBitmap(out / "vraag0001.bmp");
    WriteFile(temp.Path() / "vragen.txt",
              "Vraag 1\nTekst\nA. a\nB. b\nC. c\nAntwoord: B\n"
              "Vraag 2\nTekst\nA. a\nB. b\nC. c\nAntwoord: C\n");
    const auto before = testing_support::Snapshot(temp.Path());

    const TRun build = RunPack({"build", Q(temp.Path() / "vragen.txt"), Q(out)});

    EXPECT_EQ(build.ExitCode, 1);
    EXPECT_TRUE(Contains(build.Err, "niets geschreven naar " + out.string())) << build.Err;
    EXPECT_EQ(testing_support::Snapshot(temp.Path()), before);
}

// Check takes a source too; the advice on a leaning bank leaves the exit code alone.
TEST(PackProgram, ChecksASourceAndAdvisesOnALean) {
    TTempDir temp;
    std::string source;
    for (int number = 1; number <= 12; ++number) {
        const char right = static_cast<char>('A' + number % 3);
        source += "Vraag " + std::to_string(number) + "\nTekst " + std::to_string(number) + "\n";
        for (char letter = 'A'; letter <= 'C'; ++letter)
            source += std::string(1, letter) + ". " +
                      (letter == right ? "het goede en veel langere antwoord" : "fout") + "\n";
        source += "Antwoord: " + std::string(1, right) + "\n";
    }
    WriteFile(temp.Path() / "vragen.txt", source);
    const std::string advice =
        "advies: het goede antwoord is het langste in 12 van de 12 (100%; bij toeval 33%) vragen";

    const TRun check = RunPack({"check", Q(temp.Path() / "vragen.txt"), "--vormscore"});
    EXPECT_EQ(check.ExitCode, 0) << check.Err;
    EXPECT_TRUE(Contains(check.Out, advice)) << check.Out;
    EXPECT_TRUE(Contains(check.Out,
                         "vormscore alle vragen: 12 vragen; blind gokken 33,3%, altijd het langste "
                         "antwoord 100,0%, altijd het middelste getal 33,3%, nooit het kortste "
                         "100,0%,"))
        << check.Out;
    EXPECT_TRUE(Contains(check.Out,
                         "vormscore beste vormstrategie over alle vragen: altijd het langste "
                         "antwoord 100,0%, 66,7 punten boven blind gokken\n"))
        << check.Out;
    EXPECT_TRUE(Contains(check.Out, "geen problemen gevonden\n"));
    EXPECT_FALSE(fs::exists(temp.Path() / "examen"));

    const TRun build = RunPack({"build", Q(temp.Path() / "vragen.txt"), Q(temp.Path() / "examen")});
    EXPECT_EQ(build.ExitCode, 0) << build.Err;
    EXPECT_TRUE(Contains(build.Out, advice)) << build.Out;
    EXPECT_FALSE(Contains(build.Out, "vormscore"));
}

TEST(PackProgram, WrongUseGivesExitCodeTwoAndTheUsage) {
    const QStringList wrongUses[] = {
        {},
        {"maak", "a", "b"},
        {"build", "alleen-bron"},
        {"check", "a", "b"},
        {"build", "a", "b", "--width=99"},
        {"build", "a", "b", "--filler=xx"},
        {"build", "a", "b", "--kleur=rood"},
        {"check", "a", "--filler"},
    };
    for (const QStringList& arguments : wrongUses) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const TRun run = RunPack(arguments);
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_TRUE(Contains(run.Err, "Gebruik:"));
    }
    const TRun help = RunPack({"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_TRUE(Contains(help.Out, "tarvelo-pack build BRON UITMAP"));
}

}  // namespace
