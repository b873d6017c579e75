#include "ui/window/message_texts.h"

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
    const QString lines = DisplayText(text);
    QString shown;
    shown.reserve(lines.size());
    for (const QChar c : lines) {
        const char16_t code = c.unicode();
        if ((code < 0x20 && code != u'\n' && code != u'\t') || code == 0x7F) {
            shown += QStringLiteral("\\x") +
                     QString::number(code, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        } else {
            shown += c;
        }
    }
    return shown;
}

QString ErrorBoxText(std::string_view message) { return BoxText(WithFullStop(message)); }
