#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace bitmap {

// The two run-length forms of a Windows bitmap: BI_RLE8 (compression 1, 8 bits
// per pixel) and BI_RLE4 (compression 2, 4 bits per pixel).
enum class TRunLengthForm { EightBits, FourBits };

// A run-length coded bitmap file, opened: its colour table and one colour
// index per pixel, rows top first.
struct TIndexedPicture {
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    std::vector<std::uint32_t> Colours;  // 0xRRGGBB
    std::vector<std::uint8_t> Indices;   // Width * Height
};

// The largest picture decoded: 4096 x 4096, many times a question's. A few
// bytes of line ends can claim any size, so the header alone sizes no buffer.
inline constexpr std::uint64_t kMostRunLengthPixels = std::uint64_t{1} << 24;

// The compression a BITMAPINFOHEADER (or a later one) names, when it is one of
// the run-length forms. `headers` is the start of the file.
std::optional<TRunLengthForm> RunLengthFormOf(std::span<const std::uint8_t> headers);

// Decodes the pixel data into a buffer of width x height indices (index 0
// where the data skips pixels). Nothing when a run, a stretch of literal
// pixels or a delta would leave that buffer, or when the data ends before
// its end-of-bitmap mark.
std::optional<std::vector<std::uint8_t>> DecodeRunLengths(std::span<const std::uint8_t> data,
                                                          std::uint32_t width, std::uint32_t height,
                                                          TRunLengthForm form);

// The pixel data for `indices` (width x height, rows top first, each index
// below 16 in four bits): runs of one index and stretches of literal indices,
// whichever is shorter, a line end after each row but
// the last and the end-of-bitmap mark after it. Deltas are never written.
std::vector<std::uint8_t> EncodeRunLengths(std::span<const std::uint8_t> indices,
                                           std::uint32_t width, std::uint32_t height,
                                           TRunLengthForm form);

// The whole file: headers, colour table and pixels. Nothing for a file whose
// headers, table or data don't fit in it or don't agree with each other.
std::optional<TIndexedPicture> ReadRunLengthBitmap(std::span<const std::uint8_t> file);

}  // namespace bitmap
