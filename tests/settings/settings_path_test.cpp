#include "settings/settings_path.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace settings {
namespace {

TEST(SettingsPathTest, ReplacesOrAddsTheExtension) {
    const struct {
        const char* executable;
        const char* expected;
    } cases[] = {
        {"/opt/tarvelo/Tarvelo.exe", "/opt/tarvelo/Tarvelo.ini"},
        {"/opt/tarvelo/Tarvelo", "/opt/tarvelo/Tarvelo.ini"},
        {"/opt/tarvelo.d/Tarvelo", "/opt/tarvelo.d/Tarvelo.ini"},
        {"/opt/my.prog.v2", "/opt/my.prog.ini"},
    };
    for (const auto& c : cases) EXPECT_EQ(SettingsPathFor(c.executable), c.expected);
}

TEST(SettingsPathTest, NamesTheRunningExecutable) {
    const std::filesystem::path path = SettingsFilePath();
    EXPECT_TRUE(path.is_absolute());
    EXPECT_EQ(path.filename(), "settings_tests.ini");
    EXPECT_TRUE(std::filesystem::exists(path.parent_path() / "settings_tests"));
}

}  // namespace
}  // namespace settings
