#include "ui/window/context_menu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

TContextMenu::TContextMenu(QWidget& window)
    : QObject(&window), window_(window), menu_(new QMenu(&window)) {
    menu_->setObjectName(QStringLiteral("ContextMenu"));
    // Watching the whole application sees the keys before the focused control
    // (a button, the number box) can take them.
    qApp->installEventFilter(this);
}

QMenu& TContextMenu::Menu() { return *menu_; }

bool TContextMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && InWindow(watched)) return OpenFromKey(*event);
    if (event->type() == QEvent::ContextMenu && InWindow(watched))
        return OpenFromContextEvent(watched, *event);
    return false;
}

bool TContextMenu::InWindow(QObject* watched) const {
    const auto* widget = qobject_cast<const QWidget*>(watched);
    return widget && widget->window() == &window_;
}

bool TContextMenu::OpenFromKey(const QEvent& event) {
    const auto& key = static_cast<const QKeyEvent&>(event);
    const auto chords = Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;
    const bool menuKey = key.key() == Qt::Key_Menu && !(key.modifiers() & chords);
    const bool shiftF10 = key.key() == Qt::Key_F10 &&
                          (key.modifiers() & (chords | Qt::ShiftModifier)) == Qt::ShiftModifier;
    if (!menuKey && !shiftF10) return false;
    OpenAt(KeyboardPosition());
    return true;
}

// A right click reaches the window when the control under the mouse has no
// menu of its own (the picture, the labels, the face); the number box keeps
// its own. A menu asked for from the keyboard is always this one; the window
// system may send it besides the Menu key itself, so it never opens twice.
bool TContextMenu::OpenFromContextEvent(QObject* watched, QEvent& event) {
    const auto& request = static_cast<const QContextMenuEvent&>(event);
    if (request.reason() != QContextMenuEvent::Mouse) {
        OpenAt(KeyboardPosition());
        return true;
    }
    if (watched != &window_) return false;
    OpenAt(request.globalPos());
    return true;
}

void TContextMenu::OpenAt(const QPoint& globalPos) {
    if (menu_->isVisible() || menu_->isEmpty()) return;
    menu_->popup(globalPos);
}

QPoint TContextMenu::KeyboardPosition() const {
    const QWidget* focus = QApplication::focusWidget();
    const QWidget* anchor = focus && focus->window() == &window_ ? focus : &window_;
    return anchor->mapToGlobal(anchor->rect().center());
}
