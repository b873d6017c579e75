#include "tools/bitmap_encoding.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "bitmap/run_length.h"

namespace pack {
namespace {

using bitmap::TRunLengthForm;

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::int32_t kPixelsPerMetre = 3780;  // 96 dpi, the screen the window is laid out for
constexpr std::size_t kMostColours = 256;
constexpr std::size_t kMostColoursIn4Bits = 16;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;

void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The picture's colours, sorted, or nothing past 256.
std::optional<std::vector<QRgb>> Colours(const QImage& rgb) {
    std::vector<QRgb> colours;
    std::unordered_map<QRgb, bool> seen;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        QRgb last = 0;
        for (int x = 0; x < rgb.width(); ++x) {
            if (x > 0 && row[x] == last) continue;  // runs of white are the common case
            last = row[x];
            if (!seen.emplace(last, true).second) continue;
            if (colours.size() == kMostColours) return std::nullopt;
            colours.push_back(last);
        }
    }
    std::sort(colours.begin(), colours.end());
    return colours;
}

// One colour index per pixel, rows top first.
std::vector<std::uint8_t> Indices(const QImage& rgb, const std::vector<QRgb>& colours) {
    std::unordered_map<QRgb, std::uint8_t> indexOf;
    for (std::size_t i = 0; i < colours.size(); ++i)
        indexOf[colours[i]] = static_cast<std::uint8_t>(i);
    std::vector<std::uint8_t> indices;
    indices.reserve(static_cast<std::size_t>(rgb.width()) * rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) indices.push_back(indexOf.at(pixels[x]));
    }
    return indices;
}

// The rows bottom first, each padded to a whole 32-bit word; in four bits the
// first pixel of a byte in its high half.
std::string UncompressedRows(std::span<const std::uint8_t> indices, std::uint32_t width,
                             std::uint32_t height, int bits) {
    const std::uint32_t rowSize = (width * bits + 31) / 32 * 4;
    std::string out;
    out.reserve(std::size_t{rowSize} * height);
    std::string row(rowSize, '\0');
    for (std::uint32_t y = height; y-- > 0;) {
        std::fill(row.begin(), row.end(), '\0');
        const std::uint8_t* pixels = indices.data() + std::size_t{y} * width;
        for (std::uint32_t x = 0; x < width; ++x) {
            if (bits == 8)
                row[x] = static_cast<char>(pixels[x]);
            else
                row[x / 2] =
                    static_cast<char>(row[x / 2] | (x % 2 == 0 ? pixels[x] << 4 : pixels[x]));
        }
        out += row;
    }
    return out;
}

struct TPixelData {
    std::uint32_t Compression = kBiRgb;
    std::uint32_t TableEntries = 0;  // written; unused ones black
    std::uint32_t ColoursUsed = 0;   // in the header: 0 for the whole table
    std::string Bytes;
};

std::string File(const QImage& rgb, int bits, const std::vector<QRgb>& colours,
                 const TPixelData& data) {
    const std::uint32_t pixelStart = kFileHeaderSize + kInfoHeaderSize + 4 * data.TableEntries;
    const auto fileSize = static_cast<std::uint32_t>(pixelStart + data.Bytes.size());
    std::string out;
    out.reserve(fileSize);
    out += "BM";
    Put(out, fileSize, 4);
    Put(out, 0, 4);  // reserved
    Put(out, pixelStart, 4);
    Put(out, kInfoHeaderSize, 4);
    Put(out, static_cast<std::uint32_t>(rgb.width()), 4);
    Put(out, static_cast<std::uint32_t>(rgb.height()), 4);  // positive: bottom row first
    Put(out, 1, 2);                                         // planes
    Put(out, static_cast<std::uint32_t>(bits), 2);
    Put(out, data.Compression, 4);
    Put(out, static_cast<std::uint32_t>(data.Bytes.size()), 4);
    Put(out, kPixelsPerMetre, 4);
    Put(out, kPixelsPerMetre, 4);
    Put(out, data.ColoursUsed, 4);
    Put(out, 0, 4);  // all colours important
    for (std::uint32_t i = 0; i < data.TableEntries; ++i) {
        const QRgb colour = i < colours.size() ? colours[i] : 0;
        out.push_back(static_cast<char>(qBlue(colour)));
        out.push_back(static_cast<char>(qGreen(colour)));
        out.push_back(static_cast<char>(qRed(colour)));
        out.push_back('\0');
    }
    out += data.Bytes;
    return out;
}

}  // namespace

std::optional<std::string> EncodePaletteBitmap(const QImage& picture) {
    if (picture.isNull()) return std::nullopt;
    // Opaque, one 32-bit word per pixel; a colour is its RGB value.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const std::optional<std::vector<QRgb>> colours = Colours(rgb);
    if (!colours) return std::nullopt;
    const int bits = colours->size() <= kMostColoursIn4Bits ? 4 : 8;
    const auto width = static_cast<std::uint32_t>(rgb.width());
    const auto height = static_cast<std::uint32_t>(rgb.height());
    const std::vector<std::uint8_t> indices = Indices(rgb, *colours);

    const TPixelData plain{kBiRgb, 1u << bits, 0, UncompressedRows(indices, width, height, bits)};
    const TRunLengthForm form = bits == 8 ? TRunLengthForm::EightBits : TRunLengthForm::FourBits;
    const std::vector<std::uint8_t> runs = bitmap::EncodeRunLengths(indices, width, height, form);
    const auto used = static_cast<std::uint32_t>(colours->size());
    const TPixelData coded{bits == 8 ? kBiRle8 : kBiRle4, used, used,
                           std::string(runs.begin(), runs.end())};
    const bool codedIsSmaller =
        4 * coded.TableEntries + coded.Bytes.size() < 4 * plain.TableEntries + plain.Bytes.size();
    return File(rgb, bits, *colours, codedIsSmaller ? coded : plain);
}

}  // namespace pack
