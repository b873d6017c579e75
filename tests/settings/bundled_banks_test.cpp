#include "settings/bundled_banks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/platform/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using settings::TBundledBank;

class BundledBanksTest : public testing::Test {
  protected:
    // A pack as tarvelo-pack writes it: the key's header states its size.
    fs::path Pack(const std::string& folder, const std::string& name, int questions) {
        const fs::path path = temp_.Path() / folder;
        fs::create_directories(path);
        testing_support::WriteFile(
            path / "antwoorden.txt",
            "- Antwoorden voor Tarvelo\r\n- " + std::to_string(questions) + " vragen\r\n1,A\r\n");
        std::string ini = "[Examen]\r\n";
        if (!name.empty()) ini += "Naam=" + name + "\r\n";
        testing_support::WriteFile(path / "examen.ini", ini + "Maxvragen=2\r\n");
        return path;
    }

    testing_support::TTempDir temp_;
};

TEST_F(BundledBanksTest, InstalledBanksComeByNameAndSize) {
    fs::create_directories(temp_.Path() / "usr/bin");
    const fs::path novice = Pack("usr/share/tarvelo/novice", "Novice-oefenbank", 200);
    const fs::path full = Pack("usr/share/tarvelo/full", "Full-oefenbank", 300);
    EXPECT_EQ(settings::FindBundledBanks(temp_.Path() / "usr/bin/Tarvelo.ini"),
              (std::vector<TBundledBank>{{novice.string(), "Novice-oefenbank (200 vragen)"},
                                         {full.string(), "Full-oefenbank (300 vragen)"}}));
}

// In the build tree the banks are built beside the program's folder.
TEST_F(BundledBanksTest, BuildTreeBanksAndAnUnnamedPack) {
    fs::create_directories(temp_.Path() / "build/ui");
    const fs::path novice = Pack("build/demo/exam", "", 200);
    fs::create_directories(temp_.Path() / "build/demo/full/exam");  // not built: no key
    EXPECT_EQ(settings::FindBundledBanks(temp_.Path() / "build/ui/Tarvelo"),
              (std::vector<TBundledBank>{{novice.string(), "Demo-examen (meegeleverd)"}}));
    EXPECT_TRUE(settings::FindBundledBanks(temp_.Path() / "elders/Tarvelo").empty());
}

TEST(BankLabel, NameAndSizeWhenKnown) {
    EXPECT_EQ(settings::BankLabel("Full-oefenbank", 300), "Full-oefenbank (300 vragen)");
    EXPECT_EQ(settings::BankLabel("Full-oefenbank", std::nullopt), "Full-oefenbank");
    EXPECT_EQ(settings::BankLabel(std::nullopt, 300), "Demo-examen (meegeleverd)");
}

// Only tarvelo-pack's own header line counts; a hand-made key states nothing.
TEST_F(BundledBanksTest, StatedQuestionCountReadsOnlyThePacksHeader) {
    const std::pair<std::string, std::optional<int>> cases[] = {
        {"- Antwoorden\r\n- 300 vragen\r\n1,A\r\n", 300},
        {"- 12 vragen\n", 12},
        {"1,A\r\n2,B\r\n", std::nullopt},
        {"- 3x vragen\r\n", std::nullopt},
        {"- 0 vragen\r\n", std::nullopt},
        {"- 99999999999 vragen\r\n", std::nullopt},
        {"- 7 vragen", 7},  // the last line needs no line end
        // Only the head is read: a count beyond a 16 MiB first line is never seen.
        {std::string(16 << 20, 'x') + "\n- 5 vragen\n", std::nullopt},
    };
    for (const auto& [text, count] : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        testing_support::WriteFile(temp_.Path() / "antwoorden.txt", text);
        EXPECT_EQ(settings::StatedQuestionCount(temp_.Path() / "antwoorden.txt"), count);
    }
}

// A bank needs a regular answer-key file: a folder named ANTWOORDEN.TXT is
// none, and a named pipe is none either and never hangs the chooser (run in
// a child process with an alarm, since that fault is a hang).
TEST_F(BundledBanksTest, AKeyThatIsNoRegularFileMakesNoBank) {
    fs::create_directories(temp_.Path() / "usr/bin");
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "named pipe" : "folder");
        const fs::path bank = Pack("usr/share/tarvelo/novice", "Novice-oefenbank", 200);
        fs::remove(bank / "antwoorden.txt");
        const fs::path key = bank / "ANTWOORDEN.TXT";
        if (pipe) {
            ASSERT_EQ(::mkfifo(key.c_str(), 0600), 0);
        } else {
            fs::create_directory(key);
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(10);
            const bool none = settings::FindBundledBanks(temp_.Path() / "usr/bin/Tarvelo").empty();
            ::_exit(none && !settings::StatedQuestionCount(key) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the chooser hung";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "listed as a bank";
        fs::remove_all(bank);
    }
}

}  // namespace
