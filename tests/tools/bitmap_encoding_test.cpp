#include "tools/bitmap_encoding.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <ostream>

#include "bitmap/bitmap_file.h"
#include "platform/app_error.h"
#include "tests/platform/temp_dir.h"
#include "tests/tools/pack_test_support.h"

namespace fs = std::filesystem;

namespace {

using testing_support::TTempDir;
using testing_support::WriteFile;

// `colours` different greys and tints, spread so every row and column mixes them.
QImage Picture(int width, int height, int colours) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int index = (x * 7 + y * 3) % colours;
            image.setPixel(x, y, qRgb(index % 256, (index * 5) % 256, 255 - index / 2));
        }
    }
    // Every colour at least once, whatever the size.
    for (int index = 0; index < colours; ++index)
        image.setPixel(index % width, index / width,
                       qRgb(index % 256, (index * 5) % 256, 255 - index / 2));
    return image;
}

// White with bands of `colours` others every few rows, as lines of text
// lie on a question picture: long runs that run-length coding shortens.
QImage TextLike(int width, int height, int colours) {
    QImage image = Picture(width, height, colours);
    for (int y = 0; y < height; ++y) {
        if (y % 6 < 3) continue;
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(255, 255, 255));
    }
    return image;
}

enum class TCoding { Plain = 0, Rle8 = 1, Rle4 = 2 };

struct TPaletteCase {
    const char* Name;
    int Width;
    int Height;
    int Colours;
    int Bits;  // 0: no palette form
    TCoding Coding = TCoding::Plain;
    bool Text = false;
};

void PrintTo(const TPaletteCase& row, std::ostream* out) { *out << row.Name; }

class PaletteBitmap : public ::testing::TestWithParam<TPaletteCase> {};

// Odd widths test the packing of two pixels in a byte and the row padding;
// the window's own reader must give back every pixel.
TEST_P(PaletteBitmap, TheWindowsReaderGetsEveryPixelBack) {
    const TPaletteCase& row = GetParam();
    const QImage picture = row.Text ? TextLike(row.Width, row.Height, row.Colours)
                                    : Picture(row.Width, row.Height, row.Colours);
    const std::optional<std::string> bytes = pack::EncodePaletteBitmap(picture);
    if (row.Bits == 0) {
        EXPECT_FALSE(bytes.has_value());
        return;
    }
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[28]), row.Bits);
    EXPECT_EQ(static_cast<TCoding>((*bytes)[30]), row.Coding);
    const std::size_t rowSize = (static_cast<std::size_t>(row.Width) * row.Bits + 31) / 32 * 4;
    const std::size_t plainSize = 54 + 4 * (1u << row.Bits) + rowSize * row.Height;
    if (row.Coding == TCoding::Plain)
        EXPECT_EQ(bytes->size(), plainSize);
    else
        EXPECT_LT(bytes->size(), plainSize);

    TTempDir temp;
    const fs::path path = temp.Path() / "vraag0001.bmp";
    WriteFile(path, *bytes);
    // The window's reader, and Qt's own as a reader that owes ours nothing.
    const QImage read = bitmap::ReadBitmapFile(path.string());
    const QImage readByQt(QString::fromStdString(path.string()), "BMP");
    ASSERT_EQ(read.size(), picture.size());
    ASSERT_EQ(readByQt.size(), picture.size());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            ASSERT_EQ(read.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
            ASSERT_EQ(readByQt.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
        }
    }

    fs::resize_file(path, bytes->size() - 1);
    EXPECT_THROW(bitmap::ReadBitmapFile(path.string()), TAppError);
}

INSTANTIATE_TEST_SUITE_P(
    Pack, PaletteBitmap,
    ::testing::Values(TPaletteCase{"TwoColoursOnePixelWide", 1, 5, 2, 4, TCoding::Rle4},
                      TPaletteCase{"SixteenColours", 3, 7, 16, 4},
                      TPaletteCase{"SeventeenColours", 5, 9, 17, 8, TCoding::Rle8},
                      TPaletteCase{"AllOfTwoHundredFiftySix", 33, 17, 256, 8},
                      TPaletteCase{"TwoHundredFiftySevenAreTooMany", 33, 17, 257, 0},
                      TPaletteCase{"TextInSixteenColours", 431, 60, 15, 4, TCoding::Rle4, true},
                      TPaletteCase{"TextInGreys", 432, 61, 200, 8, TCoding::Rle8, true}),
    [](const auto& row) { return std::string(row.param.Name); });

// Qt's reader would paint what it can of a damaged run-length picture; the
// window's reader refuses it, as it refuses a cut-off uncompressed one.
TEST(PaletteBitmapDamage, ARunLongerThanItsRowIsNoPicture) {
    const std::optional<std::string> bytes = pack::EncodePaletteBitmap(TextLike(40, 12, 200));
    ASSERT_TRUE(bytes.has_value());
    ASSERT_EQ(static_cast<TCoding>((*bytes)[30]), TCoding::Rle8);
    std::string damaged = *bytes;
    const auto pixelStart =
        static_cast<unsigned char>(damaged[10]) | static_cast<unsigned char>(damaged[11]) << 8;
    damaged[pixelStart] = static_cast<char>(41);  // the first count, one past the row
    TTempDir temp;
    const fs::path path = temp.Path() / "vraag0001.bmp";
    WriteFile(path, damaged);
    try {
        bitmap::ReadBitmapFile(path.string());
        ADD_FAILURE() << "read as a picture";
    } catch (const TAppError& error) {
        EXPECT_STREQ(error.what(), "Bitmap image is not valid");
    }
}

}  // namespace
