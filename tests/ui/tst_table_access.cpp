// The table for a person at the keyboard with a screen reader: where the focus goes, which
// keys press the action button, the hand as an accessible list, the seat texts and the words
// of the status object through whole games, and names told only when they change.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "engine/cards.h"
#include "ai/human_plan.h"
#include "engine/invariants.h"
#include "ui/program/frm_montage.h"
#include "ui/table/table_access.h"
#include "ui/table/table_keys.h"
#include "ui_fixtures.h"

using namespace kez;
using namespace kez::test;

namespace {

// Every accessibility event the table's adapter sends and every name it sets. The offscreen
// platform has no accessibility bridge, so Qt passes no event to an update handler here.
struct EventLog {
    struct Seen {
        QObject* object;
        int child;
        QAccessible::Event type;
    };
    std::vector<Seen> events;
    int count(QObject* object, QAccessible::Event type, int child = -2) const {
        int n = 0;
        for (const Seen& e : events)
            if (e.object == object && e.type == type && (child == -2 || e.child == child)) ++n;
        return n;
    }
};
void listen(EventLog& log, TableFixture& f) {
    QObject::connect(&f.table->access(), &ui::TableAccess::told, f.table.get(),
                     [&log](QObject* object, int child, int type) {
                         log.events.push_back({object, child, static_cast<QAccessible::Event>(type)});
                     });
}

QWidget* hand(TableFixture& f) { return f.table->access().hand(); }

// Calls `shown` each time the label is shown, and each time it is found showing other words
// than before (a banner that changes while it stays up): no banner is missed, however short.
class BannerWatcher final : public QObject {
public:
    BannerWatcher(QLabel* label, std::function<void()> shown) : label_(label), shown_(std::move(shown)) {
        label->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        const bool appears = event->type() == QEvent::Show;
        if (appears || (label_->isVisible() && label_->text() != last_)) {
            last_ = label_->text();
            shown_();
        }
        if (event->type() == QEvent::Hide) last_.clear();
        return false;
    }

private:
    QLabel* label_;
    QString last_;
    std::function<void()> shown_;
};

// The events that went past the table's own update handler.
std::vector<std::pair<QObject*, QAccessible::Event>>& passedOn() {
    static std::vector<std::pair<QObject*, QAccessible::Event>> events;
    return events;
}

QAccessibleInterface* handInterface(TableFixture& f) { return QAccessible::queryAccessibleInterface(hand(f)); }

// Gives the human a card that fits the reference card, from the deck, and redraws.
Card giveFittingCard(TableFixture& f) {
    GameState& s = f.state();
    for (int c = 1; c <= kCardCount; ++c) {
        if (s.cardLoc[c] == Deck && cardsMatch(s, static_cast<Card>(c), s.showCaseCard()) && !s.groups.wildCards.contains(static_cast<Card>(c))) {
            s.cardLoc.set(c, Hand1);
            f.table->port().showCard();
            return static_cast<Card>(c);
        }
    }
    return 0;
}

void pressKey(int key) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr);
    QTest::keyClick(focus, static_cast<Qt::Key>(key));
}

// The human's turn has come and nothing else is asked of them.
bool humansTurn(TableFixture& f) {
    return f.state().gameOver ||
           (f.state().whoseTurn == 1 && !f.button("cmdAction")->isVisible() && f.table->pacer().pendingCount() == 0);
}

}  // namespace

class TestTableAccess : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { log.events.clear(); }
    void startUpHandsTheKeyboardToTheTable();
    void keysPressTheActionButton_data();
    void keysPressTheActionButton();
    void enterWithARaisedCardPutsIt();
    void aClosedQuestionGivesTheFocusBack();
    void theHandIsAListOfItsCards();
    void arrowsHomeAndEndWalkTheHand();
    void seatTextsAndWordsThroughWholeGames_data();
    void seatTextsAndWordsThroughWholeGames();
    void aReaderFallingBehindStillFindsEveryAnnouncement();
    void theAnnouncerShowsOnlyWithWords();
    void namesAreToldOnlyWhenTheyChange();
    void eachCardSlotIsNamedByItsCard();
    void theLampBlinksUnheard();
    void helpReachesTheKeyboardPage();

private:
    EventLog log;
};

// Stands where the platform's accessibility bridge would, before the first table installs its
// own handler in front of it: what reaches it is what a screen reader would be given.
void TestTableAccess::initTestCase() {
    QAccessible::installUpdateHandler([](QAccessibleEvent* event) { passedOn().emplace_back(event->object(), event->type()); });
}

void TestTableAccess::startUpHandsTheKeyboardToTheTable() {
    Folder folder;
    ui::Session session = portableSession(folder);
    Mt19937Random random(3);
    ui::FrmMontage montage(session, random, QSize(1024, 768), 0.001);
    QVERIFY(montage.load());
    montage.show();
    QVERIFY(QTest::qWaitForWindowActive(&montage));
    QTRY_VERIFY(montage.handedOver());
    ui::TableWindow* table = montage.table();
    QTRY_VERIFY(QApplication::activeWindow() == table);
    // No game yet: the table itself, named, is where Ctrl+N is typed.
    QTRY_COMPARE(QApplication::focusWidget(), table->canvas());
    QCOMPARE(table->canvas()->accessibleName(), QString("Card table"));

    // Ctrl+N opens the new-game dialog; closing it gives the keyboard back.
    BoxAnswerer answerer;
    bool opened = false;
    answerer.onDialog = [&opened](QWidget* dialog) {
        opened = true;
        static_cast<QDialog*>(dialog)->reject();
    };
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    QVERIFY(opened);
    QTRY_VERIFY(QApplication::activeWindow() == table);
    QTRY_COMPARE(QApplication::focusWidget(), table->canvas());
    std::unique_ptr<ui::TableWindow> owned = montage.takeTable();
}

void TestTableAccess::keysPressTheActionButton_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("key");
    for (const auto& [caption, letter] : {std::pair{"Go", Qt::Key_G}, {"OK", Qt::Key_O}, {"Next turn", Qt::Key_N}}) {
        QTest::newRow(qPrintable(QString("%1 by Enter").arg(caption))) << QString(caption) << int(Qt::Key_Return);
        QTest::newRow(qPrintable(QString("%1 by keypad Enter").arg(caption))) << QString(caption) << int(Qt::Key_Enter);
        QTest::newRow(qPrintable(QString("%1 by Space").arg(caption))) << QString(caption) << int(Qt::Key_Space);
        QTest::newRow(qPrintable(QString("%1 by its letter").arg(caption))) << QString(caption) << int(letter);
    }
}

void TestTableAccess::keysPressTheActionButton() {
    QFETCH(QString, caption);
    QFETCH(int, key);
    TableFixture f(0.002, 5);
    f.start(2, caption == "Go" ? 1 : 0, 1);
    if (caption == "Go") {
        QCOMPARE(f.button("cmdAction")->text(), QString("Go"));
    } else {
        // The human moves first: the focus is on the hand.
        QTRY_COMPARE(QApplication::focusWidget(), hand(f));
        if (caption == "OK") {
            pressKey(Qt::Key_D);
        } else {
            const Card card = giveFittingCard(f);
            QVERIFY(card != 0);
            const int slot = handSlotOf(f.state(), card);
            pressKey(Qt::Key_Home);
            for (int k = 1; k < slot; ++k) pressKey(Qt::Key_Right);
            QCOMPARE(int(f.state().raisedSlot), slot);
            pressKey(Qt::Key_Return);
            QCOMPARE(f.state().cardLoc[card], std::int16_t(ActiveTempSC));
        }
    }
    QTRY_VERIFY(f.button("cmdAction")->isVisible());
    QCOMPARE(f.button("cmdAction")->text(), caption);
    // The button that appeared has the focus.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.button("cmdAction")));

    // The letters of the other captions do nothing.
    for (int other : {int(Qt::Key_G), int(Qt::Key_O), int(Qt::Key_N)}) {
        if (other == key) continue;
        const bool ownLetter = (caption == "Go" && other == Qt::Key_G) || (caption == "OK" && other == Qt::Key_O) ||
                               (caption == "Next turn" && other == Qt::Key_N);
        if (ownLetter) continue;
        pressKey(other);
        QVERIFY2(f.button("cmdAction")->isVisible() && f.button("cmdAction")->text() == caption,
                 "another caption's letter pressed the button");
    }

    pressKey(key);
    QVERIFY(f.button("cmdAction")->isHidden() || f.button("cmdAction")->text() != caption);
    if (caption == "Go") QVERIFY(f.state().phase == kez::TurnPhase::Idle);
    // Once the computer seats have played, the human's turn puts the focus on the hand.
    QTRY_VERIFY_WITH_TIMEOUT(humansTurn(f), 20000);
    if (!f.state().gameOver) QTRY_COMPARE(QApplication::focusWidget(), hand(f));
}

void TestTableAccess::enterWithARaisedCardPutsIt() {
    TableFixture f(0.002, 8);
    f.start(2, 0, 1);
    const Card first = giveFittingCard(f);
    QVERIFY(first != 0);
    f.click(f.element("imgCard1", handSlotOf(f.state(), first)));
    // A click gives "Put Card" the focus, as for any mouse user.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.button("cmdPut")));
    pressKey(Qt::Key_Space);
    QCOMPARE(f.state().cardLoc[first], std::int16_t(ActiveTempSC));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.button("cmdAction")));

    // A second card of the same symbol, raised from the keyboard while "Next turn" has the
    // focus: the focus joins the hand and Enter puts the card; it does not end the turn.
    GameState& s = f.state();
    auto sameSymbolFromDeck = [&s](Card like) {
        for (int c = 1; c <= kCardCount; ++c)
            if (s.cardLoc[c] == Deck && sameSymbol(s, static_cast<Card>(c), like)) return static_cast<Card>(c);
        return Card{0};
    };
    const Card second = sameSymbolFromDeck(first);
    QVERIFY(second != 0);
    s.cardLoc.set(second, Hand1);
    f.table->port().showCard();
    pressKey(Qt::Key_Home);
    while (s.raisedSlot != handSlotOf(s, second)) pressKey(Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), hand(f));
    pressKey(Qt::Key_Return);
    QCOMPARE(s.cardLoc[second], std::int16_t(ActiveTempSC));
    QCOMPARE(s.putThisTurn.size(), std::size_t(2));
    QCOMPARE(f.button("cmdAction")->text(), QString("Next turn"));

    // A third, raised by the mouse, while the person moves to "Next turn" with Tab: the
    // button with the focus takes Enter, and the turn ends with the card still in the hand.
    const Card third = sameSymbolFromDeck(first);
    QVERIFY(third != 0);
    s.cardLoc.set(third, Hand1);
    f.table->port().showCard();
    f.click(f.element("imgCard1", handSlotOf(s, third)));
    f.button("cmdAction")->setFocus();
    pressKey(Qt::Key_Return);
    QCOMPARE(s.cardLoc[third], std::int16_t(Hand1));
    QVERIFY(s.putThisTurn.empty());
    QVERIFY(f.button("cmdAction")->isHidden() || f.button("cmdAction")->text() != "Next turn");
}

void TestTableAccess::aClosedQuestionGivesTheFocusBack() {
    TableFixture f(0.002, 9);
    f.start(2, 0, 1);
    QTRY_COMPARE(QApplication::focusWidget(), hand(f));
    // The focus is put somewhere useless, as a window manager may leave it after a dialog.
    f.table->canvas()->setFocus();
    BoxAnswerer answerer({QMessageBox::Cancel});
    f.table->exitOrCancel(2);
    QCOMPARE(answerer.seen().size(), std::size_t(1));
    QTRY_VERIFY(QApplication::activeWindow() == f.table.get());
    QTRY_COMPARE(QApplication::focusWidget(), hand(f));

    // The rules watcher, after a refused card: one is given from the deck if the deal has none.
    GameState& s = f.state();
    auto refusedSlot = [&s] {
        for (int slot = 1; slot <= s.countCards(Hand1); ++slot)
            if (checkPut(s, s.nthCardAt(Hand1, slot)) != Refusal::None) return slot;
        return 0;
    };
    for (int c = 1; c <= kCardCount && refusedSlot() == 0; ++c)
        if (s.cardLoc[c] == Deck && checkPut(s, static_cast<Card>(c)) != Refusal::None) s.cardLoc.set(c, Hand1);
    f.table->port().showCard();
    const int refused = refusedSlot();
    QVERIFY(refused != 0);
    answerer.onDialog = [](QWidget* dialog) { dialog->close(); };
    f.click(f.element("imgCard1", refused));
    pressKey(Qt::Key_Return);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QTRY_VERIFY(QApplication::activeWindow() == f.table.get());
    QTRY_COMPARE(QApplication::focusWidget(), hand(f));
    QCOMPARE(int(s.raisedSlot), refused);
}

void TestTableAccess::theHandIsAListOfItsCards() {
    TableFixture f(0.002, 12);
    f.start(2, 0, 2);
    GameState& s = f.state();
    QAccessibleInterface* list = handInterface(f);
    QVERIFY(list != nullptr);
    QCOMPARE(list->role(), QAccessible::List);
    const int held = s.countCards(Hand1);
    QCOMPARE(held, 7);
    QCOMPARE(list->text(QAccessible::Name), QString("Your hand, 7 cards"));
    QCOMPARE(list->childCount(), held);
    // Reachable from the table: a screen reader walking the window finds it.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(f.table->canvas());
    QVERIFY(table->indexOfChild(list) >= 0);

    int lastLeft = -1;
    for (int i = 0; i < held; ++i) {
        QAccessibleInterface* item = list->child(i);
        QVERIFY(item != nullptr);
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->text(QAccessible::Name), QString::fromStdString(cardName(s.nthCardAt(Hand1, i + 1))));
        QCOMPARE(item->parent(), list);
        QCOMPARE(list->indexOfChild(item), i);
        // Left to right, as the cards lie.
        QVERIFY2(item->rect().left() > lastLeft, qPrintable(QString("item %1 is not right of the one before").arg(i)));
        lastLeft = item->rect().left();
        QVERIFY(!item->state().selected);
        QVERIFY(item->actionInterface() != nullptr);
        QCOMPARE(item->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    }

    // Press raises the card, as a click does; its entry alone is selected. Press again lowers it.
    list->child(3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(int(s.raisedSlot), 4);
    for (int i = 0; i < held; ++i) QCOMPARE(bool(list->child(i)->state().selected), i == 3);
    list->child(5)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(int(s.raisedSlot), 6);
    QVERIFY(!list->child(3)->state().selected);
    QVERIFY(list->child(5)->state().selected);
    list->child(5)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(int(s.raisedSlot), 0);

    // A card put leaves the list one shorter and its name says so.
    const Card card = giveFittingCard(f);
    QVERIFY(card != 0);
    QCOMPARE(list->childCount(), 8);
    list->child(handSlotOf(s, card) - 1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    f.table->putClicked();
    QCOMPARE(list->childCount(), 7);
    QCOMPARE(list->text(QAccessible::Name), QString("Your hand, 7 cards"));
}

void TestTableAccess::arrowsHomeAndEndWalkTheHand() {
    TableFixture f(0.002, 12);
    f.start(2, 0, 1);
    GameState& s = f.state();
    QTRY_COMPARE(QApplication::focusWidget(), hand(f));
    listen(log, f);
    QAccessibleInterface* list = handInterface(f);
    const int held = s.countCards(Hand1);
    struct Step {
        int key;
        int raised;
    };
    const std::vector<Step> steps{{Qt::Key_Right, 1}, {Qt::Key_Right, 2}, {Qt::Key_End, held},
                                  {Qt::Key_Right, held}, {Qt::Key_Left, held - 1}, {Qt::Key_Home, 1},
                                  {Qt::Key_Left, 1}};
    // The deal has been told; from here on only the focus speaks.
    QTRY_VERIFY(!f.table->access().lastAnnouncement().isEmpty());
    QSignalSpy said(&f.table->access(), &ui::TableAccess::announced);
    int raisedBefore = 0;
    for (const Step& step : steps) {
        log.events.clear();
        said.clear();
        pressKey(step.key);
        QCOMPARE(int(s.raisedSlot), step.raised);
        QCOMPARE(QApplication::focusWidget(), hand(f));
        // The raised card is the focused, selected entry; the list hands the focus to it.
        QAccessibleInterface* focused = list->focusChild();
        QVERIFY(focused != nullptr);
        QCOMPARE(list->indexOfChild(focused), step.raised - 1);
        QVERIFY(focused->state().focused);
        QVERIFY(focused->state().selected);
        QVERIFY(!list->state().focused);
        // A move is told as the focus reaching the entry; a key that finds the end of the
        // hand moves nothing and says nothing.
        const bool moved = step.raised != raisedBefore;
        QCOMPARE(log.count(hand(f), QAccessible::Focus), moved ? 1 : 0);
        if (moved) QCOMPARE(log.count(hand(f), QAccessible::Focus, step.raised - 1), 1);
        QCOMPARE(said.size(), 0);
        raisedBefore = step.raised;
    }
}

void TestTableAccess::seatTextsAndWordsThroughWholeGames_data() {
    QTest::addColumn<int>("firstTurn");
    QTest::addColumn<int>("seed");
    QTest::newRow("human first") << 0 << 21;
    QTest::newRow("seat 3 first") << 2 << 22;
    QTest::newRow("seat 4 first, seven cards") << 3 << 23;
}

void TestTableAccess::seatTextsAndWordsThroughWholeGames() {
    QFETCH(int, firstTurn);
    QFETCH(int, seed);
    TableFixture f(0.002, static_cast<std::uint64_t>(seed));
    f.table->clickSpeed(3);
    QSignalSpy said(&f.table->access(), &ui::TableAccess::announced);
    listen(log, f);
    f.start(2, static_cast<std::int16_t>(firstTurn), firstTurn == 3 ? 2 : 1);
    // A person hears the deal before pressing anything.
    QTRY_VERIFY(!said.isEmpty());
    GameState& s = f.state();
    auto* banner = static_cast<QLabel*>(f.element("lblHiLite"));
    // Each banner as it showed, with how many announcements had been made by then.
    std::vector<std::pair<QString, qsizetype>> banners;
    const BannerWatcher watcher(banner, [&] { banners.emplace_back(banner->text(), said.size()); });
    int checks = 0;

    auto checkSeats = [&] {
        for (int seat = 1; seat <= 4; ++seat) {
            const QString text = f.element("lblName", seat)->accessibleName();
            const QString where = QString("seat %1: '%2'").arg(seat).arg(text);
            // The visible caption stays the name alone.
            QCOMPARE(static_cast<QLabel*>(f.element("lblName", seat))->text(), QString::fromStdString(s.playerName[seat]));
            QVERIFY2(text.startsWith(QString::fromStdString(s.playerName[seat]) + ", "), qPrintable(where));
            const int held = s.countCards(seat);
            if (held == 1 && s.stillPlaying[seat])
                QVERIFY2(text.contains(", has one card left"), qPrintable(where));
            else
                QVERIFY2(text.contains(QString(", %1 card%2").arg(held).arg(held == 1 ? "" : "s")), qPrintable(where));
            QCOMPARE(text.contains(", playing"), s.whoseTurn == seat && !s.gameOver);
            static const char* words[] = {"", "Winner", "2nd", "3rd", "Loser"};
            if (s.placing[seat] != 0) QVERIFY2(text.endsWith(words[s.placing[seat]]), qPrintable(where));
        }
        QCOMPARE(f.element("imgDeck")->accessibleName(),
                 s.deckCount() == 1 ? QString("Deck, 1 card") : QString("Deck, %1 cards").arg(s.deckCount()));
        if (const Card ref = s.showCaseCard(); ref != 0 && s.putThisTurn.empty())
            QCOMPARE(f.element("imgShowCase")->accessibleName(), "Reference card, " + QString::fromStdString(cardName(ref)));
        for (std::size_t k = 0; k < s.putThisTurn.size() && k < 10; ++k)
            QCOMPARE(f.element("imgSC", int(k) + 1)->accessibleName(),
                     "Put this turn, " + QString::fromStdString(cardName(s.putThisTurn[k])));
        ++checks;
    };

    QElapsedTimer clock;
    clock.start();
    while (!s.gameOver && clock.elapsed() < 60000) {
        if (f.button("cmdAction")->isVisible() && f.button("cmdAction")->text() == "OK") {
            // The cards just taken are named before OK is pressed.
            for (int k = 1; k <= 21 && f.element("imgColek", k)->isVisible(); ++k)
                QVERIFY(f.element("imgColek", k)->accessibleName().startsWith("Taken, "));
        }
        if (f.table->pacer().pendingCount() == 0) checkSeats();
        if (QTest::currentTestFailed()) return;
        if (!f.playOnce()) QTest::qWait(1);
    }
    QVERIFY2(s.gameOver, "the game did not end");
    QTRY_VERIFY(!said.isEmpty() && said.last().at(0).toString().contains("Game over: "));
    checkSeats();
    QVERIFY(checks > 10);

    QStringList words;
    for (const auto& args : said) words << args.at(0).toString();
    const QString all = words.join('\n');
    // Each banner was said once, in the order shown, after it showed: after the cards that
    // caused it (": Skip 1", ", Reverse 1" in a list of effects), or on its own. No announcement
    // names a banner that did not show for it, as one repeating old banners would.
    QVERIFY(!banners.empty());
    static const QRegularExpression bannerText(QStringLiteral("Draw \\d+!|Skip \\d+|Reverse \\d+"));
    std::vector<int> matched(static_cast<std::size_t>(words.size()), 0);
    qsizetype next = 0;
    for (const auto& [b, before] : banners) {
        qsizetype j = std::max(next, before);
        while (j < words.size() && !words[j].contains(b)) ++j;
        QVERIFY2(j < words.size(), qPrintable("never said after it showed: " + b + "\n" + all));
        const qsizetype at = words[j].indexOf(b);
        QVERIFY2(at == 0 || words[j].mid(at - 2, 2) == ": " || words[j].mid(at - 2, 2) == ", " ||
                     words[j].mid(at - 2, 2) == ". " || words[j].mid(at - 1, 1) == "!",
                 qPrintable("'" + b + "' in: " + words[j]));
        ++matched[static_cast<std::size_t>(j)];
        next = j;
    }
    for (qsizetype j = 0; j < words.size(); ++j) {
        int named = 0;
        for (auto it = bannerText.globalMatch(words[j]); it.hasNext(); it.next()) ++named;
        QVERIFY2(named == matched[static_cast<std::size_t>(j)], qPrintable(QString("%1 banners named, %2 shown: %3")
                                                                                .arg(named).arg(matched[static_cast<std::size_t>(j)])
                                                                                .arg(words[j])));
    }
    QVERIFY2(all.contains(QRegularExpression("puts (Blue|Green|Red|Yellow|Wild)")), qPrintable(all));
    QVERIFY2(words.first().startsWith("New game. You hold "), qPrintable(words.first()));
    if (firstTurn != 0) QVERIFY2(words.first().contains("Press G or Enter to start"), qPrintable(words.first()));
    QVERIFY2(all.contains("Your turn: put a card or press D to take one"), qPrintable(all));
    // The last words tell the end as the placings stand.
    int winner = 0;
    for (int seat = 1; seat <= 4; ++seat)
        if (s.placing[seat] == 1) winner = seat;
    static const char* placings[] = {"", "Winner", "2nd", "3rd", "Loser"};
    const QString end = winner == 1 ? QString("Game over: you win.")
                                    : QString("Game over: %1 wins; you are %2.")
                                          .arg(QString::fromStdString(s.playerName[winner]), placings[s.placing[1]]);
    QVERIFY2(words.last().endsWith(end), qPrintable(words.last() + " / " + end));
    // The status object that spoke last is a notification named by the last thing said.
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(f.table->access().announcer());
    QCOMPARE(status->role(), QAccessible::Notification);
    QCOMPARE(status->text(QAccessible::Name), words.last());
    int shown = 0;
    for (QWidget* announcer : f.table->access().announcers()) shown += log.count(announcer, QAccessible::ObjectShow);
    QVERIFY(shown >= said.size());
}

void TestTableAccess::aReaderFallingBehindStillFindsEveryAnnouncement() {
    // A screen reader reads the words of a showing when it comes to it, maybe several
    // announcements later: each of the last announcements must still be readable, as it was
    // said, from the object that showed it.
    TableFixture f(0.002, 7);
    f.table->clickSpeed(4);
    struct Shown {
        QObject* object;
        QString words;
    };
    std::vector<Shown> shown;
    QObject::connect(&f.table->access(), &ui::TableAccess::told, f.table.get(), [&shown](QObject* object, int, int type) {
        if (type == QAccessible::ObjectShow && object->objectName() == "announcer")
            shown.push_back({object, QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name)});
    });
    QSignalSpy said(&f.table->access(), &ui::TableAccess::announced);
    f.start(2, 1, 0);
    QVERIFY2(f.playToEnd(), "the game did not end");
    QTRY_VERIFY(!said.isEmpty() && said.last().at(0).toString().contains("Game over: "));
    // A reader as far behind as six announcements, as Orca was seen to fall at the faster
    // speeds while the focus moved.
    constexpr std::size_t behind = 6;
    QVERIFY2(static_cast<std::size_t>(said.size()) > 2 * behind, qPrintable(QString::number(said.size())));

    // One showing per announcement, with its words, in order.
    QCOMPARE(static_cast<int>(shown.size()), said.size());
    for (int k = 0; k < said.size(); ++k) QCOMPARE(shown[static_cast<std::size_t>(k)].words, said[k].at(0).toString());
    for (QWidget* announcer : f.table->access().announcers())
        QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->role(), QAccessible::Notification);
    // No object shows twice within any run of that many announcements, so the reader does not
    // pass over an earlier showing for a later one of the same object...
    for (std::size_t k = 0; k < shown.size(); ++k)
        for (std::size_t j = k + 1; j < shown.size() && j <= k + behind; ++j)
            QVERIFY2(shown[j].object != shown[k].object, qPrintable(QString("announcements %1 and %2").arg(k).arg(j)));
    // ... and after the game, each of the last of them is still read with its own words.
    for (std::size_t k = shown.size() - behind - 1; k < shown.size(); ++k)
        QCOMPARE(QAccessible::queryAccessibleInterface(shown[k].object)->text(QAccessible::Name), shown[k].words);
}

void TestTableAccess::theAnnouncerShowsOnlyWithWords() {
    TableFixture f(0.002, 7);
    listen(log, f);
    QWidget* announcer = f.table->access().announcer();
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(announcer);
    // The table is up and nothing has been said: the showing Qt reports with the window must
    // not reach a screen reader, which would read it out as the bare word "notification".
    QVERIFY(f.table->isVisible());
    QVERIFY(status->text(QAccessible::Name).isEmpty());
    QAccessibleEvent showing(announcer, QAccessible::ObjectShow);
    QVERIFY(!ui::TableAccess::reachesAssistiveTechnology(&showing));
    QCOMPARE(log.count(announcer, QAccessible::ObjectShow), 0);

    QSignalSpy said(&f.table->access(), &ui::TableAccess::announced);
    f.start(2, 1);
    QTRY_VERIFY(!said.isEmpty());
    QVERIFY(!status->text(QAccessible::Name).isEmpty());
    QVERIFY(ui::TableAccess::reachesAssistiveTechnology(&showing));
    // Every showing the adapter sends comes after the name it speaks, on each status object.
    QVERIFY(log.count(announcer, QAccessible::ObjectShow) >= 1);
    const QVector<QWidget*> all = f.table->access().announcers();
    for (std::size_t k = 0; k < log.events.size(); ++k) {
        if (!all.contains(log.events[k].object) || log.events[k].type != QAccessible::ObjectShow) continue;
        QVERIFY(k > 0);
        QCOMPARE(log.events[k - 1].object, log.events[k].object);
        QCOMPARE(log.events[k - 1].type, QAccessible::NameChanged);
    }
    // The ones that have not spoken yet stay unheard.
    for (QWidget* other : all) {
        if (QAccessible::queryAccessibleInterface(other)->text(QAccessible::Name).isEmpty()) {
            QAccessibleEvent otherShowing(other, QAccessible::ObjectShow);
            QVERIFY(!ui::TableAccess::reachesAssistiveTechnology(&otherShowing));
        }
    }
}

void TestTableAccess::namesAreToldOnlyWhenTheyChange() {
    TableFixture f(0.002, 31);
    f.start(2, 0, 1);
    QTRY_COMPARE(QApplication::focusWidget(), hand(f));
    QTest::qWait(5);
    listen(log, f);
    GameState& s = f.state();

    // Redraws and turn marks that change nothing tell nothing.
    log.events.clear();
    for (int k = 0; k < 5; ++k) {
        f.table->port().showCard();
        f.table->port().highlightTurn();
    }
    int told = 0;
    for (const auto& e : log.events)
        if (e.type == QAccessible::NameChanged) ++told;
    QCOMPARE(told, 0);

    // Taking one card changes the hand, the deck and seat 1's text, once each.
    const Card card = s.nthCardAt(Hand1, 1);
    const QString firstSlot = f.element("imgCard1", 1)->accessibleName();
    log.events.clear();
    pressKey(Qt::Key_D);
    QTRY_VERIFY(f.button("cmdAction")->isVisible());
    pressKey(Qt::Key_O);
    QCOMPARE(log.count(f.element("imgDeck"), QAccessible::NameChanged), 1);
    QCOMPARE(log.count(f.element("lblName", 1), QAccessible::NameChanged), 2);  // the card, then the turn gone
    QCOMPARE(log.count(hand(f), QAccessible::NameChanged, -1), 1);
    QCOMPARE(log.count(f.element("lblName", 3), QAccessible::NameChanged), 0);
    // The first slot is told again only if the card there changed.
    const bool firstChanged = s.nthCardAt(Hand1, 1) != card;
    QCOMPARE(log.count(f.element("imgCard1", 1), QAccessible::NameChanged), firstChanged ? 1 : 0);
    QCOMPARE(f.element("imgCard1", 1)->accessibleName() != firstSlot, firstChanged);
}

void TestTableAccess::eachCardSlotIsNamedByItsCard() {
    TableFixture f(0.002, 31);
    f.start(2, 0, 1);
    QTRY_COMPARE(QApplication::focusWidget(), hand(f));
    GameState& s = f.state();
    auto name = [](Card card) { return QString::fromStdString(cardName(card)); };
    auto checkHand = [&] {
        for (int k = 1; k <= s.countCards(Hand1); ++k)
            QCOMPARE(f.element("imgCard1", k)->accessibleName(), name(s.nthCardAt(Hand1, k)));
    };
    checkHand();
    QCOMPARE(f.element("imgShowCase")->accessibleName(), "Reference card, " + name(s.showCaseCard()));

    // The card just taken is named in the taken strip, and in its place in the hand.
    const std::vector<Card> before = s.cardsAt(Hand1);
    pressKey(Qt::Key_D);
    QTRY_VERIFY(f.button("cmdAction")->isVisible());
    const std::vector<Card> after = s.cardsAt(Hand1);
    QCOMPARE(after.size(), before.size() + 1);
    Card taken = 0;
    for (Card c : after)
        if (std::find(before.begin(), before.end(), c) == before.end()) taken = c;
    QVERIFY(f.element("imgColek", 1)->isVisible());
    QCOMPARE(f.element("imgColek", 1)->accessibleName(), "Taken, " + name(taken));
    checkHand();
}

void TestTableAccess::theLampBlinksUnheard() {
    TableFixture f;
    f.start(1, 0, 1);
    QTRY_VERIFY_WITH_TIMEOUT(!f.element("lblRatedLit")->isVisible(), 2500);
    // What the lamp's blink sends is kept back; its name, and every other element, pass on
    // through the table's handler to the one that was there before it.
    struct Case {
        const char* element;
        QAccessible::Event type;
        bool reaches;
    };
    for (const Case& c : {Case{"lblRatedLit", QAccessible::ObjectShow, false}, {"lblRatedLit", QAccessible::ObjectHide, false},
                          {"shpRatedLit", QAccessible::ObjectShow, false}, {"shpRatedLit", QAccessible::ObjectHide, false},
                          {"lblRatedLit", QAccessible::NameChanged, true}, {"imgHilite", QAccessible::ObjectShow, true},
                          {"lblGameOver", QAccessible::ObjectHide, true}}) {
        const QString what = QString("%1 event %2").arg(c.element).arg(int(c.type));
        QAccessibleEvent event(f.element(c.element), c.type);
        QVERIFY2(ui::TableAccess::reachesAssistiveTechnology(&event) == c.reaches, qPrintable(what));
        // Qt hands events to the update handler only while a bridge is active, which the
        // offscreen platform never is: the handler in place is called as Qt would call it.
        const QAccessible::UpdateHandler inPlace = QAccessible::installUpdateHandler(nullptr);
        QAccessible::installUpdateHandler(inPlace);
        QVERIFY(inPlace != nullptr);
        passedOn().clear();
        inPlace(&event);
        const bool arrived = passedOn().size() == 1 && passedOn().front().first == f.element(c.element) &&
                             passedOn().front().second == c.type;
        QVERIFY2(arrived == c.reaches, qPrintable(what));
    }
}

void TestTableAccess::helpReachesTheKeyboardPage() {
    TableFixture f;
    auto* help = f.table->findChild<QMenu*>("mnuHelp");
    QVERIFY(help != nullptr);
    QStringList captions;
    for (QAction* a : help->actions()) captions << a->text();
    QCOMPARE(captions, (QStringList{"Help", "Playing from the &Keyboard", "About"}));
    QAction* exit = f.table->menuItem("mnuExit");
    QCOMPARE(exit->shortcuts(), (QList<QKeySequence>{QKeySequence("Ctrl+X"), QKeySequence("Ctrl+Q")}));
    QCOMPARE(exit->text(), QString("Exit Game"));
}

QTEST_MAIN(TestTableAccess)
#include "tst_table_access.moc"
