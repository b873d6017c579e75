#include "ui/start/program_start.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>

#include "settings/exam_parameters.h"
#include "settings/recent_exams.h"
#include "settings/settings_location.h"
#include "ui/start/exam_chooser.h"
#include "ui/window/message_boxes.h"
#include "ui/window/tarvelo_unit.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kRecentExamsFileName = "recente-examens.txt";

std::string RecentExamsFile() {
    return (fs::path(UserConfigFolder()) / kRecentExamsFileName).string();
}

// The folder to start in, or nothing when the user closed the chooser.
std::optional<std::string> ChooseFolder(const std::string& besideSettings) {
    TExamChoices choices;
    choices.Recent = settings::UsableRecentExams(RecentExamsFile());
    for (const std::string& folder : choices.Recent) {
        const std::optional<settings::TExamParameters> pack = settings::ReadExamParameters(folder);
        if (pack && pack->Naam) choices.PackNames[folder] = *pack->Naam;
    }
    if (!besideSettings.empty()) choices.Banks = settings::FindBundledBanks(besideSettings);
    TExamChooser chooser(choices);
    if (chooser.exec() != QDialog::Accepted) return std::nullopt;
    return chooser.ChosenFolder();
}

// Runs its work once, just after the window's first drawing.
class TAfterFirstPaint final : public QObject {
  public:
    TAfterFirstPaint(QWidget& window, std::function<void()> work)
        : QObject(&window), work_(std::move(work)) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                work_();
                deleteLater();
            });
        }
        return false;
    }

  private:
    std::function<void()> work_;
};

// The list is written (two syncs) once the window is on screen, not before;
// what goes wrong is said once.
void RememberOnceShown(TForm1& form, const std::string& folder, IMessageBoxes& boxes) {
    new TAfterFirstPaint(form, [folder, &boxes] {
        const std::string listFile = RecentExamsFile();
        const QString shown = QFile::decodeName(folder.c_str());
        if (!settings::FitsTheList(folder)) {
            boxes.Inform(QStringLiteral("De map \"%1\" kan niet in de lijst van recente examens: "
                                        "de naam bevat een regeleinde.")
                             .arg(shown));
        } else if (!settings::RememberExam(listFile, folder)) {
            boxes.Inform(QStringLiteral("De lijst van recente examens kon niet worden bewaard in "
                                        "%1.")
                             .arg(QFile::decodeName(listFile.c_str())));
        }
    });
}

}  // namespace

std::string UserConfigFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString();
}

int RunTarvelo(const settings::TStartArguments& start, const std::string& besideSettings,
               IMessageBoxes& boxes) {
    TFormStart formStart;
    std::optional<std::string> remember;
    std::optional<std::string> folder;
    if (start.Mode == settings::TStartMode::Folder) folder = start.Folder;
    if (start.Mode == settings::TStartMode::Choose) {
        folder = ChooseFolder(besideSettings);
        if (!folder) return 0;
    }
    if (folder) {
        const std::string problem = settings::EnterExamFolder(*folder);
        if (!problem.empty()) {
            boxes.ReportError(QString::fromStdString(problem));
            return settings::kWrongUseExitCode;
        }
        std::error_code error;
        const fs::path here = fs::current_path(error);
        if (!error && settings::HoldsAnswerKey(here)) remember = here.string();
        // Said here, once; the chooser only passes over such a file's name.
        settings::TExamParametersRead pack = settings::ReadExamParametersFile(".");
        if (!pack.Problem.empty()) boxes.Inform(QString::fromStdString(pack.Problem));
        formStart.ExamParameters = std::move(pack.Parameters);
    }

    std::string settingsPath = besideSettings;
    if (!besideSettings.empty()) {
        const settings::TSettingsLocation location =
            settings::ChooseSettingsLocation(besideSettings, UserConfigFolder());
        if (location.WriteTo != besideSettings) {
            std::error_code error;
            fs::create_directories(fs::path(location.WriteTo).parent_path(), error);
            formStart.ReadSettingsFrom = location.ReadFrom;
        }
        settingsPath = location.WriteTo;
    }

    TForm1 form(settingsPath, {}, formStart);
    // Start-up closes the window itself when the exam has no answer key.
    if (form.WasClosed()) return 0;
    form.show();
    if (remember) RememberOnceShown(form, *remember, boxes);
    QApplication::exec();
    return 0;
}
