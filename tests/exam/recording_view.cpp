#include "tests/exam/recording_view.h"

#include "platform/app_error.h"
#include "platform/file_paths.h"
#include "tests/exam/bitmap_writer.h"

void RecordingView::LoadPicture(const std::string& path) {
    Record("LoadPicture(" + path + ")");
    const auto size = ReadBitmapSize(platform::FindFile(path).value_or(path));
    if (!size) throw AppError("Bitmap image is not valid");
    width_ = size->Width;
    height_ = size->Height;
}

void RecordingView::SetWindowSize(int width, int height) {
    Record("SetWindowSize(" + std::to_string(width) + "," + std::to_string(height) + ")");
}

void RecordingView::SetWindowPosition(int left, int top) {
    Record("SetWindowPosition(" + std::to_string(left) + "," + std::to_string(top) + ")");
}

void RecordingView::ShowMessage(const std::string& text) { Record("ShowMessage(" + text + ")"); }

void RecordingView::SetAnswerLine(const std::string& text) {
    Record("SetAnswerLine(" + text + ")");
}

void RecordingView::SetScoreLine(const std::string& text) { Record("SetScoreLine(" + text + ")"); }

void RecordingView::SetWindowColour(TColour colour) {
    Record(std::string("SetWindowColour(") + ColourName(colour) + ")");
}

void RecordingView::Flash() {
    Record("Flash()");
    if (DuringFlash) DuringFlash();
}

void RecordingView::ShowFourthAnswer() { Record("ShowFourthAnswer()"); }

void RecordingView::SetNumberBoxMaximum(int maximum) {
    Record("SetNumberBoxMaximum(" + std::to_string(maximum) + ")");
}

void RecordingView::CloseWindow() { Record("CloseWindow()"); }

std::vector<std::string> RecordingView::TakeCalls() {
    std::vector<std::string> calls;
    calls.swap(Calls);
    return calls;
}

const char* ColourName(TColour colour) {
    switch (colour) {
        case TColour::clRed:
            return "clRed";
        case TColour::clYellow:
            return "clYellow";
        case TColour::clGreen:
            return "clGreen";
        case TColour::clBlue:
            return "clBlue";
        case TColour::clBtnFace:
            return "clBtnFace";
    }
    return "?";
}
