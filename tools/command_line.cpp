#include "tools/command_line.h"

#include <charconv>
#include <optional>

#include "platform/app_error.h"

namespace pack {
namespace {

std::optional<int> ReadWholeNumber(const std::string& text, int lowest, int highest) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

int NumberOption(const std::string& name, const std::string& value, int lowest, int highest) {
    const std::optional<int> number = ReadWholeNumber(value, lowest, highest);
    if (!number) {
        throw TAppError("--" + name + " wil een getal van " + std::to_string(lowest) +
                       " tot en met " + std::to_string(highest) + ", niet \"" + value + "\"");
    }
    return *number;
}

void SetOption(const std::string& name, const std::string& value, TBuildOptions& options) {
    if (name == "width") {
        options.Style.Width = NumberOption(name, value, kNarrowestPicture, kWidestPicture);
    } else if (name == "font-size") {
        options.Style.FontPixelSize = NumberOption(name, value, kSmallestFont, kLargestFont);
    } else if (name != "filler") {
        throw TAppError("onbekende optie --" + name);
    } else if (!IsUsableFiller(value)) {
        throw TAppError("--filler mag alleen nullen en spaties bevatten (hoogstens 20), niet \"" +
                       value + "\"");
    } else {
        options.Filler = value;
    }
}

// "--name=value" or "--name value"; advances `i` past what it used.
void ReadOption(const std::vector<std::string>& args, std::size_t& i, TBuildOptions& options) {
    const std::string option = args[i].substr(2);
    const std::size_t equals = option.find('=');
    if (equals != std::string::npos)
        return SetOption(option.substr(0, equals), option.substr(equals + 1), options);
    if (i + 1 >= args.size()) throw TAppError("--" + option + " mist een waarde");
    SetOption(option, args[++i], options);
}

TCommand ReadCommand(const std::string& word) {
    if (word == "build") return TCommand::Build;
    if (word == "check") return TCommand::Check;
    if (word == "help" || word == "--help" || word == "-h") return TCommand::Help;
    throw TAppError("onbekende opdracht \"" + word + "\"; gebruik build of check");
}

void TakePaths(const std::vector<std::string>& paths, TCommandLine& line) {
    const bool build = line.Command == TCommand::Build;
    if (paths.size() != (build ? 2u : 1u))
        throw TAppError(build ? "build wil twee paden: BRON en UITMAP"
                             : "check wil één pad: de examenmap of een vragenbestand");
    if (build) line.Source = paths.front();
    line.Directory = paths.back();
}

}  // namespace

std::string UsageText() {
    return "Gebruik:\n"
           "  tarvelo-pack build BRON UITMAP [opties]\n"
           "      Maakt van het vragenbestand BRON een examenmap UITMAP voor Tarvelo:\n"
           "      antwoorden.txt, vraag0000.bmp en een afbeelding per vraag. Een\n"
           "      eerdere examenmap UITMAP wordt in haar geheel vervangen; een map\n"
           "      met andere bestanden wordt geweigerd.\n"
           "  tarvelo-pack check MAP [--filler=TEKST]\n"
           "      Controleert een examenmap zoals het programma die leest.\n"
           "  tarvelo-pack check BRON [--vormscore]\n"
           "      Controleert een vragenbestand zoals build dat leest, zonder iets te\n"
           "      schrijven, en geeft advies als de vragen naar één kant overhellen.\n"
           "\n"
           "Opties:\n"
           "  --filler=TEKST     vulling voor de vraagnummers in de bestandsnamen,\n"
           "                     gelijk aan Filler in Tarvelo.ini (standaard \"0000\")\n"
           "  --width=PIXELS     breedte van de afbeeldingen (standaard 432)\n"
           "  --font-size=PIXELS lettergrootte in de afbeeldingen (standaard 16)\n"
           "  --vormscore        toont per onderwerp wat blind gokken en elke\n"
           "                     vormstrategie scoren (langste, middelste getal, kortste,\n"
           "                     nooit het kortste, voorzichtig geformuleerd) en welke\n"
           "                     het meest boven blind gokken uitkomt\n"
           "\n"
           "Afsluitcode: 0 in orde, 1 fouten of problemen gevonden, 2 verkeerd gebruik.\n";
}

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    if (args.empty()) throw TAppError("geef een opdracht: build of check");
    TCommandLine line;
    line.Command = ReadCommand(args[0]);
    if (line.Command == TCommand::Help) return line;
    std::vector<std::string> paths;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--vormscore") {
            line.FormScores = true;
        } else if (args[i].starts_with("--")) {
            ReadOption(args, i, line.Options);
        } else {
            paths.push_back(args[i]);
        }
    }
    TakePaths(paths, line);
    return line;
}

}  // namespace pack
