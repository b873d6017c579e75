#include "ui/window/picture_label.h"

#include <QPainter>
#include <QPixmap>
#include <cmath>

void TPictureLabel::paintEvent(QPaintEvent* event) {
    const QPixmap picture = pixmap();
    if (picture.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, ratio != std::floor(ratio));
    painter.drawPixmap(QRectF(QPointF(0, 0), QSizeF(picture.size())), picture,
                       QRectF(picture.rect()));
}
