#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A pack may explain its questions: the explanation of the question with
// picture vraag0012.bmp is UTF-8 text in uitleg/vraag0012.txt, in the folder
// of the pictures. Packs without the folder work as before; the program reads
// a file only when the learner asks for explanations.

inline constexpr std::string_view kExplanationFolderName = "uitleg";

// An explanation is one to four short sentences; at most this many characters.
inline constexpr std::size_t kLongestExplanation = 1000;

// 1000 characters take at most 4000 bytes in UTF-8, so this bound reads every
// good file whole and never more than a few kilobytes of a bad one.
inline constexpr std::size_t kLargestExplanationFile = 4 * 1024;

// The explanation file for a picture's path, in the same form (Windows-style
// or native): ".\vraag0012.bmp" gives ".\uitleg\vraag0012.txt".
std::string ExplanationPath(std::string_view picturePath);

// The file as the pack tool writes it: the text and one line feed.
std::string ExplanationFileContents(std::string_view text);

// The text of a file's contents: without a byte order mark and without one
// line end (LF or CR LF) at its end.
std::string_view ExplanationFileText(std::string_view contents);

// What is wrong with an explanation's text, in Dutch ("is leeg", "is 1200
// tekens lang; ..."), or nothing: it must be UTF-8 without control
// characters, not empty, and at most kLongestExplanation characters.
std::optional<std::string> ExplanationProblem(std::string_view text);

enum class TExplanationRead { Read, Missing, Unreadable };

struct TExplanation {
    TExplanationRead Status = TExplanationRead::Missing;
    std::string Text;  // Read: the text, checked by ExplanationProblem
};

// Reads the explanation file at native `path`, within kLargestExplanationFile
// bytes and only from a regular file. A file too large, not UTF-8 or otherwise
// against the rules above is Unreadable: shown as nothing rather than half.
TExplanation ReadExplanation(const std::string& path);
