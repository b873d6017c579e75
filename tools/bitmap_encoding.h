#pragma once

#include <QImage>
#include <optional>
#include <string>

namespace pack {

// The picture as a Windows bitmap with a colour table: 4 bits per pixel for up
// to 16 colours, 8 bits for up to 256. Question pictures are black text and
// grey drawings on white, so they nearly always fit. Of the two forms every
// bitmap reader since Windows 3 reads, the smaller is written: run-length
// coded (BI_RLE4 or BI_RLE8, with a table of the colours used), which takes
// a question picture to a fifth of the uncompressed form, or uncompressed
// (with a full table of 16 or 256 entries, unused ones black), which wins for
// small or noisy pictures. Nothing when the picture has more than 256
// colours. The table is sorted, so the same picture always gives the same
// bytes.
std::optional<std::string> EncodePaletteBitmap(const QImage& picture);

}  // namespace pack
