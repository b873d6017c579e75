// tarvelo-pack: makes an exam folder for Tarvelo from a question source, and
// checks an exam folder as the program would read it.

#include <QGuiApplication>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/app_error.h"
#include "tools/command_line.h"
#include "tools/pack_builder.h"
#include "tools/pack_checker.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitProblems = 1;
constexpr int kExitUsage = 2;

QtMessageHandler qtHandler = nullptr;

// The pictures are painted off screen: Qt's remark that the session has no
// runtime folder (a root shell, a cron job) means nothing to a tool's user.
void WithoutSessionRemarks(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: "))) return;
    qtHandler(type, context, message);
}

void PrintMixedAnswers(const std::optional<std::string>& note) {
    if (note) std::cout << *note << '\n';
}

void PrintBankAdvice(const std::vector<std::string>& advice,
                     const std::vector<std::string>& formScores, bool showFormScores) {
    for (const std::string& line : advice) std::cout << line << '\n';
    if (!showFormScores) return;
    for (const std::string& line : formScores) std::cout << line << '\n';
}

std::string ProblemCount(std::size_t count) {
    if (count == 0) return "geen problemen gevonden";
    return std::to_string(count) + (count == 1 ? " probleem gevonden" : " problemen gevonden");
}

int RunBuild(const pack::TCommandLine& line) {
    const pack::TBuildResult result = pack::BuildPack(line.Source, line.Directory, line.Options);
    for (const std::string& note : result.Notes) std::cerr << note << '\n';
    for (const std::string& error : result.Errors) std::cerr << error << '\n';
    if (!result.Errors.empty()) {
        if (!result.OutDirChanged) std::cerr << "niets geschreven naar " << line.Directory << '\n';
        return kExitProblems;
    }
    std::cout << result.QuestionCount << " vragen geschreven naar " << line.Directory << '\n';
    if (result.TopicCount > 0)
        std::cout << "met " << result.TopicCount << " onderwerpen in onderwerpen.txt\n";
    PrintMixedAnswers(result.MixedAnswers);
    PrintBankAdvice(result.BankAdvice, result.FormScoreLines, line.FormScores);
    return kExitOk;
}

// Advice only: the exit code stays as the errors make it.
int RunCheckSource(const pack::TCommandLine& line) {
    const pack::TSourceCheck result = pack::CheckSourceFile(line.Directory);
    for (const std::string& error : result.Errors) std::cout << error << '\n';
    PrintMixedAnswers(result.MixedAnswers);
    PrintBankAdvice(result.BankAdvice, result.FormScoreLines, line.FormScores);
    std::cout << ProblemCount(result.Errors.size()) << '\n';
    return result.Errors.empty() ? kExitOk : kExitProblems;
}

int RunCheck(const pack::TCommandLine& line) {
    std::error_code error;
    if (std::filesystem::is_regular_file(line.Directory, error)) return RunCheckSource(line);
    const pack::TCheckReport report = pack::CheckExamFolder(line.Directory, line.Options.Filler);
    for (const std::string& note : report.Notes) std::cout << note << '\n';
    for (const std::string& problem : report.Problems) std::cout << problem << '\n';
    for (const std::string& advice : report.Advice) std::cout << advice << '\n';
    std::cout << ProblemCount(report.Problems.size()) << '\n';
    return report.Problems.empty() ? kExitOk : kExitProblems;
}

}  // namespace

int main(int argc, char** argv) {
    // The pictures are painted off screen, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qtHandler = qInstallMessageHandler(WithoutSessionRemarks);
    QGuiApplication app(argc, argv);

    pack::TCommandLine line;
    try {
        line = pack::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const TAppError& error) {
        std::cerr << "tarvelo-pack: " << error.Message() << "\n\n" << pack::UsageText();
        return kExitUsage;
    }
    switch (line.Command) {
        case pack::TCommand::Build:
            return RunBuild(line);
        case pack::TCommand::Check:
            return RunCheck(line);
        case pack::TCommand::Help:
            break;
    }
    std::cout << pack::UsageText();
    return kExitOk;
}
