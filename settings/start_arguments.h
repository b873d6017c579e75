#pragma once

#include <string>
#include <vector>

// What the command line asks of Tarvelo. Read before any window exists, so
// --help and --version work without a display.
namespace settings {

enum class TStartMode {
    Plain,    // no arguments: start in the current folder, exactly as always
    Folder,   // Tarvelo MAP
    Choose,   // Tarvelo --kies
    Help,     // --help, -h
    Version,  // --version
    Wrong     // anything else: the usage goes to standard error
};

struct TStartArguments {
    TStartMode Mode = TStartMode::Plain;
    std::string Folder;  // for Folder
    std::string Error;   // for Wrong: what was wrong, in Dutch
};

// `arguments` without the program's own name. "--" ends the options, so a
// folder whose name starts with "-" can still be given.
TStartArguments ParseStartArguments(const std::vector<std::string>& arguments);

// The texts for standard output (help, version) and standard error (usage).
std::string HelpText(const std::string& version);
std::string VersionText(const std::string& version);
std::string UsageText();

// Exit status of a wrong call and of a folder that can't be entered.
constexpr int kWrongUseExitCode = 2;

// Makes `folder` the current directory. Returns an empty string, or the Dutch
// message that says why it could not.
std::string EnterExamFolder(const std::string& folder);

}  // namespace settings
