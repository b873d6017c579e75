#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include "platform/app_error.h"

namespace pack {

// Renames a file or directory as std::filesystem::rename does; tests hand in one that fails.
using TRename = std::function<void(const std::filesystem::path& from,
                                   const std::filesystem::path& to, std::error_code& error)>;

// Raised when a swap failed half-way and the old directory could not be put
// back: unlike a plain TAppError, the target is no longer as it was.
class TSwapError : public TAppError {
  public:
    using TAppError::TAppError;
};

// `path` made absolute, with links, "." and ".." resolved as far as it exists.
std::filesystem::path ResolvedPath(const std::filesystem::path& path);

// A temporary directory beside `target` in which a pack is written. Commit
// puts it in the place of `target` whole; until then `target` is untouched,
// and the temporary directory goes with the object.
class TStagingDir {
  public:
    // Raises TAppError when the directory can't be made.
    explicit TStagingDir(const std::filesystem::path& target, TRename rename = DefaultRename);
    ~TStagingDir();
    TStagingDir(const TStagingDir&) = delete;
    TStagingDir& operator=(const TStagingDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Moves the old target aside, renames this directory into its place, then
    // removes the old one. Raises TAppError when the target is left as it was,
    // TSwapError when it is not. Gives a note for the user when the old
    // contents could not be removed after the swap.
    std::optional<std::string> Commit();

    static void DefaultRename(const std::filesystem::path& from, const std::filesystem::path& to,
                              std::error_code& error);

  private:
    std::filesystem::path target_;
    TRename rename_;
    std::filesystem::path path_;
    bool committed_ = false;
};

}  // namespace pack
