#pragma once

#include <QWidget>

class QTabBar;

// A tabbed panel with a single tab, whose controls are its own children,
// placed relative to the whole panel (tabs included) as in the classic
// tab control.
class TTabPanel : public QWidget {
    Q_OBJECT

  public:
    TTabPanel(const QString& tabText, QWidget* parent);

    QTabBar* Tabs() const { return tabs_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QTabBar* tabs_;
};
