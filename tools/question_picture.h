#pragma once

#include <QImage>

#include "tools/question_source.h"

namespace pack {

struct TPictureStyle {
    int Width = 432;  // the width the exam window is laid out for
    int FontPixelSize = 16;
};

inline constexpr int kNarrowestPicture = 200;
inline constexpr int kWidestPicture = 4000;
inline constexpr int kSmallestFont = 8;
inline constexpr int kLargestFont = 72;

// White picture, black text: "Vraag N" and the question text on top, the
// illustration (if not null) under it, then each answer with its letter.
// The height follows the content.
QImage RenderQuestionPicture(const TSourceQuestion& question, const QImage& illustration,
                             const TPictureStyle& style);

// The marker picture vraag0000.bmp: the program's name as a title.
QImage RenderTitlePicture(const TPictureStyle& style);

}  // namespace pack
