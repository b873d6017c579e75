#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Reading the small files the study aids keep in the learner's data folder.
// A file that can't be read, is larger than such a file ever grows, or is not
// in its form is set aside: renamed beside itself ("<name>.beschadigd", or
// ".beschadigd-2", …), so nothing the learner had is overwritten by the next
// write, and the aid starts afresh.

enum class TKeptStatus {
    Missing,   // no file: nothing kept yet
    Read,      // read and understood
    SetAside,  // broken, now renamed; Message says where
    Stuck,     // broken and could not be renamed: it must not be written over
};

struct TKeptRead {
    TKeptStatus Status = TKeptStatus::Missing;
    std::string Message;  // for the learner, when not Missing or Read
};

// Reads `path` (at most `limit` bytes) and hands its text to `parse`, which
// returns false when the text is not in its form. `what` names the file for
// the message ("het geheugen van Slim oefenen").
TKeptRead ReadKeptFile(const std::string& path, std::size_t limit, std::string_view what,
                       const std::function<bool(std::string_view text)>& parse);

// Walks a kept file's lines: `header`, the line naming `examFolder`, then each
// record, handed to `record`. False at the first line that doesn't fit, and
// for a text that stops before the folder's line.
bool ForEachKeptRecord(std::string_view text, std::string_view header, std::string_view examFolder,
                       const std::function<bool(std::string_view line)>& record);

// "geheugen-<16 hex digits>.txt" and so on: `prefix` with the hash that names
// the folder's progress file.
std::string KeptFileName(std::string_view prefix, std::string_view examFolder);

// Hands `contents` to `writer` for `path` (which makes the data folder, away
// from the window's thread); false (and nothing written) while the file is
// stuck.
bool WriteKeptFile(
    const std::string& path, bool stuck,
    const std::function<bool(const std::string& path, std::string_view contents)>& writer,
    std::string_view contents);

// Removes `path`; a missing file counts as removed. True when it is gone,
// which also frees a stuck file.
bool RemoveKeptFile(const std::string& path, bool& stuck);
