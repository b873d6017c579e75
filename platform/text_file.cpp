#include "platform/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/app_error.h"

namespace platform {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr char kEndOfFileMark = '\x1A';  // Ctrl-Z

// The old run-time's wording for the errors a user can meet; anything else
// shows the system's error number.
std::string InputOutputMessage(int error) {
    switch (error) {
        case ENOENT:
            return "File not found";
        case EACCES:
        case EPERM:
            return "File access denied";
        case EMFILE:
        case ENFILE:
            return "Too many open files";
        default:
            return "I/O error " + std::to_string(error);
    }
}

// One compare for the usual printable byte; the bit mask sorts out the rest.
bool IsSpecial(char c) {
    constexpr std::uint32_t kMask =
        (1u << kLineFeed) | (1u << kCarriageReturn) | (1u << kEndOfFileMark);
    const auto byte = static_cast<unsigned char>(c);
    return byte <= kEndOfFileMark && ((kMask >> byte) & 1u) != 0;
}

}  // namespace

struct TTextFileReader::TState {
    std::FILE* file = nullptr;
    std::vector<char> buffer = std::vector<char>(kBufferSize);
    std::size_t position = 0;
    std::size_t length = 0;
    bool atFileEnd = false;  // no more bytes, or a Ctrl-Z that ends the file

    // Makes at least one unread byte available; false at the end of the file.
    bool Fill();
    // Passes plain text bytes to `sink` up to the next special byte; false at
    // the end of the file.
    bool TakeText(const PieceSink& sink);
    // Skips the rest of a line after a Ctrl-Z inside it.
    void SkipRestOfLine();
};

bool TTextFileReader::TState::Fill() {
    if (position < length) return true;
    if (atFileEnd) return false;
    position = 0;
    length = std::fread(buffer.data(), 1, buffer.size(), file);
    if (length > 0) return true;
    if (std::ferror(file)) throw TAppError(InputOutputMessage(errno != 0 ? errno : EIO));
    atFileEnd = true;
    return false;
}

bool TTextFileReader::TState::TakeText(const PieceSink& sink) {
    while (Fill()) {
        const char* begin = buffer.data() + position;
        const char* end = buffer.data() + length;
        const char* stop = begin;
        while (stop != end && !IsSpecial(*stop)) ++stop;
        position += static_cast<std::size_t>(stop - begin);
        if (stop != begin) sink(std::string_view(begin, static_cast<std::size_t>(stop - begin)));
        if (stop != end) return true;
    }
    return false;
}

void TTextFileReader::TState::SkipRestOfLine() {
    while (Fill()) {
        const char* begin = buffer.data() + position;
        const char* end = buffer.data() + length;
        const char* stop =
            std::find_if(begin, end, [](char c) { return c == kLineFeed || c == kEndOfFileMark; });
        position += static_cast<std::size_t>(stop - begin);
        if (stop == end) continue;
        ++position;
        if (*stop == kEndOfFileMark) {
            atFileEnd = true;
            position = length;
        }
        return;
    }
}

TTextFileReader::TTextFileReader(const std::string& nativePath) : state_(std::make_unique<TState>()) {
    errno = 0;
    state_->file = std::fopen(nativePath.c_str(), "rb");
    if (state_->file == nullptr) throw TAppError(InputOutputMessage(errno != 0 ? errno : EIO));
    // The reader keeps its own buffer; a second one in stdio would only copy.
    std::setvbuf(state_->file, nullptr, _IONBF, 0);
}

TTextFileReader::~TTextFileReader() { std::fclose(state_->file); }

bool TTextFileReader::ReadLine(const PieceSink& sink) {
    TState& s = *state_;
    if (!s.Fill()) return false;
    if (s.buffer[s.position] == kEndOfFileMark) {
        s.atFileEnd = true;
        s.position = s.length;
        return false;
    }
    while (s.TakeText(sink)) {
        const char c = s.buffer[s.position++];
        if (c == kLineFeed) return true;
        if (c == kEndOfFileMark) {
            s.SkipRestOfLine();
            return true;
        }
        // A CR is dropped: before an LF that ends the line anyway, alone it is
        // simply not part of the text. The usual CR LF ends the line here.
        if (s.position < s.length && s.buffer[s.position] == kLineFeed) {
            ++s.position;
            return true;
        }
    }
    return true;
}

}  // namespace platform
