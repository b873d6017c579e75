// The files of "Slim oefenen" and of the mock exams remembered, on real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "study/memory_file.h"
#include "study/mock_history.h"
#include "study/topics.h"
#include "tests/platform/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class KeptFiles : public testing::Test {
  protected:
    std::string Data() const { return (dir_.Path() / "data").string(); }
    TKeptWriter Writer() {
        return [this](const std::string& path, std::string_view text) {
            ++writes_;
            fs::create_directories(fs::path(path).parent_path());
            testing_support::WriteFile(path, text);
            return true;
        };
    }
    TMemoryFile Memory(const std::string& folder = "/examens/N") {
        return TMemoryFile(Data(), folder, MakeAtOnce(Writer()));
    }
    TMockHistoryFile History() { return TMockHistoryFile(Data(), "/examens/N", Writer()); }

    testing_support::TTempDir dir_;
    int writes_ = 0;
};

TEST_F(KeptFiles, MemoryIsWrittenAndReadBackExactly) {
    TMemoryModel model;
    model.Record(3, 'B', TRecallGrade::Good, 20000.25);
    model.Record(3, 'B', TRecallGrade::Again, 20003.1);
    model.Record(1000, '#', TRecallGrade::Good, 20003.2);
    model.SetChance(20000.25, 0.125);
    model.SetChance(20003.2, 0.64);
    TMemoryFile file = Memory();
    ASSERT_TRUE(file.Save(model));
    EXPECT_EQ(fs::path(file.Path()).filename().string().substr(0, 9), "geheugen-");

    TMemoryModel read;
    EXPECT_EQ(Memory().Load(read).Status, TKeptStatus::Read);
    EXPECT_EQ(read.States(), model.States());
    EXPECT_EQ(read.DailyChance(), model.DailyChance());
    EXPECT_EQ(read.DailyChance().begin()->first, 20000);

    TMemoryModel other;
    EXPECT_EQ(Memory("/examens/F").Load(other).Status, TKeptStatus::Missing);
    EXPECT_TRUE(other.Empty());
}

// A folder name with a line feed can't break the folder line: the model and
// the history come back for that folder, and for no other.
TEST_F(KeptFiles, AFolderWithALineFeedKeepsItsFiles) {
    const std::string folder = "/examens/twee\nregels";
    TMemoryModel model;
    model.Record(7, 'C', TRecallGrade::Good, 20000.5);
    ASSERT_TRUE(Memory(folder).Save(model));
    TMemoryModel read;
    EXPECT_EQ(Memory(folder).Load(read).Status, TKeptStatus::Read);
    EXPECT_EQ(read.States(), model.States());

    TMockHistoryFile history(Data(), folder, Writer());
    std::vector<TMockRecord> records;
    TMockRecord record;
    record.Right = 1;
    record.Total = 2;
    ASSERT_TRUE(history.Append(records, record));
    std::vector<TMockRecord> readRecords;
    EXPECT_EQ(TMockHistoryFile(Data(), folder, Writer()).Load(readRecords).Status,
              TKeptStatus::Read);
    EXPECT_EQ(readRecords, records);
}

// A broken file goes aside, its bytes kept, with a message; the model starts
// empty and the next write makes a fresh file beside the one set aside.
TEST_F(KeptFiles, BrokenFilesAreSetAsideNeverOverwritten) {
    const fs::path data = Data();
    fs::create_directories(data);
    TMemoryFile memory = Memory();
    TMockHistoryFile history = History();
    const struct {
        std::string Path;
        std::string Text;
    } broken[] = {
        {memory.Path(), "Tarvelo geheugen 1\nmap=/examens/N\nv 3 B 2.3 nan 1 1 0\n"},
        {memory.Path(), "Tarvelo geheugen 1\nmap=/examens/N\nv 3 B 2.3 5 1 1 0\nd 12 1.5\n"},
        {memory.Path(), std::string(TMemoryFile::kLimit + 1, 'x')},
        {history.Path(), "Tarvelo proefexamens 1\nmap=/examens/N\n1 N 30 40 29 1 60000 1:5/4\n"},
        {history.Path(), "Tarvelo proefexamens 1\nmap=/examens/N\n1 X 30 40 29 1 60000\n"},
        {history.Path(),
         "Tarvelo proefexamens 1\nmap=/examens/N\n1 N 30 40 29 1 60000 "
         "verwacht=30/0.5 1:5/8\n"},
        {history.Path(),
         "Tarvelo proefexamens 1\nmap=/examens/N\n1 N 30 40 29 1 60000 "
         "verwacht=30/1.5\n"},
        {history.Path(), "\xff\xfe garbage"},
    };
    for (const auto& [path, text] : broken) {
        testing_support::WriteFile(path, text);
        TKeptRead read;
        if (path == memory.Path()) {
            TMemoryModel model;
            read = memory.Load(model);
            EXPECT_TRUE(model.Empty());
            model.Record(2, 'A', TRecallGrade::Good, 1);
            EXPECT_TRUE(memory.Save(model));
        } else {
            std::vector<TMockRecord> records;
            read = history.Load(records);
            EXPECT_TRUE(records.empty());
            EXPECT_TRUE(history.Append(records, TMockRecord{}));
        }
        EXPECT_EQ(read.Status, TKeptStatus::SetAside) << text.substr(0, 60);
        EXPECT_NE(read.Message.find(path + ".beschadigd"), std::string::npos) << read.Message;
        EXPECT_EQ(Contents(path + ".beschadigd"), text);
        fs::remove(path + ".beschadigd");
    }
}

TEST_F(KeptFiles, HistoryKeepsEveryFinishedExamInOrder) {
    TTopics topics;
    topics.TopicOf = {{1, 2}, {2, 2}, {3, 5}, {4, 2}};
    TMockResult result;
    result.Questions = {{1, 'A', 'A'}, {2, 'B', 'C'}, {3, '#', 'A'}, {4, 'C', 0}, {9, 'A', 'A'}};
    result.Right = 3;
    result.Total = 5;
    result.PassMark = 4;
    result.UsedMs = 61'500;
    const std::vector<TTopicScore> scores = ScoresPerTopic(result, topics);
    EXPECT_EQ(scores, (std::vector<TTopicScore>{{0, 1, 1}, {2, 1, 3}, {5, 1, 1}}));

    TMockHistoryFile file = History();
    std::vector<TMockRecord> records;
    EXPECT_EQ(file.Load(records).Status, TKeptStatus::Missing);
    const TMockRecord first = RecordOf(result, TMockFormat::Novice, 1'765'000'000, scores);
    TMockRecord second = first;
    second.When += 86400;
    second.Format = TMockFormat::Full;
    second.Right = 5;
    second.Passed = true;
    second.Topics.clear();
    second.Predicted = TMockPrediction{31.25, 0.640625};
    ASSERT_TRUE(file.Append(records, first));
    ASSERT_TRUE(file.Append(records, second));

    std::vector<TMockRecord> read;
    EXPECT_EQ(History().Load(read).Status, TKeptStatus::Read);
    EXPECT_EQ(read, (std::vector<TMockRecord>{first, second}));
    EXPECT_FALSE(read[0].Predicted) << "none kept, none read";
    EXPECT_TRUE(History().Clear());

    // A file from before the predictions still reads.
    std::vector<TMockRecord> old;
    ASSERT_TRUE(
        ParseHistory("Tarvelo proefexamens 1\nmap=/examens/N\n"
                     "1765000000 N 30 40 29 1 60000 1:5/8\n",
                     "/examens/N", old));
    ASSERT_EQ(old.size(), 1u);
    EXPECT_EQ(old[0].Right, 30);
    EXPECT_FALSE(old[0].Predicted);
    EXPECT_FALSE(fs::exists(file.Path()));
}

// Exams over many topics make long lines: the writer drops the oldest before
// the file would pass what the reader takes, so the history always reads back.
TEST_F(KeptFiles, AHistoryAtTheLimitIsWrittenAndReadBack) {
    TMockRecord record{1'765'000'000, TMockFormat::Full, 40, 50, 35, true, 3'600'000, {}, {}};
    for (int topic = 1; topic <= 120; ++topic) record.Topics.push_back({topic, 1, 1});
    // Far more exams than fit, as if read from an older, larger file.
    std::vector<TMockRecord> records(2500, record);
    for (TMockRecord& old : records) old.When = record.When++;
    TMockHistoryFile file = History();
    for (int exam = 0; exam < 2; ++exam) {
        ++record.When;
        ASSERT_TRUE(file.Append(records, record));
        EXPECT_LE(Contents(file.Path()).size(), TMockHistoryFile::kLimit);
        EXPECT_GT(Contents(file.Path()).size() + 1000, TMockHistoryFile::kLimit)
            << "no more is dropped than must be";
    }
    EXPECT_LT(records.size(), 2500u) << "the oldest went";
    EXPECT_EQ(records.back(), record) << "the newest stays";
    std::vector<TMockRecord> read;
    EXPECT_EQ(History().Load(read).Status, TKeptStatus::Read);
    EXPECT_EQ(read, records);
}

// Names for broken files run out at ".beschadigd-999": the 999th still goes
// aside, the next is kept where it is, unwritten this run, and nothing set
// aside before is overwritten.
TEST_F(KeptFiles, NoSetAsideFileIsEverOverwritten) {
    fs::create_directories(Data());
    TMemoryFile memory = Memory();
    const auto asideName = [&](int n) {
        return memory.Path() + ".beschadigd" + (n == 1 ? "" : "-" + std::to_string(n));
    };
    for (int n = 1; n <= 998; ++n) testing_support::WriteFile(asideName(n), std::to_string(n));
    for (const bool nameLeft : {true, false}) {
        SCOPED_TRACE(nameLeft);
        testing_support::WriteFile(memory.Path(), nameLeft ? "broken 999" : "broken 1000");
        TMemoryModel model;
        const TKeptRead read = memory.Load(model);
        EXPECT_EQ(read.Status, nameLeft ? TKeptStatus::SetAside : TKeptStatus::Stuck);
        EXPECT_NE(read.Message.find(nameLeft ? "bewaard als" : "kon niet opzij"), std::string::npos)
            << read.Message;
        model.Record(2, 'A', TRecallGrade::Good, 1);
        EXPECT_EQ(memory.Save(model), nameLeft);
    }
    EXPECT_EQ(Contents(memory.Path()), "broken 1000");
    for (int n = 1; n <= 998; ++n) ASSERT_EQ(Contents(asideName(n)), std::to_string(n)) << n;
    EXPECT_EQ(Contents(asideName(999)), "broken 999");
}

}  // namespace
