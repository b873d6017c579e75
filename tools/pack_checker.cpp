#include "tools/pack_checker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "bitmap/bitmap_file.h"
#include "exam/answer_key.h"
#include "platform/app_error.h"
#include "platform/file_paths.h"
#include "platform/whole_file.h"
#include "settings/exam_parameters.h"
#include "settings/ini_document.h"
#include "study/explanation.h"
#include "study/topics.h"
#include "tools/pack_files.h"
#include "tools/pack_parameters_advice.h"
#include "tools/question_source.h"
#include "tools/staging_dir.h"
#include "tools/utf8_text.h"

namespace fs = std::filesystem;

namespace pack {
namespace {

struct TKeyEntry {
    int Line = 0;
    char Letter = 0;
};

const std::string kKeyFile(kAnswerKeyFileName);
const std::string kTopicFile(kTopicFileName);

std::string KeyLocation(int line) { return kKeyFile + ":" + std::to_string(line) + ": "; }

class TFolderChecker {
  public:
    TFolderChecker(const std::string& directory, std::string_view filler)
        : dir_(directory), filler_(filler) {}
    TCheckReport Run();

  private:
    void ReadKeys();
    void OnKeyLine(int line, const TKeyLine& key);
    void CheckKeyLetter(int line, const TKeyLine& key);
    void CheckMarker();
    void CheckPictures();
    void CheckPicture(int number, const TKeyEntry& key);
    void CheckQuestionText(int number);
    void CheckUnusedPictures();
    void CheckGaps();
    void CheckTopics();
    void CheckExplanations();
    void CheckExplanation(int number);
    void CheckUnusedExplanations();
    void CheckExamName();
    void AddAdvice();
    void Problem(std::string text) { report_.Problems.push_back(std::move(text)); }

    fs::path dir_;
    std::string filler_;
    std::map<int, TKeyEntry> keys_;  // numbers 1 to 1000 only
    std::set<std::string> usedPictures_;
    std::set<std::string> usedExplanations_;
    std::vector<int> unexplained_;
    TCheckReport report_;
};

TCheckReport TFolderChecker::Run() {
    if (auto restored = RestoreInterruptedSwap(dir_)) report_.Notes.push_back(*restored);
    std::error_code error;
    if (!fs::is_directory(dir_, error)) {
        Problem(dir_.string() + ": map niet gevonden");
        return std::move(report_);
    }
    ReadKeys();
    CheckMarker();
    CheckPictures();
    CheckUnusedPictures();
    CheckGaps();
    CheckTopics();
    CheckExamName();
    AddAdvice();
    CheckExplanations();
    return std::move(report_);
}

void TFolderChecker::ReadKeys() {
    const std::string path = (dir_ / kKeyFile).string();
    if (!platform::FileExists(path)) return Problem(kKeyFile + ": bestand niet gevonden");
    try {
        ReadAnswerKeyFile(path, [this](int line, const TKeyLine& key) {
            OnKeyLine(line, key);
            return true;
        });
    } catch (const TAppError& error) {
        Problem(kKeyFile + ": " + error.Message());
    }
    if (keys_.empty())
        Problem(kKeyFile + ": geen enkele sleutelregel voor vraag 1 tot en met 1000");
}

void TFolderChecker::OnKeyLine(int line, const TKeyLine& key) {
    if (key.Kind == TKeyLine::TKind::Invalid) {
        return Problem(KeyLocation(line) + key.Error + " (het programma stopt hier met lezen)");
    }
    if (key.Kind != TKeyLine::TKind::Key) return;
    if (key.Number < kLowestQuestionNumber || key.Number > kHighestQuestionNumber) {
        return Problem(KeyLocation(line) + "vraagnummer " + std::to_string(key.Number) +
                       " ligt niet tussen 1 en 1000");
    }
    CheckKeyLetter(line, key);
    const auto earlier = keys_.find(key.Number);
    if (earlier != keys_.end()) {
        Problem(KeyLocation(line) + "vraag " + std::to_string(key.Number) + " staat ook op regel " +
                std::to_string(earlier->second.Line) + "; deze regel telt");
    }
    keys_[key.Number] = {line, key.Answer.empty() ? ' ' : key.Answer.front()};
}

void TFolderChecker::CheckKeyLetter(int line, const TKeyLine& key) {
    const char letter = key.Answer.empty() ? ' ' : key.Answer.front();
    if ((letter >= 'A' && letter <= 'D') || letter == '#') return;
    if (letter == ' ') return Problem(KeyLocation(line) + "geen antwoordletter na de komma");
    Problem(KeyLocation(line) + "antwoord \"" + std::string(1, letter) +
            "\" kan nooit goed zijn; gebruik A, B, C, D of #");
}

void TFolderChecker::CheckMarker() {
    if (platform::FileExists((dir_ / kMarkerPictureName).string())) return;
    Problem(std::string(kMarkerPictureName) +
            ": bestand niet gevonden; zonder dit bestand zoekt het programma de afbeeldingen in de "
            "map erboven");
}

void TFolderChecker::CheckPictures() {
    for (const auto& [number, key] : keys_) {
        CheckPicture(number, key);
        CheckQuestionText(number);
    }
}

// A question's text beside its picture is optional; where it is, a screen
// reader reads it out, so it must be UTF-8. The program reads at most
// kLongestQuestionText bytes of it, and so does the check.
void TFolderChecker::CheckQuestionText(int number) {
    const std::optional<std::string> found =
        platform::FindFile((dir_ / QuestionTextName(number, filler_)).string());
    if (!found) return;
    std::ifstream file(*found, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(kLongestQuestionText) + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::string name = fs::path(*found).filename().string();
    if (file.bad() || !file.is_open()) return Problem(name + ": kan het bestand niet lezen");
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    if (bytes.size() > static_cast<std::size_t>(kLongestQuestionText)) {
        Problem(name + ": te groot (meer dan " + std::to_string(kLongestQuestionText) +
                " bytes); een schermlezer krijgt alleen het begin");
        bytes.resize(static_cast<std::size_t>(kLongestQuestionText));
        // A character cut in two at the bound is the cut's doing, not the file's.
        for (int i = 0; i < 3 && !bytes.empty() && !IsValidUtf8(bytes) &&
                        (static_cast<unsigned char>(bytes.back()) & 0x80) != 0;
             ++i)
            bytes.pop_back();
    }
    if (!IsValidUtf8(bytes)) {
        Problem(name +
                ": geen geldige UTF-8-tekst; een schermlezer leest deze vraag verkeerd voor");
    }
}

void TFolderChecker::CheckPicture(int number, const TKeyEntry& key) {
    const std::string name = QuestionPictureName(number, filler_);
    const std::optional<std::string> found = platform::FindFile((dir_ / name).string());
    if (!found) {
        return Problem(KeyLocation(key.Line) + "vraag " + std::to_string(number) +
                       " heeft geen afbeelding " + name);
    }
    usedPictures_.insert(fs::path(*found).filename().string());
    try {
        bitmap::ReadBitmapFile(*found);
    } catch (const TAppError& error) {
        Problem(fs::path(*found).filename().string() + ": geen geldige bitmap (" + error.Message() +
                ")");
    }
}

void TFolderChecker::CheckUnusedPictures() {
    std::vector<std::string> unused;
    std::error_code error;
    for (fs::directory_iterator it(dir_, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (PackFileKind(name) != TPackFileKind::Picture) continue;
        if (!usedPictures_.contains(name)) unused.push_back(name);
    }
    std::sort(unused.begin(), unused.end());
    for (const std::string& name : unused) {
        Problem(name + ": geen sleutelregel in " + kKeyFile + " wijst naar deze afbeelding");
    }
}

// Random choice reaches every number from 1 to the highest, so each needs a question.
void TFolderChecker::CheckGaps() {
    int expected = kLowestQuestionNumber;
    for (const auto& [number, key] : keys_) {
        if (number == expected + 1) {
            Problem(kKeyFile + ": vraag " + std::to_string(expected) +
                    " ontbreekt; de willekeurige keuze kan dat nummer kiezen");
        } else if (number > expected) {
            Problem(kKeyFile + ": vragen " + std::to_string(expected) + " tot en met " +
                    std::to_string(number - 1) +
                    " ontbreken; de willekeurige keuze kan die nummers kiezen");
        }
        expected = number + 1;
    }
}

// The topic file is optional; when it is there, it must cover exactly the
// questions of the key, so the overview and the mock exam count every one.
void TFolderChecker::CheckTopics() {
    std::optional<TTopics> topics;
    try {
        topics = ReadTopicFile((dir_ / kTopicFile).string());
    } catch (const TAppError& error) {
        return Problem(kTopicFile + ": " + error.what());
    }
    if (!topics) return;
    for (const TTopicFileError& error : topics->Errors) {
        const std::string where = error.Line > 0 ? ":" + std::to_string(error.Line) : "";
        Problem(kTopicFile + where + ": " + error.Message);
    }
    for (const auto& [topic, name] : topics->Names) {
        if (!IsValidUtf8(name))
            Problem(kTopicFile + ": de naam van onderwerp " + std::to_string(topic) +
                    " is geen geldige UTF-8");
    }
    if (topics->TopicOf.empty()) return;
    for (const auto& [number, key] : keys_) {
        if (!topics->TopicOf.contains(number))
            Problem(kTopicFile + ": vraag " + std::to_string(number) + " heeft geen onderwerp");
    }
    for (const auto& [number, topic] : topics->TopicOf) {
        if (!keys_.contains(number))
            Problem(kTopicFile + ": vraag " + std::to_string(number) + " staat niet in " +
                    kKeyFile);
    }
}

// The folder of explanations is optional; when it is there, each file is read
// as the program reads it, and a question without one is worth a word of advice.
void TFolderChecker::CheckExplanations() {
    std::error_code error;
    if (!fs::is_directory(dir_ / kExplanationFolderName, error)) return;
    for (const auto& [number, key] : keys_) CheckExplanation(number);
    CheckUnusedExplanations();
    if (unexplained_.empty()) return;
    std::string list;
    for (std::size_t i = 0; i < unexplained_.size() && i < 10; ++i)
        list += (i == 0 ? "" : ", ") + std::to_string(unexplained_[i]);
    if (unexplained_.size() > 10) list += ", ...";
    report_.Advice.push_back("advies: " + std::to_string(unexplained_.size()) + " van de " +
                             std::to_string(keys_.size()) + " vragen hebben geen uitleg (vraag " +
                             list + ")");
}

void TFolderChecker::CheckExplanation(int number) {
    const std::string wanted =
        (dir_ / kExplanationFolderName / QuestionTextName(number, filler_)).string();
    const std::optional<std::string> found = platform::FindFile(wanted);
    if (!found) return unexplained_.push_back(number);
    const std::string name = fs::path(*found).filename().string();
    usedExplanations_.insert(name);
    const std::string where = std::string(kExplanationFolderName) + "/" + name + ": ";
    const platform::TFileRead file = platform::ReadWholeFile(*found, kLargestExplanationFile);
    if (file.status == platform::TFileReadStatus::TooLarge)
        return Problem(where + "te groot (meer dan " + std::to_string(kLargestExplanationFile) +
                       " bytes); het programma toont deze uitleg niet");
    if (file.status != platform::TFileReadStatus::Read)
        return Problem(where + "kan het bestand niet lezen");
    if (const auto problem = ExplanationProblem(ExplanationFileText(file.contents)))
        Problem(where + "de uitleg " + *problem + "; het programma toont deze uitleg niet");
}

void TFolderChecker::CheckUnusedExplanations() {
    std::vector<std::string> unused;
    std::error_code error;
    for (fs::directory_iterator it(dir_ / kExplanationFolderName, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!usedExplanations_.contains(name)) unused.push_back(name);
    }
    std::sort(unused.begin(), unused.end());
    for (const std::string& name : unused)
        Problem(std::string(kExplanationFolderName) + "/" + name + ": geen sleutelregel in " +
                kKeyFile + " wijst naar deze uitleg");
}

// The name a chooser shows beside the folder: one line of UTF-8, not too long.
void TFolderChecker::CheckExamName() {
    const platform::TFileRead file = platform::ReadWholeFile(
        (dir_ / settings::kExamParametersFileName).string(), settings::kLargestExamParametersFile);
    if (file.status == platform::TFileReadStatus::TooLarge)
        Problem(std::string(settings::kExamParametersFileName) + ": te groot (meer dan " +
                std::to_string(settings::kLargestExamParametersFile) + " bytes)");
    if (file.status != platform::TFileReadStatus::Read) return;
    const std::optional<std::string> name =
        settings::TIniDocument::Parse(file.contents).ReadString("Examen", "Naam");
    if (!name || name->empty()) return;
    if (const std::optional<std::string> problem = settings::ExamNameProblem(*name))
        Problem(std::string(settings::kExamParametersFileName) + ": de naam (Naam=) " + *problem);
}

// Only what examen.ini lacks: a built pack holds both values already.
void TFolderChecker::AddAdvice() {
    if (keys_.empty()) return;
    const bool usesD = std::any_of(keys_.begin(), keys_.end(),
                                   [](const auto& k) { return k.second.Letter == 'D'; });
    report_.Advice =
        ParameterAdvice(keys_.rbegin()->first, usesD, settings::ReadExamParameters(dir_.string()));
}

}  // namespace

TCheckReport CheckExamFolder(const std::string& directory, std::string_view filler) {
    return TFolderChecker(directory, filler).Run();
}

}  // namespace pack
