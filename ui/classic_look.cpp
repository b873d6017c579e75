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

QFont ClassicFont(int pixelHeight) {
    const QString classic = QStringLiteral("MS Sans Serif");
    QFont font;
    if (QFontDatabase::hasFamily(classic)) {
        font.setFamily(classic);
    } else {
        font.setFamily(QStringLiteral("Sans Serif"));
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPixelSize(pixelHeight);
    return font;
}

void UseClassicLook() {
    auto* style = new TClassicStyle;
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
    QApplication::setFont(ClassicFont(kFormFontPixels));
}
