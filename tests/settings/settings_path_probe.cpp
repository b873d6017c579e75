// Prints the settings path of its own executable once a line arrives on its
// input, so that a test can replace or remove the executable in between.
#include <iostream>
#include <string>

#include "platform/app_error.h"
#include "settings/settings_path.h"

int main() {
    std::string line;
    std::getline(std::cin, line);
    try {
        std::cout << settings::SettingsFilePath() << '\n';
    } catch (const TAppError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
