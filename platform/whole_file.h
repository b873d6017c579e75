#pragma once

#include <string>

namespace platform {

enum class TFileReadStatus { Read, Missing, Unreadable };

struct TFileRead {
    TFileReadStatus status = TFileReadStatus::Missing;
    std::string contents;
};

// The whole contents of a regular file. A path that names nothing (or runs
// through a file as if it were a directory) is Missing; a directory, a device,
// a pipe or a file that fails to read is Unreadable.
TFileRead ReadWholeFile(const std::string& path);

}  // namespace platform
