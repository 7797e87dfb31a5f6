/*
 * Keeps the installed translators and the chosen code in function-local statics that live as long
 * as the program. useLanguage removes and frees all earlier translators, then loads the program's
 * file and, for any language but English, Qt's base translations. translated resolves phrases
 * through whatever is installed then. languageFor and requestedLanguage only pick a code and load
 * nothing.
 */
#include "ui/base/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <vector>

#include "ui/base/program_folder.h"

namespace kez::ui {

namespace {

// The translators now installed; replaced as a whole when the language changes.
std::vector<std::unique_ptr<QTranslator>>& installed() {
    // Only translators that Qt accepted are kept here; the vector owns them, so they stay alive
    // while installed.
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

QString& current() {
    static QString code = QStringLiteral("en");
    return code;
}

void install(std::unique_ptr<QTranslator> translator) {
    // A translator that Qt refuses is destroyed when this function returns.
    if (QCoreApplication::installTranslator(translator.get())) installed().push_back(std::move(translator));
}

}  // namespace

QStringList shippedLanguages() { return {QStringLiteral("en"), QStringLiteral("de")}; }

QString languageFor(const QLocale& locale) {
    const QStringList shipped = shippedLanguages();
    for (const QString& wanted : locale.uiLanguages()) {
        // "de-AT" and "de_DE" both ask for German.
        const QString base = wanted.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (shipped.contains(base)) return base;
    }
    return QStringLiteral("en");
}

QString requestedLanguage(const QStringList& arguments) {
    // The scan starts at 1 to skip the program's name. The first match wins, and a trailing
    // "--language" with no value is ignored.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        for (const QString& name : {QStringLiteral("--language"), QStringLiteral("-language")}) {
            if (argument == name && i + 1 < arguments.size()) return arguments[i + 1];
            // For "--language=de" this takes everything after the '=', giving "de".
            if (argument.startsWith(name + QLatin1Char('='))) return argument.mid(name.size() + 1);
        }
    }
    return {};
}

QString useLanguage(const QString& code, const std::filesystem::path& programFolder) {
    // They are removed from Qt before clear() destroys them.
    for (auto& translator : installed()) QCoreApplication::removeTranslator(translator.get());
    installed().clear();

    // "DE" becomes "de"; an unshipped "fr" falls back to "en".
    QString language = code.isEmpty() ? languageFor(QLocale::system()) : code.toLower();
    if (!shippedLanguages().contains(language)) language = QStringLiteral("en");
    current() = language;

    // English needs the program's file too: it holds the English plural forms ("1 card",
    // "2 cards") of texts written once with a count.
    auto own = std::make_unique<QTranslator>();
    if (own->load(QStringLiteral("kez_") + language, pathText(programFolder))) install(std::move(own));
    if (language != QStringLiteral("en")) {
        auto qt = std::make_unique<QTranslator>();
        // Qt's own translations folder is tried first, then the program folder.
        if (qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
            qt->load(QStringLiteral("qtbase_") + language, pathText(programFolder)))
            install(std::move(qt));
    }
    return language;
}

QString currentLanguage() { return current(); }

QString translated(const Phrase& phrase) {
    if (phrase.empty()) return {};
    // A phrase without a context is shown exactly as written and is never looked up.
    const QString pattern =
        phrase.context == nullptr
            ? QString::fromStdString(phrase.source)
            : QCoreApplication::translate(phrase.context, phrase.source.c_str(), nullptr, phrase.count);
    if (phrase.args.empty()) return pattern;
    std::vector<std::string> parts;
    parts.reserve(phrase.args.size());
    // Each argument is itself a phrase, translated recursively before being filled in. Phrases
    // without a context pass their count on to fillPattern.
    for (const Phrase& part : phrase.args) parts.push_back(translated(part).toStdString());
    // QCoreApplication::translate has already put the count in; the parts go in one pass.
    return QString::fromStdString(fillPattern(pattern.toStdString(), parts, phrase.context ? -1 : phrase.count));
}

}  // namespace kez::ui
