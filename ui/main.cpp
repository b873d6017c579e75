#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "settings/settings_path.h"
#include "ui/classic_look.h"
#include "ui/error_handler.h"
#include "ui/message_boxes.h"
#include "ui/tarvelo_unit.h"

int main(int argc, char* argv[]) {
    KeepPixelSizes();
    QApplication app(argc, argv);
    UseClassicLook();
    // Naming the format spares Qt from probing every image plugin on it.
    QApplication::setWindowIcon(QIcon(QPixmap(QStringLiteral(":/MAINICON"), "XPM")));

    std::string settingsPath;
    TMessageBoxes boxes;
    RunGuarded(boxes, [&] { settingsPath = settings::SettingsFilePath(); });
    TForm1 form(settingsPath);
    // Start-up closes the window itself when the exam has no answer key.
    if (form.WasClosed()) return 0;
    form.show();
    QApplication::exec();
    return 0;
}
