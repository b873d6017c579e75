#include "settings/extra_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "settings/ini_document.h"
#include "settings/settings_file.h"
#include "tests/platform/temp_dir.h"

namespace settings {
namespace {

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ExtraSettingsTest : public testing::Test {
  protected:
    void Write(const TExtraSettings& extra) {
        WriteSettingsFile(path_, TSettings{}, [&](TIniDocument& document) {
            return PutExtraSettings(document, extra);
        });
    }

    testing_support::TTempDir dir_;
    const std::string path_ = (dir_.Path() / "Tarvelo.ini").string();
};

constexpr const char* kNineKeys =
    "[Main]\r\nFiller=0000\r\nMaxvragen=41\r\nAntwoordenPerVraag=3\r\nScreenpos_left=10\r\n"
    "Screenpos_top=10\r\nAuthor=Olverant, Quenbar\r\nWachtGoed=0\r\nAltijdTonen=0\r\n"
    "OpVolgorde=0\r\n";

TEST_F(ExtraSettingsTest, WrittenAfterTheNineKeysAndReadBack) {
    Write({true, false});
    EXPECT_EQ(
        ReadBytes(path_),
        std::string(kNineKeys) + "\r\n[Extra]\r\nGoedeAntwoordTonen=1\r\nVoortgangBewaren=0\r\n");
    EXPECT_EQ(ReadExtraSettings(LoadSettingsDocument(path_)), (TExtraSettings{true, false}));
    EXPECT_EQ(ReadSettingsFile(path_), TSettings{});
    Write({false, true});
    EXPECT_EQ(ReadExtraSettings(LoadSettingsDocument(path_)), (TExtraSettings{false, true}));
    Write({});
    EXPECT_EQ(ReadExtraSettings(LoadSettingsDocument(path_)), TExtraSettings{});
    EXPECT_NE(ReadBytes(path_).find("[Extra]\r\nGoedeAntwoordTonen=0\r\nVoortgangBewaren=0\r\n"),
              std::string::npos);
}

// A file that never had an aid on is written exactly as without the aids.
TEST_F(ExtraSettingsTest, AllOffAddsNothing) {
    Write({});
    EXPECT_EQ(ReadBytes(path_), kNineKeys);
}

TEST_F(ExtraSettingsTest, MissingOrOddValuesAreOff) {
    EXPECT_EQ(ReadExtraSettings(LoadSettingsDocument((dir_.Path() / "none.ini").string())),
              TExtraSettings{});
    testing_support::WriteFile(path_, "[Extra]\r\nGoedeAntwoordTonen=ja\r\nVoortgangBewaren=1\r\n");
    EXPECT_EQ(ReadExtraSettings(LoadSettingsDocument(path_)), (TExtraSettings{false, true}));
}

// "Uitleg na een fout" follows the other aids, written only once it was on,
// with its window's place once it had one.
TEST_F(ExtraSettingsTest, ExplanationKeysOnlyOnceTheAidWasOn) {
    TExtraSettings extra;
    extra.Uitleg.UitlegNaFout = true;
    Write(extra);
    EXPECT_EQ(ReadBytes(path_), std::string(kNineKeys) +
                                    "\r\n[Extra]\r\nGoedeAntwoordTonen=0\r\nVoortgangBewaren=0\r\n"
                                    "UitlegNaFout=1\r\n");
    extra.Uitleg.Place = TWindowPlace{820, -5, 360, 240};
    Write(extra);
    EXPECT_EQ(ReadExtraSettings(LoadSettingsDocument(path_)), extra);
    EXPECT_NE(ReadBytes(path_).find("UitlegNaFout=1\r\nUitlegVenster=820,-5,360,240\r\n"),
              std::string::npos);
    extra.Uitleg.UitlegNaFout = false;
    Write(extra);
    EXPECT_EQ(ReadExtraSettings(LoadSettingsDocument(path_)), extra);

    // In a file that never had it on, another aid on brings no key of this one.
    std::filesystem::remove(path_);
    Write({true, false});
    EXPECT_EQ(ReadBytes(path_).find("Uitleg"), std::string::npos);
}

TEST(WindowPlace, ReadsFourWholeNumbersOfASensibleSize) {
    const std::pair<std::optional<std::string>, std::optional<TWindowPlace>> cases[] = {
        {"820,107,360,240", TWindowPlace{820, 107, 360, 240}},
        {" -30 , 0 ,50, 20000", TWindowPlace{-30, 0, 50, 20000}},
        {std::nullopt, std::nullopt},
        {"", std::nullopt},
        {"820,107,360", std::nullopt},
        {"820,107,360,240,1", std::nullopt},
        {"820,107,360,2x0", std::nullopt},
        {"820,,360,240", std::nullopt},
        {"820,107,49,240", std::nullopt},           // too small to read
        {"820,107,360,20001", std::nullopt},        // no screen is that large
        {"99999999999,107,360,240", std::nullopt},  // beyond an int
    };
    for (const auto& [text, place] : cases) {
        EXPECT_EQ(ReadWindowPlace(text), place) << text.value_or("(geen)");
        if (place) {
            EXPECT_EQ(ReadWindowPlace(WindowPlaceValue(*place)), place);
        }
    }
}

}  // namespace
}  // namespace settings
