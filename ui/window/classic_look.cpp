#include "ui/window/classic_look.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <algorithm>

namespace {

constexpr int kFormFontPixels = 11;
constexpr int kHintDelayMs = 500;
// The Windows style's narrowest check column in menus.
constexpr int kCheckColumn = 12;

// The Windows style with the hint delay the program's users are used to.
// Its menus mark a checkable item only while it is on; here an on/off item
// shows a box, empty or ticked, so an item that is off still tells that it
// can be turned on.
class TClassicStyle : public QProxyStyle {
  public:
    TClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element != CE_MenuItem || !item ||
            item->checkType != QStyleOptionMenuItem::NonExclusive || !item->icon.isNull())
            return QProxyStyle::drawControl(element, option, painter, widget);
        QStyleOptionMenuItem plain = *item;
        plain.checkType = QStyleOptionMenuItem::NotCheckable;
        plain.checked = false;
        QProxyStyle::drawControl(element, &plain, painter, widget);
        // The Windows style keeps a check column at the item's start.
        const int column = std::max(item->maxIconWidth, kCheckColumn);
        const int side = std::min(pixelMetric(PM_IndicatorWidth, option, widget), column - 2);
        const QRect cell =
            visualRect(item->direction, item->rect,
                       QRect(item->rect.x(), item->rect.y(), column, item->rect.height()));
        QStyleOptionButton box;
        box.QStyleOption::operator=(*option);
        box.rect = QStyle::alignedRect(item->direction, Qt::AlignCenter, QSize(side, side), cell);
        box.state = (item->state & State_Enabled) | (item->checked ? State_On : State_Off);
        drawPrimitive(PE_IndicatorCheckBox, &box, painter, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return kHintDelayMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

// A screen's fractional factor is rounded to the nearest whole one (1.25 to
// 1, 1.5 to 2): the classic style's one-pixel lines and the question
// pictures stay sharp only at whole factors, a 120-dpi screen keeps the
// window exactly as it always was, and on a 144-dpi one the 11-pixel text
// grows rather than shrinks. QT_SCALE_FACTOR and
// QT_SCALE_FACTOR_ROUNDING_POLICY still apply as the user sets them.
void ScaleForTheScreen() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

// The window was laid out for "MS Sans Serif"; its texts fit only in a font
// about as narrow. Arial's metrics come closest among the free fonts, and a
// condensed DejaVu still fits where none of those is installed.
QFont ClassicFont(int pixelHeight) {
    static const QString kCloseFamilies[] = {
        QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
        QStringLiteral("Arial"),         QStringLiteral("Nimbus Sans"),
        QStringLiteral("Nimbus Sans L"), QStringLiteral("DejaVu Sans Condensed")};
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    for (const QString& family : kCloseFamilies) {
        if (QFontDatabase::hasFamily(family)) {
            font.setFamily(family);
            return font;
        }
    }
    return font;
}

void UseClassicLook() {
    auto* style = new TClassicStyle;
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
    QApplication::setFont(ClassicFont(kFormFontPixels));
}
