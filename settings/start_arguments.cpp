#include "settings/start_arguments.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace settings {
namespace {

TStartArguments Wrong(std::string error) { return {TStartMode::Wrong, {}, std::move(error)}; }

}  // namespace

TStartArguments ParseStartArguments(const std::vector<std::string>& arguments) {
    TStartArguments result;
    bool optionsEnded = false;
    std::vector<std::string> folders;
    bool choose = false;
    for (const std::string& argument : arguments) {
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            return {TStartMode::Help, {}, {}};
        } else if (!optionsEnded && argument == "--version") {
            return {TStartMode::Version, {}, {}};
        } else if (!optionsEnded && argument == "--kies") {
            choose = true;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            return Wrong("onbekende optie: " + argument);
        } else {
            folders.push_back(argument);
        }
    }
    if (folders.size() > 1) return Wrong("geef hoogstens één map");
    if (choose && !folders.empty()) return Wrong("--kies gaat niet samen met een map");
    if (choose) result.Mode = TStartMode::Choose;
    if (!folders.empty()) {
        if (folders.front().empty()) return Wrong("de naam van de map is leeg");
        result.Mode = TStartMode::Folder;
        result.Folder = folders.front();
    }
    return result;
}

std::string UsageText() {
    return "Gebruik: Tarvelo [MAP]\n"
           "        Tarvelo --kies\n"
           "        Tarvelo --help | --version\n";
}

std::string HelpText(const std::string& version) {
    return "Tarvelo " + version +
           ", oefenprogramma voor het examen voor de radioamateurvergunning.\n\n" + UsageText() +
           "\n"
           "Zonder argumenten start Tarvelo in de huidige map: daar (of in de\n"
           "bovenliggende map) staan de antwoordsleutel antwoorden.txt en de\n"
           "vraagplaatjes vraag0001.bmp, vraag0002.bmp, ...\n\n"
           "  MAP          start in deze examenmap; een examen.ini daarin geeft\n"
           "               het aantal vragen, antwoorden per vraag en de Filler\n"
           "  --kies       kies eerst een examen: recent gebruikte mappen, de\n"
           "               meegeleverde oefenbanken (Novice en Full) of een andere map\n"
           "  -h, --help   toon deze hulp en stop\n"
           "  --version    toon het versienummer en stop\n\n"
           "Het contextmenu opent met de rechtermuisknop op het vraagvenster, de\n"
           "Menu-toets of Shift+F10. Daarin staan de hulpmiddelen:\n"
           "  Proefexamen…, Overzicht…, Alleen foute vragen, Goede antwoord tonen\n"
           "  na een fout, Voortgang bewaren, Voortgang wissen…, Slim oefenen en\n"
           "  Voortgang…\n\n"
           "Bestanden:\n"
           "  Tarvelo.ini naast het programma, of ~/.config/Tarvelo/Tarvelo.ini als\n"
           "  die map niet beschrijfbaar is: de instellingen\n"
           "  ~/.config/Tarvelo/recente-examens.txt: de laatst gebruikte mappen\n"
           "  ~/.local/share/Tarvelo/: per examenmap, met Voortgang bewaren aan,\n"
           "    voortgang-*.txt (de antwoorden), geheugen-*.txt (wat u kent, voor\n"
           "    Slim oefenen) en proefexamens-*.txt (de uitslagen)\n";
}

std::string VersionText(const std::string& version) { return "Tarvelo " + version + "\n"; }

std::string EnterExamFolder(const std::string& folder) {
    std::error_code error;
    if (!fs::exists(folder, error)) return "De map \"" + folder + "\" bestaat niet.";
    if (!fs::is_directory(folder, error)) return "\"" + folder + "\" is geen map.";
    if (::chdir(folder.c_str()) != 0) {
        if (errno == EACCES) return "Geen toegang tot de map \"" + folder + "\".";
        return "De map \"" + folder + "\" kan niet worden geopend.";
    }
    return {};
}

}  // namespace settings
