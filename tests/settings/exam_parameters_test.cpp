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

}  // namespace
