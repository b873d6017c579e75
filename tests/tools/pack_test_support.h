#pragma once

#include <QImage>
#include <filesystem>
#include <map>
#include <string>

namespace testing_support {

// Every file under `directory` with its bytes, to see that nothing changed.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& directory);

std::string ReadBytes(const std::filesystem::path& path);

// A small real bitmap, as the tool and the window read them.
void WriteBitmap(const std::filesystem::path& path, int width = 40, int height = 20);

// Share of pixels darker than mid-grey in rows [top, bottom) of `image`.
double DarkShare(const QImage& image, int top, int bottom);

}  // namespace testing_support
