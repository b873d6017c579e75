#pragma once

#include <string>

#include "exam/colours.h"

// Everything the exam shows goes through here; the main window implements it.
// Every call returns only when its effect is complete. Paths are the exam's
// Windows-style relative paths (".\vraag0012.bmp").
class IExamView {
  public:
    virtual ~IExamView() = default;

    // Shows the picture; the picture area takes its size. Raises TAppError with
    // the loader's message ("Bitmap image is not valid") when the file is not a
    // picture; the picture shown before then stays.
    virtual void LoadPicture(const std::string& path) = 0;
    // Size of the picture now shown; 0 before any picture was loaded.
    virtual int PictureWidth() const = 0;
    virtual int PictureHeight() const = 0;
    virtual void SetWindowSize(int width, int height) = 0;
    virtual void SetWindowPosition(int left, int top) = 0;
    // Modal; returns when dismissed. A CR in the text is a line break.
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void SetAnswerLine(const std::string& text) = 0;
    virtual void SetScoreLine(const std::string& text) = 0;
    virtual void SetWindowColour(TColour colour) = 0;
    // The wrong-answer signal: red, a beep, two seconds, back to clBtnFace.
    virtual void Flash() = 0;
    // Makes the D button and its key hint "4" visible.
    virtual void ShowFourthAnswer() = 0;
    // The largest number the question-number box steps to; raises no change event.
    virtual void SetNumberBoxMaximum(int maximum) = 0;
    // Closes the main window as the close button does; this ends the program.
    virtual void CloseWindow() = 0;
};
