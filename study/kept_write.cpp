#include "study/kept_write.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/whole_file.h"

bool ReplaceKeptFile(const std::string& path, std::string_view contents) {
    return platform::ReplaceFileContents(path, contents, platform::TLeftovers::Keep);
}

TProgressWriter::TWrite KeptFileWrite(std::string path, TKeptWriter writer) {
    return [path = std::move(path), writer = std::move(writer),
            leftoversRemoved = false](std::string_view contents) mutable {
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
        if (!leftoversRemoved) platform::RemoveLeftoverTemporaries(path);
        leftoversRemoved = true;
        return writer(path, contents);
    };
}

TKeptPoster MakeAtOnce(TKeptWriter writer) {
    return [writer = std::move(writer)](const std::string& path, TKeptContents contents) {
        return writer(path, contents());
    };
}
