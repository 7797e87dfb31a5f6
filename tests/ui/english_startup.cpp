// Every window test starts in English, whatever the machine's language, with the program's
// English file loaded as the game loads it: it holds the plural forms ("1 card", "2 cards").
// A test that wants another language switches with useLanguage itself.
#include <QCoreApplication>

#include "ui/base/language.h"

namespace {

void startInEnglish() { kez::ui::useLanguage(QStringLiteral("en"), KEZ_PROGRAM_DIR); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startInEnglish)
