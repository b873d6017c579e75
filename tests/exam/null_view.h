#pragma once

#include "exam/iexam_view.h"

// A view that shows nothing, for benchmarks and tests that only need the exam core.
class TNullView : public IExamView {
  public:
    void LoadPicture(const std::string&) override {}
    int PictureWidth() const override { return 432; }
    int PictureHeight() const override { return 300; }
    void SetWindowSize(int, int) override {}
    void SetWindowPosition(int, int) override {}
    void ShowMessage(const std::string&) override {}
    void SetAnswerLine(const std::string&) override {}
    void SetScoreLine(const std::string&) override {}
    void SetWindowColour(TColour) override {}
    void Flash() override {}
    void ShowFourthAnswer() override {}
    void SetNumberBoxMaximum(int) override {}
    void CloseWindow() override {}
};
