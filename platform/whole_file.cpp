#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace platform {
namespace {

// Closes the descriptor however the read ends.
class TClosingDescriptor {
  public:
    explicit TClosingDescriptor(int fd) : fd_(fd) {}
    ~TClosingDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    TClosingDescriptor(const TClosingDescriptor&) = delete;
    TClosingDescriptor& operator=(const TClosingDescriptor&) = delete;
    int Get() const { return fd_; }

  private:
    int fd_;
};

enum class TReadEnd { Whole, Failed, Beyond };

// A large file's string is faulted in 2 MiB at a time where the kernel allows
// it, rather than 4 KiB: on a virtual machine the faults of a 50 MB file cost
// more than reading it (160 ms against 30). Only whole large pages inside the
// string's untouched capacity are marked; a refusal changes nothing.
void AskForLargePages(std::string& contents) {
    constexpr std::size_t kLargePage = 2u << 20;
    if (contents.capacity() < 2 * kLargePage) return;
    const auto begin = reinterpret_cast<std::uintptr_t>(contents.data());
    const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = (begin + contents.capacity()) & ~(kLargePage - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

// `expectedSize` is what the file holds when it is opened; the string takes
// that at once rather than growing (and for a while being held twice).
TReadEnd ReadAll(int fd, std::size_t expectedSize, std::size_t maxBytes, std::string& contents) {
    contents.reserve(expectedSize);
    AskForLargePages(contents);
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) return TReadEnd::Whole;
        if (count < 0 && errno != EINTR) return TReadEnd::Failed;
        if (count <= 0) continue;
        if (static_cast<std::size_t>(count) > maxBytes - contents.size()) return TReadEnd::Beyond;
        contents.append(buffer, static_cast<std::size_t>(count));
    }
}

// Opens `path` when it is a regular file, with its size then; otherwise the
// status to return. Non-blocking, so that a named pipe in the file's place
// can't hang the open.
int OpenRegularFile(const std::string& path, std::size_t& size, TFileReadStatus& failure) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        failure = missing ? TFileReadStatus::Missing : TFileReadStatus::Unreadable;
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        failure = TFileReadStatus::Unreadable;
        return -1;
    }
    size = static_cast<std::size_t>(info.st_size);
    return fd;
}

}  // namespace

TFileRead ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    std::size_t size = 0;
    TFileReadStatus failure = TFileReadStatus::Unreadable;
    const TClosingDescriptor fd(OpenRegularFile(path, size, failure));
    if (fd.Get() < 0) return {failure, {}};
    if (size > maxBytes) return {TFileReadStatus::TooLarge, {}};
    TFileRead result{TFileReadStatus::Read, {}};
    switch (ReadAll(fd.Get(), size, maxBytes, result.contents)) {
        case TReadEnd::Whole:
            return result;
        case TReadEnd::Beyond:
            return {TFileReadStatus::TooLarge, {}};
        case TReadEnd::Failed:
            break;
    }
    return {TFileReadStatus::Unreadable, {}};
}

TFileRead ReadFileStart(const std::string& path, std::size_t maxBytes) {
    std::size_t size = 0;
    TFileReadStatus failure = TFileReadStatus::Unreadable;
    const TClosingDescriptor fd(OpenRegularFile(path, size, failure));
    if (fd.Get() < 0) return {failure, {}};
    TFileRead result{TFileReadStatus::Read, std::string(std::min(size, maxBytes), '\0')};
    std::size_t filled = 0;
    while (filled < result.contents.size()) {
        const ssize_t count =
            ::read(fd.Get(), result.contents.data() + filled, result.contents.size() - filled);
        if (count == 0) break;
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return {TFileReadStatus::Unreadable, {}};
        filled += static_cast<std::size_t>(count);
    }
    result.contents.resize(filled);
    return result;
}

}  // namespace platform
