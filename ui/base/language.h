#pragma once
// The language of every text the program shows. The program's translations (kez_<code>.qm)
// sit in the program folder beside the pictures; Qt's own, which give the standard buttons
// ("OK", "Cancel", "Yes", "No") their words, come from Qt's translations folder.
#include <QLocale>
#include <QString>
#include <QStringList>

#include <filesystem>

#include "text/phrase.h"

namespace kez::ui {

// The languages the program ships, as --language takes them; English, the source, first.
QStringList shippedLanguages();

// The shipped language a locale asks for, by its list of preferred languages; English when
// none of them is shipped.
QString languageFor(const QLocale& locale);

// The value of --language in `arguments`, or an empty text; read before the command line is
// parsed, so that the help and the parser's own mistakes already speak that language.
QString requestedLanguage(const QStringList& arguments);

// Loads `code` (empty: the system's language) for the running application, replacing what an
// earlier call loaded, and returns the code now in use. An unknown code, or a translation
// file that is missing, leaves the texts in English.
QString useLanguage(const QString& code, const std::filesystem::path& programFolder);

// The code useLanguage last settled on; "en" before any call.
QString currentLanguage();

// A phrase made by the game or the file layers, in the language now loaded.
QString translated(const Phrase& phrase);

// A text the window has already translated, for the ports that carry phrases.
inline Phrase shown(const QString& text) { return Phrase::verbatim(text.toStdString()); }

}  // namespace kez::ui
