#include "ui/window/dialog_placement.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QEvent>
#include <QHeaderView>
#include <QMargins>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace {

// A window manager's usual frame, until the real one is known: a title bar
// above and thin borders.
constexpr QMargins kGuessedFrame(4, 30, 4, 4);
// Rows a table keeps in view before the dialog scrolls instead.
constexpr int kTableRowsKept = 6;
const QString kBodyName = QStringLiteral("DialogBody");

// Whether the window manager has told the frame yet.
bool Framed(const QWidget& dialog) { return dialog.frameGeometry() != dialog.geometry(); }

QMargins FrameMargins(const QWidget& dialog) {
    if (!Framed(dialog)) return kGuessedFrame;
    const QRect frame = dialog.frameGeometry();
    const QRect inner = dialog.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

// As large as its contents want, however large: the dialog's fit decides.
// Small at least, so that the dialog can always shrink to the screen.
class TBodyArea final : public QScrollArea {
  public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override {
        const QSize inner =
            widget() ? widget()->sizeHint().expandedTo(widget()->minimumSize()) : QSize();
        return inner + QSize(2 * frameWidth(), 2 * frameWidth());
    }
    QSize minimumSizeHint() const override {
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        return {4 * bar, 4 * bar};
    }
};

// A table shows all its columns and a few rows; more rows scroll in it, a
// screen too small for that scrolls the dialog.
void KeepTablesReadable(QWidget& body) {
    for (QTableView* table : body.findChildren<QTableView*>()) {
        table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        const int rows = std::min(table->model() ? table->model()->rowCount() : 0, kTableRowsKept);
        const int header = table->horizontalHeader()->isVisible()
                               ? table->horizontalHeader()->sizeHint().height()
                               : 0;
        const int kept =
            header + rows * table->verticalHeader()->defaultSectionSize() + 2 * table->frameWidth();
        table->setMinimumSize(table->sizeHint().width(),
                              std::min(kept, table->sizeHint().height()));
    }
}

// Fits and places the dialog each time it is shown by the program.
class TFitOnShow final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            auto& dialog = static_cast<QDialog&>(*watched);
            if (QWidget* body = dialog.findChild<QWidget*>(kBodyName)) KeepTablesReadable(*body);
            dialog.layout()->activate();
            PlaceDialog(dialog);
        }
        return false;
    }
};

const QWidget* OwnerWindow(const QWidget& dialog) {
    return dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
}

// What the dialog would have on a screen large enough: the size the program
// gave it, or else its contents' own, and never less than its body needs.
// (Qt's first size of a window stops at two thirds of the screen.)
QSize WantedSize(const QWidget& dialog) {
    QSize wanted = dialog.testAttribute(Qt::WA_Resized) ? dialog.size() : dialog.sizeHint();
    if (const QWidget* body = dialog.findChild<QWidget*>(kBodyName))
        wanted = wanted.expandedTo(body->minimumSizeHint().expandedTo(body->minimumSize()));
    return wanted;
}

void FitToScreen(QWidget& dialog, const QScreen& screen) {
    const QSize room = screen.availableGeometry().size().shrunkBy(FrameMargins(dialog));
    const int bar = dialog.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize fitted = FittedSize(WantedSize(dialog), room, bar);
    if (fitted != dialog.size()) dialog.resize(fitted);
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

QSize FittedSize(QSize wanted, QSize room, int scrollBar) {
    QSize fitted = wanted.boundedTo(room);
    if (fitted.height() < wanted.height())
        fitted.setWidth(std::min(room.width(), fitted.width() + scrollBar));
    if (fitted.width() < wanted.width())
        fitted.setHeight(std::min(room.height(), fitted.height() + scrollBar));
    return fitted;
}

void PlaceDialogOver(QWidget& dialog, const QWidget* over) {
    const QScreen* screen = over ? over->screen() : dialog.screen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    const QMargins margins = FrameMargins(dialog);
    const QRect around = over ? over->frameGeometry() : available;
    QPoint place = PlacedFrame(dialog.size().grownBy(margins), around, available).topLeft();
    // move() places the frame once it is known, the inside until then.
    if (!Framed(dialog)) place += QPoint(margins.left(), margins.top());
    dialog.move(place);
}

void PlaceDialog(QWidget& dialog) {
    const QWidget* owner = OwnerWindow(dialog);
    const QScreen* screen = owner ? owner->screen() : dialog.screen();
    if (!screen) return;
    FitToScreen(dialog, *screen);
    PlaceDialogOver(dialog, owner);
}

QVBoxLayout& ScrollingBody(QDialog& dialog) {
    auto* outer = new QVBoxLayout(&dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* area = new TBodyArea(&dialog);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto* body = new QWidget;
    body->setObjectName(kBodyName);
    auto* layout = new QVBoxLayout(body);
    area->setWidget(body);
    outer->addWidget(area);
    dialog.installEventFilter(new TFitOnShow(&dialog));
    return *layout;
}

QVBoxLayout* BodyLayout(const QDialog& dialog) {
    const QWidget* body = dialog.findChild<QWidget*>(kBodyName);
    return body ? qobject_cast<QVBoxLayout*>(body->layout()) : nullptr;
}
