#include "settings/recent_exams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/whole_file.h"
#include "tests/platform/temp_dir.h"

namespace fs = std::filesystem;
using Folders = std::vector<std::string>;

namespace {

class RecentExamsTest : public ::testing::Test {
  protected:
    std::string ListFile() const {
        return (temp_.Path() / "config" / "Tarvelo" / "recent").string();
    }
    std::string Exam(const std::string& name, const std::string& keyName = "antwoorden.txt") {
        fs::create_directories(temp_.Path() / name);
        if (!keyName.empty()) testing_support::WriteFile(temp_.Path() / name / keyName, "1,A\r\n");
        return (temp_.Path() / name).string();
    }

    testing_support::TTempDir temp_;
};

TEST_F(RecentExamsTest, MostRecentFirstOnceEachAtMostEight) {
    EXPECT_EQ(settings::ReadRecentExams(ListFile()), Folders{});
    for (int n = 1; n <= 10; ++n)
        ASSERT_TRUE(settings::RememberExam(ListFile(), "/examens/" + std::to_string(n)));
    ASSERT_TRUE(settings::RememberExam(ListFile(), "/examens/5"));
    EXPECT_EQ(settings::ReadRecentExams(ListFile()),
              (Folders{"/examens/5", "/examens/10", "/examens/9", "/examens/8", "/examens/7",
                       "/examens/6", "/examens/4", "/examens/3"}));
}

TEST_F(RecentExamsTest, OnlyFoldersThatStillHoldAKeyAreUsable) {
    const std::string gone = Exam("weg");
    const std::string here = Exam("hier", "ANTWOORDEN.TXT");
    const std::string inParent = Exam("boven") + "/plaatjes";
    fs::create_directory(inParent);
    const std::string keyless = Exam("zonder", "");
    for (const std::string& folder : {gone, here, inParent, keyless})
        ASSERT_TRUE(settings::RememberExam(ListFile(), folder));
    fs::remove_all(gone);
    EXPECT_EQ(settings::UsableRecentExams(ListFile()), (Folders{inParent, here}));
}

TEST_F(RecentExamsTest, AKeyThatIsAFolderDoesNotCount) {
    fs::create_directories(temp_.Path() / "raar" / "antwoorden.txt");
    EXPECT_FALSE(settings::HoldsAnswerKey(temp_.Path() / "raar"));
    EXPECT_FALSE(settings::HoldsAnswerKey(temp_.Path() / "bestaat-niet"));
}

TEST_F(RecentExamsTest, ReadsCrLfAndSkipsBlankLines) {
    fs::create_directories(fs::path(ListFile()).parent_path());
    testing_support::WriteFile(ListFile(), "/a\r\n\r\n/b\n/a\n");
    EXPECT_EQ(settings::ReadRecentExams(ListFile()), (Folders{"/a", "/b"}));
}

TEST_F(RecentExamsTest, UnwritableListKeepsTheOldOne) {
    ASSERT_TRUE(settings::RememberExam(ListFile(), "/a"));
    EXPECT_FALSE(settings::RememberExam(ListFile(), "/met\nnieuwe regel"));
    // Read back without its CR, it would name another folder.
    EXPECT_FALSE(settings::RememberExam(ListFile(), "/eindigt op CR\r"));
    EXPECT_TRUE(settings::RememberExam(ListFile(), "/CR\rmidden"));
    EXPECT_EQ(settings::ReadRecentExams(ListFile()), (Folders{"/CR\rmidden", "/a"}));
    ASSERT_TRUE(settings::RememberExam(ListFile(), "/a"));
    testing_support::WriteFile(temp_.Path() / "bestand", "x");
    EXPECT_FALSE(settings::RememberExam((temp_.Path() / "bestand" / "recent").string(), "/b"));
    EXPECT_EQ(settings::ReadRecentExams(ListFile()), (Folders{"/a", "/CR\rmidden"}));
}

}  // namespace
