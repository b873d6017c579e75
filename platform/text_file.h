#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Reads an 8-bit text file line by line with the old run-time's rules:
// lines end at LF or CR LF; a CR not followed by LF is dropped from the text;
// Ctrl-Z (byte 26) at the start of a line ends the file; inside a line it ends
// the line's text, the rest up to the line end is skipped, and a second Ctrl-Z
// in that rest ends the file; a line end at the very end of the file does not
// start a further, empty line.
//
// A line is handed over in pieces, so memory stays bounded however long the
// line is.
class TextFileReader {
  public:
    using PieceSink = std::function<void(std::string_view piece)>;

    // Raises AppError with the system's message when the file can't be opened.
    explicit TextFileReader(const std::string& nativePath);
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // Passes the next line's text to `sink` in one or more pieces (none for an
    // empty line). Returns false, without calling `sink`, at the end of the file.
    // Raises AppError when reading fails.
    bool ReadLine(const PieceSink& sink);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
