#include "tests/exam/exam_fixture.h"

#include <cstdio>

#include "tests/exam/bitmap_writer.h"

namespace fs = std::filesystem;

ExamFixture::ExamFixture() : exam_(view_, Seams()) {
    fs::create_directory(Here());
    cwd_.emplace(Here());
}

TExamSeams ExamFixture::Seams() {
    TExamSeams seams;
    auto random = std::make_unique<TScriptedRandom>();
    random_ = random.get();
    seams.Random = std::move(random);
    seams.ClockSeed = [] { return kClockSeed; };
    seams.Pause = [this](int milliseconds) {
        EXPECT_TRUE(random_->SeededWith.has_value()) << "paused before seeding";
        viewCallsAtPause_ = view_.Calls.size();
        pauses_.push_back(milliseconds);
    };
    return seams;
}

void ExamFixture::WriteKey(const fs::path& dir, std::string_view text, const std::string& name) {
    testing_support::WriteFile(dir / name, text);
}

void ExamFixture::WritePictures(const fs::path& dir, int first, int last) {
    WriteBitmap(dir / "vraag0000.bmp", 1, 1);
    for (int question = first; question <= last; ++question) {
        char name[32];
        std::snprintf(name, sizeof name, "vraag%04d.bmp", question);
        WriteBitmap(dir / name, 432, 300);
    }
}

void ExamFixture::WriteExam(int count) {
    std::string key;
    for (int question = 1; question <= count; ++question) {
        key += std::to_string(question) + "," + KeyLetterOf(question) + "\r\n";
    }
    WriteKey(Here(), key);
    WritePictures(Here(), 1, count);
}

void ExamFixture::StartAt(std::int32_t first, TSettings settings) {
    random_->ScriptQuestions({first});
    exam_.Start(settings);
    view_.TakeCalls();
}
