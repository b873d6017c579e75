#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <set>
#include <sstream>
#include <string>

#include "platform/app_error.h"
#include "tests/platform/temp_dir.h"

namespace fs = std::filesystem;
using testing_support::WriteFile;

namespace settings {
namespace {

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<fs::path> Listing(const fs::path& directory) {
    std::set<fs::path> names;
    for (const auto& entry : fs::recursive_directory_iterator(directory)) names.insert(entry);
    return names;
}

// The message of the TAppError that `write` raises, or "" when it raises none.
std::string FailureOf(const std::function<void()>& write) {
    try {
        write();
    } catch (const TAppError& error) {
        return error.what();
    }
    return "";
}

class SettingsFileTest : public testing::Test {
  protected:
    testing_support::TTempDir dir_;
    const std::string path_ = (dir_.Path() / "Tarvelo.ini").string();
};

struct TReadCase {
    const char* name;
    const char* text;
    TSettings expected;
};

TEST_F(SettingsFileTest, ReadsEachValueOrItsDefault) {
    const TReadCase cases[] = {
        {"key in capitals", "[Main]\r\nMAXVRAGEN=60\r\n", {.MaxVragen = 60}},
        {"boolean that is no number", "[Main]\nWachtGoed=yes\n", {.WachtGoed = false}},
        {"boolean 2 is true", "[Main]\nWachtGoed=2\n", {.WachtGoed = true}},
        {"boolean -1 is true",
         "[Main]\nAltijdTonen=-1\nOpVolgorde=0x1\n",
         {.AltijdTonen = true, .OpVolgorde = true}},
        {"boolean 0 is false", "[Main]\nWachtGoed=0\n", {.WachtGoed = false}},
        {"empty filler", "[Main]\nFiller=\n", {.Filler = ""}},
        {"empty integer", "[Main]\nmaxvragen=\n", {.MaxVragen = 41}},
        {"hex with 0x", "[Main]\nmaxvragen=0x20\n", {.MaxVragen = 32}},
        {"hex with $", "[Main]\nScreenpos_left=$14\n", {.Screenpos_left = 20}},
        {"hex with X", "[Main]\nantwoordenpervraag=X4\n", {.AntwoordenPerVraag = 4}},
        {"negative", "[Main]\nScreenpos_top=-5\n", {.Screenpos_top = -5}},
        {"32-bit pattern", "[Main]\nScreenpos_top=0xFFFFFFFF\n", {.Screenpos_top = -1}},
        {"too big", "[Main]\nmaxvragen=2147483648\n", {.MaxVragen = 41}},
        {"anything after the digits", "[Main]\nmaxvragen=12a\n", {.MaxVragen = 41}},
        {"blanks around key and value", "[Main]\n  maxvragen =  60  \n", {.MaxVragen = 60}},
        {"quoted number", "[Main]\nmaxvragen=\"60\"\n", {.MaxVragen = 60}},
        {"quoted filler keeps blanks", "[Main]\nFiller=' 00 '\n", {.Filler = " 00 "}},
        {"section name in other case", "[main]\nmaxvragen=50\n", {.MaxVragen = 50}},
        {"key in another section", "[Other]\nmaxvragen=50\n", {.MaxVragen = 41}},
        {"UTF-8 byte-order mark before the section",
         "\xEF\xBB\xBF[Main]\r\nmaxvragen=50\r\n",
         {.MaxVragen = 50}},
        {"all keys",
         "[Main]\nantwoordenpervraag=4\nmaxvragen=500\nFiller=00\nWachtGoed=1\nAltijdTonen=1\n"
         "OpVolgorde=1\nScreenpos_left=300\nScreenpos_top=200\n",
         {4, 500, "00", true, true, true, 300, 200}},
    };
    for (const TReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(path_, c.text);
        EXPECT_EQ(ReadSettingsFile(path_), c.expected);
    }
}

TEST_F(SettingsFileTest, MissingOrUnreadableFileReadsAsDefaults) {
    EXPECT_EQ(ReadSettingsFile(path_), TSettings{});
    fs::create_directory(path_);
    EXPECT_EQ(ReadSettingsFile(path_), TSettings{});
    fs::remove(path_);
    ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);  // must not wait for a writer
    EXPECT_EQ(ReadSettingsFile(path_), TSettings{});
}

TEST_F(SettingsFileTest, FirstWriteCreatesTheFileWithAllNineKeys) {
    WriteSettingsFile(path_, TSettings{});
    EXPECT_EQ(ReadBytes(path_),
              "[Main]\r\nFiller=0000\r\nMaxvragen=41\r\nAntwoordenPerVraag=3\r\n"
              "Screenpos_left=10\r\nScreenpos_top=10\r\nAuthor=Olverant, Quenbar\r\n"
              "WachtGoed=0\r\nAltijdTonen=0\r\nOpVolgorde=0\r\n");
}

TEST_F(SettingsFileTest, WriteReplacesKeysWhereTheyStandAndKeepsTheRest) {
    WriteFile(path_,
              "; my settings\n[Other]\nMaxvragen=7\n\n[MAIN]\nMAXVRAGEN=60\nColour=red\n"
              "wachtgoed = yes\n\n[Last]\nx=1\n");
    const TSettings read = ReadSettingsFile(path_);
    ASSERT_EQ(read.MaxVragen, 60);
    WriteSettingsFile(path_, read);
    EXPECT_EQ(ReadBytes(path_),
              "; my settings\r\n[Other]\r\nMaxvragen=7\r\n\r\n[MAIN]\r\nMAXVRAGEN=60\r\n"
              "Colour=red\r\nwachtgoed = 0\r\nFiller=0000\r\nAntwoordenPerVraag=3\r\n"
              "Screenpos_left=10\r\nScreenpos_top=10\r\nAuthor=Olverant, Quenbar\r\n"
              "AltijdTonen=0\r\nOpVolgorde=0\r\n\r\n[Last]\r\nx=1\r\n");
}

// Editors on other systems often start a UTF-8 file with a byte-order mark.
TEST_F(SettingsFileTest, WriteKeepsAByteOrderMarkAndTheSectionAfterIt) {
    WriteFile(path_, "\xEF\xBB\xBF[Main]\r\nMaxvragen=60\r\nOpVolgorde=1\r\n");
    WriteSettingsFile(path_, ReadSettingsFile(path_));
    EXPECT_EQ(ReadBytes(path_),
              "\xEF\xBB\xBF[Main]\r\nMaxvragen=60\r\nOpVolgorde=1\r\nFiller=0000\r\n"
              "AntwoordenPerVraag=3\r\nScreenpos_left=10\r\nScreenpos_top=10\r\n"
              "Author=Olverant, Quenbar\r\nWachtGoed=0\r\nAltijdTonen=0\r\n");
}

TEST_F(SettingsFileTest, WriteKeepsPermissionsAndSymbolicLinks) {
    const fs::path real = dir_.Path() / "real.ini";
    WriteFile(real, "[Main]\nFiller=00\n");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, path_);
    WriteSettingsFile(path_, TSettings{.Filler = "1"});
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_EQ(ReadSettingsFile(real.string()).Filler, "1");
    EXPECT_EQ(fs::status(real).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A link in the settings file's place always stays a link: the write goes
// through it (and any further links) to the file it names, and creates that
// file when it is missing.
TEST_F(SettingsFileTest, WriteGoesThroughSymbolicLinksAndCreatesAMissingTarget) {
    const fs::path sub = dir_.Path() / "sub";
    const struct {
        const char* name;
        std::function<void()> prepare;
        fs::path target;
    } cases[] = {
        {"dangling link, relative", [&] { fs::create_symlink("real.ini", path_); },
         dir_.Path() / "real.ini"},
        {"dangling link, absolute", [&] { fs::create_symlink(sub / "real.ini", path_); },
         sub / "real.ini"},
        {"chain of links ending in nothing",
         [&] {
             fs::create_symlink("sub/link.ini", path_);
             fs::create_symlink("../real.ini", sub / "link.ini");
         },
         dir_.Path() / "real.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_.Path());
        fs::create_directories(sub);
        c.prepare();
        WriteSettingsFile(path_, TSettings{.MaxVragen = 70});
        EXPECT_TRUE(fs::is_symlink(path_));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(c.target)));
        EXPECT_EQ(ReadSettingsFile(c.target.string()).MaxVragen, 70);
        EXPECT_EQ(ReadSettingsFile(path_).MaxVragen, 70);
    }
}

TEST_F(SettingsFileTest, WriteThroughABrokenLinkFailsAndLeavesTheLink) {
    const struct {
        const char* name;
        fs::path linkTarget;
    } cases[] = {
        {"into a missing directory", dir_.Path() / "missing" / "real.ini"},
        {"link to itself", "Tarvelo.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(path_);
        fs::create_symlink(c.linkTarget, path_);
        const std::set<fs::path> before = Listing(dir_.Path());
        EXPECT_EQ(FailureOf([&] { WriteSettingsFile(path_, TSettings{}); }),
                  "Unable to write to " + path_);
        EXPECT_EQ(Listing(dir_.Path()), before);
        EXPECT_EQ(fs::read_symlink(path_), c.linkTarget);
    }
}

// Lets file writes beyond `bytes` fail as on a full disk while it lives.
class TFileSizeLimit {
  public:
    explicit TFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        signal(SIGXFSZ, SIG_DFL);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

  private:
    rlimit previous_{};
};

TEST_F(SettingsFileTest, FailedWriteRaisesAndLeavesEverythingAsItWas) {
    const std::string original = "[Main]\r\nMaxvragen=60\r\n";
    const fs::path file = dir_.Path() / "file";
    WriteFile(file, "not a directory");
    const struct {
        const char* name;
        std::string path;
        TSettings values;
        std::function<void()> prepare;
        rlim_t fileSizeLimit = RLIM_INFINITY;
    } cases[] = {
        {"directory missing", (dir_.Path() / "missing" / "Tarvelo.ini").string(), {}, [] {}},
        {"directory is a file", (file / "Tarvelo.ini").string(), {}, [] {}},
        {"settings file is a directory", path_, {}, [&] { fs::create_directory(path_); }},
        {"settings file is a pipe", path_, {}, [&] { mkfifo(path_.c_str(), 0600); }},
        {"line break in filler",
         path_,
         {.Filler = "0\n[Other]"},
         [&] { WriteFile(path_, original); }},
        {"disk full",
         path_,
         {.Filler = std::string(4096, '0')},
         [&] { WriteFile(path_, original); },
         1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(path_);
        c.prepare();
        const std::set<fs::path> before = Listing(dir_.Path());
        const auto contents = [&] { return fs::is_regular_file(path_) ? ReadBytes(path_) : ""; };
        const std::string contentsBefore = contents();
        std::string failure;
        {
            const TFileSizeLimit limit(c.fileSizeLimit);
            failure = FailureOf([&] { WriteSettingsFile(c.path, c.values); });
        }
        EXPECT_EQ(failure, "Unable to write to " + c.path);
        EXPECT_EQ(Listing(dir_.Path()), before);
        EXPECT_EQ(contents(), contentsBefore);
    }
}

// Starts a writer of `path` in a child process, which the system kills as it
// writes beyond a size limit, halfway through its temporary file. Returns the
// writer's process id, or -1 when it was not killed so.
pid_t KilledWriter(const std::string& path) {
    const pid_t pid = fork();
    if (pid == 0) {
        const rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, SIG_DFL);
        try {
            WriteSettingsFile(path, TSettings{.Filler = std::string(4096, '0')});
        } catch (const TAppError&) {
        }
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ ? pid : -1;
}

TEST_F(SettingsFileTest, WriteClearsWhatAKilledWriterLeftBehind) {
    std::string utf8Name;
    for (int i = 0; i < 125; ++i) utf8Name += "\xC3\xA9";
    const std::string names[] = {
        "Tarvelo.ini", std::string(251, 'x') + ".ini",  // as long as a name may be
        utf8Name + "x.ini",                             // as long, in two-byte characters
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        const fs::path directory = dir_.Path() / "case";
        fs::remove_all(directory);
        fs::create_directory(directory);
        const std::string path = (directory / name).string();
        WriteFile(path, "[Main]\r\nMaxvragen=60\r\n");
        ASSERT_GT(KilledWriter(path), 0);
        ASSERT_EQ(Listing(directory).size(), 2u);
        WriteSettingsFile(path, TSettings{.MaxVragen = 70});
        EXPECT_EQ(Listing(directory), std::set<fs::path>{path});
        EXPECT_EQ(ReadSettingsFile(path).MaxVragen, 70);
    }
}

TEST_F(SettingsFileTest, WriteLeavesOtherTemporaryFilesAlone) {
    WriteFile(path_, "[Main]\r\n");
    const pid_t dead = KilledWriter(path_);
    ASSERT_GT(dead, 0);
    const std::string deadText = std::to_string(dead);
    const std::string others[] = {
        "Tarvelo.ini.tmp" + std::to_string(getpid()) + "-0",  // a writer still at work
        "Other.ini.tmp" + deadText + "-0",
        "arvelo.ini.tmp" + deadText + "-0",
        "Tarvelo.ini.tmp" + deadText,
        "Tarvelo.ini.tmp" + deadText + "-",
        "Tarvelo.ini.tmp" + deadText + "-0.bak",
        "Tarvelo.ini.tmp-0",
        "Tarvelo.ini.tmpx-0",
        "Tarvelo.ini~00000000.tmp" + deadText + "-0",
    };
    for (const std::string& name : others) WriteFile(dir_.Path() / name, "keep");
    fs::create_directory(dir_.Path() / ("Tarvelo.ini.tmp" + deadText + "-1"));
    std::set<fs::path> expected = Listing(dir_.Path());
    for (const fs::path& file : expected) {
        if (file.filename() == "Tarvelo.ini.tmp" + deadText + "-0") {
            expected.erase(file);
            break;
        }
    }
    ASSERT_EQ(expected.size(), Listing(dir_.Path()).size() - 1);
    WriteSettingsFile(path_, TSettings{});
    EXPECT_EQ(Listing(dir_.Path()), expected);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsMeasurable = false;  // the sanitizer holds on to freed memory
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMemoryIsMeasurable = false;
#else
constexpr bool kMemoryIsMeasurable = true;
#endif
#else
constexpr bool kMemoryIsMeasurable = true;
#endif

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Start and close with a large settings file of short lines take memory in
// proportion to the file, and little more than the file itself. Measured in a
// child process, whose peak starts from its size at the fork.
TEST_F(SettingsFileTest, LargeFileTakesLittleMoreMemoryThanItsSize) {
    if (!kMemoryIsMeasurable) GTEST_SKIP() << "memory is not measurable under the sanitizer";
    {
        std::ofstream out(path_, std::ios::binary);
        out << "[Main]\r\nMaxvragen=60\r\n";
        for (int i = 0; i < 1000000; ++i) out << "[D" << i % 10 << "]\r\nk=" << i << "\r\n";
    }
    const long fileKilobytes = static_cast<long>(fs::file_size(path_) / 1024);
    ASSERT_GT(fileKilobytes, 10000);
    const pid_t pid = fork();
    if (pid == 0) {
        const long before = PeakKilobytes();
        WriteSettingsFile(path_, ReadSettingsFile(path_));
        const long growth = PeakKilobytes() - before;
        std::printf("peak memory grew by %ld kB for a file of %ld kB\n", growth, fileKilobytes);
        std::fflush(stdout);
        _exit(growth < 2 * fileKilobytes ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadSettingsFile(path_).MaxVragen, 60);
}

TEST_F(SettingsFileTest, WrittenSettingsReadBack) {
    const TSettings cases[] = {
        {},
        {4, 1000, "00", true, true, true, -1200, -5},
        {3, 41, "", false, true, false, 0, 0},
        {3, 41, " 0 ", false, false, true, 10, 10},
        {3, 41, "\"00\"", false, false, false, 10, 10},
        {3, 41, "'", false, false, false, 10, 10},
        {3, 41, "=;[Main]", false, false, false, 10, 10},
        {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), "x",
         true, false, false, 10, 10},
    };
    for (const TSettings& values : cases) {
        SCOPED_TRACE(testing::PrintToString(values.Filler));
        WriteSettingsFile(path_, values);
        const std::string written = ReadBytes(path_);
        EXPECT_EQ(ReadSettingsFile(path_), values);
        WriteSettingsFile(path_, values);
        EXPECT_EQ(ReadBytes(path_), written);
    }
}

}  // namespace
}  // namespace settings
