#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "exam/marks_store.h"
#include "study/kept_write.h"
#include "study/progress_writer.h"

// The marks of one exam folder kept in a small text file of the learner's
// own data folder:
//
//   Tarvelo voortgang 1
//   map=<the exam folder's canonical path, its bytes as they are>
//   <number>=<key letter><mark>      one line per question with a mark
//
// A path that holds a line feed can't stand on one line; it is written as
// "map-hex=" and its bytes in hexadecimal instead.
//
// A question whose key letter differs from the saved one starts afresh. A file
// that is missing or not in this form is read as nothing saved. A file that
// can't be read at all (not a regular file, no access) is left as it is and
// this run keeps nothing; one larger than any progress file can be is set
// aside under another name and the marks start afresh.
// The folder line of a kept file, in whichever form the folder's bytes need
// ("map=" or "map-hex="), and whether a line names a folder in either form.
// The other files kept per exam folder use the same line.
std::string ExamFolderLine(std::string_view examFolder);
bool NamesExamFolder(std::string_view line, std::string_view examFolder);

class TProgressFile final : public IMarksStore {
  public:
    // Replaces a file's contents at once (ReplaceKeptFile, or a test's own);
    // returns false when it can't, leaving the old file as it was.
    using TWriter = TKeptWriter;

    // Writes run through a TProgressWriter of the given kind; `written` hears
    // each write's result, on the thread that wrote.
    TProgressFile(const std::string& dataFolder, std::string examFolder, TWriter writer,
                  TProgressWriter::TThread thread = TProgressWriter::TThread::Caller,
                  TProgressWriter::TWritten written = {});

    void Restore(TAnswerTable& slots) override;
    // Hands the marks to the writer; a failure reaches `written`.
    void Save(const TAnswerTable& slots) override;
    // Waits for the writes handed over; false when the last one failed.
    bool Flush();
    // Forgets the saved marks: drops writes not yet made, then removes the
    // file; false when the file is there but can't go.
    bool Clear();

    // What the last Restore found wrong with the file, in Dutch; empty when
    // nothing.
    const std::string& Problem() const { return problem_; }
    const std::string& Path() const { return path_; }

  private:
    void SetAside();

    std::string examFolder_;
    std::string path_;
    // A file this run could not read is never written over.
    bool refused_ = false;
    std::string problem_;
    std::unique_ptr<TProgressWriter> writer_;
};

// A progress file is small by nature: a path and a line for each of at most
// 1000 questions. Reading stops beyond this.
inline constexpr std::size_t kMaxProgressFileBytes = 64 * 1024;

// "voortgang-<16 hex digits>.txt": named after the folder's path, short and
// safe on any file system whatever the path holds.
std::string ProgressFileName(std::string_view examFolder);

// Takes every kept mark (right, wrong, passed over) off the table, as if the
// question had never been answered; the keys stay.
void ForgetMarks(TAnswerTable& slots);

std::string SerialiseMarks(std::string_view examFolder, const TAnswerTable& slots);
// The marks of a file for `examFolder` put back into `slots`; false (and
// `slots` untouched) when the text is not such a file.
bool RestoreMarks(std::string_view text, std::string_view examFolder, TAnswerTable& slots);
