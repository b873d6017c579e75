#include "ui/classic_look.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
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

void KeepPixelSizes() {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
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
