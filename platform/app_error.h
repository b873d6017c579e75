#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

// The one error type the program raises. Its message is the text the user sees;
// the window's error handler shows it in a message box.
class TAppError : public std::runtime_error {
  public:
    explicit TAppError(std::string message)
        : std::runtime_error(message),
          message_(std::make_shared<const std::string>(std::move(message))) {}

    // The whole message. A message quotes file contents, which may hold a NUL
    // byte, and what() ends at the first one; shared, so that copying the
    // error can't throw.
    const std::string& Message() const noexcept { return *message_; }

  private:
    std::shared_ptr<const std::string> message_;
};
