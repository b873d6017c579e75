#include "tools/staging_dir.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "platform/app_error.h"

namespace fs = std::filesystem;

namespace pack {
namespace {

// "out/", "out/." and "out" all name the directory "out".
fs::path NormalTarget(const fs::path& target) {
    fs::path normal = fs::absolute(target).lexically_normal();
    if (!normal.has_filename() && normal.has_parent_path()) normal = normal.parent_path();
    return normal;
}

// A sibling keeps the final moves on one file system, so each is a rename.
fs::path MakeSiblingDirectory(const fs::path& target) {
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    std::string pattern =
        (target.parent_path() / ("." + target.filename().string() + ".tarvelo-pack-XXXXXX"))
            .string();
    if (error || mkdtemp(pattern.data()) == nullptr) {
        throw AppError(target.parent_path().string() + ": kan geen tijdelijke map maken");
    }
    return pattern;
}

}  // namespace

TStagingDir::TStagingDir(const fs::path& target)
    : target_(NormalTarget(target)), path_(MakeSiblingDirectory(target_)) {}

TStagingDir::~TStagingDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void TStagingDir::Commit() {
    std::error_code error;
    fs::create_directories(target_, error);
    if (error || !fs::is_directory(target_))
        throw AppError(target_.string() + ": kan de map niet maken");
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(path_))
        files.push_back(entry.path());
    for (const fs::path& file : files) {
        fs::rename(file, target_ / file.filename(), error);
        if (error)
            throw AppError((target_ / file.filename()).string() +
                           ": kan het bestand niet schrijven");
    }
}

}  // namespace pack
