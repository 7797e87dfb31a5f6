#include "ui/program/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <chrono>

#include "ui/base/language.h"
#include "ui/base/product.h"

namespace kez::ui {

namespace {

constexpr int kUsageError = 2;

// The options QGuiApplication and QApplication take for themselves. They are declared, hidden,
// so that reading the line before the application exists does not refuse them.
void acceptWindowSystemOptions(QCommandLineParser& parser) {
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
                             "qwindowicon", "icon", "qwindowtitle", "title", "session", "display", "name", "style",
                             "stylesheet", "qmljsdebugger"}) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

QString filesNote(const FolderNote& folders) {
    return QLatin1Char('\n') +
           //: Printed under --help in a terminal: keep the line breaks and the indentation, and
           //: the lines within 80 characters. %1 is the program's folder, %2 the user's data
           //: folder; "*.kez, *.up" are the data files' names and stay as they are.
           QCoreApplication::translate("CommandLine",
                                       "Files:\n"
                                       "  The pictures, cursors and manual are in the program's folder:\n"
                                       "    %1\n"
                                       "  The settings, screen names and ratings (*.kez, *.up) are kept there too "
                                       "when\n"
                                       "  that folder can be written, and otherwise in:\n"
                                       "    %2")
               .arg(folders.programFolder, folders.userDataFolder) +
           QLatin1Char('\n');
}

// A number as a person types it: digits only, no sign, blank or "0x".
bool plainDigits(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

CommandLine ending(int code, QString out, QString err = {}) {
    CommandLine line;
    line.action = CommandLine::Action::Exit;
    line.exitCode = code;
    line.out = std::move(out);
    line.err = std::move(err);
    return line;
}

}  // namespace

std::uint64_t seedFor(const CommandLine& line) {
    return line.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

CommandLine parseCommandLine(const QStringList& arguments, const FolderNote& folders) {
    QCommandLineParser parser;
    // "-platform offscreen" is one option with a value, as Qt itself reads it.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        //: The first line of --help; %1 is the game's name.
        QCoreApplication::translate("CommandLine",
                                    "%1: you against three computer players in an 88-card shedding game.")
            .arg(productName()));
    // Not addHelpOption: its --help-all promises Qt's options, which a bare core application
    // cannot list.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                                  QCoreApplication::translate("CommandLine", "Displays this help."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    // The value names "n" and "code" stay as they are: the descriptions refer to them.
    const QCommandLineOption seed(
        QStringLiteral("seed"),
        //: <n> is the option's value as --help shows it: keep it as it is.
        QCoreApplication::translate("CommandLine", "Deal from the random seed <n> (0 to 18446744073709551615), so "
                                                   "that a game can be dealt again. Without it the clock seeds."),
        QStringLiteral("n"));
    parser.addOption(seed);
    const QCommandLineOption demo(
        QStringLiteral("demo"),
        //: <n> is the option's value as --help shows it: keep it as it is.
        QCoreApplication::translate("CommandLine", "Watch the computer play <n> whole unrated games (1 to 1000000) "
                                                   "for you at full speed, then end."),
        QStringLiteral("n"));
    parser.addOption(demo);
    const QCommandLineOption language(
        QStringLiteral("language"),
        //: <code> is the option's value as --help shows it: keep it as it is. %1 lists the
        //: language codes, such as "en, de".
        QCoreApplication::translate("CommandLine", "Show the game in the language <code> (%1) instead of the "
                                                   "system's language.")
            .arg(shippedLanguages().join(QStringLiteral(", "))),
        QStringLiteral("code"));
    parser.addOption(language);
    QCommandLineOption selfTest(QStringLiteral("self-test"));
    selfTest.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(selfTest);
    acceptWindowSystemOptions(parser);

    const QString program = QStringLiteral("kez");
    //: Ends every mistake on the command line; %1 is the program's command, "kez".
    const QString tryHelp =
        QCoreApplication::translate("CommandLine", "Try '%1 --help' for more information.").arg(program) +
        QLatin1Char('\n');
    const auto mistake = [&](const QString& what) { return ending(kUsageError, {}, what + QLatin1Char('\n') + tryHelp); };
    if (!parser.parse(arguments)) return mistake(QStringLiteral("%1: %2").arg(program, parser.errorText()));
    if (parser.isSet(help)) return ending(0, parser.helpText() + filesNote(folders));
    if (parser.isSet(version)) return ending(0, productName() + QLatin1Char(' ') + productVersion() + QLatin1Char('\n'));
    if (!parser.positionalArguments().isEmpty())
        return mistake(
            //: %1 is the program's command, "kez"; %2 what was given that is no option.
            QCoreApplication::translate("CommandLine", "%1: unexpected argument '%2'.")
                    .arg(program, parser.positionalArguments().first()));

    CommandLine line;
    if (parser.isSet(seed)) {
        bool ok = false;
        const QString text = parser.value(seed);
        const qulonglong value = text.toULongLong(&ok);
        // toULongLong takes "0x1F" and leading blanks; a seed someone reads out is plain digits.
        if (!ok || !plainDigits(text))
            return mistake(
                //: %1 is the program's command, "kez"; %2 the value given.
                QCoreApplication::translate("CommandLine", "%1: the seed must be a whole number from 0 to "
                                                           "18446744073709551615, not '%2'.")
                        .arg(program, text));
        line.seed = value;
    }
    if (parser.isSet(demo)) {
        const QString text = parser.value(demo);
        bool ok = false;
        const int games = text.toInt(&ok);
        if (!ok || !plainDigits(text) || games < 1 || games > 1000000)
            return mistake(
                //: %1 is the program's command, "kez"; %2 the value given.
                QCoreApplication::translate("CommandLine", "%1: the number of demo games must be a whole "
                                                           "number from 1 to 1000000, not '%2'.")
                        .arg(program, text));
        line.action = CommandLine::Action::Demo;
        line.demoGames = games;
    }
    if (parser.isSet(language)) {
        const QString code = parser.value(language);
        if (!shippedLanguages().contains(code))
            return mistake(
                //: %1 is the program's command, "kez"; %2 the code given, %3 the codes it knows.
                QCoreApplication::translate("CommandLine", "%1: there is no language '%2'; choose one of %3.")
                        .arg(program, code, shippedLanguages().join(QStringLiteral(", "))));
        line.language = code;
    }
    if (parser.isSet(selfTest)) line.action = CommandLine::Action::SelfTest;
    return line;
}

}  // namespace kez::ui
