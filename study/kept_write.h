#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "study/progress_writer.h"

// How a kept file (the progress, the memory, the mock history) reaches the
// disk: replaced whole at once; false when it can't. Tests hand in their own.
using TKeptWriter = std::function<bool(const std::string& path, std::string_view contents)>;

// Kept files that grow with every answer (the memory, what the chances are
// learned from) are handed over as contents still to be made: a snapshot
// formatted on the writer's thread, not between a key press and the next
// picture. False when the file can't be written.
using TKeptContents = std::function<std::string()>;
using TKeptPoster = std::function<bool(const std::string& path, TKeptContents contents)>;
// Makes the contents at once and hands them to `writer` (tests, one-off files).
TKeptPoster MakeAtOnce(TKeptWriter writer);

// Hands `post` a copy of `value`, formatted on the writer's thread as
// `format(examFolder, copy)`; false when the file is stuck (a broken file that
// could not be set aside stays as it is) or can't be written.
template <typename T>
bool PostKeptSnapshot(const std::string& path, bool stuck, const TKeptPoster& post,
                      const std::string& examFolder, const T& value,
                      std::string (*format)(std::string_view examFolder, const T& value)) {
    return !stuck && post(path, [folder = examFolder, copy = std::make_shared<const T>(value),
                                 format] { return format(folder, *copy); });
}

// The atomic replace itself. Temporary files a killed run left are not looked
// for here but once per file, by KeptFileWrite.
bool ReplaceKeptFile(const std::string& path, std::string_view contents);

// The write a TProgressWriter runs for the one file `path`: it makes the data
// folder (so no disk work stays with the caller), removes the temporary files
// a killed run left of this file before its first write (listing the folder
// at every write would cost more than the write), and hands the contents to
// `writer`. Each file has its own, run on its own writer's thread only, so
// nothing in it is shared between threads.
TProgressWriter::TWrite KeptFileWrite(std::string path, TKeptWriter writer);
