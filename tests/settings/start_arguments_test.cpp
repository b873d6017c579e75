#include "settings/start_arguments.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/platform/case_names.h"
#include "tests/platform/temp_dir.h"

namespace fs = std::filesystem;
using settings::ParseStartArguments;
using settings::TStartMode;

namespace {

struct TArgumentCase {
    std::vector<std::string> Arguments;
    TStartMode Mode;
    std::string Folder;
};

// The arguments as typed: each in quotes.
std::string ArgumentsText(const TArgumentCase& c) {
    std::string text;
    for (const std::string& argument : c.Arguments)
        text += (text.empty() ? "\"" : " \"") + argument + "\"";
    return text.empty() ? "(none)" : text;
}

void PrintTo(const TArgumentCase& c, std::ostream* out) { *out << ArgumentsText(c); }

class StartArgumentsTest : public ::testing::TestWithParam<TArgumentCase> {};

TEST_P(StartArgumentsTest, ModeAndFolder) {
    const TArgumentCase& c = GetParam();
    const settings::TStartArguments parsed = ParseStartArguments(c.Arguments);
    EXPECT_EQ(parsed.Mode, c.Mode);
    EXPECT_EQ(parsed.Folder, c.Folder);
    EXPECT_EQ(parsed.Error.empty(), c.Mode != TStartMode::Wrong);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartArgumentsTest,
    ::testing::Values(TArgumentCase{{}, TStartMode::Plain, ""},
                      TArgumentCase{{"examen"}, TStartMode::Folder, "examen"},
                      TArgumentCase{
                          {"/tmp/map met spatie"}, TStartMode::Folder, "/tmp/map met spatie"},
                      TArgumentCase{{"--", "-raar"}, TStartMode::Folder, "-raar"},
                      TArgumentCase{{"-"}, TStartMode::Folder, "-"},
                      TArgumentCase{{"--kies"}, TStartMode::Choose, ""},
                      TArgumentCase{{"--help"}, TStartMode::Help, ""},
                      TArgumentCase{{"-h"}, TStartMode::Help, ""},
                      TArgumentCase{{"examen", "--version"}, TStartMode::Version, ""},
                      TArgumentCase{{"--onzin"}, TStartMode::Wrong, ""},
                      TArgumentCase{{"-x", "--help"}, TStartMode::Wrong, ""},
                      TArgumentCase{{"een", "twee"}, TStartMode::Wrong, ""},
                      TArgumentCase{{"--kies", "examen"}, TStartMode::Wrong, ""},
                      TArgumentCase{{""}, TStartMode::Wrong, ""},
                      TArgumentCase{{"--", "--help"}, TStartMode::Folder, "--help"}),
    [](const auto& row) { return testing_support::CaseName(row.index, ArgumentsText(row.param)); });

TEST(StartTexts, HelpIsDutchAndNamesEveryOption) {
    const std::string help = settings::HelpText("1.2.3");
    EXPECT_NE(help.find("Tarvelo 1.2.3"), std::string::npos);
    for (const char* option : {"--kies", "--help", "--version", "MAP", "Gebruik:"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    // The study aids live only on the context menu, and their files in the
    // learner's own data folder: the help names both.
    for (const char* part : {"rechtermuisknop", "Proefexamen…", "Overzicht…", "Slim oefenen",
                             "Voortgang…", "~/.local/share/Tarvelo/", "voortgang-",
                             "geheugen-", "proefexamens-", "oefenbanken"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
    EXPECT_EQ(help.find("demo-examen"), std::string::npos);
    EXPECT_EQ(help.find("...."), std::string::npos);
    EXPECT_EQ(settings::VersionText("1.2.3"), "Tarvelo 1.2.3\n");
}

class EnterExamFolderTest : public ::testing::Test {
  protected:
    testing_support::TTempDir temp_;
    testing_support::TCurrentDirectoryGuard back_{fs::current_path()};
};

TEST_F(EnterExamFolderTest, EntersAnExistingFolder) {
    fs::create_directory(temp_.Path() / "examen");
    EXPECT_EQ(settings::EnterExamFolder((temp_.Path() / "examen").string()), "");
    EXPECT_TRUE(fs::equivalent(fs::current_path(), temp_.Path() / "examen"));
}

TEST_F(EnterExamFolderTest, MissingFolderOrFileGivesADutchMessageAndStays) {
    testing_support::WriteFile(temp_.Path() / "bestand", "x");
    const fs::path before = fs::current_path();
    EXPECT_EQ(settings::EnterExamFolder((temp_.Path() / "weg").string()),
              "De map \"" + (temp_.Path() / "weg").string() + "\" bestaat niet.");
    EXPECT_EQ(settings::EnterExamFolder((temp_.Path() / "bestand").string()),
              "\"" + (temp_.Path() / "bestand").string() + "\" is geen map.");
    EXPECT_EQ(fs::current_path(), before);
}

TEST_F(EnterExamFolderTest, FolderWithoutSearchPermissionIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "root enters every folder";
    const fs::path closed = temp_.Path() / "dicht";
    fs::create_directory(closed);
    fs::permissions(closed, fs::perms::owner_read);
    EXPECT_EQ(settings::EnterExamFolder(closed.string()),
              "Geen toegang tot de map \"" + closed.string() + "\".");
    fs::permissions(closed, fs::perms::owner_all);
}

}  // namespace
