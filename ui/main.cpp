#include <QApplication>
#include <QIcon>

#include "settings/settings_path.h"
#include "ui/classic_look.h"
#include "ui/error_handler.h"
#include "ui/message_boxes.h"
#include "ui/tarvelo_unit.h"

int main(int argc, char* argv[]) {
    KeepPixelSizes();
    QApplication app(argc, argv);
    UseClassicLook();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));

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
