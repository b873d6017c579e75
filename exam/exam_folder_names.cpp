#include "exam/exam_folder_names.h"

std::string FillNumber(std::string_view plainNumber, std::string_view filler) {
    std::string filled;
    if (filler.size() > plainNumber.size())
        filled = filler.substr(0, filler.size() - plainNumber.size());
    filled += plainNumber;
    return filled;
}

std::string PictureFileName(std::string_view filledNumber) {
    std::string name(kPictureNamePrefix);
    name += filledNumber;
    name += kPictureNameSuffix;
    return name;
}
