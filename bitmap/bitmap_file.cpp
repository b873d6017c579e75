#include "bitmap/bitmap_file.h"

#include <QFile>
#include <QImageReader>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "bitmap/run_length.h"
#include "platform/app_error.h"

namespace bitmap {
namespace {

constexpr qint64 kFileHeaderSize = 14;
constexpr qint64 kLongestHeaderRead = kFileHeaderSize + 40;
constexpr std::uint32_t kCoreHeaderSize = 12;  // the old OS/2 form, 16-bit sizes
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kBiAlphaBitfields = 6;
constexpr std::uint64_t kNoEnd = std::numeric_limits<std::uint64_t>::max();

std::uint32_t Little(const QByteArray& bytes, qsizetype at, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

// Where the pixel data ends by the headers' own account, or nothing when the
// headers don't say (a run-length coded picture without its data size) or
// are too short to tell; the image reader then judges alone.
std::optional<std::uint64_t> PixelDataEnd(const QByteArray& headers) {
    if (headers.size() < kFileHeaderSize + 4 || !headers.startsWith("BM")) return std::nullopt;
    const std::uint32_t offset = Little(headers, 10, 4);
    const std::uint32_t infoSize = Little(headers, 14, 4);
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = kBiRgb;
    std::uint32_t imageSize = 0;
    if (infoSize == kCoreHeaderSize) {
        if (headers.size() < kFileHeaderSize + kCoreHeaderSize) return std::nullopt;
        width = Little(headers, 18, 2);
        height = Little(headers, 20, 2);
        bitsPerPixel = Little(headers, 24, 2);
    } else {
        if (infoSize < 40 || headers.size() < kFileHeaderSize + 40) return std::nullopt;
        const auto signedWidth = static_cast<std::int32_t>(Little(headers, 18, 4));
        const auto signedHeight = static_cast<std::int32_t>(Little(headers, 22, 4));
        // A negative height marks a picture stored top row first.
        width = signedWidth < 0 ? 0 : static_cast<std::uint64_t>(signedWidth);
        height = signedHeight < 0 ? 0 - static_cast<std::uint64_t>(signedHeight)
                                  : static_cast<std::uint64_t>(signedHeight);
        bitsPerPixel = Little(headers, 28, 2);
        compression = Little(headers, 30, 4);
        imageSize = Little(headers, 34, 4);
    }
    // Without an offset the pixels follow the headers; counting from the end
    // of the info header alone can only ask for less than is there.
    const std::uint64_t start = offset != 0 ? offset : kFileHeaderSize + infoSize;
    if (compression == kBiRgb || compression == kBiBitfields || compression == kBiAlphaBitfields) {
        const std::uint64_t rowSize = (width * bitsPerPixel + 31) / 32 * 4;
        // Sizes no file can have must not wrap round to small ones.
        if (rowSize != 0 && height > (kNoEnd - start) / rowSize) return kNoEnd;
        return start + rowSize * height;
    }
    if (imageSize != 0) return start + imageSize;
    return std::nullopt;
}

std::span<const std::uint8_t> Bytes(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

// Run-length pictures are decoded here, not by Qt: Qt fills what a broken or
// cut-off file lacks, this decoder refuses it. The colour table is made full
// with black, so an index past the file's own table is black, not undefined.
QImage ReadRunLengthFile(QFile& file) {
    const QByteArray bytes = file.readAll();
    const std::optional<TIndexedPicture> picture = ReadRunLengthBitmap(Bytes(bytes));
    if (!picture) throw TAppError("Bitmap image is not valid");
    const auto width = static_cast<int>(picture->Width);
    QImage image(width, static_cast<int>(picture->Height), QImage::Format_Indexed8);
    if (image.isNull()) throw TAppError("Bitmap image is not valid");
    QList<QRgb> colours(256, qRgb(0, 0, 0));
    for (std::size_t i = 0; i < picture->Colours.size(); ++i)
        colours[static_cast<qsizetype>(i)] = 0xFF000000u | picture->Colours[i];
    image.setColorTable(colours);
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(image.scanLine(y), picture->Indices.data() + std::size_t(y) * picture->Width,
                    picture->Width);
    }
    return image;
}

}  // namespace

QImage ReadBitmapFile(const std::string& nativePath) {
    QFile file(QFile::decodeName(nativePath.c_str()));
    if (!file.open(QIODevice::ReadOnly)) throw TAppError("Bitmap image is not valid");
    const QByteArray headers = file.peek(kLongestHeaderRead);
    if (RunLengthFormOf(Bytes(headers))) return ReadRunLengthFile(file);
    // Qt paints the rows a cut-off file lacks and calls the picture good; a
    // file shorter than its headers' pixel data is broken, not partly black.
    const std::optional<std::uint64_t> end = PixelDataEnd(headers);
    if (end && static_cast<std::uint64_t>(file.size()) < *end) {
        throw TAppError("Bitmap image is not valid");
    }
    // The format is fixed to BMP so that a PNG or JPEG renamed to .bmp is
    // refused, as the exam format demands real bitmaps.
    QImageReader reader(&file, "bmp");
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull()) throw TAppError("Bitmap image is not valid");
    return image;
}

}  // namespace bitmap
