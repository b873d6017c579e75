#include "settings/ini_document.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace settings {
namespace {

// The tables write lines with LF for readability; files end lines with CR LF.
std::string WithCrLf(std::string_view text) {
    std::string result;
    for (char c : text) {
        if (c == '\n') result += '\r';
        result += c;
    }
    return result;
}

struct TReadCase {
    const char* name;
    std::string text;
    const char* key;
    std::optional<std::string> expected;
};

TEST(IniDocumentTest, ReadsTheValueAReaderExpects) {
    const TReadCase cases[] = {
        {"plain", "[Main]\nFiller=00\n", "Filler", "00"},
        {"key in other case", "[Main]\nMAXVRAGEN=60\n", "Maxvragen", "60"},
        {"section in other case", "[main]\nFiller=00\n", "Filler", "00"},
        {"CR LF lines", "[Main]\r\nFiller=00\r\n", "Filler", "00"},
        {"last line without line end", "[Main]\nFiller=00", "Filler", "00"},
        {"blanks around key and value", "[ Main ]\n \t Filler \t=  0 0 \t\n", "Filler", "0 0"},
        {"empty value", "[Main]\nFiller=\n", "Filler", ""},
        {"double quotes", "[Main]\nFiller=\"  00 \"\n", "Filler", "  00 "},
        {"single quotes", "[Main]\nFiller=  ' x'  \n", "Filler", " x"},
        {"one pair of quotes only", "[Main]\nFiller=\"\"x\"\"\n", "Filler", "\"x\""},
        {"unmatched quotes kept", "[Main]\nFiller=\"x'\n", "Filler", "\"x'"},
        {"lone quote kept", "[Main]\nFiller=\"\n", "Filler", "\""},
        {"equals sign in value", "[Main]\nFiller=a=b\n", "Filler", "a=b"},
        {"first of duplicate keys", "[Main]\nFiller=1\nfiller=2\n", "Filler", "1"},
        {"section given twice", "[Main]\na=1\n[Other]\n[MAIN]\nFiller=2\n", "Filler", "2"},
        {"missing key", "[Main]\nFill=00\n", "Filler", std::nullopt},
        {"key before any section", "Filler=00\n[Main]\n", "Filler", std::nullopt},
        {"key in another section", "[Main]\n[Other]\nFiller=00\n", "Filler", std::nullopt},
        {"comment is no key", "[Main]\n;Filler=00\n# Filler=00\n", "Filler", std::nullopt},
        {"line without equals is no key", "[Main]\nFiller\n", "Filler", std::nullopt},
        {"unclosed bracket is no section", "[Other]\n[Main\nFiller=00\n", "Filler", std::nullopt},
        {"long value cut", "[Main]\nFiller=" + std::string(3000, 'x') + "\n", "Filler",
         std::string(TIniDocument::kMaxValueLength, 'x')},
    };
    for (const TReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TIniDocument::Parse(c.text).ReadString("Main", c.key), c.expected);
    }
}

struct TWriteCase {
    const char* name;
    const char* before;
    const char* key;
    const char* value;
    const char* after;
};

TEST(IniDocumentTest, WritesOneValueAndKeepsEverythingElse) {
    const TWriteCase cases[] = {
        {"replaced where it stands, spelling kept", "[Main]\nMAXVRAGEN = 60\nb=2\n", "Maxvragen",
         "70", "[Main]\nMAXVRAGEN = 70\nb=2\n"},
        {"empty value replaced", "[Main]\nFiller=\n", "Filler", "00", "[Main]\nFiller=00\n"},
        {"first duplicate replaced", "[Main]\nk=1\nK=2\n", "k", "3", "[Main]\nk=3\nK=2\n"},
        {"added after the section's last key", "[Main]\na=1\n; Other: k=x\n\n[Other]\nk=x\n", "k",
         "2", "[Main]\na=1\nk=2\n; Other: k=x\n\n[Other]\nk=x\n"},
        {"added right after an empty section's line", "[Main]\n\n[Other]\n", "k", "1",
         "[Main]\nk=1\n\n[Other]\n"},
        {"added to the first of a repeated section", "[Main]\na=1\n[Other]\n[Main]\nb=2\n", "k",
         "1", "[Main]\na=1\nk=1\n[Other]\n[Main]\nb=2\n"},
        {"line without equals is kept", "[Main]\nk\n", "k", "1", "[Main]\nk=1\nk\n"},
        {"section added after a blank line", "top=1\n[Other]\nk=x\n", "k", "1",
         "top=1\n[Other]\nk=x\n\n[Main]\nk=1\n"},
        {"no second blank line", "[Other]\n\n", "k", "1", "[Other]\n\n[Main]\nk=1\n"},
        {"empty file", "", "k", "1", "[Main]\nk=1\n"},
        {"value quoted to keep its blanks", "[Main]\nk=1\n", "k", " 0 ", "[Main]\nk=\" 0 \"\n"},
    };
    for (const TWriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        TIniDocument document = TIniDocument::Parse(c.before);
        ASSERT_TRUE(document.WriteString("Main", c.key, c.value));
        EXPECT_EQ(document.Serialise(), WithCrLf(c.after));
    }
}

// Several values written at once give what writing them one by one gives.
TEST(IniDocumentTest, WritingSeveralValuesAtOnceIsWritingThemInTurn) {
    const char* documents[] = {
        "",
        "top=1\n",
        "[Main]\n",
        "[Main]\nb=1\r\nx=0\n",
        "[Other]\nA=1\n\n[main]\n; note\nc=3\n[Other]\n[MAIN]\nA=2\n",
        "[Main]\nb=1",
        "\xEF\xBB\xBF[Main]\r\nB=2\r",
    };
    const TIniDocument::TKeyValue values[] = {
        {"a", "1"}, {"B", " 2 "}, {"c", ""}, {"A", "4"}, {"d", "5"},
    };
    for (const char* text : documents) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        TIniDocument oneByOne = TIniDocument::Parse(text);
        for (const auto& value : values)
            ASSERT_TRUE(oneByOne.WriteString("Main", value.Key, value.Value));
        TIniDocument atOnce = TIniDocument::Parse(text);
        ASSERT_TRUE(atOnce.WriteStrings("Main", values));
        EXPECT_EQ(atOnce.Serialise(), oneByOne.Serialise());
        // And again, now that every key is there and some lines were added.
        ASSERT_TRUE(oneByOne.WriteStrings("Main", values));
        for (const auto& value : values)
            ASSERT_TRUE(atOnce.WriteString("Main", value.Key, value.Value));
        EXPECT_EQ(atOnce.Serialise(), oneByOne.Serialise());
        const std::string_view keys[] = {"a", "b", "C", "d", "e"};
        const std::vector<std::optional<std::string>> expected = {"4", " 2 ", "", "5",
                                                                  std::nullopt};
        EXPECT_EQ(atOnce.ReadStrings("Main", keys), expected);
    }
}

TEST(IniDocumentTest, RefusesSeveralValuesWhenOneWouldBreakTheLine) {
    TIniDocument document = TIniDocument::Parse("[Main]\nk=1\n");
    const TIniDocument::TKeyValue values[] = {{"k", "2"}, {"j", "a\nb"}};
    EXPECT_FALSE(document.WriteStrings("Main", values));
    EXPECT_EQ(document.Serialise(), WithCrLf("[Main]\nk=1\n"));
}

TEST(IniDocumentTest, EndsEveryLineWithCrLf) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"a\nb\r\nc", "a\r\nb\r\nc\r\n"},
        {"a\r\r\nb\r", "a\r\r\nb\r\n"},
        {"\n\r\n\n", "\r\n\r\n\r\n"},
        {"\r", "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.before)));
        EXPECT_EQ(TIniDocument::Parse(c.before).Serialise(), c.after);
    }
}

// A file of CR LF lines is written out in long stretches of its own text, one
// with other line ends line by line; both must give the same file and the same
// values, wherever the changes fall: before, inside and after the sections,
// on the first and the last line, with and without a last line end.
TEST(IniDocumentTest, CrLfFileAndLfFileGiveTheSameResult) {
    const char* documents[] = {
        "",
        "[Main]",
        "[Main]\r",
        "top=1\n[Main]\nk=0\n",
        "[Other]\nk=1\n[Main]\n\n[Next]\nj=2",
        "[Main]\nk=1\n[Other]\nk=2\n[MAIN]\nj=3\n   [ main ]  \nl=4\n",
        "; note\n[Main\nk=5\n[Main]\n[x]\nk=6\n\n",
    };
    const TIniDocument::TKeyValue main[] = {{"k", "7"}, {"new", "8"}, {"j", ""}};
    const TIniDocument::TKeyValue other[] = {{"k", "9"}, {"added", "10"}};
    const std::string_view keys[] = {"k", "new", "j", "l", "added"};
    for (const char* text : documents) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        TIniDocument crLf = TIniDocument::Parse(WithCrLf(text));
        TIniDocument lf = TIniDocument::Parse(text);
        for (TIniDocument* document : {&crLf, &lf}) {
            ASSERT_TRUE(document->WriteStrings("Main", main));
            ASSERT_TRUE(document->WriteStrings("Other", other));
            ASSERT_TRUE(document->WriteString("Main", "k", "11"));
        }
        EXPECT_EQ(crLf.Serialise(), lf.Serialise());
        for (const char* section : {"Main", "Other", "Next"})
            EXPECT_EQ(crLf.ReadStrings(section, keys), lf.ReadStrings(section, keys)) << section;
        // And read back from what was written.
        const TIniDocument again = TIniDocument::Parse(crLf.Serialise());
        EXPECT_EQ(again.ReadStrings("Main", keys), crLf.ReadStrings("Main", keys));
        EXPECT_EQ(again.ReadString("Main", "k"), "11");
        EXPECT_EQ(again.ReadString("Other", "added"), "10");
    }
}

TEST(IniDocumentTest, ValuesReadBackAsWritten) {
    const std::string values[] = {
        "",     " ",   " a", "a\t", "\"x\"", "'x'", "\"",
        "'a\"", "a=b", ";x", "[x]", "0\r0",  "x\r", std::string("a\0b", 3)};
    for (const std::string& value : values) {
        SCOPED_TRACE(testing::PrintToString(value));
        TIniDocument document;
        ASSERT_TRUE(document.WriteString("Main", "k", value));
        EXPECT_EQ(TIniDocument::Parse(document.Serialise()).ReadString("Main", "k"), value);
    }
}

TEST(IniDocumentTest, RefusesAValueThatWouldBreakTheLine) {
    TIniDocument document = TIniDocument::Parse("[Main]\nk=1\n");
    EXPECT_FALSE(document.WriteString("Main", "k", "a\nb=2"));
    EXPECT_EQ(document.Serialise(), WithCrLf("[Main]\nk=1\n"));
}

}  // namespace
}  // namespace settings
