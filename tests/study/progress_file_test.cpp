// The marks kept between runs in a progress file, alone and as the exam's store.
#include "study/progress_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <sstream>

#include "platform/whole_file.h"
#include "study/mock_exam.h"
#include "tests/exam/exam_fixture.h"
#include "tests/platform/temp_dir.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

class ProgressFileTest : public testing::Test {
  protected:
    std::string Data() const { return (dir_.Path() / "data").string(); }
    TProgressFile File(const std::string& folder = "/examens/N") {
        return TProgressFile(Data(), folder,
                             [this](const std::string& path, std::string_view text) {
                                 ++writes_;
                                 testing_support::WriteFile(path, text);
                                 return true;
                             });
    }
    static TAnswerTable Keyed(std::string_view keys) {
        TAnswerTable slots;
        slots.fill(kStartSlot);
        for (std::size_t i = 0; i < keys.size(); ++i) slots[i].Assign(std::string(1, keys[i]));
        return slots;
    }

    testing_support::TTempDir dir_;
    int writes_ = 0;
};

TEST_F(ProgressFileTest, MarksComeBackWhereTheKeyIsUnchanged) {
    TAnswerTable saved = Keyed("ABCAB");
    saved[0].Mark = kMarkRight;
    saved[1].Mark = kMarkWrong;
    saved[2].Mark = kMarkPassed;
    saved[3].Mark = kMarkWrong;
    File().Save(saved);
    EXPECT_EQ(writes_, 1);

    TAnswerTable restored = Keyed("ABCCB");  // question 4's key changed from A to C
    File().Restore(restored);
    EXPECT_EQ(restored[0].Mark, kMarkRight);
    EXPECT_EQ(restored[1].Mark, kMarkWrong);
    EXPECT_EQ(restored[2].Mark, kMarkPassed);
    EXPECT_EQ(restored[3].Mark, kMarkNeverFilled) << "a changed key starts afresh";
    EXPECT_EQ(restored[4].Mark, kMarkNeverFilled);
}

TEST_F(ProgressFileTest, UnreadableFilesAreNothingSaved) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"empty", ""},
        {"other header", "Tarvelo voortgang 2\nmap=/examens/N\n1=A*\n"},
        {"other folder", "Tarvelo voortgang 1\nmap=/examens/M\n1=A*\n"},
        {"bad mark", "Tarvelo voortgang 1\nmap=/examens/N\n1=A*\n2=B?\n"},
        {"number beyond the table", "Tarvelo voortgang 1\nmap=/examens/N\n1001=A*\n"},
        {"no number", "Tarvelo voortgang 1\nmap=/examens/N\n=A*\n"},
        {"binary",
         "\x7f"
         "ELF\x02\x01\x01"},
    };
    for (const auto& c : cases) {
        TProgressFile file = File();
        std::filesystem::create_directories(Data());
        testing_support::WriteFile(file.Path(), c.text);
        TAnswerTable slots = Keyed("AB");
        file.Restore(slots);
        EXPECT_EQ(slots, Keyed("AB")) << c.name;
    }
    TAnswerTable slots = Keyed("AB");
    TProgressFile(Data() + "/nothing", "/examens/N", {}).Restore(slots);
    EXPECT_EQ(slots, Keyed("AB")) << "missing file";
}

TEST_F(ProgressFileTest, EachFolderHasItsOwnFileAndClearForgetsIt) {
    EXPECT_NE(File("/examens/N").Path(), File("/examens/F").Path());
    EXPECT_EQ(std::filesystem::path(File().Path()).filename().string().rfind("voortgang-", 0), 0u);
    TAnswerTable saved = Keyed("A");
    saved[0].Mark = kMarkWrong;
    File().Save(saved);
    ASSERT_TRUE(std::filesystem::exists(File().Path()));
    EXPECT_TRUE(File().Clear());
    EXPECT_FALSE(std::filesystem::exists(File().Path()));
    TAnswerTable restored = Keyed("A");
    File().Restore(restored);
    EXPECT_EQ(restored[0].Mark, kMarkNeverFilled);
}

TEST_F(ProgressFileTest, FailedWriteIsReportedToTheListener) {
    std::vector<bool> results;
    TProgressFile file(
        Data(), "/examens/N", [](const std::string&, std::string_view) { return false; },
        TProgressWriter::TThread::Caller, [&](bool ok) { results.push_back(ok); });
    file.Save(Keyed("A"));
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(file.Flush());
}

// The folder line takes any bytes: a line feed, a backslash, a Latin-1 name
// that is not UTF-8. Each folder finds its own marks and no other's.
TEST_F(ProgressFileTest, AnyFolderPathKeepsItsMarks) {
    const std::string folders[] = {
        "/examens/N",    "/examens/met\nregel", "/examens/met\nregel\n", "/examens/oefen\xe9xamen",
        "/examens/a\\n", "/examens/eind\r"};
    for (const std::string& folder : folders) {
        TAnswerTable saved = Keyed("AB");
        saved[1].Mark = kMarkWrong;
        File(folder).Save(saved);
        TAnswerTable restored = Keyed("AB");
        File(folder).Restore(restored);
        EXPECT_EQ(restored[1].Mark, kMarkWrong) << testing::PrintToString(folder);
        for (const std::string& other : folders) {
            if (other == folder) continue;
            TAnswerTable foreign = Keyed("AB");
            EXPECT_FALSE(RestoreMarks(SerialiseMarks(folder, saved), other, foreign))
                << testing::PrintToString(folder) << " read as " << testing::PrintToString(other);
        }
    }
    // A file written before line feeds were provided for reads as it always did.
    TAnswerTable restored = Keyed("AB");
    EXPECT_TRUE(
        RestoreMarks("Tarvelo voortgang 1\nmap=/examens/a\\n\n2=B@\n", "/examens/a\\n", restored));
    EXPECT_EQ(restored[1].Mark, kMarkPassed);
    EXPECT_EQ(SerialiseMarks("/examens/N", Keyed("AB")), "Tarvelo voortgang 1\nmap=/examens/N\n")
        << "a plain path is written as before";
}

// A file far beyond any progress file is refused unread and set aside whole;
// the run then keeps its marks afresh.
TEST_F(ProgressFileTest, HugeFileIsSetAsideUnread) {
    TProgressFile file = File();
    std::filesystem::create_directories(Data());
    std::string huge = "Tarvelo voortgang 1\nmap=/examens/N\n";
    while (huge.size() <= kMaxProgressFileBytes) huge += "1=A*\n";
    testing_support::WriteFile(file.Path(), huge);

    TAnswerTable slots = Keyed("AB");
    file.Restore(slots);
    EXPECT_EQ(slots, Keyed("AB"));
    EXPECT_NE(file.Problem().find("te groot"), std::string::npos) << file.Problem();
    const std::string aside = file.Path() + ".te-groot";
    EXPECT_NE(file.Problem().find(aside), std::string::npos) << file.Problem();
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(std::filesystem::file_size(aside), huge.size());
    slots[1].Mark = kMarkWrong;
    file.Save(slots);
    EXPECT_EQ(writes_, 1);
    TAnswerTable reread = Keyed("AB");
    File().Restore(reread);
    EXPECT_EQ(reread[1].Mark, kMarkWrong);
}

// When it can't be set aside, the file stays as it is and nothing is written.
TEST_F(ProgressFileTest, HugeFileThatCantMoveIsLeftAlone) {
    TProgressFile file = File();
    std::filesystem::create_directories(Data());
    const std::string huge(kMaxProgressFileBytes + 1, 'x');
    testing_support::WriteFile(file.Path(), huge);
    // Every name it could go under is taken.
    testing_support::WriteFile(file.Path() + ".te-groot", "");
    for (int n = 2; n <= 100; ++n)
        testing_support::WriteFile(file.Path() + ".te-groot-" + std::to_string(n), "");
    TAnswerTable slots = Keyed("A");
    file.Restore(slots);
    EXPECT_NE(file.Problem().find("te groot"), std::string::npos);
    EXPECT_NE(file.Problem().find("blijft zoals het is"), std::string::npos);
    slots[0].Mark = kMarkRight;
    file.Save(slots);
    EXPECT_EQ(writes_, 0);
    EXPECT_EQ(std::filesystem::file_size(file.Path()), huge.size());
}

// A named pipe in the file's place: the start reads nothing, never waits for
// a writer, reports it, and leaves the pipe alone. Run in a child process
// with an alarm, since the fault is a hang.
TEST_F(ProgressFileTest, NamedPipeNeitherHangsNorIsWrittenOver) {
    TProgressFile file = File();
    std::filesystem::create_directories(Data());
    ASSERT_EQ(::mkfifo(file.Path().c_str(), 0600), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(10);
        TAnswerTable slots = Keyed("A");
        file.Restore(slots);
        slots[0].Mark = kMarkRight;
        file.Save(slots);
        ::_exit(file.Problem().empty() ? 1 : writes_ == 0 ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the start hung on the pipe";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not reported, 2: written over";
    EXPECT_TRUE(std::filesystem::is_fifo(file.Path()));
}

// The answer only hands the marks over: a write held up on a slow disk keeps
// no answer waiting, and only the newest marks are written after it.
TEST_F(ProgressFileTest, AnswersNeverWaitForTheDisk) {
    std::promise<void> diskFree;
    std::shared_future<void> free = diskFree.get_future().share();
    std::vector<std::string> written;
    TProgressFile file(
        Data(), "/examens/N",
        [&](const std::string& path, std::string_view text) {
            free.wait();
            written.emplace_back(text);
            testing_support::WriteFile(path, text);
            return true;
        },
        TProgressWriter::TThread::Own);
    TAnswerTable slots = Keyed("ABC");
    for (int n = 0; n < 3; ++n) {
        slots[static_cast<std::size_t>(n)].Mark = kMarkRight;
        file.Save(slots);  // would never return if it waited for the disk
    }
    diskFree.set_value();
    EXPECT_TRUE(file.Flush());
    ASSERT_GE(written.size(), 1u);
    EXPECT_LE(written.size(), 2u) << "marks overtaken by newer ones are not written";
    EXPECT_EQ(written.back(), SerialiseMarks("/examens/N", slots));
}

// Forgetting drops a write still waiting, so nothing comes back after it.
TEST_F(ProgressFileTest, ClearDropsWaitingWrites) {
    std::promise<void> diskFree;
    std::shared_future<void> free = diskFree.get_future().share();
    TProgressFile file(
        Data(), "/examens/N",
        [&](const std::string& path, std::string_view text) {
            free.wait();
            testing_support::WriteFile(path, text);
            return true;
        },
        TProgressWriter::TThread::Own);
    TAnswerTable slots = Keyed("AB");
    slots[0].Mark = kMarkRight;
    file.Save(slots);
    slots[1].Mark = kMarkRight;
    file.Save(slots);
    diskFree.set_value();
    EXPECT_TRUE(file.Clear());
    file.Flush();
    EXPECT_FALSE(std::filesystem::exists(file.Path()));
}

// Killed in the middle of a write (here: with half the new file written), the
// run loses the answer being written and the one waiting, never more, and
// leaves no half file; the next run removes the killed writer's leftover.
TEST_F(ProgressFileTest, KilledDuringAWriteLosesAtMostTwoAnswers) {
    const std::string folder = "/examens/N";
    const std::string path = (std::filesystem::path(Data()) / ProgressFileName(folder)).string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::promise<void> halfWritten;
        int write = 0;
        TProgressFile file(
            Data(), folder,
            [&](const std::string& target, std::string_view text) {
                if (++write < 5) return platform::ReplaceFileContents(target, text);
                return platform::ReplaceFileContents(target, [&](const platform::ContentsPut& put) {
                    put(text.substr(0, text.size() / 2));
                    halfWritten.set_value();
                    ::pause();  // the disk hangs until the kill
                    return true;
                });
            },
            TProgressWriter::TThread::Own);
        TAnswerTable slots = Keyed("ABCABC");
        for (std::size_t n = 0; n < 4; ++n) {
            slots[n].Mark = kMarkRight;
            file.Save(slots);
            file.Flush();
        }
        std::future<void> halfway = halfWritten.get_future();
        slots[4].Mark = kMarkWrong;  // answer 5: its write hangs halfway
        file.Save(slots);
        halfway.wait();
        slots[5].Mark = kMarkPassed;  // answer 6: waits behind it
        file.Save(slots);
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    TAnswerTable restored = Keyed("ABCABC");
    ASSERT_TRUE(RestoreMarks(ReadFile(path), folder, restored));
    for (std::size_t n = 0; n < 4; ++n) EXPECT_EQ(restored[n].Mark, kMarkRight) << n + 1;
    EXPECT_EQ(restored[4].Mark, kMarkNeverFilled);
    const auto entries = [&] {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Data()))
            names.insert(entry.path().filename().string());
        return names;
    };
    EXPECT_EQ(entries().size(), 2u) << "the file and the killed writer's temporary file";
    platform::RemoveLeftoverTemporaries(path);
    EXPECT_EQ(entries(), std::set<std::string>{ProgressFileName(folder)});
}

// The exam reads the marks after its key and before the first choice, and
// writes them after every answer.
using SavedProgressTest = ExamFixture;

TEST_F(SavedProgressTest, RestoredBeforeTheFirstChoiceAndSavedAfterEachAnswer) {
    WriteExam(3);
    const std::string data = (Parent() / "data").string();
    int writes = 0;
    TProgressFile store(data, "/examens/N", [&](const std::string& path, std::string_view text) {
        ++writes;
        testing_support::WriteFile(path, text);
        return true;
    });
    TAnswerTable saved;
    saved.fill(kStartSlot);
    for (int n = 1; n <= 3; ++n) saved[n - 1].Assign(std::string{KeyLetterOf(n), kMarkUnanswered});
    saved[0].Mark = kMarkRight;
    saved[1].Mark = kMarkRight;
    store.Save(saved);
    writes = 0;

    exam_.MarksStore = &store;
    TSettings settings;
    settings.MaxVragen = 4;  // draws 1 to 3
    exam_.Start(settings);
    EXPECT_EQ(exam_.CurrentQuestion, 3) << "the random choice passes over questions answered right";
    EXPECT_EQ(exam_.RightCount, 0);
    exam_.DontKnow();
    exam_.Answer('?');
    EXPECT_EQ(writes, 2);
    TAnswerTable reread = saved;
    for (TAnswerSlot& slot : reread) slot.Mark = kMarkUnanswered;
    store.Restore(reread);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(reread[n - 1].Mark, exam_.Slot(n).Mark) << n;
}

// A start that could not read the key has marks that say nothing: they never
// replace those kept.
TEST_F(SavedProgressTest, FailedStartWritesNothing) {
    const std::string data = (Parent() / "data").string();
    int writes = 0;
    TProgressFile store(data, "/examens/N", [&](const std::string&, std::string_view) {
        ++writes;
        return true;
    });
    exam_.MarksStore = &store;
    exam_.Start({});  // no key file anywhere
    exam_.SaveMarks();
    EXPECT_EQ(writes, 0);
}

// A mock exam's marks are kept when it ends, as an answer's are: a run
// killed right after it, before any further answer or a close, keeps them.
TEST_F(SavedProgressTest, AMockExamsMarksSurviveAKillRightAfterItEnds) {
    WriteExam(10);
    const std::string data = (Parent() / "data").string();
    const std::string folder = "/examens/N";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TProgressFile store(data, folder, ReplaceKeptFile, TProgressWriter::TThread::Own);
        exam_.MarksStore = &store;
        StartAt(1);
        TMockSeams seams;
        seams.ClockSeed = [] { return std::uint64_t{7}; };
        seams.NowMs = [] { return std::int64_t{0}; };
        TMockExam mock({TMockFormat::Novice, 3, 75, 2}, {2, 3, 4},
                       {KeyLetterOf(2), KeyLetterOf(3), KeyLetterOf(4)}, std::move(seams));
        while (!mock.Finished()) mock.Answer(KeyLetterOf(mock.CurrentNumber()));
        mock.ApplyMarks(exam_);
        store.Flush();  // only waits for what was handed over
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    TAnswerTable restored;
    restored.fill(kStartSlot);
    for (int n = 1; n <= 10; ++n) restored[n - 1].Assign(std::string(1, KeyLetterOf(n)));
    TProgressFile(data, folder, ReplaceKeptFile).Restore(restored);
    for (int n = 2; n <= 4; ++n) EXPECT_EQ(restored[n - 1].Mark, kMarkRight) << n;
}

}  // namespace
