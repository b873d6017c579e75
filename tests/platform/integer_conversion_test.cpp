#include "platform/integer_conversion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/app_error.h"

namespace {

struct TConversionCase {
    const char* name;
    std::string text;
    std::optional<std::int32_t> expected;
};

void PrintTo(const TConversionCase& c, std::ostream* os) { *os << c.name; }

const TConversionCase kCases[] = {
    {"Plain", "12", 12},
    {"LeadingZerosAreDecimal", "0012", 12},
    {"Zero", "0", 0},
    {"MinusZero", "-0", 0},
    {"LeadingBlanks", "   7", 7},
    {"PlusSign", "+5", 5},
    {"MinusSign", "-12", -12},
    {"DollarHex", "$C", 12},
    {"UpperXHex", "XC", 12},
    {"LowerXHex", "xc", 12},
    {"ZeroUpperXHex", "0XC", 12},
    {"ZeroLowerXHex", "0x1f", 31},
    {"BlanksSignHex", "  -$10", -16},
    {"HexLeadingZerosAnyCount", "$0000000000000001", 1},
    {"HexAllOnesIsMinusOne", "$FFFFFFFF", -1},
    {"HexTopBitIsMostNegative", "$80000000", INT32_MIN},
    {"NegatedHexPatternWraps", "-$FFFFFFFF", 1},
    {"LargestDecimal", "2147483647", INT32_MAX},
    {"SmallestDecimal", "-2147483648", INT32_MIN},
    {"DecimalLeadingZerosAnyCount", "0000000000002147483647", INT32_MAX},
    {"Empty", "", std::nullopt},
    {"BlanksOnly", "   ", std::nullopt},
    {"LoneMinus", "-", std::nullopt},
    {"LonePlus", "+", std::nullopt},
    {"TwoSigns", "+-5", std::nullopt},
    {"BlankAfterSign", "- 5", std::nullopt},
    {"TabIsNoBlank", "\t5", std::nullopt},
    {"TrailingBlank", "12 ", std::nullopt},
    {"BlankInside", "1 2", std::nullopt},
    {"LetterAfterDigits", "12A", std::nullopt},
    {"DecimalTooLarge", "2147483648", std::nullopt},
    {"DecimalTooSmall", "-2147483649", std::nullopt},
    {"FarTooLarge", "99999999999", std::nullopt},
    {"HexTooLarge", "$100000000", std::nullopt},
    {"HexMarkAlone", "$", std::nullopt},
    {"ZeroXAlone", "0x", std::nullopt},
    {"NonHexDigit", "$G", std::nullopt},
    {"MarkAfterTwoZeros", "00x5", std::nullopt},
    {"TwoMarks", "$x5", std::nullopt},
    {"DecimalPoint", "1.0", std::nullopt},
};

class IntegerConversionTest : public testing::TestWithParam<TConversionCase> {};

TEST_P(IntegerConversionTest, ReadsAsTheOldRunTime) {
    EXPECT_EQ(platform::TryStrToInt(GetParam().text), GetParam().expected);
}

// The key file hands number texts over in pieces of any size; every split must
// give the same result as the whole text.
TEST_P(IntegerConversionTest, AnySplitIntoPiecesGivesTheSameResult) {
    const std::string& text = GetParam().text;
    for (std::size_t split = 0; split <= text.size(); ++split) {
        platform::TIntegerScanner scanner;
        scanner.Feed(std::string_view(text).substr(0, split));
        scanner.Feed(std::string_view(text).substr(split));
        EXPECT_EQ(scanner.Result(), GetParam().expected) << "split at " << split;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, IntegerConversionTest, testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

std::string ErrorOf(std::string_view text) {
    try {
        platform::StrToInt(text);
    } catch (const TAppError& error) {
        return error.what();
    }
    return "no error";
}

TEST(StrToIntTest, RaisesTheRunTimeMessageQuotingTheText) {
    EXPECT_EQ(ErrorOf("12A"), "'12A' is not a valid integer value");
    EXPECT_EQ(ErrorOf(""), "'' is not a valid integer value");
    EXPECT_EQ(ErrorOf(" 12 "), "' 12 ' is not a valid integer value");
    EXPECT_EQ(platform::StrToInt(" -0x10"), -16);
}

TEST(IntegerScannerTest, ReadsAVeryLongTextOfZerosAndBlanks) {
    platform::TIntegerScanner scanner;
    const std::string blanks(1 << 20, ' ');
    const std::string zeros(1 << 20, '0');
    scanner.Feed(blanks);
    scanner.Feed(zeros);
    scanner.Feed("12");
    EXPECT_EQ(scanner.Result(), 12);
    scanner.Feed(" ");
    EXPECT_EQ(scanner.Result(), std::nullopt);
}

}  // namespace
