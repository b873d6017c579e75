#pragma once

#include <stdexcept>

// The one error type the program raises. Its message is the text the user sees;
// the window's error handler shows it in a message box.
class AppError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
