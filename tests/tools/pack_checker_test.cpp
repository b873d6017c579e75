#include "tools/pack_checker.h"

#include <gtest/gtest.h>

#include "tests/platform/temp_dir.h"
#include "tests/tools/pack_test_support.h"
#include "tools/pack_builder.h"

namespace fs = std::filesystem;

namespace {

using pack::CheckExamFolder;
using testing_support::TTempDir;
using testing_support::WriteBitmap;
using testing_support::WriteFile;
using Lines = std::vector<std::string>;

const std::string kMaxVragenAdvice =
    "advies: zet maxvragen op 9 (de willekeurige keuze kiest uit 1 tot maxvragen - 1; de hoogste "
    "vraag is 8)";

// A folder with one of each problem the check knows.
void WriteFaultyFolder(const fs::path& dir) {
    WriteFile(dir / "antwoorden.txt",
              "- kop\r\n"
              "1,A\r\n"     // fine
              "2,B\r\n"     // no picture
              "3,C\r\n"     // picture that is no bitmap
              "12A,B\r\n"   // the program stops reading here
              "1001,A\r\n"  // no slot
              "6,E\r\n"     // no button answers E; 4 and 5 are missing
              "1,C\r\n"     // named twice
              "8,d\r\n");   // 7 is missing
    WriteBitmap(dir / "vraag0001.bmp");
    WriteFile(dir / "vraag0003.bmp", "BM geen bitmap");
    WriteBitmap(dir / "VRAAG0006.BMP");  // letter case differs, as the program allows
    WriteBitmap(dir / "vraag0008.bmp");
    WriteBitmap(dir / "vraag0009.bmp");  // no key line
}

const Lines kFaultyFolderProblems = {
    "antwoorden.txt:5: '12A' is not a valid integer value (het programma stopt hier met lezen)",
    "antwoorden.txt:6: vraagnummer 1001 ligt niet tussen 1 en 1000",
    "antwoorden.txt:7: antwoord \"E\" kan nooit goed zijn; gebruik A, B, C, D of #",
    "antwoorden.txt:8: vraag 1 staat ook op regel 2; deze regel telt",
    "vraag0000.bmp: bestand niet gevonden; zonder dit bestand zoekt het programma de afbeeldingen "
    "in de map erboven",
    "antwoorden.txt:3: vraag 2 heeft geen afbeelding vraag0002.bmp",
    "vraag0003.bmp: geen geldige bitmap (Bitmap image is not valid)",
    "vraag0009.bmp: geen sleutelregel in antwoorden.txt wijst naar deze afbeelding",
    "antwoorden.txt: vragen 4 tot en met 5 ontbreken; de willekeurige keuze kan die nummers kiezen",
    "antwoorden.txt: vraag 7 ontbreekt; de willekeurige keuze kan dat nummer kiezen",
};

TEST(PackChecker, ReportsEachProblemOnce) {
    TTempDir temp;
    WriteFaultyFolder(temp.Path());
    const pack::TCheckReport report = CheckExamFolder(temp.Path().string(), "0000");
    EXPECT_EQ(report.Problems, kFaultyFolderProblems);
    EXPECT_EQ(report.Advice,
              (Lines{kMaxVragenAdvice,
                     "advies: er zijn vragen met antwoord D; zet antwoordenpervraag op 4"}));
}

// Advice names only what examen.ini lacks, never a value it holds.
TEST(PackChecker, AdvisesOnlyWhatExamenIniLacks) {
    const std::string answersAdvice =
        "advies: er zijn vragen met antwoord D; zet antwoordenpervraag op 4";
    const struct {
        const char* name;
        std::string examenIni;  // empty: no file
        Lines advice;
    } cases[] = {
        {"no examen.ini", "", {kMaxVragenAdvice, answersAdvice}},
        {"both held", "[Examen]\r\nMaxvragen=9\r\nAntwoordenPerVraag=4\r\n", {}},
        {"maxvragen only", "[Examen]\r\nMaxvragen=9\r\n", {answersAdvice}},
        {"three answers held",
         "[Examen]\r\nMaxvragen=9\r\nAntwoordenPerVraag=3\r\n",
         {answersAdvice}},
        {"answers only", "[Examen]\r\nAntwoordenPerVraag=4\r\n", {kMaxVragenAdvice}},
    };
    for (const auto& c : cases) {
        TTempDir temp;
        WriteFaultyFolder(temp.Path());
        if (!c.examenIni.empty()) WriteFile(temp.Path() / "examen.ini", c.examenIni);
        EXPECT_EQ(CheckExamFolder(temp.Path().string(), "0000").Advice, c.advice) << c.name;
    }
}

TEST(PackChecker, MissingFolderMissingOrEmptyKeyFile) {
    TTempDir temp;
    const fs::path absent = temp.Path() / "weg";
    EXPECT_EQ(CheckExamFolder(absent.string(), "0000").Problems,
              Lines{absent.string() + ": map niet gevonden"});

    WriteBitmap(temp.Path() / "vraag0000.bmp");
    EXPECT_EQ(CheckExamFolder(temp.Path().string(), "0000").Problems,
              Lines{"antwoorden.txt: bestand niet gevonden"});

    WriteFile(temp.Path() / "antwoorden.txt", "- alleen commentaar\r\n");
    const pack::TCheckReport report = CheckExamFolder(temp.Path().string(), "0000");
    EXPECT_EQ(report.Problems,
              Lines{"antwoorden.txt: geen enkele sleutelregel voor vraag 1 tot en met 1000"});
    EXPECT_EQ(report.Advice, Lines{});
}

// Question texts are optional: a folder passes with them and without them,
// but a text a screen reader can't read is reported.
TEST(PackChecker, QuestionTextsAreOptionalButMustBeUtf8) {
    TTempDir temp;
    WriteFile(temp.Path() / "antwoorden.txt", "1,A\r\n2,B\r\n3,C\r\n");
    for (const char* name : {"vraag0000.bmp", "vraag0001.bmp", "vraag0002.bmp", "vraag0003.bmp"})
        WriteBitmap(temp.Path() / name);
    EXPECT_EQ(CheckExamFolder(temp.Path().string(), "0000").Problems, Lines{});

    WriteFile(temp.Path() / "vraag0001.txt", "Vraag 1\nWat is 100 \xce\xa9?\nA. weerstand\n");
    WriteFile(temp.Path() / "VRAAG0002.TXT", "Vraag 2\nWat is 100 \xea?\n");  // Latin-1
    EXPECT_EQ(CheckExamFolder(temp.Path().string(), "0000").Problems,
              Lines{"VRAAG0002.TXT: geen geldige UTF-8-tekst; een schermlezer leest deze vraag "
                    "verkeerd voor"});
}

// A freshly built pack passes, but only with the filler it was built for.
TEST(PackChecker, BuiltPackPassesWithItsFiller) {
    TTempDir temp;
    WriteFile(temp.Path() / "vragen.txt",
              "Vraag 1\nEen\nA. a\nB. b\nC. c\nAntwoord: A\nVraag 2\nTwee\nA. a\nB. b\nC. "
              "c\nAntwoord: C\n");
    pack::TBuildOptions options;
    options.Filler = "";
    const fs::path out = temp.Path() / "examen";
    ASSERT_EQ(pack::BuildPack((temp.Path() / "vragen.txt").string(), out.string(), options).Errors,
              Lines{});

    const pack::TCheckReport report = CheckExamFolder(out.string(), "");
    EXPECT_EQ(report.Problems, Lines{});
    EXPECT_EQ(report.Advice, Lines{});  // its examen.ini holds what would be advised
    EXPECT_EQ(
        CheckExamFolder(out.string(), "0000").Problems,
        (Lines{"antwoorden.txt:4: vraag 1 heeft geen afbeelding vraag0001.bmp",
               "antwoorden.txt:5: vraag 2 heeft geen afbeelding vraag0002.bmp",
               "vraag1.bmp: geen sleutelregel in antwoorden.txt wijst naar deze afbeelding",
               "vraag2.bmp: geen sleutelregel in antwoorden.txt wijst naar deze afbeelding"}));
}

// Qt reads a cut-off bitmap and makes up the rows it lacks; the check must
// see what the window sees.
TEST(PackChecker, TruncatedPictureIsNoValidBitmap) {
    TTempDir temp;
    WriteFile(temp.Path() / "antwoorden.txt", "1,A\r\n");
    WriteBitmap(temp.Path() / "vraag0000.bmp");
    const fs::path picture = temp.Path() / "vraag0001.bmp";
    WriteBitmap(picture, 432, 196);
    ASSERT_EQ(fs::file_size(picture), 254070u);
    fs::resize_file(picture, 20000);
    EXPECT_EQ(CheckExamFolder(temp.Path().string(), "0000").Problems,
              Lines{"vraag0001.bmp: geen geldige bitmap (Bitmap image is not valid)"});
}

// A topic file must read cleanly and cover exactly the questions of the key.
TEST(PackChecker, ChecksTheTopicFile) {
    TTempDir temp;
    const fs::path out = temp.Path() / "examen";
    WriteFile(temp.Path() / "vragen.txt",
              "Onderwerp 1: Een\n"
              "Vraag 1\nEen\nA. a\nB. b\nC. c\nAntwoord: A\nOnderwerp: 1\n"
              "Vraag 2\nTwee\nA. a\nB. b\nC. c\nAntwoord: C\nOnderwerp: 1\n");
    ASSERT_EQ(pack::BuildPack((temp.Path() / "vragen.txt").string(), out.string(), {}).Errors,
              Lines{});
    EXPECT_EQ(CheckExamFolder(out.string(), "0000").Problems, Lines{});

    WriteFile(out / "onderwerpen.txt",
              "Onderwerp 1: Een\r\n"
              "1,1\r\n"
              "1,2\r\n"    // twice
              "onzin\r\n"  // no line of either kind
              "7,1\r\n");  // no such question; question 2 has no topic
    EXPECT_EQ(CheckExamFolder(out.string(), "0000").Problems,
              (Lines{"onderwerpen.txt:3: vraag 1 staat al op regel 2",
                     "onderwerpen.txt:4: \"onzin\" is geen regel \"vraag,onderwerp\" of "
                     "\"Onderwerp N: naam\"",
                     "onderwerpen.txt: vraag 2 heeft geen onderwerp",
                     "onderwerpen.txt: vraag 7 staat niet in antwoorden.txt"}));

    WriteFile(out / "onderwerpen.txt", "Onderwerp 1: caf\xE9\r\n1,1\r\n2,1\r\n");
    EXPECT_EQ(CheckExamFolder(out.string(), "0000").Problems,
              Lines{"onderwerpen.txt: de naam van onderwerp 1 is geen geldige UTF-8"});
}

// The check reads no more than the program does: a runaway topic file or
// question text gives one line that says so, not one per line of it.
TEST(PackChecker, ReadsNoMoreThanTheProgram) {
    TTempDir temp;
    WriteFile(temp.Path() / "antwoorden.txt", "1,A\r\n");
    WriteBitmap(temp.Path() / "vraag0000.bmp");
    WriteBitmap(temp.Path() / "vraag0001.bmp");
    std::string topics = "1,1\r\n2,1" + std::string(5000, ' ') + "x\r\n";
    while (topics.size() < 3 * 1024 * 1024) topics += "zomaar tekst\r\n";
    WriteFile(temp.Path() / "onderwerpen.txt", topics);
    // Two-byte characters, so the program's 64 KiB end in the middle of one.
    std::string text = "Vraag 1\n";
    while (text.size() < 1024 * 1024) text += "\xc3\xa9";
    WriteFile(temp.Path() / "vraag0001.txt", text);

    const Lines problems = CheckExamFolder(temp.Path().string(), "0000").Problems;

    ASSERT_EQ(problems.size(), 102u);
    EXPECT_EQ(problems[0],
              "vraag0001.txt: te groot (meer dan 65536 bytes); een schermlezer krijgt alleen het "
              "begin");
    EXPECT_EQ(problems[1], "onderwerpen.txt:2: de regel is langer dan 4096 tekens");
    EXPECT_EQ(problems[101],
              "onderwerpen.txt:102: te veel fouten (meer dan 100); de rest van het bestand is niet "
              "gelezen");
}

// Explanations are optional; those there are read as the program reads them,
// within its bound, and a file no question points to is reported.
TEST(PackChecker, ChecksTheExplanations) {
    TTempDir temp;
    WriteFile(temp.Path() / "antwoorden.txt", "1,A\r\n2,B\r\n3,C\r\n4,A\r\n5,B\r\n6,C\r\n");
    for (int number = 0; number <= 6; ++number)
        WriteBitmap(temp.Path() / ("vraag000" + std::to_string(number) + ".bmp"));
    const fs::path folder = temp.Path() / "uitleg";
    fs::create_directory(folder);
    WriteFile(folder / "vraag0001.txt", "\xEF\xBB\xBFGoed, met een regeleinde.\r\n");
    WriteFile(folder / "VRAAG0002.TXT", "Latin-1: caf\xe9\n");
    WriteFile(folder / "vraag0003.txt", "Twee\nregels\n");
    WriteFile(folder / "vraag0004.txt", std::string(5000, 'x'));
    WriteFile(folder / "vraag0005.txt", "\n");
    WriteFile(folder / "vraag0009.txt", "Bij geen vraag.\n");

    const pack::TCheckReport report = CheckExamFolder(temp.Path().string(), "0000");

    const std::string hidden = "; het programma toont deze uitleg niet";
    EXPECT_EQ(report.Problems,
              (Lines{"uitleg/VRAAG0002.TXT: de uitleg is geen geldige UTF-8-tekst" + hidden,
                     "uitleg/vraag0003.txt: de uitleg bevat een stuurteken (een tab, regeleinde "
                     "of ander onzichtbaar teken); schrijf de uitleg als gewone tekst" +
                         hidden,
                     "uitleg/vraag0004.txt: te groot (meer dan 4096 bytes); het programma toont "
                     "deze uitleg niet",
                     "uitleg/vraag0005.txt: de uitleg is leeg" + hidden,
                     "uitleg/vraag0009.txt: geen sleutelregel in antwoorden.txt wijst naar deze "
                     "uitleg"}));
    EXPECT_EQ(report.Advice.back(), "advies: 1 van de 6 vragen hebben geen uitleg (vraag 6)");
}

// The build writes the source's name into examen.ini; the check refuses a
// name the chooser could not show.
TEST(PackChecker, ChecksThePacksName) {
    TTempDir temp;
    const fs::path out = temp.Path() / "examen";
    WriteFile(temp.Path() / "vragen.txt",
              "Naam: Novice-oefenbank\nVraag 1\nEen\nA. a\nB. b\nC. c\nAntwoord: A\n");
    ASSERT_EQ(pack::BuildPack((temp.Path() / "vragen.txt").string(), out.string(), {}).Errors,
              Lines{});
    EXPECT_NE(testing_support::ReadBytes(out / "examen.ini").find("Naam=Novice-oefenbank\r\n"),
              std::string::npos);
    EXPECT_EQ(CheckExamFolder(out.string(), "0000").Problems, Lines{});

    WriteFile(out / "examen.ini", "[Examen]\r\nNaam=caf\xe9\r\nMaxvragen=2\r\n");
    EXPECT_EQ(CheckExamFolder(out.string(), "0000").Problems,
              Lines{"examen.ini: de naam (Naam=) is geen geldige UTF-8"});
}

}  // namespace
