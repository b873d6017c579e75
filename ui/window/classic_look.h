#pragma once

class QFont;

// The classic Windows look the window was laid out for: fixed pixel places,
// Qt's built-in "Windows" style, its grey palette and an 8-point sans font.

// Before the QApplication exists. Places and sizes are pixels at 96 dots per
// inch, which is what Qt's logical pixels are: Qt scales them for the screen.
void ScaleForTheScreen();

// Once the QApplication exists.
void UseClassicLook();

// "MS Sans Serif" where the system has it, otherwise the installed sans font
// closest to its metrics, at `pixelHeight` pixels (11 for the window's
// 8 points at 96 dots per inch).
QFont ClassicFont(int pixelHeight);
