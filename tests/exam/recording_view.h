#pragma once

#include <functional>
#include <string>
#include <vector>

#include "exam/iexam_view.h"

// An IExamView that writes down every call with its arguments, e.g.
// "LoadPicture(.\vraag0007.bmp)", "SetWindowSize(552,400)",
// "SetWindowColour(clGreen)", so tests can check the exact order of effects.
// LoadPicture reads a real BMP header for the picture's size and fails as the
// real loader does for a file that is not one.
class TRecordingView : public IExamView {
  public:
    void LoadPicture(const std::string& path) override;
    int PictureWidth() const override { return width_; }
    int PictureHeight() const override { return height_; }
    void SetWindowSize(int width, int height) override;
    void SetWindowPosition(int left, int top) override;
    void ShowMessage(const std::string& text) override;
    void SetAnswerLine(const std::string& text) override;
    void SetScoreLine(const std::string& text) override;
    void SetWindowColour(TColour colour) override;
    void Flash() override;
    void ShowFourthAnswer() override;
    void SetNumberBoxMaximum(int maximum) override;
    void CloseWindow() override;

    // Runs inside Flash, as waiting window events would.
    std::function<void()> DuringFlash;

    std::vector<std::string> Calls;
    // Takes the calls so far, leaving the log empty.
    std::vector<std::string> TakeCalls();

  private:
    void Record(std::string call) { Calls.push_back(std::move(call)); }

    int width_ = 0;
    int height_ = 0;
};

const char* ColourName(TColour colour);
