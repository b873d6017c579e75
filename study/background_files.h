#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "study/progress_writer.h"

// Several kept files written away from the caller, one TProgressWriter per
// file, so the memory model and the mock history never sync the disk between
// a key press and the next picture. A write is handed over and reported
// later; a file's writes keep their order, and only its newest contents
// matter.
class TBackgroundFiles {
  public:
    // Replaces a file's contents at once (ReplaceKeptFile); false when it can't.
    using TReplace = std::function<bool(const std::string& path, std::string_view contents)>;
    // Told every result, on the thread that wrote.
    using TWritten = std::function<void(const std::string& path, bool ok)>;

    TBackgroundFiles(TReplace replace, TWritten written, TProgressWriter::TThread thread);
    // Writes what is still waiting for every file.
    ~TBackgroundFiles();

    // The writer the kept files take: hands the contents over and says yes;
    // a failure comes later through TWritten.
    bool Post(const std::string& path, std::string_view contents);
    // The same with contents made on the file's writer thread.
    bool PostMade(const std::string& path, TProgressWriter::TMake make);
    // Drops what waits for `path` and waits for a write under way, so that a
    // file removed next stays removed.
    void Discard(const std::string& path);
    // The same for every file.
    void DiscardAll();
    // Waits until every file is written; true when every last write worked.
    bool Flush();

  private:
    TProgressWriter& WriterFor(const std::string& path);

    TReplace replace_;
    TWritten written_;
    TProgressWriter::TThread thread_;
    std::map<std::string, std::unique_ptr<TProgressWriter>> writers_;
};
