#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

// A fresh directory under the system's temp directory, removed with all it
// holds when the object goes.
class TTempDir {
  public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Makes `directory` the current directory and goes back to the one before
// when the object goes; the exam's paths are relative to the current directory.
class TCurrentDirectoryGuard {
  public:
    explicit TCurrentDirectoryGuard(const std::filesystem::path& directory);
    ~TCurrentDirectoryGuard();
    TCurrentDirectoryGuard(const TCurrentDirectoryGuard&) = delete;
    TCurrentDirectoryGuard& operator=(const TCurrentDirectoryGuard&) = delete;

  private:
    std::filesystem::path previous_;
};

// Writes `bytes` to `path` exactly as given (binary), creating or replacing it.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace testing_support
