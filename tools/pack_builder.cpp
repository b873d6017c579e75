#include "tools/pack_builder.h"

#include <QImageReader>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/app_error.h"
#include "platform/file_paths.h"
#include "platform/whole_file.h"
#include "settings/exam_parameters.h"
#include "study/explanation.h"
#include "study/topics.h"
#include "tools/bank_advice.h"
#include "tools/bitmap_encoding.h"
#include "tools/pack_parameters_advice.h"
#include "tools/staging_dir.h"

namespace fs = std::filesystem;

namespace pack {
namespace {

struct TIllustration {
    std::string Path;  // as found beside the source
    QImage Picture;
};

// Illustrations are PNG or BMP files beside the source; the name may differ in letter case.
TIllustration ReadIllustration(const TSourceQuestion& question, const fs::path& sourceDir) {
    const std::string wanted = (sourceDir / question.Illustration).string();
    const std::optional<std::string> found = platform::FindFile(wanted);
    if (!found) {
        throw TAppError("afbeelding \"" + question.Illustration +
                        "\" niet gevonden (gezocht: " + wanted + ")");
    }
    QImageReader reader(QString::fromStdString(*found));
    const QByteArray format = reader.format();
    QImage image = (format == "png" || format == "bmp") ? reader.read() : QImage();
    if (image.isNull())
        throw TAppError("afbeelding \"" + question.Illustration + "\" is geen leesbare PNG of BMP");
    return {*found, image};
}

std::vector<TIllustration> ReadIllustrations(TQuestionSource& source, const fs::path& sourceDir) {
    std::vector<TIllustration> illustrations(source.Questions.size());
    for (std::size_t i = 0; i < source.Questions.size(); ++i) {
        const TSourceQuestion& question = source.Questions[i];
        if (question.Illustration.empty()) continue;
        try {
            illustrations[i] = ReadIllustration(question, sourceDir);
        } catch (const TAppError& error) {
            source.Errors.push_back({question.IllustrationLine, error.Message()});
        }
    }
    std::stable_sort(source.Errors.begin(), source.Errors.end(),
                     [](const TSourceError& a, const TSourceError& b) { return a.Line < b.Line; });
    return illustrations;
}

bool IsInside(const fs::path& file, const fs::path& directory) {
    const fs::path resolved = ResolvedPath(file);
    return std::mismatch(directory.begin(), directory.end(), resolved.begin(), resolved.end())
               .first == directory.end();
}

// An earlier pack holds nothing but its own files (key, parameters, topic file,
// pictures and question texts), as plain files, and its folder of explanations.
bool IsPackFile(const fs::directory_entry& entry) {
    std::error_code error;
    return entry.symlink_status(error).type() == fs::file_type::regular &&
           PackFileKind(entry.path().filename().string()) != TPackFileKind::Other;
}

// The folder of explanations as a build writes it: a real folder of plain
// text files named after the pictures.
bool IsExplanationFolder(const fs::directory_entry& entry) {
    std::error_code error;
    if (entry.path().filename() != kExplanationFolderName ||
        entry.symlink_status(error).type() != fs::file_type::directory)
        return false;
    for (fs::directory_iterator it(entry.path(), error), end; !error && it != end;
         it.increment(error)) {
        if (!IsPackFile(*it) ||
            PackFileKind(it->path().filename().string()) != TPackFileKind::QuestionText)
            return false;
    }
    return !error;
}

// The build replaces the whole of `outDir`, so it must be new, empty or an
// earlier pack, and none of the build's own inputs may lie in it.
void CheckReplaceable(const std::string& outDir, const std::vector<std::string>& inputs) {
    const fs::path resolved = ResolvedPath(outDir);
    std::error_code error;
    const fs::file_status status = fs::status(resolved, error);
    if (!fs::exists(status)) return;
    if (!fs::is_directory(status)) throw TAppError(outDir + ": dit is geen map; kies een map");
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(resolved, error), end; !error && it != end; it.increment(error))
        entries.push_back(*it);
    if (error) throw TAppError(outDir + ": kan de map niet lezen");
    if (entries.empty()) return;
    std::sort(entries.begin(), entries.end());
    const bool hasKey = std::any_of(entries.begin(), entries.end(), [](const auto& entry) {
        return IsPackFile(entry) &&
               PackFileKind(entry.path().filename().string()) == TPackFileKind::AnswerKey;
    });
    if (!hasKey) {
        throw TAppError(outDir + ": de map is niet leeg en er staat geen " +
                        std::string(kAnswerKeyFileName) +
                        " in, dus het is geen examenmap; kies een lege of nieuwe map");
    }
    for (const fs::directory_entry& entry : entries) {
        if (IsPackFile(entry) || IsExplanationFolder(entry)) continue;
        throw TAppError(outDir + ": " + entry.path().filename().string() +
                        " hoort niet bij een examenmap en de hele map wordt vervangen; haal het "
                        "weg of kies een andere map");
    }
    for (const std::string& input : inputs) {
        if (!IsInside(input, resolved)) continue;
        throw TAppError(outDir + ": " + input +
                        " staat in deze map, die helemaal vervangen wordt; kies een andere uitmap");
    }
}

void WriteBytes(const fs::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    if (!file) throw TAppError(path.string() + ": kan het bestand niet schrijven");
}

// With a colour table where the picture has few enough colours (text and
// grey drawings on white nearly always do), else 24 bits per pixel.
void WriteBitmap(const fs::path& path, const QImage& picture) {
    if (const std::optional<std::string> bytes = EncodePaletteBitmap(picture))
        return WriteBytes(path, *bytes);
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    if (!rgb.save(QString::fromStdString(path.string()), "BMP")) {
        throw TAppError(path.string() + ": kan het bestand niet schrijven");
    }
}

// The pack's own parameters, which Tarvelo takes when started with the
// folder: every question in the random choice, the fourth button when a
// question has four answers, and the filler the pictures were named with.
void WriteExamParameters(const fs::path& dir, const TQuestionSource& source,
                         const TBuildOptions& options) {
    int highest = 0;
    bool fourAnswers = false;
    for (const TSourceQuestion& question : source.Questions) {
        highest = std::max(highest, question.Number);
        fourAnswers =
            fourAnswers || question.Answers.size() == static_cast<std::size_t>(kMostAnswers);
    }
    const std::optional<std::string> name =
        source.Name.empty() ? std::nullopt : std::optional<std::string>(source.Name);
    if (!settings::WriteExamParameters(dir.string(), WantedMaxVragen(highest), fourAnswers ? 4 : 3,
                                       options.Filler, name))
        throw TAppError((dir / settings::kExamParametersFileName).string() +
                        ": kan het bestand niet schrijven");
}

// The source's own check makes topics all or nothing.
bool HasTopics(const TQuestionSource& source) {
    return !source.Questions.empty() && source.Questions.front().Topic != 0;
}

// Only questions with an explanation get a file, and only a source with
// explanations gets the folder, so packs without stay as they were.
void WriteExplanations(const fs::path& dir, const TQuestionSource& source,
                       const TBuildOptions& options) {
    const fs::path folder = dir / kExplanationFolderName;
    for (const TSourceQuestion& question : source.Questions) {
        if (question.Explanation.empty()) continue;
        std::error_code error;
        fs::create_directory(folder, error);
        if (error) throw TAppError(folder.string() + ": kan de map niet maken");
        WriteBytes(folder / QuestionTextName(question.Number, options.Filler),
                   ExplanationFileContents(question.Explanation));
    }
}

void WriteFiles(const fs::path& dir, const TQuestionSource& source,
                const std::vector<TIllustration>& illustrations, const TBuildOptions& options,
                const std::string& sourceName) {
    WriteBytes(dir / kAnswerKeyFileName, AnswerKeyText(source.Questions, sourceName));
    WriteExamParameters(dir, source, options);
    if (HasTopics(source)) WriteBytes(dir / kTopicFileName, TopicFileText(source, sourceName));
    WriteBitmap(dir / kMarkerPictureName, RenderTitlePicture(options.Style));
    for (std::size_t i = 0; i < source.Questions.size(); ++i) {
        const TSourceQuestion& question = source.Questions[i];
        WriteBitmap(dir / QuestionPictureName(question.Number, options.Filler),
                    RenderQuestionPicture(question, illustrations[i].Picture, options.Style));
        WriteBytes(dir / QuestionTextName(question.Number, options.Filler),
                   QuestionPlainText(question));
    }
    WriteExplanations(dir, source, options);
}

std::vector<std::string> FormScoreLines(const TQuestionSource& source) {
    const std::vector<TFormScore> scores = FormScores(source);
    std::vector<std::string> lines;
    for (const TFormScore& score : scores) lines.push_back(FormScoreLine(score));
    lines.push_back(BestFormStrategyLine(scores.front()));
    return lines;
}

void Summarise(const TQuestionSource& source, TBuildResult& result) {
    result.MixedAnswers = MixedAnswersNote(source);
    result.BankAdvice = BankAdvice(source);
    result.FormScoreLines = FormScoreLines(source);
    result.QuestionCount = static_cast<int>(source.Questions.size());
    for (const TSourceQuestion& question : source.Questions) {
        result.HighestNumber = std::max(result.HighestNumber, question.Number);
        if (question.Answers.size() == static_cast<std::size_t>(kMostAnswers))
            result.UsesFourAnswers = true;
    }
    std::set<int> topics;
    for (const TSourceQuestion& question : source.Questions)
        if (question.Topic != 0) topics.insert(question.Topic);
    result.TopicCount = static_cast<int>(topics.size());
}

}  // namespace

TSourceCheck CheckSourceFile(const std::string& sourcePath) {
    TSourceCheck result;
    const platform::TFileRead sourceFile = platform::ReadWholeFile(sourcePath);
    if (sourceFile.status != platform::TFileReadStatus::Read) {
        result.Errors.push_back(sourcePath + ": kan het bestand niet lezen");
        return result;
    }
    TQuestionSource source = ParseQuestionSource(sourceFile.contents);
    ReadIllustrations(source, fs::path(sourcePath).parent_path());
    for (const TSourceError& error : source.Errors)
        result.Errors.push_back(FormatSourceError(sourcePath, error));
    result.MixedAnswers = MixedAnswersNote(source);
    result.BankAdvice = BankAdvice(source);
    result.FormScoreLines = FormScoreLines(source);
    return result;
}

TBuildResult BuildPack(const std::string& sourcePath, const std::string& outDir,
                       const TBuildOptions& options) {
    TBuildResult result;
    // What stopped builds left: the old pack back in place, their temporary folders gone.
    if (auto restored = RestoreInterruptedSwap(outDir)) result.Notes.push_back(*restored);
    for (std::string& note : RemoveAbandonedStaging(outDir)) result.Notes.push_back(note);
    const platform::TFileRead sourceFile = platform::ReadWholeFile(sourcePath);
    if (sourceFile.status != platform::TFileReadStatus::Read) {
        result.Errors.push_back(sourcePath + ": kan het bestand niet lezen");
        return result;
    }
    TQuestionSource source = ParseQuestionSource(sourceFile.contents);
    const std::vector<TIllustration> illustrations =
        ReadIllustrations(source, fs::path(sourcePath).parent_path());
    for (const TSourceError& error : source.Errors)
        result.Errors.push_back(FormatSourceError(sourcePath, error));
    if (!result.Errors.empty()) return result;
    std::vector<std::string> inputs{sourcePath};
    for (const TIllustration& illustration : illustrations)
        if (!illustration.Path.empty()) inputs.push_back(illustration.Path);
    try {
        CheckReplaceable(outDir, inputs);
        TStagingDir staging(outDir);
        WriteFiles(staging.Path(), source, illustrations, options,
                   fs::path(sourcePath).filename().string());
        if (auto note = staging.Commit()) result.Notes.push_back(*note);
    } catch (const TSwapError& error) {
        result.Errors.push_back(error.what());
        result.OutDirChanged = true;
        return result;
    } catch (const std::exception& error) {
        result.Errors.push_back(error.what());
        return result;
    }
    Summarise(source, result);
    return result;
}

}  // namespace pack
