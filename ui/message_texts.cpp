#include "ui/message_texts.h"

#include <QFileInfo>

QString ApplicationTitle(const QString& executablePath) {
    const QString fileName = QFileInfo(executablePath).fileName();
    const QString stem = fileName.section(QLatin1Char('.'), 0, 0);
    if (stem.isEmpty()) return stem;
    return stem.left(1) + stem.mid(1).toLower();
}

std::string WithFullStop(std::string_view message) {
    std::string shown(message);
    if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.') shown += '.';
    return shown;
}

QString DisplayText(std::string_view text) {
    QString shown = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString BoxText(std::string_view text) {
    QString shown = DisplayText(text);
    for (QChar& c : shown) {
        const char16_t code = c.unicode();
        if (code == u'\n' || code == u'\t') continue;
        if (code < 0x20) c = QChar(static_cast<char16_t>(0x2400 + code));
        if (code == 0x7F) c = QChar(char16_t{0x2421});
    }
    return shown;
}

QString ErrorBoxText(std::string_view message) { return BoxText(WithFullStop(message)); }
