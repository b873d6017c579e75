#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace platform {

enum class TFileReadStatus { Read, Missing, Unreadable, TooLarge };

struct TFileRead {
    TFileReadStatus status = TFileReadStatus::Missing;
    std::string contents;
};

// The whole contents of a regular file. A path that names nothing (or runs
// through a file as if it were a directory) is Missing; a directory, a device,
// a pipe or a file that fails to read is Unreadable. A file of more than
// `maxBytes` bytes is TooLarge, with nothing read: no more than that is ever
// held, even of a file that grows while it is read.
TFileRead ReadWholeFile(const std::string& path,
                        std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// The first `maxBytes` bytes of a regular file (all of it when it is
// shorter), for a file whose head is all that matters. Missing and
// Unreadable as above; never TooLarge.
TFileRead ReadFileStart(const std::string& path, std::size_t maxBytes);

// Replaces a file's contents at once: writes them to a new file beside it,
// flushes that to the disk and renames it over the old one, so a crash or a
// full disk leaves either the old contents or the new ones, never a mix. An
// existing file keeps its permissions, and one without write permission is
// not replaced. A symbolic link stays a link: the write goes through it, and
// through any link that it names, to the file at the end, which is replaced,
// or created when the link dangles (its directory must exist).
// Returns false when any step fails, leaving the old file as it was and no
// temporary file behind. Temporary files of this file that a killed writer
// left behind are removed, unless `leftovers` says Keep: a file written again
// and again (kept progress) has them removed once per run instead, as listing
// the whole folder each time costs more than the write.
enum class TLeftovers { Remove, Keep };
bool ReplaceFileContents(const std::string& path, std::string_view contents,
                         TLeftovers leftovers = TLeftovers::Remove);

// Removes the temporary files of `path` that writers no longer alive left.
void RemoveLeftoverTemporaries(const std::string& path);

// Takes one piece of the new contents; false when it can't be written.
using ContentsPut = std::function<bool(std::string_view piece)>;

// As above, with the contents handed over in pieces by `writeContents`, which
// returns false when it failed; so they need not be held whole in memory.
bool ReplaceFileContents(const std::string& path,
                         const std::function<bool(const ContentsPut& put)>& writeContents,
                         TLeftovers leftovers = TLeftovers::Remove);

}  // namespace platform
