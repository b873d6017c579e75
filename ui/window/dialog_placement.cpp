#include "ui/window/dialog_placement.h"

#include <QMargins>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace {

// A window manager's usual frame, until the real one is known: a title bar
// above and thin borders.
constexpr QMargins kGuessedFrame(4, 30, 4, 4);

// Whether the window manager has told the frame yet.
bool Framed(const QWidget& dialog) { return dialog.frameGeometry() != dialog.geometry(); }

QMargins FrameMargins(const QWidget& dialog) {
    if (!Framed(dialog)) return kGuessedFrame;
    const QRect frame = dialog.frameGeometry();
    const QRect inner = dialog.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

}  // namespace

QRect PlacedFrame(QSize frame, QRect over, QRect available) {
    QRect placed = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frame, over);
    placed.moveRight(std::min(placed.right(), available.right()));
    placed.moveBottom(std::min(placed.bottom(), available.bottom()));
    placed.moveLeft(std::max(placed.left(), available.left()));
    placed.moveTop(std::max(placed.top(), available.top()));
    return placed;
}

void PlaceDialog(QWidget& dialog) {
    const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const QScreen* screen = owner ? owner->screen() : dialog.screen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    const QRect over = owner ? owner->frameGeometry() : available;
    const QMargins margins = FrameMargins(dialog);
    QPoint place = PlacedFrame(dialog.size().grownBy(margins), over, available).topLeft();
    // move() places the frame once it is known, the inside until then.
    if (!Framed(dialog)) place += QPoint(margins.left(), margins.top());
    dialog.move(place);
}
