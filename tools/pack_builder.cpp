#include "tools/pack_builder.h"

#include <QImageReader>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app_error.h"
#include "platform/file_paths.h"
#include "tools/staging_dir.h"

namespace fs = std::filesystem;

namespace pack {
namespace {

bool ReadWholeFile(const std::string& path, std::string& text) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return false;
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    text = contents.str();
    return !file.bad();
}

// Illustrations are PNG or BMP files beside the source; the name may differ in letter case.
QImage ReadIllustration(const TSourceQuestion& question, const fs::path& sourceDir,
                        std::string& error) {
    const std::string wanted = (sourceDir / question.Illustration).string();
    const std::optional<std::string> found = platform::FindFile(wanted);
    if (!found) {
        error =
            "afbeelding \"" + question.Illustration + "\" niet gevonden (gezocht: " + wanted + ")";
        return {};
    }
    QImageReader reader(QString::fromStdString(*found));
    const QByteArray format = reader.format();
    QImage image = (format == "png" || format == "bmp") ? reader.read() : QImage();
    if (image.isNull())
        error = "afbeelding \"" + question.Illustration + "\" is geen leesbare PNG of BMP";
    return image;
}

std::vector<QImage> ReadIllustrations(TQuestionSource& source, const fs::path& sourceDir) {
    std::vector<QImage> illustrations(source.Questions.size());
    for (std::size_t i = 0; i < source.Questions.size(); ++i) {
        const TSourceQuestion& question = source.Questions[i];
        if (question.Illustration.empty()) continue;
        std::string error;
        illustrations[i] = ReadIllustration(question, sourceDir, error);
        if (!error.empty()) source.Errors.push_back({question.IllustrationLine, error});
    }
    std::stable_sort(source.Errors.begin(), source.Errors.end(),
                     [](const TSourceError& a, const TSourceError& b) { return a.Line < b.Line; });
    return illustrations;
}

void WriteTextFile(const fs::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    if (!file) throw AppError(path.string() + ": kan het bestand niet schrijven");
}

// 24 bits per pixel, the form every bitmap reader knows.
void WriteBitmap(const fs::path& path, const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    if (!rgb.save(QString::fromStdString(path.string()), "BMP")) {
        throw AppError(path.string() + ": kan het bestand niet schrijven");
    }
}

void WriteFiles(const fs::path& dir, const TQuestionSource& source,
                const std::vector<QImage>& illustrations, const TBuildOptions& options,
                const std::string& sourceName) {
    WriteTextFile(dir / kAnswerKeyFileName, AnswerKeyText(source.Questions, sourceName));
    WriteBitmap(dir / kMarkerPictureName, RenderTitlePicture(options.Style));
    for (std::size_t i = 0; i < source.Questions.size(); ++i) {
        const TSourceQuestion& question = source.Questions[i];
        WriteBitmap(dir / QuestionPictureName(question.Number, options.Filler),
                    RenderQuestionPicture(question, illustrations[i], options.Style));
    }
}

void Summarise(const TQuestionSource& source, TBuildResult& result) {
    result.QuestionCount = static_cast<int>(source.Questions.size());
    for (const TSourceQuestion& question : source.Questions) {
        result.HighestNumber = std::max(result.HighestNumber, question.Number);
        if (question.Answers.size() == static_cast<std::size_t>(kMostAnswers))
            result.UsesFourAnswers = true;
    }
}

}  // namespace

TBuildResult BuildPack(const std::string& sourcePath, const std::string& outDir,
                       const TBuildOptions& options) {
    TBuildResult result;
    std::string text;
    if (!ReadWholeFile(sourcePath, text)) {
        result.Errors.push_back(sourcePath + ": kan het bestand niet lezen");
        return result;
    }
    TQuestionSource source = ParseQuestionSource(text);
    const std::vector<QImage> illustrations =
        ReadIllustrations(source, fs::path(sourcePath).parent_path());
    for (const TSourceError& error : source.Errors)
        result.Errors.push_back(FormatSourceError(sourcePath, error));
    if (!result.Errors.empty()) return result;
    try {
        TStagingDir staging(outDir);
        WriteFiles(staging.Path(), source, illustrations, options,
                   fs::path(sourcePath).filename().string());
        staging.Commit();
    } catch (const std::exception& error) {
        result.Errors.push_back(error.what());
        return result;
    }
    Summarise(source, result);
    return result;
}

}  // namespace pack
