#pragma once

#include <QLabel>

// The question picture (`Image1`): one bitmap pixel on each logical pixel, so
// a high-DPI screen shows it at the size it has on a 96-dpi one. Whole scale
// factors repeat pixels and keep the bitmap's text sharp; fractional ones
// smooth it, since uneven repeats would give its strokes uneven widths.
class TPictureLabel : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent* event) override;
};
