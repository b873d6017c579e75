#include "tests/exam/recording_view.h"

#include "platform/app_error.h"
#include "platform/file_paths.h"
#include "tests/exam/bitmap_writer.h"

void TRecordingView::LoadPicture(const std::string& path) {
    Record("LoadPicture(" + path + ")");
    const auto size = ReadBitmapSize(platform::FindFile(path).value_or(path));
    if (!size) throw TAppError("Bitmap image is not valid");
    width_ = size->Width;
    height_ = size->Height;
}

void TRecordingView::SetWindowSize(int width, int height) {
    Record("SetWindowSize(" + std::to_string(width) + "," + std::to_string(height) + ")");
}

void TRecordingView::SetWindowPosition(int left, int top) {
    Record("SetWindowPosition(" + std::to_string(left) + "," + std::to_string(top) + ")");
}

void TRecordingView::ShowMessage(const std::string& text) { Record("ShowMessage(" + text + ")"); }

void TRecordingView::SetAnswerLine(const std::string& text) {
    Record("SetAnswerLine(" + text + ")");
}

void TRecordingView::SetScoreLine(const std::string& text) { Record("SetScoreLine(" + text + ")"); }

void TRecordingView::SetWindowColour(TColour colour) {
    Record(std::string("SetWindowColour(") + ColourName(colour) + ")");
}

void TRecordingView::Flash() {
    Record("Flash()");
    if (DuringFlash) DuringFlash();
}

void TRecordingView::ShowFourthAnswer() { Record("ShowFourthAnswer()"); }

void TRecordingView::SetNumberBoxMaximum(int maximum) {
    Record("SetNumberBoxMaximum(" + std::to_string(maximum) + ")");
}

void TRecordingView::CloseWindow() { Record("CloseWindow()"); }

std::vector<std::string> TRecordingView::TakeCalls() {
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
