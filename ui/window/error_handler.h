#pragma once

#include <functional>

class IMessageBoxes;

// Runs the work of one event. Any error that escapes it is shown in the error
// box (with its full stop) and the rest of that work is skipped; the program
// goes on, and no exception ever reaches Qt's event loop.
void RunGuarded(IMessageBoxes& boxes, const std::function<void()>& work);
