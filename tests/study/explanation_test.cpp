// The explanation files of a pack, as the program finds and reads them.
#include "study/explanation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/platform/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::WriteFile;

TEST(Explanation, LivesInTheFolderBesideThePicture) {
    const std::pair<const char*, const char*> cases[] = {
        {".\\vraag0012.bmp", ".\\uitleg\\vraag0012.txt"},
        {"..\\VRAAG12.BMP", "..\\uitleg\\VRAAG12.txt"},
        {"/examens/n/vraag 7.bmp", "/examens/n/uitleg/vraag 7.txt"},
        {"vraag5", "uitleg/vraag5.txt"},
    };
    for (const auto& [picture, explanation] : cases)
        EXPECT_EQ(ExplanationPath(picture), explanation) << picture;
}

// The bound counts characters, not bytes; only plain text passes.
TEST(Explanation, KnowsAGoodTextFromABadOne) {
    std::string omegas;
    for (int i = 0; i < 1000; ++i) omegas += "\xce\xa9";
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"I = U / R = 12 V / 100 \xce\xa9 = 0,12 A.", std::nullopt},
        {omegas, std::nullopt},
        {omegas + "x", "is 1001 tekens lang; houd de uitleg bij 1000 tekens of minder"},
        {"", "is leeg"},
        {"   ", "is leeg"},
        {"caf\xe9", "is geen geldige UTF-8-tekst"},
        {"twee\nregels",
         "bevat een stuurteken (een tab, regeleinde of ander onzichtbaar teken); "
         "schrijf de uitleg als gewone tekst"},
        {"tab\there",
         "bevat een stuurteken (een tab, regeleinde of ander onzichtbaar teken); "
         "schrijf de uitleg als gewone tekst"},
        {"C1 \xc2\x85 teken",
         "bevat een stuurteken (een tab, regeleinde of ander onzichtbaar "
         "teken); schrijf de uitleg als gewone tekst"},
        {"\xc2\xa0 harde spatie is tekst", std::nullopt},
    };
    for (const auto& [text, problem] : cases) EXPECT_EQ(ExplanationProblem(text), problem) << text;
}

TEST(Explanation, ReadsWhatTheToolWritesAndNothingElse) {
    testing_support::TTempDir temp;
    const fs::path file = temp.Path() / "vraag0001.txt";
    const std::string text = "Wie 1,2 A kiest, verschuift de komma.";

    WriteFile(file, ExplanationFileContents(text));
    TExplanation read = ReadExplanation(file.string());
    EXPECT_EQ(read.Status, TExplanationRead::Read);
    EXPECT_EQ(read.Text, text);

    WriteFile(file, "\xEF\xBB\xBF" + text + "\r\n");  // as a Windows editor saves it
    EXPECT_EQ(ReadExplanation(file.string()).Text, text);

    EXPECT_EQ(ReadExplanation((temp.Path() / "vraag0002.txt").string()).Status,
              TExplanationRead::Missing);
    for (const std::string& bad : {std::string(5000, 'x'), std::string("caf\xe9\n"),
                                   std::string("\n"), std::string("twee\nregels\n")}) {
        WriteFile(file, bad);
        read = ReadExplanation(file.string());
        EXPECT_EQ(read.Status, TExplanationRead::Unreadable) << bad.substr(0, 20);
        EXPECT_EQ(read.Text, "");
    }
    EXPECT_EQ(ReadExplanation(temp.Path().string()).Status, TExplanationRead::Unreadable);
}

}  // namespace
