#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

// `expectedSize` is what the file holds when it is opened; the string takes
// that at once rather than growing (and for a while being held twice).
bool ReadAll(int fd, std::size_t expectedSize, std::string& contents) {
    contents.reserve(expectedSize);
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) return true;
        if (count < 0 && errno != EINTR) return false;
        if (count > 0) contents.append(buffer, static_cast<std::size_t>(count));
    }
}

}  // namespace

TFileRead ReadWholeFile(const std::string& path) {
    // Non-blocking, so that a named pipe in the file's place can't hang the open.
    const TClosingDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        return {missing ? TFileReadStatus::Missing : TFileReadStatus::Unreadable, {}};
    }
    struct stat info {};
    TFileRead result{TFileReadStatus::Read, {}};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        !ReadAll(fd.Get(), static_cast<std::size_t>(info.st_size), result.contents)) {
        return {TFileReadStatus::Unreadable, {}};
    }
    return result;
}

}  // namespace platform
