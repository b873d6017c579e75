#include "settings/settings_path.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/platform/temp_dir.h"

extern char** environ;

namespace fs = std::filesystem;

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

// Starts a copy of the probe program at `executable`, lets `meanwhile` act on
// that file while the copy runs, and returns the settings path the copy then
// prints.
std::string SettingsPathSeenBy(const fs::path& executable, const std::function<void()>& meanwhile) {
    fs::copy_file(SETTINGS_PATH_PROBE, executable);
    int toProbe[2];
    int fromProbe[2];
    if (pipe(toProbe) != 0 || pipe(fromProbe) != 0) return "no pipe";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toProbe[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromProbe[1], 1);
    posix_spawn_file_actions_addclose(&actions, toProbe[1]);
    posix_spawn_file_actions_addclose(&actions, fromProbe[0]);
    const std::string program = executable.string();
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toProbe[0]);
    close(fromProbe[1]);
    if (spawned == 0) meanwhile();
    const ssize_t sent = write(toProbe[1], "\n", 1);
    close(toProbe[1]);
    std::string printed;
    char buffer[4096];
    for (ssize_t count; (count = read(fromProbe[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, static_cast<std::size_t>(count));
    close(fromProbe[0]);
    if (spawned != 0) return "not started";
    int status = 0;
    waitpid(pid, &status, 0);
    if (sent != 1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return "probe failed";
    if (!printed.empty() && printed.back() == '\n') printed.pop_back();
    return printed;
}

// An upgrade replaces the executable while the program runs; the system then
// reports the running file's name with " (deleted)" after it.
TEST(SettingsPathTest, KeepsTheExecutablesNameWhenItsFileIsReplacedOrRemoved) {
    const testing_support::TTempDir dir;
    const fs::path program = dir.Path() / "Tarvelo";
    const fs::path oddName = dir.Path() / "Tarvelo (deleted)";
    const auto replace = [&](const fs::path& file) {
        fs::copy_file(SETTINGS_PATH_PROBE, dir.Path() / "new");
        fs::rename(dir.Path() / "new", file);
    };
    const struct {
        const char* name;
        fs::path executable;
        std::function<void()> meanwhile;
        fs::path expected;
    } cases[] = {
        {"left alone", program, [] {}, dir.Path() / "Tarvelo.ini"},
        {"replaced", program, [&] { replace(program); }, dir.Path() / "Tarvelo.ini"},
        {"removed", program, [&] { fs::remove(program); }, dir.Path() / "Tarvelo.ini"},
        {"name with the mark, left alone", oddName, [] {}, dir.Path() / "Tarvelo (deleted).ini"},
        {"name with the mark, replaced", oddName, [&] { replace(oddName); },
         dir.Path() / "Tarvelo (deleted).ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(c.executable);
        EXPECT_EQ(SettingsPathSeenBy(c.executable, c.meanwhile), c.expected.string());
    }
}

}  // namespace
}  // namespace settings
