#include "bitmap/run_length.h"

#include <algorithm>

namespace bitmap {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;

// The escapes that follow a zero count.
constexpr std::uint8_t kEndOfLine = 0;
constexpr std::uint8_t kEndOfBitmap = 1;
constexpr std::uint8_t kDelta = 2;

std::uint32_t Little(std::span<const std::uint8_t> bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value |= std::uint32_t{bytes[at + i]} << (8 * i);
    return value;
}

// Walks the data once, writing into the buffer it was made with; the
// position is counted from the bottom row, as the data is.
class TRunDecoder {
  public:
    TRunDecoder(std::span<const std::uint8_t> data, std::uint32_t width, std::uint32_t height,
                TRunLengthForm form)
        : data_(data),
          width_(width),
          height_(height),
          form_(form),
          pixels_(std::size_t{width} * height, 0) {}

    std::optional<std::vector<std::uint8_t>> Decode() {
        while (at_ + 2 <= data_.size()) {
            const std::uint8_t count = data_[at_];
            const std::uint8_t value = data_[at_ + 1];
            at_ += 2;
            if (count > 0) {
                if (!Run(count, value)) return std::nullopt;
            } else if (value == kEndOfBitmap) {
                return std::move(pixels_);
            } else if (!Escape(value)) {
                return std::nullopt;
            }
        }
        return std::nullopt;  // the data ended before its end-of-bitmap mark
    }

  private:
    bool Escape(std::uint8_t value) {
        if (value == kEndOfLine) return NextLine();
        if (value == kDelta) return Delta();
        return Literal(value);
    }

    // After the last row's line end only the end of the bitmap may follow.
    bool NextLine() {
        if (row_ >= height_) return false;
        x_ = 0;
        ++row_;
        return true;
    }

    bool Delta() {
        if (at_ + 2 > data_.size()) return false;
        const std::uint32_t right = data_[at_];
        const std::uint32_t up = data_[at_ + 1];
        at_ += 2;
        if (row_ + up >= height_ || x_ + right > width_) return false;
        x_ += right;
        row_ += up;
        return true;
    }

    bool Fits(std::uint32_t count) const { return row_ < height_ && count <= width_ - x_; }

    // Where the next pixel goes; only called once Fits said there is room.
    std::uint8_t* Here() { return pixels_.data() + std::size_t{height_ - 1 - row_} * width_ + x_; }

    // `count` pixels of one index, or in four bits two indices taking turns.
    bool Run(std::uint32_t count, std::uint8_t value) {
        if (!Fits(count)) return false;
        std::uint8_t* out = Here();
        if (form_ == TRunLengthForm::EightBits) {
            std::fill_n(out, count, value);
        } else {
            for (std::uint32_t i = 0; i < count; ++i) out[i] = Nibble(value, i);
        }
        x_ += count;
        return true;
    }

    // `count` indices as they stand, padded to a whole 16-bit word.
    bool Literal(std::uint32_t count) {
        const std::size_t bytes = form_ == TRunLengthForm::EightBits ? count : (count + 1) / 2;
        const std::size_t padded = bytes + bytes % 2;
        if (!Fits(count) || padded > data_.size() - at_) return false;
        std::uint8_t* out = Here();
        if (form_ == TRunLengthForm::EightBits) {
            std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(at_), count, out);
        } else {
            for (std::uint32_t i = 0; i < count; ++i) out[i] = Nibble(data_[at_ + i / 2], i);
        }
        x_ += count;
        at_ += padded;
        return true;
    }

    // In four bits the first pixel of a byte is its high half.
    std::uint8_t Nibble(std::uint8_t byte, std::uint32_t i) const {
        if (form_ == TRunLengthForm::EightBits) return byte;
        return static_cast<std::uint8_t>(i % 2 == 0 ? byte >> 4 : byte & 0x0F);
    }

    std::span<const std::uint8_t> data_;
    std::size_t at_ = 0;
    std::uint32_t width_;
    std::uint32_t height_;
    TRunLengthForm form_;
    std::uint32_t x_ = 0;
    std::uint32_t row_ = 0;
    std::vector<std::uint8_t> pixels_;
};

// Writes one row at a time; a piece starts as a run when three or more pixels
// repeat, as a literal stretch otherwise (shorter than three pixels, which the
// escapes can't hold, as runs of one or two). A stretch goes on over runs of
// three or four: kept in it they cost three or four bytes, where closing it
// costs two for the run, two for the next stretch's header and its padding.
class TRunEncoder {
  public:
    TRunEncoder(std::vector<std::uint8_t>& out, TRunLengthForm form) : out_(out), form_(form) {}

    void Row(std::span<const std::uint8_t> row) {
        std::size_t x = 0;
        while (x < row.size()) {
            const std::size_t run = RunAt(row, x);
            if (run >= kShortestRun) {
                out_.push_back(static_cast<std::uint8_t>(run));
                out_.push_back(Pair(row[x], row[x]));
                x += run;
                continue;
            }
            const std::size_t end = LiteralEnd(row, x);
            if (end - x >= kShortestLiteral)
                Literal(row.subspan(x, end - x));
            else
                ShortRuns(row.subspan(x, end - x));
            x = end;
        }
    }

    void Mark(std::uint8_t escape) {
        out_.push_back(0);
        out_.push_back(escape);
    }

  private:
    static constexpr std::size_t kLongest = 255;
    static constexpr std::size_t kShortestRun = 3;
    static constexpr std::size_t kShortestLiteral = 3;
    static constexpr std::size_t kRunWorthBreaking = 5;

    static std::size_t RunAt(std::span<const std::uint8_t> row, std::size_t x) {
        std::size_t end = x + 1;
        while (end < row.size() && end - x < kLongest && row[end] == row[x]) ++end;
        return end - x;
    }

    // Up to the next run worth its own piece, at most 255 pixels.
    static std::size_t LiteralEnd(std::span<const std::uint8_t> row, std::size_t x) {
        std::size_t end = x;
        while (end < row.size() && end - x < kLongest) {
            const std::size_t run = RunAt(row, end);
            if (run >= kRunWorthBreaking) break;
            end = std::min(end + run, x + kLongest);
        }
        return end;
    }

    std::uint8_t Pair(std::uint8_t first, std::uint8_t second) const {
        if (form_ == TRunLengthForm::EightBits) return first;
        return static_cast<std::uint8_t>(first << 4 | (second & 0x0F));
    }

    void Literal(std::span<const std::uint8_t> pixels) {
        Mark(static_cast<std::uint8_t>(pixels.size()));
        const std::size_t start = out_.size();
        if (form_ == TRunLengthForm::EightBits) {
            out_.insert(out_.end(), pixels.begin(), pixels.end());
        } else {
            for (std::size_t i = 0; i < pixels.size(); i += 2)
                out_.push_back(Pair(pixels[i], i + 1 < pixels.size() ? pixels[i + 1] : 0));
        }
        if ((out_.size() - start) % 2 != 0) out_.push_back(0);  // to a whole word
    }

    void ShortRuns(std::span<const std::uint8_t> pixels) {
        for (std::size_t i = 0; i < pixels.size();) {
            const std::size_t run = RunAt(pixels, i);
            out_.push_back(static_cast<std::uint8_t>(run));
            out_.push_back(Pair(pixels[i], pixels[i]));
            i += run;
        }
    }

    std::vector<std::uint8_t>& out_;
    TRunLengthForm form_;
};

struct THeaders {
    std::uint32_t PixelStart = 0;
    std::uint32_t InfoSize = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::uint32_t BitsPerPixel = 0;
    std::uint32_t DataSize = 0;
    std::uint32_t ColoursUsed = 0;
};

THeaders ReadHeaders(std::span<const std::uint8_t> file) {
    THeaders headers;
    headers.PixelStart = Little(file, 10, 4);
    headers.InfoSize = Little(file, 14, 4);
    headers.Width = static_cast<std::int32_t>(Little(file, 18, 4));
    headers.Height = static_cast<std::int32_t>(Little(file, 22, 4));
    headers.BitsPerPixel = Little(file, 28, 2);
    headers.DataSize = Little(file, 34, 4);
    headers.ColoursUsed = Little(file, 46, 4);
    return headers;
}

// A run-length picture is stored bottom row first: a negative height is no
// picture, and neither is one too large to hold.
bool SizeFits(const THeaders& headers) {
    if (headers.Width <= 0 || headers.Height <= 0) return false;
    return std::uint64_t(headers.Width) * std::uint64_t(headers.Height) <= kMostRunLengthPixels;
}

// The colour table sits between the info header and the pixels; it may list
// fewer colours than the bits can name, never more.
std::optional<std::vector<std::uint32_t>> ColourTable(std::span<const std::uint8_t> file,
                                                      const THeaders& headers) {
    const std::uint32_t most = 1u << headers.BitsPerPixel;
    const std::uint32_t entries = headers.ColoursUsed == 0 ? most : headers.ColoursUsed;
    const std::uint64_t start = kFileHeaderSize + std::uint64_t{headers.InfoSize};
    if (entries > most || start + 4 * std::uint64_t{entries} > headers.PixelStart) return {};
    std::vector<std::uint32_t> colours(entries);
    for (std::uint32_t i = 0; i < entries; ++i) colours[i] = Little(file, start + 4 * i, 3);
    return colours;
}

}  // namespace

std::optional<TRunLengthForm> RunLengthFormOf(std::span<const std::uint8_t> headers) {
    if (headers.size() < kFileHeaderSize + kInfoHeaderSize) return std::nullopt;
    if (headers[0] != 'B' || headers[1] != 'M' || Little(headers, 14, 4) < kInfoHeaderSize)
        return std::nullopt;
    const std::uint32_t compression = Little(headers, 30, 4);
    if (compression == kBiRle8) return TRunLengthForm::EightBits;
    if (compression == kBiRle4) return TRunLengthForm::FourBits;
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> DecodeRunLengths(std::span<const std::uint8_t> data,
                                                          std::uint32_t width, std::uint32_t height,
                                                          TRunLengthForm form) {
    if (std::uint64_t{width} * height > kMostRunLengthPixels) return std::nullopt;
    return TRunDecoder(data, width, height, form).Decode();
}

std::vector<std::uint8_t> EncodeRunLengths(std::span<const std::uint8_t> indices,
                                           std::uint32_t width, std::uint32_t height,
                                           TRunLengthForm form) {
    std::vector<std::uint8_t> out;
    TRunEncoder encoder(out, form);
    // Bottom row first.
    for (std::uint32_t y = height; y-- > 0;) {
        encoder.Row(indices.subspan(std::size_t{y} * width, width));
        if (y > 0) encoder.Mark(kEndOfLine);
    }
    encoder.Mark(kEndOfBitmap);
    return out;
}

std::optional<TIndexedPicture> ReadRunLengthBitmap(std::span<const std::uint8_t> file) {
    const std::optional<TRunLengthForm> form = RunLengthFormOf(file);
    if (!form) return std::nullopt;
    const THeaders headers = ReadHeaders(file);
    const std::uint32_t bits = *form == TRunLengthForm::EightBits ? 8 : 4;
    if (headers.BitsPerPixel != bits || !SizeFits(headers) || headers.PixelStart > file.size())
        return std::nullopt;
    std::optional<std::vector<std::uint32_t>> colours = ColourTable(file, headers);
    if (!colours) return std::nullopt;
    // A data size, when given, must be there in full.
    std::span<const std::uint8_t> data = file.subspan(headers.PixelStart);
    if (headers.DataSize != 0) {
        if (headers.DataSize > data.size()) return std::nullopt;
        data = data.first(headers.DataSize);
    }
    TIndexedPicture picture;
    picture.Width = static_cast<std::uint32_t>(headers.Width);
    picture.Height = static_cast<std::uint32_t>(headers.Height);
    std::optional<std::vector<std::uint8_t>> indices =
        DecodeRunLengths(data, picture.Width, picture.Height, *form);
    if (!indices) return std::nullopt;
    picture.Colours = std::move(*colours);
    picture.Indices = std::move(*indices);
    return picture;
}

}  // namespace bitmap
