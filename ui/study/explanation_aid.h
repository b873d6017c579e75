#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>

#include "platform/file_paths.h"
#include "settings/explanation_settings.h"

class QAction;
class QWidget;
class TContextMenu;
class TExam;
class TExplanationWindow;

// "Uitleg na een fout": with it on, a wrong answer or "Weet niet" opens that
// question's explanation (uitleg/vraagNNNN.txt in the pack, study/explanation.h)
// in a window of its own; so does the question chosen with "Bekijken" after a
// mock exam or with Enter in the overview. With it off, nothing is read.
class TExplanationAid : public QObject {
    Q_OBJECT

  public:
    // The settings live in the study aids' [Extra] values, written at close.
    TExplanationAid(QWidget& window, const TExam& exam, settings::TExplanationSettings& settings);

    // The on/off item, after the study aid `after`.
    void AddTo(TContextMenu& menu, QAction* after);

    // After the exam took an answer to question `number`: a wrong one shows
    // its explanation.
    void Answered(std::int32_t number);
    // "Weet niet" on question `number`, or a question chosen to look at again.
    void Missed(std::int32_t number);

    // At close, the window's place goes into the settings.
    void KeepPlace();

    QAction* Action() const { return action_; }
    // None until the first explanation was shown.
    TExplanationWindow* Window() const;

  private:
    void Show(std::int32_t number);
    QString TextOf(std::int32_t number);
    void SwitchOn(bool on);

    QWidget& owner_;
    const TExam& exam_;
    settings::TExplanationSettings& settings_;
    QAction* action_ = nullptr;
    QPointer<TExplanationWindow> window_;
    // The pack's folder of explanations is listed once a run, at the first look.
    platform::TListedFolders folders_;
};
