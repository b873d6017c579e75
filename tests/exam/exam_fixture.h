#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exam/texam.h"
#include "tests/exam/recording_view.h"
#include "tests/exam/scripted_random.h"
#include "tests/platform/temp_dir.h"

// One exam run in a fresh directory tree: the current directory is "run"
// inside a temporary directory, which is therefore "..\".
class ExamFixture : public testing::Test {
  protected:
    static constexpr std::uint64_t kClockSeed = 20240601;

    ExamFixture();

    std::filesystem::path Here() const { return dir_.Path() / "run"; }
    std::filesystem::path Parent() const { return dir_.Path(); }

    void WriteKey(const std::filesystem::path& dir, std::string_view text,
                  const std::string& name = "antwoorden.txt");
    // vraag0001.bmp ... as 432 x 300 bitmaps, plus the marker vraag0000.bmp.
    void WritePictures(const std::filesystem::path& dir, int first, int last);
    // A key "n,<letter>" for questions 1 to `count` (KeyLetterOf: 12 is B);
    // pictures 1 to `count` and the marker in the current directory.
    void WriteExam(int count);
    // Start with default settings and the first question `first`, then forget
    // the view calls so far.
    void StartAt(std::int32_t first, TSettings settings = {});

    testing_support::TTempDir dir_;
    std::optional<testing_support::TCurrentDirectoryGuard> cwd_;
    TRecordingView view_;
    std::vector<int> pauses_;
    std::size_t viewCallsAtPause_ = 0;
    TScriptedRandom* random_ = nullptr;  // owned by exam_
    TExam exam_;

  private:
    TExamSeams Seams();
};

inline char KeyLetterOf(int question) { return static_cast<char>('A' + (question + 1) % 3); }
