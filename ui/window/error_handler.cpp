#include "ui/window/error_handler.h"

#include <exception>
#include <string>

#include "platform/app_error.h"
#include "ui/window/message_boxes.h"
#include "ui/window/message_texts.h"

namespace {

void Report(IMessageBoxes& boxes, const std::string& message) {
    try {
        boxes.ReportError(ErrorBoxText(message));
    } catch (...) {
        // Nothing more can be shown; the event loop must not see the error.
    }
}

}  // namespace

void RunGuarded(IMessageBoxes& boxes, const std::function<void()>& work) {
    try {
        work();
    } catch (const TAppError& error) {
        Report(boxes, error.Message());
    } catch (const std::exception& error) {
        Report(boxes, error.what());
    } catch (...) {
        Report(boxes, "Unknown error");
    }
}
