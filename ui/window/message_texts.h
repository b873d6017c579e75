#pragma once

#include <QString>
#include <string>
#include <string_view>

// How the program's 8-bit texts and error messages are put before the user.

// The title of every message box: the executable's file name up to its first
// ".", every letter after the first in lower case ("TARVELO.EXE" -> "Tarvelo").
QString ApplicationTitle(const QString& executablePath);

// An error message as the error box shows it: a full stop is added when its
// last character sorts after "." (letters and digits, not "!" or "." itself).
std::string WithFullStop(std::string_view message);

// An exam text for a Qt control: 8-bit characters, and a CR as a line break.
QString DisplayText(std::string_view text);

// A text for a message box: as DisplayText, and every other control byte
// except the tab (a NUL that a file brought into a message, say) written out
// as \x00 ... \x1F, \x7F, so that the message shows whole and the byte can be
// seen. Written out rather than as Unicode's Control Pictures, which the
// usual Debian fonts don't draw.
QString BoxText(std::string_view text);

// An error message as the error box shows it: BoxText with its full stop.
QString ErrorBoxText(std::string_view message);
