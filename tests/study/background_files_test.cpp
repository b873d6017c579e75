// The kept files' writes on their own threads, through the real atomic
// replace: each file's leftovers of a killed run go, and no state is shared
// between the writers (this target also runs under ThreadSanitizer).
#include "study/background_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "study/kept_write.h"
#include "study/memory_file.h"
#include "study/mock_history.h"
#include "study/progress_file.h"
#include "tests/platform/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The id of a process that has ended, as a killed writer's has.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The progress, the memory and the mock history, each written many times
// while the others are: every file's leftover of a killed run is removed
// (not just the first file's), a living writer's temporary file stays, and
// each file reads back whole.
TEST(KeptFileWrites, EveryKeptFileLosesTheLeftoversOfAKilledRun) {
    const testing_support::TTempDir dir;
    const fs::path data = dir.Path() / "data";
    fs::create_directories(data);
    const std::string folder = "/examens/N";
    const std::vector<std::string> kept = {ProgressFileName(folder),
                                           KeptFileName("geheugen", folder),
                                           KeptFileName("proefexamens", folder)};
    const std::string dead = std::to_string(EndedProcess());
    for (const std::string& name : kept)
        testing_support::WriteFile(data / (name + ".tmp" + dead + "-0"), "half a file");
    const std::string living = kept[1] + ".tmp" + std::to_string(::getpid()) + "-7";
    testing_support::WriteFile(data / living, "a write under way");

    TAnswerTable slots;
    slots.fill(kStartSlot);
    TMemoryModel model;
    std::vector<TMockRecord> records;
    {
        TProgressFile progress(data.string(), folder, ReplaceKeptFile,
                               TProgressWriter::TThread::Own);
        TBackgroundFiles files(ReplaceKeptFile, {}, TProgressWriter::TThread::Settled);
        const TKeptWriter post = [&files](const std::string& path, std::string_view contents) {
            return files.Post(path, contents);
        };
        TMemoryFile memory(data.string(), folder,
                           [&files](const std::string& path, TKeptContents contents) {
                               return files.PostMade(path, std::move(contents));
                           });
        TMockHistoryFile history(data.string(), folder, post);
        for (std::int32_t n = 1; n <= 40; ++n) {
            slots[static_cast<std::size_t>(n - 1)].Assign("A*");
            progress.Save(slots);
            model.Record(n, 'A', TRecallGrade::Good, 20000 + n);
            ASSERT_TRUE(memory.Save(model));
            ASSERT_TRUE(history.Append(
                records, TMockRecord{n, TMockFormat::Novice, n, 40, 29, false, 0, {}, {}}));
        }
        EXPECT_TRUE(progress.Flush());
        EXPECT_TRUE(files.Flush());
    }

    std::set<std::string> expected(kept.begin(), kept.end());
    expected.insert(living);
    EXPECT_EQ(Names(data), expected);
    TAnswerTable restored;
    restored.fill(kStartSlot);
    for (TAnswerSlot& slot : restored) slot.Assign("A");
    TProgressFile(data.string(), folder, ReplaceKeptFile).Restore(restored);
    EXPECT_EQ(restored[39].Mark, kMarkRight);
    TMemoryModel readModel;
    EXPECT_EQ(TMemoryFile(data.string(), folder, MakeAtOnce(ReplaceKeptFile)).Load(readModel).Status,
              TKeptStatus::Read);
    EXPECT_EQ(readModel.States(), model.States());
    std::vector<TMockRecord> readRecords;
    EXPECT_EQ(TMockHistoryFile(data.string(), folder, ReplaceKeptFile).Load(readRecords).Status,
              TKeptStatus::Read);
    EXPECT_EQ(readRecords, records);
}

// The window's writer formats the contents on its own thread, lets a run of
// quick answers settle into one write, and waits no longer once a Flush or
// the close asks for the file (here the settling would last ten minutes).
TEST(KeptFileWrites, SettledWriterFormatsAwayAndWritesARunOfAnswersOnce) {
    std::vector<std::string> written;
    std::set<std::thread::id> formattedOn;
    {
        TProgressWriter writer(
            [&written](std::string_view contents) {
                written.emplace_back(contents);
                return true;
            },
            {}, TProgressWriter::TThread::Settled, std::chrono::minutes(10));
        for (int answer = 1; answer <= 5; ++answer) {
            writer.PostMade([answer, &formattedOn] {
                formattedOn.insert(std::this_thread::get_id());
                return "answer " + std::to_string(answer);
            });
        }
        EXPECT_TRUE(written.empty()) << "written before the answers settled";
        EXPECT_TRUE(writer.Flush());
        EXPECT_EQ(written, std::vector<std::string>{"answer 5"});
        EXPECT_EQ(formattedOn.size(), 1u);
        EXPECT_FALSE(formattedOn.count(std::this_thread::get_id())) << "formatted on the caller's";
        writer.Post("answer 6");
    }
    EXPECT_EQ(written.back(), "answer 6") << "the close writes what waits, at once";
}

}  // namespace
