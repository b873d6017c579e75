#pragma once

#include <QRect>

class QDialog;
class QVBoxLayout;
class QWidget;

// Dialogs opened from the window (the overview, the mock exam's start and
// result, Voortgang, the chooser) are placed by their frame, title bar
// included, so that under a window manager the title bar never falls above
// the screen; and they fit the screen's free area, scrolling inside when
// their contents are larger.

// The frame's place: centred over `over` (the frame of the window it was
// opened from), then moved inside `available` (the screen less its panels)
// as far as it fits; a frame larger than that keeps its top-left corner
// inside, so the title bar can always be reached.
QRect PlacedFrame(QSize frame, QRect over, QRect available);

// The dialog's size for `wanted` within `room` (both without the frame): as
// wanted where it fits; cut to the room otherwise, then wider or taller by
// `scrollBar` for the scroll bar the cut brings, as far as the room allows.
QSize FittedSize(QSize wanted, QSize room, int scrollBar);

// Places `dialog` as PlacedFrame says, over the window `over` (or the screen
// when there is none) on that window's screen. Before the window manager
// has framed it, the frame is guessed.
void PlaceDialogOver(QWidget& dialog, const QWidget* over);

// Fits `dialog` to its screen's free area (FittedSize) and places it over
// its parent's window. Call it from the dialog's showEvent; a dialog with a
// scrolling body (below) has it called for it.
void PlaceDialog(QWidget& dialog);

// The layout a dialog's contents go in: on a widget inside a scroll area
// that fills the dialog, without a frame, so that the dialog looks as
// without it until the screen is too small. Tables in it show every column
// and at least a few rows before the dialog scrolls. Fitting and placing
// follow at each showing.
QVBoxLayout& ScrollingBody(QDialog& dialog);

// That layout again, for what is added later; none when the dialog has none.
QVBoxLayout* BodyLayout(const QDialog& dialog);
