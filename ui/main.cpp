#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <exception>

#include "settings/settings_path.h"
#include "ui/classic_look.h"
#include "ui/error_handler.h"
#include "ui/message_boxes.h"
#include "ui/tarvelo_unit.h"

int main(int argc, char* argv[]) {
    // Found once, before anything else, and kept for the close: the executable's
    // file may be replaced by an upgrade while the program runs.
    std::string settingsPath;
    std::exception_ptr settingsPathFailure;
    try {
        settingsPath = settings::SettingsFilePath();
    } catch (...) {
        settingsPathFailure = std::current_exception();
    }

    ScaleForTheScreen();
    QApplication app(argc, argv);
    UseClassicLook();
    // Naming the format spares Qt from probing every image plugin on it.
    QApplication::setWindowIcon(QIcon(QPixmap(QStringLiteral(":/MAINICON"), "XPM")));

    TMessageBoxes boxes;
    RunGuarded(boxes, [&] {
        if (settingsPathFailure) std::rethrow_exception(settingsPathFailure);
    });
    TForm1 form(settingsPath);
    // Start-up closes the window itself when the exam has no answer key.
    if (form.WasClosed()) return 0;
    form.show();
    QApplication::exec();
    return 0;
}
