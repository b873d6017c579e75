#include "bitmap/run_length.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace bitmap {
namespace {

using TBytes = std::vector<std::uint8_t>;

constexpr auto k8 = TRunLengthForm::EightBits;
constexpr auto k4 = TRunLengthForm::FourBits;

struct TDecodeCase {
    const char* Name;
    TRunLengthForm Form;
    std::uint32_t Width;
    std::uint32_t Height;
    TBytes Data;
    std::optional<TBytes> Indices;  // rows top first; nothing: refused
};

// Hand-written data, read by the rules of the format: the bottom row comes
// first, a zero count starts an escape (0 line end, 1 end of bitmap, 2 delta,
// 3 and up a literal stretch padded to a 16-bit word).
TEST(RunLengthDecoding, FollowsTheFormatAndStaysInsideThePicture) {
    const TDecodeCase cases[] = {
        {"run and line end, bottom row first",
         k8,
         3,
         2,
         {3, 7, 0, 0, 2, 5, 1, 9, 0, 1},
         TBytes{5, 5, 9, 7, 7, 7}},
        {"literal padded to a word", k8, 4, 1, {0, 3, 1, 2, 3, 0, 1, 4, 0, 1}, TBytes{1, 2, 3, 4}},
        {"end of bitmap leaves the rest at index 0", k8, 2, 2, {2, 6, 0, 1}, TBytes{0, 0, 6, 6}},
        {"delta skips right and up",
         k8,
         3,
         2,
         {1, 4, 0, 2, 1, 1, 1, 8, 0, 1},
         TBytes{0, 0, 8, 4, 0, 0}},
        {"line end after the last row", k8, 1, 1, {1, 3, 0, 0, 0, 1}, TBytes{3}},
        {"four bits: a run takes turns", k4, 5, 1, {5, 0x12, 0, 1}, TBytes{1, 2, 1, 2, 1}},
        {"four bits: odd literal, high half first",
         k4,
         3,
         1,
         {0, 3, 0xAB, 0xC0, 0, 1},
         TBytes{0xA, 0xB, 0xC}},
        {"four bits: literal of five takes a padded word",
         k4,
         6,
         1,
         {0, 5, 0x12, 0x34, 0x50, 0, 1, 0x66, 0, 1},
         TBytes{1, 2, 3, 4, 5, 6}},
        {"run one past the row", k8, 3, 1, {4, 1, 0, 1}, std::nullopt},
        {"run after a full row without line end", k8, 2, 2, {2, 1, 1, 1, 0, 1}, std::nullopt},
        {"literal one past the row", k8, 3, 1, {0, 4, 1, 2, 3, 4, 0, 1}, std::nullopt},
        {"four bits: literal past the row", k4, 2, 1, {0, 3, 0x12, 0x30, 0, 1}, std::nullopt},
        {"delta past the right edge", k8, 3, 1, {0, 2, 4, 0, 0, 1}, std::nullopt},
        {"delta past the top", k8, 3, 2, {0, 2, 0, 2, 0, 1}, std::nullopt},
        {"pixels after the last row's line end", k8, 1, 1, {1, 3, 0, 0, 1, 3, 0, 1}, std::nullopt},
        {"a line end too many", k8, 1, 1, {0, 0, 0, 0, 0, 1}, std::nullopt},
        {"no end-of-bitmap mark", k8, 2, 1, {2, 1}, std::nullopt},
        {"ends inside a pair", k8, 2, 1, {2, 1, 0}, std::nullopt},
        {"ends inside a literal", k8, 4, 1, {0, 4, 1, 2}, std::nullopt},
        {"ends inside a literal's padding", k8, 3, 1, {0, 3, 1, 2, 3}, std::nullopt},
        {"ends inside a delta", k8, 3, 3, {0, 2, 1}, std::nullopt},
        {"nothing at all", k8, 1, 1, {}, std::nullopt},
    };
    for (const TDecodeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(DecodeRunLengths(c.Data, c.Width, c.Height, c.Form), c.Indices);
    }
}

// A picture like a question's: long runs of white, text edges of many greys,
// and rows wider than one run (255) can hold.
TBytes QuestionLike(std::uint32_t width, std::uint32_t height, int colours, unsigned seed) {
    std::mt19937 random(seed);
    TBytes indices(std::size_t{width} * height, 0);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const bool text = (y / 3 + x / 7) % 4 == 1;
            indices[y * width + x] = static_cast<std::uint8_t>(text ? random() % colours : 0);
        }
    }
    return indices;
}

struct TRoundTripCase {
    const char* Name;
    TRunLengthForm Form;
    std::uint32_t Width;
    std::uint32_t Height;
    int Colours;
};

TEST(RunLengthCoding, DecodesWhatItEncodes) {
    const TRoundTripCase cases[] = {
        {"one pixel", k8, 1, 1, 256},
        {"one column", k4, 1, 9, 16},
        {"odd width, four bits", k4, 7, 5, 16},
        {"two pixels wide", k8, 2, 3, 256},
        {"longer than one run", k8, 600, 4, 256},
        {"longer than one run, four bits", k4, 600, 4, 16},
        {"a question's size", k8, 432, 196, 256},
        {"two colours", k4, 33, 17, 2},
    };
    for (const TRoundTripCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TBytes indices = QuestionLike(c.Width, c.Height, c.Colours, 7);
        const TBytes data = EncodeRunLengths(indices, c.Width, c.Height, c.Form);
        EXPECT_EQ(DecodeRunLengths(data, c.Width, c.Height, c.Form), indices);
        // The end-of-bitmap mark is needed: any shorter data is refused.
        EXPECT_EQ(DecodeRunLengths(TBytes(data.begin(), data.end() - 1), c.Width, c.Height, c.Form),
                  std::nullopt);
    }
}

// Nothing but long stretches: 8-bit literals shorter than three pixels are
// not expressible, so they must go as runs.
TEST(RunLengthCoding, WritesEveryRunAndStretchWithinItsLimits) {
    TBytes indices;
    for (int i = 0; i < 1000; ++i) indices.push_back(static_cast<std::uint8_t>(i % 3 == 0 ? 1 : i));
    const TBytes data = EncodeRunLengths(indices, 1000, 1, k8);
    EXPECT_EQ(DecodeRunLengths(data, 1000, 1, k8), indices);
    // Stretches of all but the same index are about one byte a pixel, not two.
    EXPECT_LT(data.size(), 1100u);
    const TBytes white(1000, 0);
    EXPECT_LT(EncodeRunLengths(white, 1000, 1, k8).size(), 20u);
}

// A whole file: headers, a table of `colours` entries (0 in the header when
// `colours` is the whole table), the data.
TBytes File(TRunLengthForm form, std::int32_t width, std::int32_t height, std::uint32_t colours,
            const TBytes& data) {
    const auto put = [](TBytes& out, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    const std::uint32_t bits = form == k8 ? 8 : 4;
    const std::uint32_t start = 54 + 4 * colours;
    TBytes out{'B', 'M'};
    put(out, start + static_cast<std::uint32_t>(data.size()), 4);
    put(out, 0, 4);
    put(out, start, 4);
    put(out, 40, 4);
    put(out, static_cast<std::uint32_t>(width), 4);
    put(out, static_cast<std::uint32_t>(height), 4);
    put(out, 1, 2);
    put(out, bits, 2);
    put(out, form == k8 ? 1 : 2, 4);
    put(out, static_cast<std::uint32_t>(data.size()), 4);
    put(out, 3780, 4);
    put(out, 3780, 4);
    put(out, colours == (1u << bits) ? 0 : colours, 4);
    put(out, 0, 4);
    for (std::uint32_t i = 0; i < colours; ++i) put(out, 0x010203u * i, 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(RunLengthFile, ReadsTheTableAndThePixels) {
    const TBytes indices = QuestionLike(40, 12, 20, 3);
    const TBytes file = File(k8, 40, 12, 20, EncodeRunLengths(indices, 40, 12, k8));
    const std::optional<TIndexedPicture> picture = ReadRunLengthBitmap(file);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->Width, 40u);
    EXPECT_EQ(picture->Height, 12u);
    ASSERT_EQ(picture->Colours.size(), 20u);
    EXPECT_EQ(picture->Colours[19], 0x010203u * 19);
    EXPECT_EQ(picture->Indices, indices);
    EXPECT_EQ(RunLengthFormOf(File(k4, 1, 1, 16, {})), k4);
}

// Each row changes one thing in a file that is otherwise good.
TEST(RunLengthFile, RefusesHeadersThatDontAgree) {
    const TBytes data = {2, 1, 0, 1};
    struct TCase {
        const char* Name;
        TBytes File;
    };
    TBytes eightBitsInFour = File(k4, 2, 1, 16, data);
    eightBitsInFour[28] = 8;
    TBytes tableOverPixels = File(k8, 2, 1, 4, data);
    tableOverPixels[46] = 5;  // five colours, four in the file
    TBytes dataSizeTooLarge = File(k8, 2, 1, 4, data);
    dataSizeTooLarge[34] = 5;
    TBytes pixelsPastTheEnd = File(k8, 2, 1, 4, data);
    pixelsPastTheEnd[10] = 200;
    const TBytes good = File(k8, 2, 1, 4, data);
    TBytes tooManyColours = File(k4, 2, 1, 16, data);
    tooManyColours[46] = 17;
    const TCase cases[] = {
        {"the good file", good},
        {"top row first", File(k8, 2, -1, 4, data)},
        {"no width", File(k8, 0, 1, 4, data)},
        {"larger than any picture read", File(k8, 4097, 4096, 4, data)},
        {"bits that don't match the form", eightBitsInFour},
        {"a table running into the pixels", tableOverPixels},
        {"more colours than four bits name", tooManyColours},
        {"a data size past the end", dataSizeTooLarge},
        {"pixels that start past the end", pixelsPastTheEnd},
        {"cut inside the headers", TBytes(good.begin(), good.begin() + 50)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ReadRunLengthBitmap(c.File).has_value(), std::string(c.Name) == "the good file");
    }
}

// Random damage to a good file, under the sanitizers in the core's own build:
// whatever the bytes, the reader either refuses or returns a picture of the
// size its header names, and never reads or writes outside its buffers.
TEST(RunLengthFile, SurvivesDamagedFiles) {
    std::mt19937 random(20261216);
    for (const TRunLengthForm form : {k8, k4}) {
        const std::uint32_t colours = form == k8 ? 256 : 16;
        const TBytes indices = QuestionLike(50, 20, static_cast<int>(colours), 5);
        const TBytes good = File(form, 50, 20, colours, EncodeRunLengths(indices, 50, 20, form));
        const std::size_t pixelStart = good.size() - (good.size() - 54 - 4 * colours);
        for (std::size_t cut = 0; cut < good.size(); ++cut) {
            EXPECT_FALSE(ReadRunLengthBitmap(TBytes(good.begin(), good.begin() + cut)))
                << "cut at " << cut;
        }
        for (int round = 0; round < 5000; ++round) {
            TBytes file = good;
            const int changes = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < changes; ++i) {
                // Mostly in the pixel data, now and then in the headers.
                const std::size_t at = random() % 8 == 0
                                           ? random() % 54
                                           : pixelStart + random() % (file.size() - pixelStart);
                file[at] = static_cast<std::uint8_t>(random());
            }
            const std::optional<TIndexedPicture> picture = ReadRunLengthBitmap(file);
            if (!picture) continue;
            ASSERT_EQ(picture->Indices.size(), std::size_t{picture->Width} * picture->Height);
            ASSERT_LE(picture->Colours.size(), colours);
        }
    }
}

}  // namespace
}  // namespace bitmap
