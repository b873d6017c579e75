#include "settings/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace settings {
namespace {

// Closes its descriptor when it goes out of scope, unless released.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

  private:
    int fd_;
};

bool ReadAll(int fd, std::string& contents) {
    char buffer[8192];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) return true;
        if (count < 0 && errno != EINTR) return false;
        if (count > 0) contents.append(buffer, static_cast<std::size_t>(count));
    }
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t count = ::write(fd, data.data(), data.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// The file that a write to `path` replaces: the target of a symbolic link,
// so the link survives; otherwise `path` itself.
std::string ReplacedFile(const std::string& path) {
    std::error_code error;
    if (!fs::is_symlink(path, error)) return path;
    const fs::path target = fs::canonical(path, error);
    return error ? path : target.string();
}

// Opens a new, empty file beside `target`, named after it, with the
// permissions a new file gets under the umask.
int CreateTemporaryBeside(const std::string& target, std::string& temporaryPath) {
    const std::string stem = target + ".tmp" + std::to_string(::getpid()) + '-';
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = stem + std::to_string(attempt);
        const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// A file the user has made read-only stays as it is, though its directory
// would allow the rename.
bool MayReplace(const std::string& target) {
    return ::access(target.c_str(), W_OK) == 0 || errno == ENOENT;
}

void KeepPermissions(int fd, const std::string& target) {
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);
}

// Makes the rename itself survive a crash; a failure here loses nothing.
void SyncDirectoryOf(const std::string& target) {
    const fs::path directory = fs::path(target).parent_path();
    const Descriptor fd(::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() >= 0) ::fsync(fd.Get());
}

bool WriteAndRename(const std::string& target, std::string_view contents,
                    const std::string& temporaryPath, Descriptor& fd) {
    KeepPermissions(fd.Get(), target);
    return WriteAll(fd.Get(), contents) && ::fsync(fd.Get()) == 0 && fd.Close() &&
           ::rename(temporaryPath.c_str(), target.c_str()) == 0;
}

}  // namespace

FileRead ReadWholeFile(const std::string& path) {
    // Non-blocking, so that a named pipe in the file's place can't hang the open.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        return {missing ? FileReadStatus::Missing : FileReadStatus::Unreadable, {}};
    }
    struct stat info {};
    FileRead result{FileReadStatus::Read, {}};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        !ReadAll(fd.Get(), result.contents)) {
        return {FileReadStatus::Unreadable, {}};
    }
    return result;
}

bool ReplaceFileContents(const std::string& path, std::string_view contents) {
    const std::string target = ReplacedFile(path);
    if (!MayReplace(target)) return false;
    std::string temporaryPath;
    Descriptor fd(CreateTemporaryBeside(target, temporaryPath));
    if (fd.Get() < 0) return false;
    if (!WriteAndRename(target, contents, temporaryPath, fd)) {
        ::unlink(temporaryPath.c_str());
        return false;
    }
    SyncDirectoryOf(target);
    return true;
}

}  // namespace settings
