#include "bitmap/bitmap_file.h"

#include <QFile>
#include <QImageReader>

#include "platform/app_error.h"

namespace bitmap {

QImage ReadBitmapFile(const std::string& nativePath) {
    // The format is fixed to BMP so that a PNG or JPEG renamed to .bmp is
    // refused, as the exam format demands real bitmaps.
    QImageReader reader(QFile::decodeName(nativePath.c_str()), "bmp");
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull()) throw AppError("Bitmap image is not valid");
    return image;
}

}  // namespace bitmap
