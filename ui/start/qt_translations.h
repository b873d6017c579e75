#pragma once

class QCoreApplication;

// Qt's own texts in Dutch: the standard buttons ("Ja", "Nee", "Annuleren"),
// the folder dialog, the number box's menu. The program's own texts are Dutch
// already and take no translation. Returns false when the translation file
// (Debian package qt6-translations-l10n) is missing; Qt then speaks English.
bool LoadQtTranslations(QCoreApplication& application);
