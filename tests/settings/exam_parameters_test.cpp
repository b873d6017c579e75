#include "settings/exam_parameters.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/whole_file.h"
#include "tests/platform/temp_dir.h"

namespace fs = std::filesystem;
using settings::TExamParameters;

namespace {

class ExamParametersTest : public ::testing::Test {
  protected:
    testing_support::TTempDir temp_;
    std::string Folder() const { return temp_.Path().string(); }
};

TEST_F(ExamParametersTest, NoFileNoParameters) {
    EXPECT_EQ(settings::ReadExamParameters(Folder()), std::nullopt);
}

TEST_F(ExamParametersTest, WrittenAsReadBack) {
    ASSERT_TRUE(settings::WriteExamParameters(Folder(), 201, 4, "000"));
    EXPECT_EQ(platform::ReadWholeFile((temp_.Path() / "examen.ini").string()).contents,
              "[Examen]\r\nMaxvragen=201\r\nAntwoordenPerVraag=4\r\nFiller=000\r\n");
    EXPECT_EQ(settings::ReadExamParameters(Folder()), (TExamParameters{201, 4, "000"}));
    // A filler may hold blanks; they survive the round trip.
    ASSERT_TRUE(settings::WriteExamParameters(Folder(), 41, 3, "  0"));
    EXPECT_EQ(settings::ReadExamParameters(Folder()), (TExamParameters{41, 3, "  0"}));
}

TEST_F(ExamParametersTest, MissingOrUnreadableKeysStayEmpty) {
    testing_support::WriteFile(temp_.Path() / "examen.ini",
                               "[Main]\nMaxvragen=5\n[Examen]\nMaxvragen=veel\nFiller=  \n");
    EXPECT_EQ(settings::ReadExamParameters(Folder()),
              (TExamParameters{std::nullopt, std::nullopt, ""}));
}

TEST_F(ExamParametersTest, RunUsesTheExamsValuesAndTheCloseWritesTheFilesOwn) {
    TSettings fromFile;
    fromFile.MaxVragen = 41;
    fromFile.OpVolgorde = true;
    const TSettings run = settings::WithExamParameters(fromFile, {201, std::nullopt, "00"});
    EXPECT_EQ(run.MaxVragen, 201);
    EXPECT_EQ(run.AntwoordenPerVraag, 3);
    EXPECT_EQ(run.Filler, "00");
    EXPECT_TRUE(run.OpVolgorde);

    TSettings atClose = run;
    atClose.WachtGoed = true;
    atClose.Screenpos_left = 99;
    TSettings expected = fromFile;
    expected.WachtGoed = true;
    expected.Screenpos_left = 99;
    EXPECT_EQ(settings::WithFileParameters(atClose, fromFile), expected);
}

// The pack's name, as the chooser may show it: only a usable one comes through.
TEST_F(ExamParametersTest, NaamIsReadWhenItIsUsable) {
    ASSERT_TRUE(settings::WriteExamParameters(Folder(), 41, 3, "0000", "Novice-oefenbank"));
    EXPECT_EQ(platform::ReadWholeFile((temp_.Path() / "examen.ini").string()).contents,
              "[Examen]\r\nNaam=Novice-oefenbank\r\nMaxvragen=41\r\nAntwoordenPerVraag=3\r\n"
              "Filler=0000\r\n");
    EXPECT_EQ(settings::ReadExamParameters(Folder())->Naam, "Novice-oefenbank");

    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"[Examen]\nMaxvragen=41\n", std::nullopt},
        {"[Examen]\nNaam=\n", std::nullopt},
        {"[Examen]\nNaam = Oefenbank \xc3\xa9\xc3\xa9n\n", "Oefenbank \xc3\xa9\xc3\xa9n"},
        {"[Examen]\nNaam=caf\xe9\n", std::nullopt},                       // Latin-1
        {"[Examen]\nNaam=" + std::string(81, 'x') + "\n", std::nullopt},  // too long
        {"[Examen]\nNaam=" + std::string(80, 'x') + "\n", std::string(80, 'x')},
        {"[Examen]\nNaam=een\ttwee\n", std::nullopt},
    };
    for (const auto& [text, naam] : cases) {
        SCOPED_TRACE(text);
        testing_support::WriteFile(temp_.Path() / "examen.ini", text);
        EXPECT_EQ(settings::ReadExamParameters(Folder())->Naam, naam);
    }
}

// A pack's name is one plain line: control characters (C0, DEL, C1), the
// line and paragraph separators and the marks that turn the writing direction
// are refused by the check and passed over by the reader; other characters
// outside ASCII are fine.
TEST_F(ExamParametersTest, ANameHoldsNoControlOrLayoutCharacters) {
    const std::pair<const char*, bool> characters[] = {
        {"\x01", false},
        {"\x7f", false},
        {"\xc2\x85", false},  // U+0085
        {"\xc2\x9f", false},
        {"\xe2\x80\xa8", false},
        {"\xe2\x80\xa9", false},
        {"\xe2\x80\xae", false},
        {"\xe2\x80\xaa", false},
        {"\xe2\x81\xa6", false},
        {"\xe2\x81\xa9", false},
        {"\xe2\x80\x8f", false},
        {"\xd8\x9c", false},  // U+061C
        {"\xc2\xa0", true},
        {"\xc3\xa9", true},
        {"\xe2\x82\xac", true},  // nbsp, é, €
        {"\xf0\x9f\x93\xbb", true},
        {"\xe2\x80\xab\xff", false},
    };
    for (const auto& [character, allowed] : characters) {
        const std::string name = std::string("Novice") + character + "bank";
        SCOPED_TRACE(name);
        EXPECT_EQ(!settings::ExamNameProblem(name), allowed);
        testing_support::WriteFile(temp_.Path() / "examen.ini", "[Examen]\nNaam=" + name + "\n");
        EXPECT_EQ(settings::ReadExamParameters(Folder())->Naam.has_value(), allowed);
    }
}

// examen.ini is read within a bound: a huge one costs neither time nor memory
// and is passed over whole, with one message; at the bound it is read.
TEST_F(ExamParametersTest, AnOversizedFileIsPassedOverAndSaidToBe) {
    const std::string head = "[Examen]\nMaxvragen=41\n";
    const fs::path path = temp_.Path() / "examen.ini";
    testing_support::WriteFile(path, head);
    fs::resize_file(path, settings::kLargestExamParametersFile);
    EXPECT_EQ(settings::ReadExamParametersFile(Folder()).Parameters->MaxVragen, 41);
    EXPECT_EQ(settings::ReadExamParametersFile(Folder()).Problem, "");
    fs::resize_file(path, std::uintmax_t{400} << 20);  // sparse: costs no disk
    const settings::TExamParametersRead read = settings::ReadExamParametersFile(Folder());
    EXPECT_EQ(read.Parameters, std::nullopt);
    EXPECT_NE(read.Problem.find("te groot"), std::string::npos) << read.Problem;
    EXPECT_NE(read.Problem.find(path.filename().string()), std::string::npos) << read.Problem;
    EXPECT_EQ(settings::ReadExamParameters(Folder()), std::nullopt);
}

}  // namespace
