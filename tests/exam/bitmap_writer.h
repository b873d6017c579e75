#pragma once

#include <filesystem>
#include <optional>

// Tiny real BMP files for the exam tests.
struct TBitmapSize {
    int Width = 0;
    int Height = 0;
};

// An uncompressed one-bit bitmap of the given size, all white.
void WriteBitmap(const std::filesystem::path& path, int width, int height);

// The size from a BMP file's headers; nothing when the file is not a bitmap
// of a sane size.
std::optional<TBitmapSize> ReadBitmapSize(const std::filesystem::path& path);
