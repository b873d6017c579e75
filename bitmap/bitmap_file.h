#pragma once

#include <QImage>
#include <string>

namespace bitmap {

// Reads a Windows bitmap file (the exam's question pictures). Anything that
// is not a readable BMP raises TAppError("Bitmap image is not valid"), which is
// the message a learner sees for a broken picture.
QImage ReadBitmapFile(const std::string& nativePath);

}  // namespace bitmap
