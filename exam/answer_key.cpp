#include "exam/answer_key.h"

#include <limits>

#include "exam/key_line_parser.h"
#include "platform/file_paths.h"
#include "platform/text_file.h"

TKeyLine ParseKeyLine(std::string_view line) {
    TKeyLineParser parser;
    parser.Feed(line);
    return parser.Finish();
}

void ReadAnswerKeyFile(const std::string& windowsPath, const KeyLineVisitor& onLine) {
    const std::string nativePath =
        platform::FindFile(windowsPath).value_or(platform::ToNativePath(windowsPath));
    platform::TTextFileReader reader(nativePath);
    int lineNumber = 0;
    for (;;) {
        TKeyLineParser parser;
        if (!reader.ReadLine([&parser](std::string_view piece) { parser.Feed(piece); })) return;
        // Saturates rather than overflows on a file of billions of lines.
        if (lineNumber < std::numeric_limits<int>::max()) ++lineNumber;
        if (!onLine(lineNumber, parser.Finish())) return;
    }
}
