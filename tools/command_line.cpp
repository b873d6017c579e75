#include "tools/command_line.h"

#include <charconv>

namespace pack {
namespace {

std::optional<int> ReadWholeNumber(const std::string& text, int lowest, int highest) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

bool SetNumberOption(const std::string& name, const std::string& value, int lowest, int highest,
                     int& target, std::string& error) {
    const std::optional<int> number = ReadWholeNumber(value, lowest, highest);
    if (!number) {
        error = "--" + name + " wil een getal van " + std::to_string(lowest) + " tot en met " +
                std::to_string(highest) + ", niet \"" + value + "\"";
        return false;
    }
    target = *number;
    return true;
}

bool SetOption(const std::string& name, const std::string& value, TBuildOptions& options,
               std::string& error) {
    if (name == "width")
        return SetNumberOption(name, value, kNarrowestPicture, kWidestPicture, options.Style.Width,
                               error);
    if (name == "font-size")
        return SetNumberOption(name, value, kSmallestFont, kLargestFont,
                               options.Style.FontPixelSize, error);
    if (name != "filler") {
        error = "onbekende optie --" + name;
        return false;
    }
    if (!IsUsableFiller(value)) {
        error =
            "--filler mag alleen nullen en spaties bevatten (hoogstens 20), niet \"" + value + "\"";
        return false;
    }
    options.Filler = value;
    return true;
}

// "--name=value" or "--name value"; advances `i` past what it used.
bool ReadOption(const std::vector<std::string>& args, std::size_t& i, TBuildOptions& options,
                std::string& error) {
    const std::string option = args[i].substr(2);
    const std::size_t equals = option.find('=');
    if (equals != std::string::npos)
        return SetOption(option.substr(0, equals), option.substr(equals + 1), options, error);
    if (i + 1 >= args.size()) {
        error = "--" + option + " mist een waarde";
        return false;
    }
    return SetOption(option, args[++i], options, error);
}

std::optional<TCommand> ReadCommand(const std::string& word) {
    if (word == "build") return TCommand::Build;
    if (word == "check") return TCommand::Check;
    if (word == "help" || word == "--help" || word == "-h") return TCommand::Help;
    return std::nullopt;
}

bool TakePaths(const std::vector<std::string>& paths, TCommandLine& line, std::string& error) {
    const bool build = line.Command == TCommand::Build;
    if (paths.size() != (build ? 2u : 1u)) {
        error = build ? "build wil twee paden: BRON en UITMAP" : "check wil één pad: de examenmap";
        return false;
    }
    if (build) line.Source = paths.front();
    line.Directory = paths.back();
    return true;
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
           "\n"
           "Opties:\n"
           "  --filler=TEKST     vulling voor de vraagnummers in de bestandsnamen,\n"
           "                     gelijk aan Filler in Tarvelo.ini (standaard \"0000\")\n"
           "  --width=PIXELS     breedte van de afbeeldingen (standaard 432)\n"
           "  --font-size=PIXELS lettergrootte in de afbeeldingen (standaard 16)\n"
           "\n"
           "Afsluitcode: 0 in orde, 1 fouten of problemen gevonden, 2 verkeerd gebruik.\n";
}

std::optional<TCommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                             std::string& error) {
    if (args.empty()) {
        error = "geef een opdracht: build of check";
        return std::nullopt;
    }
    TCommandLine line;
    const std::optional<TCommand> command = ReadCommand(args[0]);
    if (!command) {
        error = "onbekende opdracht \"" + args[0] + "\"; gebruik build of check";
        return std::nullopt;
    }
    line.Command = *command;
    if (line.Command == TCommand::Help) return line;
    std::vector<std::string> paths;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (!args[i].starts_with("--")) {
            paths.push_back(args[i]);
        } else if (!ReadOption(args, i, line.Options, error)) {
            return std::nullopt;
        }
    }
    if (!TakePaths(paths, line, error)) return std::nullopt;
    return line;
}

}  // namespace pack
