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
class TTextFileReader {
  public:
    using PieceSink = std::function<void(std::string_view piece)>;

    // Raises TAppError with the system's message when the file can't be opened.
    explicit TTextFileReader(const std::string& nativePath);
    ~TTextFileReader();
    TTextFileReader(const TTextFileReader&) = delete;
    TTextFileReader& operator=(const TTextFileReader&) = delete;

    // Passes the next line's text to `sink` in one or more pieces (none for an
    // empty line). Returns false, without calling `sink`, at the end of the file.
    // Raises TAppError when reading fails.
    bool ReadLine(const PieceSink& sink);

  private:
    struct TState;
    std::unique_ptr<TState> state_;
};

}  // namespace platform
