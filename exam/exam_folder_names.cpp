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

std::string QuestionTextPath(std::string_view picturePath) {
    const std::size_t nameStart = picturePath.find_last_of("\\/") + 1;  // npos + 1 is 0
    const std::size_t dot = picturePath.rfind('.');
    const bool hasExtension = dot != std::string_view::npos && dot >= nameStart;
    std::string path(picturePath.substr(0, hasExtension ? dot : picturePath.size()));
    path += kQuestionTextSuffix;
    return path;
}
