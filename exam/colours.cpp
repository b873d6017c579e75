#include "exam/colours.h"

#include "exam/answer_slot.h"

std::optional<TRgb> FixedRgb(TColour colour) {
    switch (colour) {
        case TColour::clRed:
            return TRgb{255, 0, 0};
        case TColour::clYellow:
            return TRgb{255, 255, 0};
        case TColour::clGreen:
            return TRgb{0, 128, 0};
        case TColour::clBlue:
            return TRgb{0, 0, 255};
        case TColour::clBtnFace:
            return std::nullopt;
    }
    return std::nullopt;
}

TColour ColourOfMark(char mark) {
    switch (mark) {
        case kMarkWrong:
            return TColour::clYellow;
        case kMarkRight:
            return TColour::clGreen;
        case kMarkPassed:
            return TColour::clBlue;
        default:
            return TColour::clBtnFace;
    }
}

std::string_view ColourMeaning(TColour colour) {
    switch (colour) {
        case TColour::clYellow:
            return "fout beantwoord";
        case TColour::clGreen:
            return "goed beantwoord";
        case TColour::clBlue:
            return "overgeslagen";
        case TColour::clRed:
        case TColour::clBtnFace:
            return "";
    }
    return "";
}
