// Build step: draws the program's icon for desktops, as PNGs at the sizes of
// the hicolor theme and as SVG, from one drawing. It has the motif of the
// window's 32 x 32 MAINICON: a black mast with guy lines on green ground
// under a cyan band, a red light on top.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdio>
#include <vector>

namespace {

// Drawn on a 32 x 32 grid, the grid of the window icon.
constexpr double kGrid = 32.0;

struct TShape {
    bool Line;  // a line of width 1 from (X1, Y1) to (X2, Y2); else a rectangle
    double X1, Y1, X2, Y2;
    const char* Colour;
};

const std::vector<TShape> kDrawing = {
    {false, 0, 0, 32, 9, "#00ffff"},      // the sky band
    {false, 0, 9, 32, 32, "#008000"},     // the ground
    {true, 15, 9, 2.5, 30.5, "#000000"},  // guy lines, outer pair
    {true, 17, 9, 29.5, 30.5, "#000000"},  {true, 15, 16, 7.5, 30.5, "#000000"},  // inner pair
    {true, 17, 16, 24.5, 30.5, "#000000"}, {false, 15, 2, 17, 30, "#000000"},     // the mast
    {false, 12, 4, 20, 5, "#000000"},                                             // its cross bar
    {false, 14, 7, 18, 9, "#000000"},  // its foot above the ground line
    {false, 15, 1, 17, 2, "#ff0000"},  // the light
    {false, 1, 30, 4, 31, "#000000"},  // anchors of the guy lines
    {false, 6, 30, 9, 31, "#000000"},      {false, 23, 30, 26, 31, "#000000"},
    {false, 28, 30, 31, 31, "#000000"},
};

QImage Draw(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / kGrid, size / kGrid);
    for (const TShape& shape : kDrawing) {
        const QColor colour(QString::fromLatin1(shape.Colour));
        if (shape.Line) {
            painter.setPen(QPen(colour, 1.0, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(shape.X1, shape.Y1), QPointF(shape.X2, shape.Y2));
        } else {
            painter.fillRect(QRectF(QPointF(shape.X1, shape.Y1), QPointF(shape.X2, shape.Y2)),
                             colour);
        }
    }
    return image;
}

QByteArray Svg() {
    QByteArray svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
        "viewBox=\"0 0 32 32\">\n";
    for (const TShape& shape : kDrawing) {
        if (shape.Line) {
            svg += QStringLiteral(
                       "  <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" "
                       "stroke-width=\"1\"/>\n")
                       .arg(shape.X1)
                       .arg(shape.Y1)
                       .arg(shape.X2)
                       .arg(shape.Y2)
                       .arg(QString::fromLatin1(shape.Colour))
                       .toUtf8();
        } else {
            svg += QStringLiteral(
                       "  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
                       .arg(shape.X1)
                       .arg(shape.Y1)
                       .arg(shape.X2 - shape.X1)
                       .arg(shape.Y2 - shape.Y1)
                       .arg(QString::fromLatin1(shape.Colour))
                       .toUtf8();
        }
    }
    return svg + "</svg>\n";
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTDIR NAME\n", argv[0]);
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString path = QStringLiteral("%1/%2x%2/%3.png").arg(outDir).arg(size).arg(name);
        if (!Draw(size).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    QFile svg(QStringLiteral("%1/scalable/%2.svg").arg(outDir, name));
    if (!svg.open(QIODevice::WriteOnly) || svg.write(Svg()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    return 0;
}
