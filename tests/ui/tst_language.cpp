// The game in another language: --language on the command line, the system's language when it
// is not given, Qt's own buttons and help texts, and every text of the dialogs and the start-up
// messages in German. Each German test switches back to English however it ends.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QtTest>

#include <functional>

#include "ui_fixtures.h"
#include "ui/program/command_line.h"
#include "ui/dialogs/frm_manage_sn.h"
#include "ui/program/frm_montage.h"
#include "ui/dialogs/frm_new_game.h"
#include "ui/dialogs/frm_score.h"
#include "ui/help/help_viewer.h"
#include "ui/base/language.h"
#include "ui/dialogs/small_windows.h"
#include "ai/driver.h"
#include "engine/start.h"

using namespace kez;
using namespace kez::test;
using kez::ui::CommandLine;

namespace {

const ui::FolderNote kFolders{QStringLiteral("/opt/kez-cards"), QStringLiteral("/home/ann/.local/share/kez-cards")};

CommandLine parse(const QStringList& options) {
    return ui::parseCommandLine(QStringList{QStringLiteral("kez")} + options, kFolders);
}

QString use(const QString& code) { return ui::useLanguage(code, kBuiltProgramDir); }

// English again when it goes, also when a check failed on the way.
struct EnglishAfterwards {
    EnglishAfterwards() = default;
    EnglishAfterwards(const EnglishAfterwards&) = delete;
    EnglishAfterwards& operator=(const EnglishAfterwards&) = delete;
    ~EnglishAfterwards() { use(QStringLiteral("en")); }
};

// German for as long as it lives.
struct German : EnglishAfterwards {
    German() : code(use(QStringLiteral("de"))) {}
    const QString code;
};

// One text a person reads or hears of a window, and where it was found.
struct ShownText {
    QString where;
    QString text;
};

// The texts of a window a translation must reach, in the order of its widgets, so that the
// same window made in two languages can be compared text by text: titles, captions, button
// texts, list entries the program writes, column headings, tabs, tooltips, accessible names.
// What the player typed or chose (names, screen-name lists, score rows) is no such text.
QList<ShownText> shownTexts(QWidget& window) {
    QList<ShownText> out;
    auto add = [&](QObject* from, const char* what, const QString& text) {
        if (!text.isEmpty())
            out.push_back({QStringLiteral("%1 (%2) %3").arg(from->objectName(), QLatin1String(from->metaObject()->className()),
                                                            QLatin1String(what)),
                           text});
    };
    add(&window, "title", window.windowTitle());
    add(&window, "accessible name", window.accessibleName());
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // A link shows its address, which no language changes; its tooltip is collected.
            if (!label->openExternalLinks()) add(w, "text", label->text());
        }
        add(w, "accessible name", w->accessibleName());
        add(w, "accessible description", w->accessibleDescription());
        add(w, "tooltip", w->toolTip());
        if (auto* button = qobject_cast<QAbstractButton*>(w)) add(w, "text", button->text());
        if (auto* frame = qobject_cast<QGroupBox*>(w)) add(w, "title", frame->title());
        if (auto* list = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < list->count(); ++i) add(w, "item", list->itemText(i));
        if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i) add(w, "tab", tabs->tabText(i));
        if (auto* grid = qobject_cast<QTableWidget*>(w))
            for (int c = 0; c < grid->columnCount(); ++c)
                if (grid->horizontalHeaderItem(c)) add(w, "heading", grid->horizontalHeaderItem(c)->text());
    }
    return out;
}

// Texts that German writes as English does: the product's name, "Normal" and "OK", the names
// of the table's players and counts.
bool sameInGerman(const QString& text) {
    static const QStringList same{"Kez Cards!", "Normal", "OK", "Ann", "Marco", "Talia", "Omar", "Anna", "Player 1"};
    static const QRegularExpression count(QStringLiteral("^[0-9]+$"));
    return same.contains(text) || count.match(text).hasMatch();
}

// The texts the same in both languages that should not be.
QStringList untranslated(const QList<ShownText>& english, const QList<ShownText>& german) {
    QStringList out;
    for (qsizetype i = 0; i < english.size() && i < german.size(); ++i)
        if (german[i].text == english[i].text && !sameInGerman(english[i].text))
            out << english[i].where + QStringLiteral(": ") + english[i].text;
    return out;
}

// Makes one window over a fresh table and returns its texts.
using WindowTexts = std::function<QList<ShownText>(TableFixture&)>;

QList<ShownText> textsOf(const WindowTexts& make) {
    Folder folder;
    folder.names({"Anna", "Player 1"});
    TableFixture fx(folder);
    return make(fx);
}

}  // namespace

Q_DECLARE_METATYPE(WindowTexts)

class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    void languageOptionIsTaken_data();
    void languageOptionIsTaken();
    void helpAndMistakesInGerman();
    void standardButtonsInGerman();
    void systemLanguageChoosesAShippedOne_data();
    void systemLanguageChoosesAShippedOne();
    void noCodeFollowsTheSystem();
    void everyTextOfTheDialogsIsGerman_data();
    void everyTextOfTheDialogsIsGerman();
    void theGamesMessageBoxesAreGerman();
    void countsTakeTheirPluralForm();
    void messagesKeepTheirPartsInGerman();
    void helpWindowSaysTheManualIsEnglish();
};

void TestLanguage::languageOptionIsTaken_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("language");
    QTest::newRow("not given") << QStringList{} << QString();
    QTest::newRow("German") << QStringList{"--language", "de"} << "de";
    QTest::newRow("English with =") << QStringList{"--language=en"} << "en";
    QTest::newRow("with other options") << QStringList{"--seed", "4", "--language", "de", "-platform", "offscreen"}
                                        << "de";
}

void TestLanguage::languageOptionIsTaken() {
    QFETCH(QStringList, options);
    QFETCH(QString, language);
    const CommandLine line = parse(options);
    QCOMPARE(line.action, CommandLine::Action::Play);
    QVERIFY2(line.err.isEmpty(), qPrintable(line.err));
    QCOMPARE(line.language, language);
    // The option reaches the language before the parser runs, as main reads it.
    QCOMPARE(ui::requestedLanguage(QStringList{QStringLiteral("kez")} + options), language);
}

void TestLanguage::helpAndMistakesInGerman() {
    {
        German german;
        QCOMPARE(german.code, QStringLiteral("de"));
        QCOMPARE(ui::currentLanguage(), QStringLiteral("de"));
        const CommandLine help = parse({QStringLiteral("--help")});
        QCOMPARE(help.exitCode, 0);
        // Qt's own parts of the help, and the game's.
        for (const char* german : {"Aufruf: ", "Optionen:", "Zeigt Versionsinformation an.", "Dateien:",
                                   "Zeigt diese Hilfe an.", "--seed <n>", "--language <code>", "(en, de)",
                                   "/opt/kez-cards", "/home/ann/.local/share/kez-cards"})
            QVERIFY2(help.out.contains(QString::fromUtf8(german)), qPrintable(help.out));
        for (const char* english : {"Usage:", "Options:", "Files:", "Displays this help.", "Deal from the random seed",
                                    "shedding game", "instead of the system's language"})
            QVERIFY2(!help.out.contains(QLatin1String(english)), english);
        // The note on the files keeps its layout: an empty line before it, one at the end.
        QVERIFY2(help.out.contains(QLatin1String("\n\nDateien:\n  ")), qPrintable(help.out));
        QVERIFY(help.out.endsWith(QLatin1String("/home/ann/.local/share/kez-cards\n")));

        const std::pair<QStringList, const char*> mistakes[] = {{{"--language", "xx"}, "'xx'"},
                                                                {{"--seed", "12x"}, "'12x'"},
                                                                {{"--demo", "0"}, "'0'"},
                                                                {{"stray"}, "'stray'"},
                                                                {{"--bogus"}, "'bogus'"}};
        for (const auto& [options, echoed] : mistakes) {
            const CommandLine line = parse(options);
            QCOMPARE(line.exitCode, 2);
            QVERIFY2(line.err.startsWith(QLatin1String("kez: ")), qPrintable(line.err));
            // What was given comes back as it was typed, and the way to the help with it.
            QVERIFY2(line.err.contains(QLatin1String(echoed)), qPrintable(line.err));
            QVERIFY2(line.err.contains(QLatin1String("'kez --help'")), qPrintable(line.err));
            for (const char* english : {"Try ", "Unknown option", "there is no", "must be", "unexpected"})
                QVERIFY2(!line.err.contains(QLatin1String(english)), qPrintable(line.err));
        }
    }
    const CommandLine english = parse({QStringLiteral("--help")});
    QVERIFY2(english.out.contains(QLatin1String("\nFiles:\n")), qPrintable(english.out));
    QVERIFY(english.out.contains(QLatin1String("Displays this help.")));
}

void TestLanguage::standardButtonsInGerman() {
    auto buttonTexts = [] {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Kez Cards!"), QStringLiteral("?"),
                        QMessageBox::Ok | QMessageBox::Cancel);
        // Some desktops put a mnemonic into the standard texts.
        return QStringList{box.button(QMessageBox::Ok)->text().remove(u'&'),
                           box.button(QMessageBox::Cancel)->text().remove(u'&')};
    };
    {
        German german;
        QCOMPARE(buttonTexts(), (QStringList{"OK", "Abbrechen"}));
    }
    QCOMPARE(buttonTexts(), (QStringList{"OK", "Cancel"}));
}

void TestLanguage::systemLanguageChoosesAShippedOne_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::newRow("German in Austria") << "de_AT" << "de";
    QTest::newRow("German in Germany") << "de_DE" << "de";
    QTest::newRow("Swiss German") << "de_CH" << "de";
    QTest::newRow("French") << "fr_FR" << "en";
    QTest::newRow("British English") << "en_GB" << "en";
    QTest::newRow("C") << "C" << "en";
}

void TestLanguage::systemLanguageChoosesAShippedOne() {
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QCOMPARE(ui::languageFor(QLocale(locale)), language);
}

void TestLanguage::noCodeFollowsTheSystem() {
    const EnglishAfterwards restore;
    // QLocale::setDefault leaves the system's locale alone, so the machine's own decides here;
    // the program test runs the game under a German system locale.
    const QString expected = QLocale::system().language() == QLocale::German ? QStringLiteral("de") : QStringLiteral("en");
    QCOMPARE(use(QString()), expected);
    QCOMPARE(ui::currentLanguage(), expected);
    use(QStringLiteral("de"));
    // A code the game does not ship leaves English, not the language before.
    QCOMPARE(use(QStringLiteral("fr")), QStringLiteral("en"));
    QCOMPARE(ui::currentLanguage(), QStringLiteral("en"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

void TestLanguage::everyTextOfTheDialogsIsGerman_data() {
    QTest::addColumn<WindowTexts>("make");
    QTest::newRow("new game") << WindowTexts([](TableFixture& fx) {
        ui::FrmNewGame dialog(*fx.table);
        return shownTexts(dialog);
    });
    QTest::newRow("screen names") << WindowTexts([](TableFixture& fx) {
        ui::FrmManageSN dialog(*fx.table, nullptr);
        return shownTexts(dialog);
    });
    QTest::newRow("scoreboard, both views") << WindowTexts([](TableFixture& fx) {
        ui::FrmScore dialog(*fx.table);
        QList<ShownText> texts = shownTexts(dialog);
        auto* tabs = dialog.findChild<QTabBar*>(QStringLiteral("tabView"));
        tabs->setCurrentIndex(1 - tabs->currentIndex());
        return texts + shownTexts(dialog);
    });
    QTest::newRow("about") << WindowTexts([](TableFixture&) {
        ui::FrmAbout about(kBuiltProgramDir);
        return shownTexts(about);
    });
    QTest::newRow("rules watcher") << WindowTexts([](TableFixture&) {
        ui::FrmWarn warn;
        return shownTexts(warn);
    });
    QTest::newRow("debug view") << WindowTexts([](TableFixture& fx) {
        ui::FrmDebug debug(fx.state());
        return shownTexts(debug);
    });
    QTest::newRow("help") << WindowTexts([](TableFixture&) {
        ui::HelpViewer help;
        return shownTexts(help);
    });
    QTest::newRow("start-up window") << WindowTexts([](TableFixture& fx) {
        ui::FrmMontage montage(fx.session, fx.random, QSize(1024, 768));
        return shownTexts(montage);
    });
    QTest::newRow("refill window") << WindowTexts([](TableFixture&) {
        ui::FrmShuffle shuffle(kBuiltProgramDir);
        return shownTexts(shuffle);
    });
    // The same seeded deal in both languages: seat texts, card names, the status and banner.
    QTest::newRow("the table in a game") << WindowTexts([](TableFixture& fx) {
        fx.start(2, 0, 1);
        fx.table->port().showCard();
        return shownTexts(*fx.table);
    });
}

void TestLanguage::everyTextOfTheDialogsIsGerman() {
    QFETCH(WindowTexts, make);
    const QList<ShownText> english = textsOf(make);
    QList<ShownText> german;
    {
        const German inGerman;
        german = textsOf(make);
    }
    QVERIFY(!english.isEmpty());
    QCOMPARE(german.size(), english.size());
    for (qsizetype i = 0; i < english.size(); ++i) QCOMPARE(german[i].where, english[i].where);
    const QStringList left = untranslated(english, german);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
}

// Every message box the table and the engine show, in the order a session meets them: leaving
// with no game, cancelling an unrated game, leaving a rated one, a name missing, and the
// computer asked to play the human's seat. Each is answered with No or Cancel.
void TestLanguage::theGamesMessageBoxesAreGerman() {
    auto boxes = [] {
        Folder folder;
        folder.names({"Anna", "Player 1"});
        TableFixture fx(folder);
        BoxAnswerer answerer;
        fx.table->exitOrCancel(1);
        fx.start(2, 0, 1);
        fx.table->exitOrCancel(2);
        fx.start(1, 0, 1, "Anna");
        fx.table->exitOrCancel(1);
        fx.table->prompter().ask(nameRefusalMessage(NameRefusal::ScreenNameRequired));
        fx.table->prompter().ask(nameRefusalMessage(NameRefusal::NameRequired));
        fx.state().whoseTurn = 1;
        std::move(computerTurn(fx.table->game(), 1)).start();
        QList<ShownText> texts;
        for (const SeenBox& box : answerer.seen())
            texts << ShownText{QStringLiteral("box title"), box.title} << ShownText{QStringLiteral("box text"), box.text};
        return texts;
    };
    const QList<ShownText> english = boxes();
    QList<ShownText> german;
    {
        const German inGerman;
        german = boxes();
    }
    QCOMPARE(english.size(), 12);
    QCOMPARE(german.size(), english.size());
    const QStringList left = untranslated(english, german);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
}

void TestLanguage::countsTakeTheirPluralForm() {
    auto dealItems = [] {
        Folder folder;
        TableFixture fx(folder);
        ui::FrmNewGame dialog(*fx.table);
        auto* deal = dialog.findChild<QComboBox*>(QStringLiteral("cmbDeal"));
        QStringList items;
        for (int i = 0; i < deal->count(); ++i) items << deal->itemText(i);
        return items;
    };
    QCOMPARE(dealItems(), (QStringList{"3 cards", "5 cards", "7 cards"}));
    {
        // A copy of the program folder without its translation files still reads English right.
        const EnglishAfterwards restore;
        const QTemporaryDir noTranslations;
        QCOMPARE(ui::useLanguage(QStringLiteral("en"), noTranslations.path().toStdString()), QStringLiteral("en"));
        QCOMPARE(dealItems(), (QStringList{"3 cards", "5 cards", "7 cards"}));
    }
    const German german;
    QCOMPARE(dealItems(), (QStringList{"3 Karten", "5 Karten", "7 Karten"}));
}

void TestLanguage::messagesKeepTheirPartsInGerman() {
    const std::vector<Message> english = ui::screenMessages(QSize(800, 600));
    QCOMPARE(english.size(), std::size_t(1));
    const QString englishText = ui::translated(english[0].text);
    const German german;
    // Made again in German: the phrase is looked up when it is shown, its parts put in then.
    const QString text = ui::translated(ui::screenMessages(QSize(800, 600))[0].text);
    QVERIFY2(text != englishText, qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("800x600")), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("1024x768")), qPrintable(text));
    QVERIFY2(!text.contains(u'%'), qPrintable(text));

    // A refusal of the screen-name window, through the table's own message boxes.
    Folder folder;
    folder.names({"Anna"});
    TableFixture fx(folder);
    ui::FrmManageSN manager(*fx.table, nullptr);
    BoxAnswerer answerer;
    manager.findChild<QPushButton*>(QStringLiteral("cmdAdd"))->click();
    QCOMPARE(answerer.seen().size(), std::size_t(1));
    QVERIFY2(answerer.seen()[0].title != QLatin1String("Screen Name is required"), qPrintable(answerer.seen()[0].title));
    QVERIFY2(answerer.seen()[0].text.contains(QString::fromUtf8("Spielername")), qPrintable(answerer.seen()[0].text));
}

void TestLanguage::helpWindowSaysTheManualIsEnglish() {
    QCOMPARE(ui::HelpViewer().windowTitle(), QStringLiteral("Kez Cards! Help"));
    const German german;
    const QString title = ui::HelpViewer().windowTitle();
    QVERIFY2(title.contains(QLatin1String("Kez Cards!")), qPrintable(title));
    QVERIFY2(title.contains(QLatin1String("Englisch")), qPrintable(title));
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
