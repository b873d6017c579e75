#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/whole_file.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Closes its descriptor when it goes out of scope, unless released.
class TDescriptor {
  public:
    explicit TDescriptor(int fd) : fd_(fd) {}
    ~TDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return fd_; }
    bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

  private:
    int fd_;
};

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t count = ::write(fd, data.data(), data.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// Gathers small pieces into large writes.
class TBufferedWriter {
  public:
    explicit TBufferedWriter(int fd) : fd_(fd) { buffer_.reserve(kCapacity); }

    bool Put(std::string_view piece) {
        if (buffer_.size() + piece.size() > kCapacity) {
            if (!Flush()) return false;
            if (piece.size() >= kCapacity) return WriteAll(fd_, piece);
        }
        buffer_ += piece;
        return true;
    }

    bool Flush() {
        const bool ok = WriteAll(fd_, buffer_);
        buffer_.clear();
        return ok;
    }

  private:
    static constexpr std::size_t kCapacity = 1 << 16;
    int fd_;
    std::string buffer_;
};

// As many links in a row as the system itself follows.
constexpr int kMaxLinks = 40;

// The file that a write to `path` replaces: through a symbolic link, and any
// link that one names, to the file at the end, which need not exist yet; so a
// link always stays a link. Nothing for a chain of links that loops.
std::optional<std::string> ReplacedFile(const std::string& path) {
    fs::path file = path;
    for (int link = 0; link <= kMaxLinks; ++link) {
        std::error_code error;
        if (!fs::is_symlink(file, error)) return file.string();
        const fs::path target = fs::read_symlink(file, error);
        if (error) return std::nullopt;
        // Not normalised: ".." in a link means what the system makes of it.
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return std::nullopt;
}

// The temporary file beside `target` is named "<name>.tmp<pid>-<n>". A name
// that would then be too long for the directory is cut and marked with a hash
// of the whole name, "<start of name>~<hash>.tmp<pid>-<n>", so that it still
// belongs to this one file.
constexpr std::string_view kTemporaryMark = ".tmp";
constexpr std::size_t kHashLength = 8;

std::string NameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    char text[kHashLength + 1];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(hash));
    return text;
}

// The part of a temporary name before kTemporaryMark, when the part after it
// is `suffixLength` bytes long.
std::string TemporaryBase(const std::string& name, std::size_t nameMax, std::size_t suffixLength) {
    const std::size_t room = nameMax > suffixLength ? nameMax - suffixLength : 0;
    if (name.size() <= room) return name;
    std::size_t cut = room > kHashLength + 1 ? room - kHashLength - 1 : 0;
    // A cut inside a UTF-8 character would leave half of it.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return name.substr(0, cut) + '~' + NameHash(name);
}

std::string TemporaryName(const std::string& name, std::size_t nameMax, pid_t pid, int attempt) {
    const std::string suffix =
        std::string(kTemporaryMark) + std::to_string(pid) + '-' + std::to_string(attempt);
    return TemporaryBase(name, nameMax, suffix.size()) + suffix;
}

std::size_t NameMaxIn(const fs::path& directory) {
    const long nameMax = ::pathconf(directory.c_str(), _PC_NAME_MAX);
    return nameMax > 0 ? static_cast<std::size_t>(nameMax) : NAME_MAX;
}

fs::path DirectoryOf(const std::string& target) {
    const fs::path directory = fs::path(target).parent_path();
    return directory.empty() ? fs::path(".") : directory;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process id in `entry` when it is the name of a temporary file of `name`.
std::optional<pid_t> WriterOf(std::string_view entry, const std::string& name,
                              std::size_t nameMax) {
    const std::size_t mark = entry.rfind(kTemporaryMark);
    if (mark == std::string_view::npos) return std::nullopt;
    const std::string_view suffix = entry.substr(mark);
    const std::string_view numbers = suffix.substr(kTemporaryMark.size());
    const std::size_t dash = numbers.find('-');
    if (dash == std::string_view::npos || dash > 9 || !AllDigits(numbers.substr(0, dash)) ||
        !AllDigits(numbers.substr(dash + 1)))
        return std::nullopt;
    if (entry.substr(0, mark) != TemporaryBase(name, nameMax, suffix.size())) return std::nullopt;
    const pid_t pid = static_cast<pid_t>(std::stol(std::string(numbers.substr(0, dash))));
    return pid > 0 ? std::optional<pid_t>(pid) : std::nullopt;
}

bool IsAlive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// A writer killed halfway leaves its temporary file behind for good. Those of
// writers no longer alive are removed; a living writer's file is its own.
void RemoveLeftoversOf(const std::string& target) {
    const fs::path directory = DirectoryOf(target);
    const std::string name = fs::path(target).filename().string();
    const std::size_t nameMax = NameMaxIn(directory);
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        const std::optional<pid_t> writer = WriterOf(it->path().filename().string(), name, nameMax);
        std::error_code statusError;
        if (!writer || IsAlive(*writer) || !it->is_regular_file(statusError) ||
            it->is_symlink(statusError))
            continue;
        ::unlink(it->path().c_str());
    }
}

// Opens a new, empty file beside `target`, with the permissions a new file
// gets under the umask.
int CreateTemporaryBeside(const std::string& target, std::string& temporaryPath) {
    const fs::path directory = fs::path(target).parent_path();
    const std::string name = fs::path(target).filename().string();
    const std::size_t nameMax = NameMaxIn(DirectoryOf(target));
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = (directory / TemporaryName(name, nameMax, ::getpid(), attempt)).string();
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
    const TDescriptor fd(::open(DirectoryOf(target).c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() >= 0) ::fsync(fd.Get());
}

bool WriteAndRename(const std::string& target,
                    const std::function<bool(const ContentsPut& put)>& writeContents,
                    const std::string& temporaryPath, TDescriptor& fd) {
    KeepPermissions(fd.Get(), target);
    TBufferedWriter writer(fd.Get());
    const bool written =
        writeContents([&](std::string_view piece) { return writer.Put(piece); }) && writer.Flush();
    return written && ::fsync(fd.Get()) == 0 && fd.Close() &&
           ::rename(temporaryPath.c_str(), target.c_str()) == 0;
}

}  // namespace

bool ReplaceFileContents(const std::string& path, std::string_view contents, TLeftovers leftovers) {
    return ReplaceFileContents(
        path, [&](const ContentsPut& put) { return put(contents); }, leftovers);
}

void RemoveLeftoverTemporaries(const std::string& path) {
    if (const std::optional<std::string> replaced = ReplacedFile(path))
        RemoveLeftoversOf(*replaced);
}

bool ReplaceFileContents(const std::string& path,
                         const std::function<bool(const ContentsPut& put)>& writeContents,
                         TLeftovers leftovers) {
    const std::optional<std::string> replaced = ReplacedFile(path);
    if (!replaced) return false;
    const std::string& target = *replaced;
    if (!MayReplace(target)) return false;
    if (leftovers == TLeftovers::Remove) RemoveLeftoversOf(target);
    std::string temporaryPath;
    TDescriptor fd(CreateTemporaryBeside(target, temporaryPath));
    if (fd.Get() < 0) return false;
    if (!WriteAndRename(target, writeContents, temporaryPath, fd)) {
        ::unlink(temporaryPath.c_str());
        return false;
    }
    SyncDirectoryOf(target);
    return true;
}

}  // namespace platform
