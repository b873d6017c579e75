#include "tests/exam/bitmap_writer.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr int kHeadersSize = 14 + 40;
constexpr int kPaletteSize = 2 * 4;

void PutLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::int32_t GetLittleEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

void WriteBitmap(const std::filesystem::path& path, int width, int height) {
    // One bit per pixel keeps the files small: a 432 x 300 picture is 17 kB.
    const auto rowSize = static_cast<std::uint32_t>((width + 31) / 32 * 4);
    const std::uint32_t pixelBytes = rowSize * static_cast<std::uint32_t>(height);
    std::string bytes = "BM";
    PutLittleEndian(bytes, kHeadersSize + kPaletteSize + pixelBytes, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, kHeadersSize + kPaletteSize, 4);
    PutLittleEndian(bytes, 40, 4);
    PutLittleEndian(bytes, static_cast<std::uint32_t>(width), 4);
    PutLittleEndian(bytes, static_cast<std::uint32_t>(height), 4);
    PutLittleEndian(bytes, 1, 2);  // planes
    PutLittleEndian(bytes, 1, 2);  // bits per pixel
    for (int i = 0; i < 6; ++i) PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 0x000000, 4);  // palette: black, white
    PutLittleEndian(bytes, 0xFFFFFF, 4);
    bytes.append(pixelBytes, '\xFF');
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::optional<TBitmapSize> ReadBitmapSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(kHeadersSize, '\0');
    if (!in.read(bytes.data(), kHeadersSize) || bytes.compare(0, 2, "BM") != 0) return std::nullopt;
    const std::int32_t width = GetLittleEndian32(bytes, 18);
    const std::int32_t height = GetLittleEndian32(bytes, 22);
    if (width <= 0 || height <= 0 || width > 10000 || height > 10000) return std::nullopt;
    return TBitmapSize{width, height};
}
