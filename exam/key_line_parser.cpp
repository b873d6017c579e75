#include "exam/key_line_parser.h"

#include <algorithm>

#include "platform/ascii.h"

using platform::AsciiUpper;

void TKeyLineParser::Feed(std::string_view piece) {
    while (!piece.empty()) {
        switch (stage_) {
            case TStage::LineStart:
                stage_ = piece.front() == '-' ? TStage::Comment : TStage::Number;
                break;
            case TStage::Number: {
                // Number texts are short; a plain loop beats a library search here.
                const auto comma = static_cast<std::size_t>(
                    std::find(piece.begin(), piece.end(), ',') - piece.begin());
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
    const std::size_t taken = std::min(piece.size(), numberPrefix_.size() - prefixLength_);
    std::copy_n(piece.begin(), taken, numberPrefix_.begin() + prefixLength_);
    prefixLength_ += taken;
}

// Folded only here: the text is needed just for the message, and the scanner
// reads hex digits and marks in either case.
std::string TKeyLineParser::QuotedNumberText() const {
    std::string quoted(numberPrefix_.data(), std::min(prefixLength_, kQuotedLimit));
    for (char& c : quoted) c = AsciiUpper(c);
    if (prefixLength_ > kQuotedLimit) quoted += "...";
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
