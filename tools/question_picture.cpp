#include "tools/question_picture.h"

#include <QFont>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace pack {
namespace {

const char* const kFontFamily = "DejaVu Sans";

QFont PictureFont(int pixelSize, bool bold) {
    QFont font(kFontFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Lays out blocks of text and images from top to bottom, then paints them
// onto a picture exactly as tall as they need.
class TPictureComposer {
  public:
    explicit TPictureComposer(const TPictureStyle& style)
        : width_(style.Width), margin_(style.FontPixelSize), y_(style.FontPixelSize) {}

    int ContentWidth() const { return width_ - 2 * margin_; }
    void AddSpace(int pixels) { y_ += pixels; }

    // Wraps `text` to the content width less `indent`.
    void AddText(const QString& text, const QFont& font, int indent = 0,
                 Qt::Alignment alignment = Qt::AlignLeft) {
        qreal height = 0;
        texts_.push_back({LayOut(text, font, ContentWidth() - indent, alignment, height),
                          QPointF(margin_ + indent, y_)});
        y_ += height;
    }

    // Text at the left margin beside the next block, which begins on the same line.
    void AddLabel(const QString& text, const QFont& font) {
        qreal height = 0;
        texts_.push_back(
            {LayOut(text, font, ContentWidth(), Qt::AlignLeft, height), QPointF(margin_, y_)});
    }

    // Centred; shrunk to the content width when wider, never enlarged.
    void AddImage(const QImage& image) {
        QImage fitted = image.width() > ContentWidth()
                            ? image.scaledToWidth(ContentWidth(), Qt::SmoothTransformation)
                            : image;
        y_ = std::ceil(y_);  // whole pixels keep the drawing sharp
        images_.push_back({QPointF(margin_ + (ContentWidth() - fitted.width()) / 2, y_), fitted});
        y_ += fitted.height();
    }

    QImage Paint() const {
        QImage picture(width_, static_cast<int>(std::ceil(y_)) + margin_, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setPen(Qt::black);
        for (const auto& [position, image] : images_) painter.drawImage(position, image);
        for (const auto& [layout, position] : texts_) layout->draw(&painter, position);
        painter.end();
        SnapTextGreys(picture);
        return picture;
    }

  private:
    // The text's anti-aliasing in 16 grey levels rather than 256: at this size
    // the eye sees no difference, and a picture of text alone then has at most
    // 16 colours, which tarvelo-pack writes as a 4-bit run-length bitmap, near
    // half the size of the 8-bit one. An illustration keeps every colour.
    void SnapTextGreys(QImage& picture) const {
        std::vector<QRect> kept;
        for (const auto& [position, image] : images_)
            kept.push_back(QRectF(position, QSizeF(image.size())).toAlignedRect());
        for (int y = 0; y < picture.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                const int grey = qRed(row[x]);
                if (grey != qGreen(row[x]) || grey != qBlue(row[x])) continue;
                if (std::any_of(kept.begin(), kept.end(),
                                [&](const QRect& rect) { return rect.contains(x, y); }))
                    continue;
                const int level = (grey * 15 + 127) / 255 * 17;
                row[x] = qRgb(level, level, level);
            }
        }
    }

    static std::unique_ptr<QTextLayout> LayOut(const QString& text, const QFont& font,
                                               qreal lineWidth, Qt::Alignment alignment,
                                               qreal& height) {
        auto layout = std::make_unique<QTextLayout>(text, font);
        layout->setTextOption(QTextOption(alignment));
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout->endLayout();
        return layout;
    }

    struct TPlacedText {
        std::unique_ptr<QTextLayout> Layout;
        QPointF Position;
    };
    struct TPlacedImage {
        QPointF Position;
        QImage Image;
    };

    int width_;
    int margin_;
    qreal y_;
    std::vector<TPlacedText> texts_;
    std::vector<TPlacedImage> images_;
};

void AddParagraphs(TPictureComposer& composer, const std::vector<std::string>& paragraphs,
                   const TPictureStyle& style, int indent) {
    const QFont font = PictureFont(style.FontPixelSize, false);
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) composer.AddSpace(style.FontPixelSize / 3);
        composer.AddText(QString::fromStdString(paragraphs[i]), font, indent);
    }
}

void AddAnswers(TPictureComposer& composer, const TSourceQuestion& question,
                const TPictureStyle& style) {
    const QFont bold = PictureFont(style.FontPixelSize, true);
    const int indent = 2 * style.FontPixelSize;
    for (std::size_t i = 0; i < question.Answers.size(); ++i) {
        composer.AddSpace(style.FontPixelSize / 3);
        composer.AddLabel(QString(QChar('A' + static_cast<int>(i))), bold);
        AddParagraphs(composer, question.Answers[i], style, indent);
    }
}

}  // namespace

QImage RenderQuestionPicture(const TSourceQuestion& question, const QImage& illustration,
                             const TPictureStyle& style) {
    TPictureComposer composer(style);
    composer.AddText(QStringLiteral("Vraag %1").arg(question.Number),
                     PictureFont(style.FontPixelSize, true));
    composer.AddSpace(style.FontPixelSize / 2);
    AddParagraphs(composer, question.Paragraphs, style, 0);
    if (!illustration.isNull()) {
        composer.AddSpace(style.FontPixelSize / 2);
        composer.AddImage(illustration);
    }
    composer.AddSpace(style.FontPixelSize / 2);
    AddAnswers(composer, question, style);
    return composer.Paint();
}

QImage RenderTitlePicture(const TPictureStyle& style) {
    TPictureComposer composer(style);
    composer.AddSpace(style.FontPixelSize);
    composer.AddText(QStringLiteral("Tarvelo"), PictureFont(3 * style.FontPixelSize, true), 0,
                     Qt::AlignHCenter);
    composer.AddSpace(style.FontPixelSize / 2);
    composer.AddText(QStringLiteral("Oefenen voor het examen radiozendamateur"),
                     PictureFont(style.FontPixelSize, false), 0, Qt::AlignHCenter);
    composer.AddSpace(style.FontPixelSize);
    return composer.Paint();
}

}  // namespace pack
