#pragma once

#include <string>

#include "settings/start_arguments.h"

class IMessageBoxes;

// The parts of the start that need the application object but come before
// the window: choosing and entering the exam folder, and finding the files.
// `besideSettings` is the settings file beside the executable (empty when
// the system could not tell where the executable is). Returns the exit
// status, having run the window when an exam started.
int RunTarvelo(const settings::TStartArguments& start, const std::string& besideSettings,
               IMessageBoxes& boxes);

// Tarvelo's configuration folder for this user (where the recent exams and,
// for an installed program, the settings live).
std::string UserConfigFolder();
