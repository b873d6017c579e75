#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "settings/settings_path.h"
#include "settings/start_arguments.h"
#include "ui/window/classic_look.h"
#include "ui/window/error_handler.h"
#include "ui/window/message_boxes.h"
#include "ui/start/program_start.h"
#include "ui/start/qt_translations.h"

#ifndef TARVELO_VERSION
#define TARVELO_VERSION "onbekend"
#endif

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

    // Read before the application object, which would need a display.
    const settings::TStartArguments start =
        settings::ParseStartArguments(std::vector<std::string>(argv + 1, argv + argc));
    switch (start.Mode) {
        case settings::TStartMode::Help:
            std::cout << settings::HelpText(TARVELO_VERSION);
            return 0;
        case settings::TStartMode::Version:
            std::cout << settings::VersionText(TARVELO_VERSION);
            return 0;
        case settings::TStartMode::Wrong:
            std::cerr << "Tarvelo: " << start.Error << "\n" << settings::UsageText();
            return settings::kWrongUseExitCode;
        default:
            break;
    }

    ScaleForTheScreen();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvelo"));
    UseClassicLook();
    LoadQtTranslations(app);
    // Naming the format spares Qt from probing every image plugin on it.
    QApplication::setWindowIcon(QIcon(QPixmap(QStringLiteral(":/MAINICON"), "XPM")));

    TMessageBoxes boxes;
    RunGuarded(boxes, [&] {
        if (settingsPathFailure) std::rethrow_exception(settingsPathFailure);
    });
    return RunTarvelo(start, settingsPath, boxes);
}
