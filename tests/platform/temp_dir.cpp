#include "tests/platform/temp_dir.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace testing_support {

TTempDir::TTempDir() {
    std::string pattern = (fs::temp_directory_path() / "tarvelo-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TTempDir::~TTempDir() {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

TCurrentDirectoryGuard::TCurrentDirectoryGuard(const fs::path& directory)
    : previous_(fs::current_path()) {
    fs::current_path(directory);
}

TCurrentDirectoryGuard::~TCurrentDirectoryGuard() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace testing_support
