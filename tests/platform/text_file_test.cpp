#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/app_error.h"
#include "tests/platform/temp_dir.h"

namespace {

using testing_support::TTempDir;
using testing_support::WriteFile;

struct TLinesCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

void PrintTo(const TLinesCase& c, std::ostream* os) { *os << c.name; }

const std::string kZ = "\x1A";

const TLinesCase kCases[] = {
    {"EmptyFile", "", {}},
    {"LastLineWithoutLineEnd", "a\nb", {"a", "b"}},
    {"FinalLineEndStartsNoEmptyLine", "a\nb\n", {"a", "b"}},
    {"CrLf", "12,B\r\n", {"12,B"}},
    {"MixedLineEnds", "a\r\nb\nc\r\n", {"a", "b", "c"}},
    {"LoneCrIsDropped", "a\rb\nc", {"ab", "c"}},
    {"CrBeforeCrLf", "a\r\r\nb", {"a", "b"}},
    {"CrAtFileEnd", "a\r", {"a"}},
    {"EmptyLines", "\n\na\n\n", {"", "", "a", ""}},
    {"OnlyALineEnd", "\n", {""}},
    {"CtrlZAtFileStart", kZ + "a\nb", {}},
    {"CtrlZAtLineStartEndsFile", "a\n" + kZ + "b\nc\n", {"a"}},
    {"CtrlZInsideEndsTheLine", "ab" + kZ + "cd\ne\n", {"ab", "e"}},
    {"SecondCtrlZInSkippedRestEndsFile", "ab" + kZ + "c" + kZ + "d\ne\n", {"ab"}},
    {"CtrlZRightBeforeLineEnd", "ab" + kZ + "\r\ne", {"ab", "e"}},
    {"CtrlZInsideLastLine", "a\nb" + kZ + "c", {"a", "b"}},
    {"CtrlZAfterCrIsInsideTheLine", "\r" + kZ + "x\ny", {"", "y"}},
    {"OtherControlBytesKept", std::string("a\tb\0c", 5), {std::string("a\tb\0c", 5)}},
    {"EightBitBytesKept", "\xE9\xFF\n", {"\xE9\xFF"}},
};

std::vector<std::string> ReadAllLines(const std::string& path) {
    platform::TTextFileReader reader(path);
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine([&](std::string_view piece) { line += piece; })) {
        lines.push_back(line);
        line.clear();
    }
    EXPECT_TRUE(line.empty()) << "the sink was called at the end of the file";
    EXPECT_FALSE(reader.ReadLine([](std::string_view) {})) << "the end did not stay the end";
    return lines;
}

class TextFileLinesTest : public testing::TestWithParam<TLinesCase> {
  protected:
    TTempDir dir_;
};

TEST_P(TextFileLinesTest, SplitsLinesAsTheOldRunTime) {
    const auto path = dir_.Path() / "file.txt";
    WriteFile(path, GetParam().bytes);
    EXPECT_EQ(ReadAllLines(path.string()), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextFileLinesTest, testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Lines longer than the read buffer, with the special bytes at the buffer's
// seams, come through whole and in pieces no larger than the buffer.
TEST(TextFileReaderTest, LongLinesArriveInBoundedPieces) {
    TTempDir dir;
    const std::size_t seam = 64 * 1024;
    const std::string first(3 * seam - 1, 'x');  // with its LF, exactly three buffers
    std::string second(seam - 1, 'y');
    second += "\r\n";  // the CR ends one buffer, the LF starts the next
    const std::string bytes = first + "\n" + second + "z" + kZ + std::string(seam, 'w') + "\nlast";
    WriteFile(dir.Path() / "long.txt", bytes);

    platform::TTextFileReader reader((dir.Path() / "long.txt").string());
    std::vector<std::string> lines;
    std::size_t largestPiece = 0;
    std::string line;
    while (reader.ReadLine([&](std::string_view piece) {
        largestPiece = std::max(largestPiece, piece.size());
        line += piece;
    })) {
        lines.push_back(line);
        line.clear();
    }
    const std::vector<std::string> expected = {first, std::string(seam - 1, 'y'), "z", "last"};
    EXPECT_EQ(lines, expected);
    EXPECT_LE(largestPiece, seam);
}

std::string OpenError(const std::string& path) {
    try {
        ReadAllLines(path);
    } catch (const TAppError& error) {
        return error.what();
    }
    return "no error";
}

TEST(TextFileReaderTest, FailuresRaiseTheRunTimeMessages) {
    TTempDir dir;
    EXPECT_EQ(OpenError((dir.Path() / "missing.txt").string()), "File not found");
    // Reading a directory fails at the first read, not at the open.
    EXPECT_EQ(OpenError(dir.Path().string()), "I/O error " + std::to_string(EISDIR));
}

TEST(TextFileReaderTest, UnreadableFileIsAccessDenied) {
    if (geteuid() == 0) GTEST_SKIP() << "root may read any file";
    TTempDir dir;
    const auto path = dir.Path() / "locked.txt";
    WriteFile(path, "1,A\n");
    chmod(path.c_str(), 0);
    EXPECT_EQ(OpenError(path.string()), "File access denied");
}

}  // namespace
