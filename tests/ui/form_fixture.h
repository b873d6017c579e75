#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/window/message_boxes.h"
#include "ui/window/tarvelo_unit.h"

// Message boxes that only remember what they were asked to show.
class TRecordingBoxes final : public IMessageBoxes {
  public:
    void Inform(const QString& text) override { Messages.append(text); }
    void ReportError(const QString& text) override { Errors.append(text); }

    QStringList Messages;
    QStringList Errors;
};

// A temporary exam folder that is the current directory while it lives. Its
// parent, which holds the settings file, is temporary too, so nothing outside
// the test can supply a key file.
class TExamFolder {
  public:
    TExamFolder();
    ~TExamFolder();

    void WriteKey(const QByteArray& contents) const;
    void WritePicture(int number, QSize size) const;
    // vraag0000.bmp and questions 1..count, all of `size`.
    void WritePictures(int count, QSize size) const;
    void WriteFile(const QString& name, const QByteArray& contents) const;
    void WriteSettings(const QByteArray& contents) const;
    QByteArray ReadSettings() const;
    std::string SettingsPath() const;
    QString Path() const { return exam_; }

  private:
    QTemporaryDir dir_;
    QString exam_;
    QString previous_;
};

// A window on a folder with instant pauses, a fixed seed, and recorders for
// the boxes, beeps and flash waits.
struct TFormUnderTest {
    std::shared_ptr<TRecordingBoxes> Boxes = std::make_shared<TRecordingBoxes>();
    int Beeps = 0;
    std::vector<QColor> ColoursDuringFlashWait;
    // Runs inside each flash's wait, to send what a learner does meanwhile.
    std::function<void()> DuringFlashWait;
    // The mock exam's clock, in milliseconds; tests move it by hand.
    std::int64_t MockNowMs = 1'000'000;
    QStringList Questions;
    bool ConfirmAnswer = true;
    // The replace of the progress file, when not the real one; it runs at
    // once either way, so each answer's write is done when the click returns.
    TProgressFile::TWriter WriteProgress;
    std::unique_ptr<TForm1> Form;

    // Creates (and so starts) the window; `shown` also shows and activates it.
    void Create(const TExamFolder& folder, bool shown = true);
    void Create(const std::string& settingsPath, bool shown, TFormStart start = {});
};
