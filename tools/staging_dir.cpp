#include "tools/staging_dir.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace pack {
namespace {

// A sibling keeps the swap on one file system, so each step is a rename.
fs::path MakeSiblingDirectory(const fs::path& target, const std::string& kind) {
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    std::string pattern = (target.parent_path() /
                           ("." + target.filename().string() + ".tarvelo-pack-" + kind + "-XXXXXX"))
                              .string();
    if (error || mkdtemp(pattern.data()) == nullptr) {
        throw TAppError(target.parent_path().string() + ": kan geen tijdelijke map maken");
    }
    return pattern;
}

// mkdtemp makes a private directory; the pack gets the old folder's
// permissions, or those of a plain new directory.
fs::perms WantedPermissions(const fs::path& target) {
    std::error_code error;
    const fs::file_status old = fs::status(target, error);
    if (fs::is_directory(old)) return old.permissions();
    const mode_t mask = umask(0);
    umask(mask);
    return static_cast<fs::perms>(0777 & ~mask);
}

}  // namespace

// "out/", "out/." and "out" all name the directory "out"; a link to a folder
// names that folder, so the swap replaces the folder and keeps the link.
fs::path ResolvedPath(const fs::path& path) {
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(fs::absolute(path), error);
    if (error) resolved = fs::absolute(path).lexically_normal();
    if (!resolved.has_filename() && resolved.has_parent_path()) resolved = resolved.parent_path();
    return resolved;
}

void TStagingDir::DefaultRename(const fs::path& from, const fs::path& to, std::error_code& error) {
    fs::rename(from, to, error);
}

TStagingDir::TStagingDir(const fs::path& target, TRename rename)
    : target_(ResolvedPath(target)),
      rename_(std::move(rename)),
      path_(MakeSiblingDirectory(target_, "nieuw")) {}

TStagingDir::~TStagingDir() {
    if (committed_) return;
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::optional<std::string> TStagingDir::Commit() {
    std::error_code error;
    fs::permissions(path_, WantedPermissions(target_), error);
    if (!fs::exists(fs::symlink_status(target_, error))) {
        rename_(path_, target_, error);
        if (error) throw TAppError(target_.string() + ": kan de map niet maken");
        committed_ = true;
        return std::nullopt;
    }
    const fs::path old = MakeSiblingDirectory(target_, "oud");
    rename_(target_, old, error);
    if (error) {
        fs::remove(old, error);
        throw TAppError(target_.string() + ": kan de map niet vervangen");
    }
    rename_(path_, target_, error);
    if (error) {
        rename_(old, target_, error);
        if (error)
            throw TSwapError(target_.string() +
                             ": kan de nieuwe map niet op haar plaats zetten en de oude niet "
                             "terugzetten; de oude inhoud staat in " +
                             old.string());
        throw TAppError(target_.string() + ": kan de map niet vervangen");
    }
    committed_ = true;
    fs::remove_all(old, error);
    if (error)
        return old.string() + ": de oude inhoud kon niet worden opgeruimd; verwijder deze map zelf";
    return std::nullopt;
}

}  // namespace pack
