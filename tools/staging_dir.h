#pragma once

#include <filesystem>

namespace pack {

// A temporary directory beside `target` in which a pack is written. Commit
// moves its files into `target` (created if needed); until then `target` is
// untouched, and the temporary directory goes with the object.
class TStagingDir {
  public:
    // Raises AppError when the directory can't be made.
    explicit TStagingDir(const std::filesystem::path& target);
    ~TStagingDir();
    TStagingDir(const TStagingDir&) = delete;
    TStagingDir& operator=(const TStagingDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Raises AppError naming the file that could not be moved.
    void Commit();

  private:
    std::filesystem::path target_;
    std::filesystem::path path_;
};

}  // namespace pack
