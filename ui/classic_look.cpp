#include "ui/classic_look.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

constexpr int kFormFontPixels = 11;
constexpr int kHintDelayMs = 500;

// The Windows style with the hint delay the program's users are used to.
class TClassicStyle : public QProxyStyle {
  public:
    TClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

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
