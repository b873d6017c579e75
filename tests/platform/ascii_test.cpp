#include "platform/ascii.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(Ascii, FoldsOnlyAsciiLetters) {
    EXPECT_EQ(AsciiLowerCase("VRAAG0012.BMP az@[`{"), "vraag0012.bmp az@[`{");
    EXPECT_EQ(AsciiUpper('b'), 'B');
    EXPECT_EQ(AsciiUpper('{'), '{');
    EXPECT_EQ(AsciiLower('@'), '@');
    EXPECT_EQ(AsciiLowerCase("\xC9\xE9"), "\xC9\xE9");  // 8-bit letters stay
}

TEST(Ascii, TrimsSpacesAndTabsOnly) {
    EXPECT_EQ(TrimBlanks(" \t Vraag 1 \t"), "Vraag 1");
    EXPECT_EQ(TrimBlanks(" \t "), "");
    EXPECT_EQ(TrimBlanks("\r x \n"), "\r x \n");
}

TEST(Ascii, ComparesWithoutCase) {
    struct TRow {
        std::string_view a, b;
        bool equal, prefix;
    };
    const TRow rows[] = {
        {"Antwoorden.TXT", "antwoorden.txt", true, true},
        {"Main", "mainx", false, false},
        {"mainx", "MAIN", false, true},
        {"\xC9", "\xE9", false, false},
        {"", "", true, true},
        {"x", "", false, true},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(std::string(row.a) + " / " + std::string(row.b));
        EXPECT_EQ(EqualsIgnoringAsciiCase(row.a, row.b), row.equal);
        EXPECT_EQ(StartsWithIgnoringAsciiCase(row.a, row.b), row.prefix);
    }
}

}  // namespace
