#include "tests/tools/pack_test_support.h"

#include <QColor>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace testing_support {

std::map<std::string, std::string> Snapshot(const fs::path& directory) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory)) {
        files[fs::relative(entry.path(), directory).string()] =
            entry.is_regular_file() ? ReadBytes(entry.path()) : "";
    }
    return files;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void WriteBitmap(const fs::path& path, int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::gray);
    if (!image.save(QString::fromStdString(path.string()), "BMP"))
        throw std::runtime_error("cannot write bitmap");
}

double DarkShare(const QImage& image, int top, int bottom) {
    long dark = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    const long all = static_cast<long>(bottom - top) * image.width();
    return all == 0 ? 0.0 : static_cast<double>(dark) / static_cast<double>(all);
}

}  // namespace testing_support
