#pragma once

#include <QRect>

class QWidget;

// Dialogs opened from the window (the overview, the mock exam's start and
// result) are placed by their frame, title bar included, so that under a
// window manager the title bar never falls above the screen.

// The frame's place: centred over `over` (the frame of the window it was
// opened from), then moved inside `available` (the screen less its panels)
// as far as it fits; a frame larger than that keeps its top-left corner
// inside, so the title bar can always be reached.
QRect PlacedFrame(QSize frame, QRect over, QRect available);

// Places `dialog` as PlacedFrame says, over its parent's window on that
// window's screen. Before the window manager has framed it, the frame is
// guessed. Call it from the dialog's showEvent.
void PlaceDialog(QWidget& dialog);
