#include "study/explanation.h"

#include <algorithm>

#include "platform/utf8.h"
#include "platform/whole_file.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// C0 controls, DEL, and the C1 controls U+0080 to U+009F (C2 80 to C2 9F).
bool HasControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) return true;
        const bool c1 =
            byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if (c1) return true;
    }
    return false;
}

}  // namespace

std::string ExplanationPath(std::string_view picturePath) {
    const std::size_t nameStart = picturePath.find_last_of("\\/") + 1;  // npos + 1 is 0
    const char separator = nameStart > 0 ? picturePath[nameStart - 1] : '/';
    std::string path(picturePath.substr(0, nameStart));
    path += kExplanationFolderName;
    path += separator;
    const std::string_view name = picturePath.substr(nameStart);
    const std::size_t dot = name.rfind('.');
    path += name.substr(0, dot);
    path += ".txt";
    return path;
}

std::string ExplanationFileContents(std::string_view text) { return std::string(text) + "\n"; }

std::string_view ExplanationFileText(std::string_view contents) {
    if (contents.starts_with(kByteOrderMark)) contents.remove_prefix(kByteOrderMark.size());
    if (contents.ends_with("\r\n")) {
        contents.remove_suffix(2);
    } else if (contents.ends_with('\n')) {
        contents.remove_suffix(1);
    }
    return contents;
}

std::optional<std::string> ExplanationProblem(std::string_view text) {
    if (!platform::IsValidUtf8(text)) return "is geen geldige UTF-8-tekst";
    if (std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; })) return "is leeg";
    if (HasControlCharacter(text))
        return "bevat een stuurteken (een tab, regeleinde of ander onzichtbaar teken); schrijf "
               "de uitleg als gewone tekst";
    const std::size_t length = platform::Utf8Length(text);
    if (length > kLongestExplanation)
        return "is " + std::to_string(length) + " tekens lang; houd de uitleg bij " +
               std::to_string(kLongestExplanation) + " tekens of minder";
    return std::nullopt;
}

TExplanation ReadExplanation(const std::string& path) {
    platform::TFileRead file = platform::ReadWholeFile(path, kLargestExplanationFile);
    if (file.status == platform::TFileReadStatus::Missing) return {};
    if (file.status != platform::TFileReadStatus::Read) return {TExplanationRead::Unreadable, {}};
    const std::string_view text = ExplanationFileText(file.contents);
    if (ExplanationProblem(text)) return {TExplanationRead::Unreadable, {}};
    return {TExplanationRead::Read, std::string(text)};
}
