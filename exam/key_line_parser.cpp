#include "exam/key_line_parser.h"

#include <algorithm>

namespace {

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

void TKeyLineParser::Feed(std::string_view piece) {
    while (!piece.empty()) {
        switch (stage_) {
            case TStage::LineStart:
                stage_ = piece.front() == '-' ? TStage::Comment : TStage::Number;
                break;
            case TStage::Number: {
                const std::size_t comma = std::min(piece.find(','), piece.size());
                FeedNumber(piece.substr(0, comma));
                if (comma == piece.size()) return;
                stage_ = TStage::AnswerChar;
                piece.remove_prefix(comma + 1);
                break;
            }
            case TStage::AnswerChar:
                answer_ = AsciiUpper(piece.front());
                hasAnswer_ = true;
                stage_ = TStage::Rest;
                return;
            case TStage::Comment:
            case TStage::Rest:
                return;
        }
    }
}

void TKeyLineParser::FeedNumber(std::string_view piece) {
    number_.Feed(piece);
    const std::size_t room = kQuotedLimit + 1 - std::min(numberPrefix_.size(), kQuotedLimit + 1);
    numberPrefix_.append(piece.substr(0, room));
}

// Folded only here: the text is needed just for the message, and the scanner
// reads hex digits and marks in either case.
std::string TKeyLineParser::QuotedNumberText() const {
    std::string quoted = numberPrefix_.substr(0, kQuotedLimit);
    for (char& c : quoted) c = AsciiUpper(c);
    if (numberPrefix_.size() > kQuotedLimit) quoted += "...";
    return quoted;
}

TKeyLine TKeyLineParser::Finish() const {
    TKeyLine line;
    switch (stage_) {
        case TStage::LineStart:
        case TStage::Comment:
            line.Kind = TKeyLine::TKind::Skipped;
            return line;
        case TStage::Number:
            line.Kind = TKeyLine::TKind::Invalid;
            line.Error = platform::InvalidIntegerMessage("");
            return line;
        case TStage::AnswerChar:
        case TStage::Rest:
            break;
    }
    if (const auto number = number_.Result()) {
        line.Kind = TKeyLine::TKind::Key;
        line.Number = *number;
        line.Answer = hasAnswer_ ? std::string{answer_, ' '} : std::string(" ");
    } else {
        line.Kind = TKeyLine::TKind::Invalid;
        line.Error = platform::InvalidIntegerMessage(QuotedNumberText());
    }
    return line;
}
