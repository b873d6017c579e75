#include "ui/window/tarvelo_unit.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardPaths>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "bitmap/bitmap_file.h"
#include "platform/app_error.h"
#include "platform/file_paths.h"
#include "platform/pause.h"
#include "settings/extra_settings.h"
#include "settings/mock_exam_settings.h"
#include "settings/settings_file.h"
#include "study/smart_practice.h"
#include "study/topics.h"
#include "ui/mock_exam/mock_exam_controller.h"
#include "ui/mock_exam/mock_exam_menu.h"
#include "ui/study/explanation_aid.h"
#include "ui/study/smart_practice_menu.h"
#include "ui/study/study_menu.h"
#include "ui/window/accessible_texts.h"
#include "ui/window/context_menu.h"
#include "ui/window/error_handler.h"
#include "ui/window/form_keys.h"
#include "ui/window/message_texts.h"
#include "ui/window/spin_edit.h"
#include "ui/window/tab_panel.h"

namespace {

// The exam folder as the system names it, byte for byte: a name that is not
// valid UTF-8 has no QString of its own. Empty when there is none.
std::string CanonicalCurrentFolder() {
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    if (error) return {};
    const std::filesystem::path canonical = std::filesystem::canonical(here, error);
    return error ? std::string() : canonical.string();
}

// Labels size themselves to their text, keeping their top-left corner.
void ShowLabelText(QLabel& label, const QString& text) {
    label.setText(text);
    label.resize(label.sizeHint().width(), label.height());
}

}  // namespace

TFormSeams::TFormSeams()
    : FlashWait(platform::Pause),
      Beep(&QApplication::beep),
      Boxes(std::make_shared<TMessageBoxes>()),
      MockExam([] { return TMockSeams{}; }),
      DataFolder([] { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }),
      Confirm([](QWidget* window, const QString& question) {
          return ConfirmInDutch(window, question, QStringLiteral("Wissen"),
                                QStringLiteral("Annuleren"));
      }),
      WriteProgress(ReplaceKeptFile),
      NowDays(SystemClockDays) {}

TForm1::TForm1(std::string settingsPath, TFormSeams seams, TFormStart start)
    : settingsPath_(std::move(settingsPath)),
      start_(std::move(start)),
      seams_(std::move(seams)),
      exam_(*this, std::move(seams_.Exam)) {
    BuildFormControls(*this, *this);
    NameControls(*this);
    mock_ = new TMockExamController(*this, seams_.MockExam);
    SetUpWindow();
    ConnectEvents();
    // Read once; each section's reader takes what it needs from it.
    const std::string& readFrom =
        start_.ReadSettingsFrom.empty() ? settingsPath_ : start_.ReadSettingsFrom;
    const settings::TIniDocument document = settings::LoadSettingsDocument(readFrom);
    AddExtras(document);
    FormCreate(document);
}

TForm1::~TForm1() = default;

void TForm1::SetUpWindow() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Pelirona door Quenbar"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    SetWindowColour(TColour::clBtnFace);
    move(202, 107);
    SetWindowSize(558, 219);
}

void TForm1::ConnectEvents() {
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button10, &QPushButton::clicked, this, &TForm1::Button10Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::close);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
    connect(SpinEdit1, &TSpinEdit::Changed, this, &TForm1::SpinEdit1Change);
    ConnectOptionEvents();
    keys_ = new TFormKeys(*this,
                          {[this](char letter) { AnswerClick(letter); },
                           [this] { return exam_.AntwoordenPerVraag == 4; }},
                          this);
}

// The extras come in through the context menu; they read their own settings
// before the exam starts.
void TForm1::AddExtras(const settings::TIniDocument& document) {
    mockOverrides_ = settings::ReadMockExamSettings(document);
    contextMenu_ = new TContextMenu(*this);
    AddMockExamItems(contextMenu_->Menu(), *mock_);
    contextMenu_->Menu().addSeparator();
    TStudyMenu::TWays ways;
    ways.JumpTo = [this](int number) {
        if (QuestionHeld()) return;
        const QSignalBlocker quiet(SpinEdit1);
        SpinEdit1->SetValue(number);
        Guarded([this, number] { exam_.JumpTo(number); });
        explanations_->Missed(number);
    };
    ways.Confirm = [this](const QString& question) { return seams_.Confirm(this, question); };
    ways.QuestionHeld = [this] { return QuestionHeld(); };
    ways.Topics = [this] { return ExamTopics(); };
    ways.Inform = [this](const QString& text) { seams_.Boxes->Inform(text); };
    ways.ShowMarkColour = [this] {
        if (InMockExam() || exam_.CurrentQuestion < 1 || exam_.CurrentQuestion > TExam::kSlotCount)
            return;
        SetWindowColour(ColourOfMark(exam_.Slot(exam_.CurrentQuestion).Mark));
    };
    ways.WriteProgress = seams_.WriteProgress;
    ways.ProgressThread = seams_.ProgressThread;
    ways.AddToOverview = [this](TOverviewDialog& dialog) { smart_->AddToOverview(dialog); };
    const std::string dataFolder = QFile::encodeName(seams_.DataFolder()).toStdString();
    const std::string examFolder = CanonicalCurrentFolder();
    study_ = new TStudyMenu(*this, *this, exam_, settings::ReadExtraSettings(document), dataFolder,
                            examFolder, std::move(ways));
    study_->AddTo(*contextMenu_);
    explanations_ = new TExplanationAid(*this, exam_, study_->Extra().Uitleg);
    explanations_->AddTo(*contextMenu_, study_->ShowRightAction());
    mock_->OnReview = [this](std::int32_t number) { explanations_->Missed(number); };
    smart_ = new TSmartPracticeMenu(
        *this, exam_, *study_, mockOverrides_, dataFolder, examFolder,
        {[this](const QString& text) { seams_.Boxes->Inform(text); }, seams_.NowDays,
         seams_.WriteProgress, seams_.ProgressThread, [this] { return ExamTopics(); }});
    smart_->AddTo(*contextMenu_);
    mock_->OnFinished = [this](const TMockRules& rules, const TMockResult& result,
                               const std::vector<TTopicScore>& scores,
                               TMockExamResultDialog& dialog) {
        smart_->MockFinished(rules, result, scores, dialog);
    };
    mock_->OnStarted = [this](const TMockExam& mock) { smart_->MockStarted(mock); };
    connect(this, &TForm1::FlashBegins, study_, &TStudyMenu::FlashBegins);
    connect(this, &TForm1::FlashEnds, study_, &TStudyMenu::FlashEnds);
}

// A box set from the settings raises its event just as a click does.
void TForm1::ConnectOptionEvents() {
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::toggled, this, &TForm1::CheckBox2Click);
    connect(CheckBox3, &QCheckBox::toggled, this, &TForm1::CheckBox3Click);
}

void TForm1::FormCreate(const settings::TIniDocument& document) {
    TSettings settings;
    Guarded([&] { settings = settings::ReadSettings(document); });
    fileSettings_ = settings;
    if (start_.ExamParameters)
        settings = settings::WithExamParameters(settings, *start_.ExamParameters);
    // A pack's Maxvragen is its highest question + 1: in order, its last
    // question is the one below.
    if (start_.ExamParameters && start_.ExamParameters->MaxVragen)
        exam_.InOrderEnd = TInOrderEnd::BelowRange;
    ApplyOptions(settings);
    Guarded([&] { exam_.Start(settings); });
    smart_->ExamStarted();
    Button1->setFocus();
}

void TForm1::ApplyOptions(const TSettings& settings) {
    CheckBox1->setChecked(settings.WachtGoed);
    exam_.WachtGoed = settings.WachtGoed;
    CheckBox2->setChecked(settings.AltijdTonen);
    exam_.AltijdTonen = settings.AltijdTonen;
    CheckBox3->setChecked(settings.OpVolgorde);
    exam_.OpVolgorde = settings.OpVolgorde;
}

void TForm1::Guarded(const std::function<void()>& work) { RunGuarded(*seams_.Boxes, work); }

// A topic file that can't be read counts as none: the extras then work as
// without one.
const TTopics* TForm1::ExamTopics() {
    if (!topicsRead_) {
        topicsRead_ = true;
        try {
            if (std::optional<TTopics> read = ReadExamTopics())
                topics_ = std::make_unique<TTopics>(std::move(*read));
        } catch (const TAppError&) {
            topics_.reset();
        }
    }
    return topics_.get();
}

// --- Events ---------------------------------------------------------------

// During a mock exam the answers and "Weet niet" go to it, and the number
// box, "?" and the options panel do nothing.
bool TForm1::InMockExam() const { return mock_->Running(); }

bool TForm1::QuestionHeld() const { return flashing_ || InMockExam(); }

void TForm1::AnswerClick(char letter) {
    if (flashing_) return;
    if (InMockExam()) return mock_->Answer(letter);
    const std::int32_t asked = exam_.CurrentQuestion;
    Guarded([this, letter] { exam_.Answer(letter); });
    explanations_->Answered(asked);
}

void TForm1::Button1Click() { AnswerClick('A'); }
void TForm1::Button2Click() { AnswerClick('B'); }
void TForm1::Button3Click() { AnswerClick('C'); }
void TForm1::Button10Click() { AnswerClick('D'); }
void TForm1::Button4Click() {
    if (QuestionHeld()) return;
    Guarded([this] { exam_.NextQuestion(); });
}
void TForm1::Button6Click() {
    if (flashing_) return;
    if (InMockExam()) return mock_->DontKnow();
    const std::int32_t asked = exam_.CurrentQuestion;
    Guarded([this] { exam_.DontKnow(); });
    explanations_->Missed(asked);
}
void TForm1::Button7Click() {
    if (InMockExam()) return;
    Guarded([this] { exam_.WrongList(); });
}
void TForm1::Button8Click() {
    if (InMockExam()) return;
    TabControl1->setVisible(TabControl1->isHidden());
}
void TForm1::Button9Click() { TabControl1->hide(); }
void TForm1::SpinEdit1Change() {
    if (QuestionHeld()) return;
    Guarded([this] { exam_.JumpTo(SpinEdit1->Value()); });
}
void TForm1::CheckBox1Click() { exam_.WachtGoed = CheckBox1->isChecked(); }
void TForm1::CheckBox3Click() { exam_.OpVolgorde = CheckBox3->isChecked(); }

void TForm1::CheckBox2Click() {
    Label1->setVisible(CheckBox2->isChecked());
    exam_.AltijdTonen = CheckBox2->isChecked();
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

// A settings file that can't be written is reported, but never keeps the
// window from closing.
void TForm1::FormClose() {
    explanations_->KeepPlace();
    Guarded([this] {
        settings::WriteSettingsFile(
            settingsPath_, CurrentSettings(),
            [this](settings::TIniDocument& document) { return study_->PutSettings(document); });
    });
    exam_.SaveMarks();
    smart_->SittingEnds();
    study_->FinishProgress();
    closed_ = true;
}

TSettings TForm1::CurrentSettings() const {
    TSettings values;
    values.Filler = exam_.Filler;
    values.MaxVragen = exam_.MaxVragen;
    values.AntwoordenPerVraag = exam_.AntwoordenPerVraag;
    values.Screenpos_left = x();
    values.Screenpos_top = y();
    values.WachtGoed = CheckBox1->isChecked();
    values.AltijdTonen = CheckBox2->isChecked();
    values.OpVolgorde = CheckBox3->isChecked();
    if (start_.ExamParameters) return settings::WithFileParameters(values, fileSettings_);
    return values;
}

// Sizes set before the window had a frame are fitted again once it has one.
void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FitOuterSize();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm1::FormResize() { ShowLabelText(*Label6, DisplayText(exam_.CurrentNumber)); }

// --- IExamView --------------------------------------------------------------

void TForm1::LoadPicture(const std::string& path) {
    const std::string nativePath = platform::FindFile(path).value_or(platform::ToNativePath(path));
    const QImage picture = bitmap::ReadBitmapFile(nativePath);
    Image1->setPixmap(QPixmap::fromImage(picture));
    Image1->resize(picture.size());
    DescribePicture(*Image1, path, questionTexts_);
}

// The bitmap's own pixels, whatever the screen's scale; a null pixmap is 0 x 0.
int TForm1::PictureWidth() const { return Image1->pixmap().width(); }

int TForm1::PictureHeight() const { return Image1->pixmap().height(); }

void TForm1::SetWindowSize(int width, int height) {
    outerSize_ = QSize(width, height);
    FitOuterSize();
}

// Qt sizes the client area; the frame, once the window has one, is taken off
// so that the outer size is the one asked for.
void TForm1::FitOuterSize() {
    const QSize frame = frameGeometry().size() - geometry().size();
    resize(std::max(outerSize_.width() - frame.width(), 0),
           std::max(outerSize_.height() - frame.height(), 0));
}

void TForm1::SetWindowPosition(int left, int top) { move(left, top); }

void TForm1::ShowMessage(const std::string& text) { seams_.Boxes->Inform(BoxText(text)); }

void TForm1::SetAnswerLine(const std::string& text) { ShowLabelText(*Label1, DisplayText(text)); }

void TForm1::SetScoreLine(const std::string& text) { ShowLabelText(*Label2, DisplayText(text)); }

void TForm1::SetWindowColour(TColour colour) {
    const std::optional<TRgb> rgb = FixedRgb(colour);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, rgb ? QColor(rgb->Red, rgb->Green, rgb->Blue)
                                           : colours.color(QPalette::Button));
    setPalette(colours);
    ShowColourMeaning(*this, *Image1, colour);
}

// The waiting events still run, so the red and the face colour are painted;
// answers among them are dropped (see AnswerClick), never nested in this one.
void TForm1::Flash() {
    flashing_ = true;
    const std::unique_ptr<bool, void (*)(bool*)> endsFlash(&flashing_,
                                                           [](bool* on) { *on = false; });
    SetWindowColour(TColour::clRed);
    emit FlashBegins();
    repaint();
    QCoreApplication::processEvents();
    seams_.Beep();
    seams_.FlashWait(kFlashMs);
    emit FlashEnds();
    SetWindowColour(TColour::clBtnFace);
    QCoreApplication::processEvents();
}

void TForm1::ShowFourthAnswer() {
    Button10->show();
    Label8->show();
}

// Only the limit changes: the box raises no change event for it and leaves
// its text alone, since the exam never changes the box.
void TForm1::SetNumberBoxMaximum(int maximum) { SpinEdit1->SetMaxValue(maximum); }

void TForm1::CloseWindow() { close(); }
