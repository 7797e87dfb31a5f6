// The table in German: the menus with their own access keys, the captions, tooltips and
// status texts, the names a screen reader reads and the sentences it says, through the start
// of a game, a penalty card, a player going out and the end; the letter keys still press the
// action button when it shows a translated caption.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSignalSpy>

#include <map>
#include <set>

#include "ai/human_plan.h"
#include "engine/cards.h"
#include "ui/base/language.h"
#include "ui/table/table_access.h"
#include "ui_fixtures.h"

using namespace kez;
using namespace kez::test;

namespace {

void moveOver(QWidget* w, QPoint at = {3, 3}) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// The captions of a menu's items, separators left out.
QStringList captions(const QMenu* menu) {
    QStringList list;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) list << action->text();
    return list;
}

QMenu* menu(TableFixture& f, const char* name) { return f.table->findChild<QMenu*>(QString::fromLatin1(name)); }

// Every caption of the menu bar and of its menus.
QStringList allMenuTexts(TableFixture& f) {
    QStringList texts;
    for (const QAction* title : f.table->menuBar()->actions()) {
        texts << title->text();
        if (title->menu() != nullptr) texts << captions(title->menu());
    }
    return texts;
}

// The letter each caption underlines, lower case; "&&" is a plain ampersand.
QString accessKey(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption[i + 1].toLower();
    }
    return {};
}

QString cardText(Card card) { return ui::translated(cardPhrase(card)); }

QString nameOf(QObject* object) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

QString lastSaid(const QSignalSpy& said) { return said.isEmpty() ? QString() : said.last().at(0).toString(); }

// Keeps the human's hand to the first `held` cards it has, the rest back in the deck.
void keepInHand(TableFixture& f, int held) {
    GameState& s = f.state();
    int kept = 0;
    for (int c = 1; c <= kCardCount; ++c)
        if (s.cardLoc[c] == Hand1 && ++kept > held) s.cardLoc.set(c, Deck);
    f.table->port().showCard();
}

// Leaves `left` cards in the deck; the others go to the played pile.
void keepInDeck(TableFixture& f, int left) {
    GameState& s = f.state();
    int kept = 0;
    for (int c = 1; c <= kCardCount; ++c)
        if (s.cardLoc[c] == Deck && ++kept > left) s.cardLoc.set(c, Played);
    f.table->port().showCard();
}

// Moves a card of `kind` from the deck into the human's hand that the rules let the human put
// now, and redraws.
Card giveCard(TableFixture& f, CardKind kind) {
    GameState& s = f.state();
    for (int c = 1; c <= kCardCount; ++c) {
        if (s.cardLoc[c] != Deck || kCardTable[c].kind != kind) continue;
        s.cardLoc.set(c, Hand1);
        if (checkPut(s, c) == Refusal::None) {
            f.table->port().showCard();
            return static_cast<Card>(c);
        }
        s.cardLoc.set(c, Deck);
    }
    return 0;
}

// Starts an unrated game that the human begins and waits until the deal has been said, so that
// what `said` hears next is the human's doing.
void startHeard(TableFixture& f, QSignalSpy& said) {
    f.start(2, 0, 1);
    QTRY_VERIFY(!said.isEmpty());
    said.clear();
}

// Lets the status object tell what the test itself changed on the table, and forgets it.
void forgetSetUp(QSignalSpy& said) {
    QTest::qWait(20);
    said.clear();
}

// Raises `card` and presses "Put Card", as a mouse user does.
void put(TableFixture& f, Card card) {
    f.click(f.element("imgCard1", handSlotOf(f.state(), card)));
    QVERIFY(f.button("cmdPut")->isVisible());
    f.click(f.button("cmdPut"));
    QCOMPARE(f.state().cardLoc[card], std::int16_t(ActiveTempSC));
}

const QString kNextTurnHint =
    QStringLiteral("Drücke N oder die Eingabetaste für den nächsten Zug, oder leg noch eine Karte mit demselben Symbol");

}  // namespace

class TestTableGerman : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void theMenusSpeakGerman();
    void captionsTooltipsAndStatusTexts();
    void theDealIsSaidInGerman_data();
    void theDealIsSaidInGerman();
    void countsTakeTheirGermanForm_data();
    void countsTakeTheirGermanForm();
    void aPenaltyCardAndItsBanner();
    void goingOutAndTheEnd();
    void lettersPressTheTranslatedButton();
};

void TestTableGerman::initTestCase() { QCOMPARE(ui::useLanguage(QStringLiteral("de"), KEZ_PROGRAM_DIR), QString("de")); }

void TestTableGerman::cleanupTestCase() { ui::useLanguage(QStringLiteral("en"), KEZ_PROGRAM_DIR); }

void TestTableGerman::theMenusSpeakGerman() {
    ui::useLanguage(QStringLiteral("en"), KEZ_PROGRAM_DIR);
    QStringList english;
    {
        TableFixture f;
        english = allMenuTexts(f);
    }
    ui::useLanguage(QStringLiteral("de"), KEZ_PROGRAM_DIR);
    TableFixture f;

    QStringList titles;
    for (const QAction* title : f.table->menuBar()->actions()) titles << title->text();
    QCOMPARE(titles, (QStringList{"&Spiel", "Tisch", "Tempo", "Hilfe", "&Einstellungen"}));
    QCOMPARE(captions(menu(f, "mnuGame")),
             (QStringList{"&Neues Spiel", "Spiel &abbrechen", "Spiel &fortsetzen", "Punktetafel...", "Stat&istik...",
                          "&Vergangene Spiele...",
                          "Beenden", "&Tipp", "&Demo"}));
    QCOMPARE(captions(menu(f, "mnuSurface")),
             (QStringList{"Grüner Teppich", "Holztisch", "Glastisch", "Fliesen", "Backstein"}));
    QCOMPARE(captions(menu(f, "mnuSpeed")),
             (QStringList{"Langsamer", "Normal", "Schneller", "Am schnellsten", "Volles Tempo, wenn du fertig bist"}));
    QCOMPARE(captions(menu(f, "mnuHelp")), (QStringList{"Hilfe (englisch)", "Spielen mit der &Tastatur (englisch)", "Über"}));
    QCOMPARE(captions(menu(f, "mnuAnimationMenu")), (QStringList{"&Aus", "&Schnell", "&Normal", "&Langsam"}));
    QCOMPARE(captions(menu(f, "mnuSound")), (QStringList{"Klang &an", "&Leise", "&Mittel", "La&ut"}));

    // Nothing is left in English but the words German shares with it.
    const QSet<QString> shared{"Normal", "&Demo"};
    for (const QString& text : allMenuTexts(f))
        QVERIFY2(shared.contains(text) || !english.contains(text), qPrintable("still English: " + text));

    // Within the menu bar and within each menu no two captions share an access key.
    std::vector<QStringList> groups{titles};
    for (const QAction* title : f.table->menuBar()->actions()) groups.push_back(captions(title->menu()));
    groups.push_back(captions(menu(f, "mnuAnimationMenu")));
    groups.push_back(captions(menu(f, "mnuSound")));
    for (const QStringList& group : groups) {
        std::set<QString> keys;
        for (const QString& caption : group) {
            const QString key = accessKey(caption);
            if (key.isEmpty()) continue;
            QVERIFY2(keys.insert(key).second, qPrintable("access key used twice: " + caption));
        }
    }
    // The shortcuts stay what they are in every language.
    QCOMPARE(f.table->menuItem("mnuNew")->shortcut(), QKeySequence("Ctrl+N"));
    QCOMPARE(f.table->menuItem("mnuExit")->shortcuts(),
             (QList<QKeySequence>{QKeySequence("Ctrl+X"), QKeySequence("Ctrl+Q")}));
    QCOMPARE(f.table->findChild<QAction*>("mnuHint")->shortcut(), QKeySequence("H"));
}

void TestTableGerman::captionsTooltipsAndStatusTexts() {
    TableFixture f;
    QCOMPARE(f.table->canvas()->accessibleName(), QString("Kartentisch"));
    QCOMPARE(f.element("imgDeck")->accessibleName(), QString("Stapel"));
    QCOMPARE(f.button("cmdPut")->text(), QString("Karte legen"));
    QCOMPARE(static_cast<QLabel*>(f.element("Label2"))->text(), QString("Tempo:"));
    QCOMPARE(f.element("Label2")->toolTip(), QString("Tempoanzeige"));
    QCOMPARE(static_cast<QLabel*>(f.element("lblGameOver"))->text(), QString("Spiel vorbei"));
    QCOMPARE(static_cast<QLabel*>(f.element("lblRatedLit"))->text(), QString("Wertung"));
    QCOMPARE(f.element("lblRatedLit")->toolTip(), QString("Dieses Spiel wird gewertet"));
    QCOMPARE(f.element("imgDirection")->toolTip(), QString("Richtungsanzeige"));
    QCOMPARE(f.element("imgCard3", 4)->toolTip(), QString("Helfer"));
    QCOMPARE(f.table->findChild<QLabel*>("lblStrength")->text(), QString("Computerspieler: Normal"));
    f.table->showStrength(Strength::Strong);
    QCOMPARE(f.table->findChild<QLabel*>("lblStrength")->text(), QString("Computerspieler: Stark"));

    f.start(2, 0, 1);  // the human first
    const QPoint bare = bareTable(f);
    struct Pointed {
        const char* element;
        int index;
        QString tip;
        QString status;  // while the pointer is over it; none where it leaves the status alone
    };
    const std::vector<Pointed> pointed{
        {"imgCard1", 1, "Deine Karten", "Klicke auf eine Karte, um sie zu wählen oder die Wahl aufzuheben."},
        {"imgDeck", 0, "Stapel", "Klicke, um eine Karte zu ziehen"},
        {"lblDeckCount", 0, "Anzahl der Karten im Stapel", {}},
        {"imgShowCase", 0, "Ablagekarte", {}},
    };
    for (const Pointed& p : pointed) {
        moveOver(f.table->canvas(), bare);
        moveOver(f.element(p.element, p.index));
        QCOMPARE(f.element(p.element, p.index)->toolTip(), p.tip);
        if (!p.status.isEmpty()) QCOMPARE(f.table->statusText(), p.status);
    }
    f.click(f.element("imgCard1", 1));
    moveOver(f.button("cmdPut"));
    QCOMPARE(f.table->statusText(), QString("Klicke, um die gewählte Karte zu legen"));
}

void TestTableGerman::theDealIsSaidInGerman_data() {
    QTest::addColumn<int>("firstTurn");
    QTest::addColumn<QString>("afterTheDeal");
    QTest::newRow("the human starts") << 0 << QString("Du bist dran: Leg eine Karte oder drücke D, um eine zu ziehen.");
    QTest::newRow("a computer starts") << 1 << QString("%1 beginnt. Drücke G oder die Eingabetaste, um zu beginnen.");
}

void TestTableGerman::theDealIsSaidInGerman() {
    QFETCH(int, firstTurn);
    QFETCH(QString, afterTheDeal);
    TableFixture f;
    QSignalSpy said(&f.table->access(), &ui::TableAccess::announced);
    f.start(2, static_cast<std::int16_t>(firstTurn), 1);
    const GameState& s = f.state();
    const int held = s.countCards(Hand1);
    QVERIFY(held > 1);
    if (afterTheDeal.contains("%1")) afterTheDeal = afterTheDeal.arg(QString::fromStdString(s.playerName[s.whoseTurn]));
    QTRY_VERIFY(!said.isEmpty());
    QCOMPARE(lastSaid(said), QString("Neues Spiel. Du hast %1 Karten; die Ablagekarte ist %2. ")
                                     .arg(held)
                                     .arg(cardText(s.showCaseCard())) +
                                 afterTheDeal);
    // A screen reader reads it from the status object.
    QCOMPARE(nameOf(f.table->access().announcer()), lastSaid(said));

    QCOMPARE(nameOf(f.table->access().hand()), QString("Deine Hand, %1 Karten").arg(held));
    QCOMPARE(f.element("imgDeck")->accessibleName(), QString("Stapel, %1 Karten").arg(s.deckCount()));
    QCOMPARE(f.element("imgShowCase")->accessibleName(), "Ablagekarte, " + cardText(s.showCaseCard()));
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        QString expected = QString("%1, %2 Karten").arg(QString::fromStdString(s.playerName[seat])).arg(s.countCards(seat));
        if (seat == s.whoseTurn) expected += ", ist dran";
        QCOMPARE(f.element("lblName", seat)->accessibleName(), expected);
    }
}

void TestTableGerman::countsTakeTheirGermanForm_data() {
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("inDeck");
    QTest::addColumn<QString>("handName");
    QTest::addColumn<QString>("seatName");
    QTest::addColumn<QString>("deckName");
    QTest::newRow("one card") << 1 << 1 << "Deine Hand, 1 Karte" << "Ann, hat nur noch eine Karte, ist dran"
                              << "Stapel, 1 Karte";
    QTest::newRow("three cards") << 3 << 2 << "Deine Hand, 3 Karten" << "Ann, 3 Karten, ist dran"
                                 << "Stapel, 2 Karten";
    QTest::newRow("an empty deck") << 2 << 0 << "Deine Hand, 2 Karten" << "Ann, 2 Karten, ist dran"
                                   << "Stapel, 0 Karten";
}

void TestTableGerman::countsTakeTheirGermanForm() {
    QFETCH(int, held);
    QFETCH(int, inDeck);
    QFETCH(QString, handName);
    QFETCH(QString, seatName);
    QFETCH(QString, deckName);
    TableFixture f;
    f.start(2, 0, 1);
    keepInHand(f, held);
    keepInDeck(f, inDeck);
    QCOMPARE(nameOf(f.table->access().hand()), handName);
    QCOMPARE(f.element("lblName", 1)->accessibleName(), seatName);
    QCOMPARE(f.element("imgDeck")->accessibleName(), deckName);
    // Each entry of the hand is the card's name alone.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(f.table->access().hand());
    QCOMPARE(list->childCount(), held);
    for (int slot = 1; slot <= held; ++slot)
        QCOMPARE(list->child(slot - 1)->text(QAccessible::Name), cardText(f.state().nthCardAt(Hand1, slot)));
}

void TestTableGerman::aPenaltyCardAndItsBanner() {
    TableFixture f;
    QSignalSpy said(&f.table->access(), &ui::TableAccess::announced);
    startHeard(f, said);
    const Card card = giveCard(f, CardKind::Draw2);
    QVERIFY(card != 0);
    forgetSetUp(said);
    put(f, card);
    auto* banner = static_cast<QLabel*>(f.element("lblHiLite"));
    QTRY_VERIFY(banner->isVisible());
    QVERIFY(banner->text().endsWith('!'));
    QTRY_VERIFY(!said.isEmpty());
    // The banner's own '!' ends its sentence; the key hint follows.
    QCOMPARE(lastSaid(said), "Du legst " + cardText(card) + ": " + banner->text() + " " + kNextTurnHint + ".");
    QCOMPARE(f.element("imgSC", 1)->accessibleName(), "In diesem Zug gelegt, " + cardText(card));
}

void TestTableGerman::goingOutAndTheEnd() {
    TableFixture f;
    QSignalSpy said(&f.table->access(), &ui::TableAccess::announced);
    startHeard(f, said);
    const Card last = giveCard(f, CardKind::Number);
    QVERIFY(last != 0);
    // The card given is the only one left in the hand.
    GameState& s = f.state();
    for (int c = 1; c <= kCardCount; ++c)
        if (s.cardLoc[c] == Hand1 && c != last) s.cardLoc.set(c, Deck);
    f.table->port().showCard();
    QCOMPARE(f.element("lblName", 1)->accessibleName(), QString("Ann, hat nur noch eine Karte, ist dran"));
    forgetSetUp(said);
    put(f, last);
    QCOMPARE(int(s.placing[1]), 1);
    QTRY_VERIFY(!said.isEmpty());
    QCOMPARE(lastSaid(said), "Du legst " + cardText(last) + ". Du bist raus: Sieger. " + kNextTurnHint + ".");
    QCOMPARE(f.element("lblName", 1)->accessibleName(), QString("Ann, 0 Karten, ist dran, Sieger"));

    // The computer seats play the game out.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N);
    QTRY_VERIFY_WITH_TIMEOUT(s.gameOver, 60000);
    QTRY_VERIFY(lastSaid(said).endsWith("Spiel vorbei: du gewinnst."));
    const std::map<int, QString> placings{{2, "Zweiter"}, {3, "Dritter"}, {4, "Letzter"}};
    QStringList words;
    for (const auto& args : said) words << args.at(0).toString();
    for (int seat = 2; seat <= kSeatCount; ++seat) {
        const QString name = QString::fromStdString(s.playerName[seat]);
        const QString placing = placings.at(s.placing[seat]);
        QVERIFY2(f.element("lblName", seat)->accessibleName().endsWith(", " + placing),
                 qPrintable(f.element("lblName", seat)->accessibleName()));
        // Those who went out were said so; the loser is left holding cards.
        if (s.placing[seat] != 4)
            QVERIFY2(words.join('\n').contains(name + " ist raus: " + placing), qPrintable(words.join('\n')));
    }
}

void TestTableGerman::lettersPressTheTranslatedButton() {
    // The shipped German captions begin with other letters than the keys ("Weiter" for "Next
    // turn"): a key taken from the caption would not press the button.
    TableFixture f;
    f.start(2, 1, 1);  // a computer seat first: "Go" waits
    QCOMPARE(f.button("cmdAction")->text(), QString("Los"));
    moveOver(f.button("cmdAction"));
    QCOMPARE(f.table->statusText(), QString("Klicke, wenn du bereit bist."));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.button("cmdAction")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G);
    QVERIFY(f.state().phase == kez::TurnPhase::Idle);

    // The human's turn: a card put shows "Next turn", and N presses it.
    QTRY_VERIFY_WITH_TIMEOUT(f.state().gameOver || (f.state().whoseTurn == 1 && f.table->pacer().pendingCount() == 0),
                             20000);
    QVERIFY(!f.state().gameOver);
    // A penalty waiting on the human lets only a draw card be put.
    Card card = giveCard(f, CardKind::Number);
    if (card == 0) card = giveCard(f, CardKind::Draw2);
    QVERIFY(card != 0);
    put(f, card);
    QCOMPARE(f.button("cmdAction")->text(), QString("Weiter"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W);
    QCOMPARE(f.button("cmdAction")->text(), QString("Weiter"));
    QVERIFY(f.state().putThisTurn == std::vector<Card>{card});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N);
    QVERIFY(f.state().putThisTurn.empty());
}

QTEST_MAIN(TestTableGerman)
#include "tst_table_german.moc"
