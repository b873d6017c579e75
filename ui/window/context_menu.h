#pragma once

#include <QObject>

class QMenu;
class QPoint;
class QWidget;

// The window's menu of extras. It opens on a right click on the window's face
// or the picture, on the Menu key, and on Shift+F10 from anywhere in the
// window (also while a button has the focus). Each extra adds its own
// actions; with the menu never opened, the window behaves as without it.
class TContextMenu : public QObject {
    Q_OBJECT

  public:
    explicit TContextMenu(QWidget& window);
    QMenu& Menu();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool InWindow(QObject* watched) const;
    bool OpenFromKey(const QEvent& event);
    bool OpenFromContextEvent(QObject* watched, QEvent& event);
    void OpenAt(const QPoint& globalPos);
    QPoint KeyboardPosition() const;

    QWidget& window_;
    QMenu* menu_;
};
