/*
 * Tests the human seat's handlers clickHandCard, putCard, clickDeck and clickAction against a
 * FakeWorld that records table calls and prompter messages. The fixture replaces the game's
 * computerTurn with a coroutine that notes which seat received the turn and hands it straight back
 * to seat 1, so a test can see where OK sent the turn. Tests that want the turn to stay away set
 * computerTurn to null. deal fixes the human's hand and the reference card and gives each computer
 * seat five deck cards; put finds a card's slot, raises it, and then presses Put Card.
 */
#include <gtest/gtest.h>

#include "engine/human.h"
#include "engine/invariants.h"
#include "engine/rules.h"
#include "engine/start.h"
#include "table_fixture.h"

namespace kez::test {
namespace {

using namespace card;

// Requires the handler's Task to report true from start(); a test whose handler returns a
// different result cannot use this.
void run(Task task) { ASSERT_TRUE(std::move(task).start()); }

std::vector<Seat> g_handedOver;

// Stands in for the computer seats: notes the seat and gives the turn back to the human.
Task driverGivingBack(Game& game, Seat seat) {
    // Records the seat, then sets whoseTurn to 1 with mayDraw, so the human may act again at once.
    g_handedOver.push_back(seat);
    game.state.whoseTurn = 1;
    game.state.mayDraw = true;
    co_return;
}

struct HumanTurn : ::testing::Test {
    FakeWorld w;
    GameState& s = w.state();
    void SetUp() override {
        g_handedOver.clear();
        w.game.computerTurn = driverGivingBack;
        layOutGame(s);
    }
    // The human's hand and a reference card; every computer seat holds five cards.
    void deal(std::initializer_list<int> hand, Card reference) {
        place(s, Hand1, hand);
        place(s, ShowCase, {reference});
        for (int seat = 2; seat <= 4; ++seat) placeFromDeck(s, seat, 5);
    }
    // Searches hand slots 1..kCardCount for the card; returns 0 when the card is not in the hand,
    // and a click on slot 0 is ignored.
    int slotOf(Card c) const {
        for (int k = 1; k <= kCardCount; ++k)
            if (s.nthCardAt(Hand1, k) == c) return k;
        return 0;
    }
    void put(Card c) {
        clickHandCard(w.game, slotOf(c));
        putCard(w.game);
    }
};

TEST_F(HumanTurn, OnlyOneCardIsEverRaised) {
    deal({red2, red5, red7}, red3);
    clickHandCard(w.game, 1);
    EXPECT_EQ(s.raisedSlot, 1);
    // Clicking a second slot moves the raise to it instead of raising another card.
    clickHandCard(w.game, 3);
    EXPECT_EQ(s.raisedSlot, 3);
    EXPECT_TRUE(s.putVisible);
    EXPECT_EQ(s.savedHint, "Click 'Put Card' to put the selected card");
    EXPECT_FALSE(s.hintClearOnMove);
    EXPECT_EQ(w.table.calls.back(), "focusPut");

    // Clicking the raised slot again lowers it, hides Put Card, empties the saved hint and lets a
    // mouse move clear the hint.
    clickHandCard(w.game, 3);
    EXPECT_EQ(s.raisedSlot, 0);
    EXPECT_FALSE(s.putVisible);
    EXPECT_EQ(w.table.calls.back(), "visible cmdPut 0 0");
    EXPECT_EQ(s.savedHint, "");
    EXPECT_TRUE(s.hintClearOnMove);
}

TEST_F(HumanTurn, ClicksAtTheWrongMomentAreIgnored) {
    deal({red2, red5}, red3);
    struct Case {
        const char* what;
        int turn;
        bool maySelect;
        int slot;
        bool over;
    };
    // Each case breaks one condition of a valid click: not seat 1's turn, maySelect off, slot 3
    // beyond a two-card hand, slot 0, and game over.
    for (Case c : {Case{"computer's turn", 2, true, 1, false}, Case{"waiting for OK", 1, false, 1, false},
                   Case{"empty slot", 1, true, 3, false}, Case{"slot 0", 1, true, 0, false},
                   Case{"game over", 1, true, 1, true}}) {
        s.whoseTurn = static_cast<std::int16_t>(c.turn);
        s.maySelect = c.maySelect;
        s.gameOver = c.over;
        // The log is cleared so that an empty log proves the click made no table calls.
        w.table.clear();
        clickHandCard(w.game, c.slot);
        EXPECT_EQ(s.raisedSlot, 0) << c.what;
        EXPECT_TRUE(w.table.calls.empty()) << c.what;
    }
    s.mayDraw = true;
    // With mayDraw set, a deck click still takes nothing on a computer's turn or after the end, so
    // the hand stays at two.
    for (auto [turn, over] : {std::pair{2, false}, std::pair{1, true}}) {
        s.whoseTurn = static_cast<std::int16_t>(turn);
        s.gameOver = over;
        run(clickDeck(w.game));
        EXPECT_EQ(s.countCards(Hand1), 2);
    }
    // After the end nothing moves, even with a card raised and "Put Card" showing.
    s.gameOver = false;
    clickHandCard(w.game, 1);
    ASSERT_TRUE(s.putVisible);
    s.gameOver = true;
    putCard(w.game);
    EXPECT_EQ(s.countCards(Hand1), 2);
    s.gameOver = false;
    s.putVisible = false;
    putCard(w.game);  // "Put Card" is not showing
    EXPECT_EQ(s.countCards(Hand1), 2);
}

TEST_F(HumanTurn, RefusalsAreShownInTheirOrderAndLeaveTheCardRaised) {
    struct Case {
        int penalty;
        Card reference, active, card;
        Refusal refusal;
    };
    // Red 5 matches the red Draw Two in colour, yet the pending penalty refusal is the one shown;
    // green 4 matches the green reference's colour, yet the active green 3 makes the symbol the
    // refusal. Exactly one message is expected each time.
    for (Case c : {Case{2, redDraw2, 0, red5, Refusal::NeedDrawCard},
                   Case{0, blue2, 0, red5, Refusal::NoMatch},
                   Case{0, 27, green3, green4, Refusal::NotSameSymbol}}) {
        layOutGame(s);
        deal({c.card, 88}, c.reference);
        if (c.active != 0) place(s, ActiveTempSC, {c.active});
        s.drawPenalty = static_cast<std::int16_t>(c.penalty);
        w.prompter.ruleMessages.clear();
        // cardLoc is snapshotted so the test can show that a refused put moves no card.
        const auto before = s.cardLoc;
        clickHandCard(w.game, slotOf(c.card));
        const int raised = s.raisedSlot;
        putCard(w.game);
        EXPECT_EQ(w.prompter.ruleMessages, std::vector<std::string>{refusalText(c.refusal).english()});
        EXPECT_EQ(s.cardLoc, before);
        EXPECT_EQ(s.raisedSlot, raised);
        EXPECT_FALSE(s.putVisible);
        EXPECT_EQ(s.drawPenalty, c.penalty);
    }
}

TEST_F(HumanTurn, RefusedCardThenTheDeckTakesNormally) {
    deal({red5, red7}, blue2);
    // The refusal leaves red 5 raised in the hand.
    put(red5);
    ASSERT_EQ(w.prompter.ruleMessages.size(), 1u);
    run(clickDeck(w.game));
    EXPECT_EQ(s.countCards(Hand1), 3);
    EXPECT_EQ(s.raisedSlot, 0) << "the taken card shifts the slots, so the selection goes";
    EXPECT_EQ(s.phase, TurnPhase::CardsTaken);
}

TEST_F(HumanTurn, DeckTakesOneCardEvenWithAPlayableCard) {
    deal({red5}, red3);
    run(clickDeck(w.game));
    EXPECT_EQ(s.countCards(Hand1), 2);
    // Taking from the deck ends both selecting and drawing for the turn, even though red 5 could
    // have been laid on red 3.
    EXPECT_FALSE(s.maySelect);
    EXPECT_FALSE(s.mayDraw);
    EXPECT_EQ(s.phase, TurnPhase::CardsTaken);
    EXPECT_EQ(s.savedHint, "Click 'OK' to take the card.");
    EXPECT_FALSE(s.hintClearOnMove);
    // A second click is refused: one take per turn.
    run(clickDeck(w.game));
    EXPECT_EQ(s.countCards(Hand1), 2);
}

TEST_F(HumanTurn, PenaltyIsTakenWholeAndTheTurnPassesWithoutAPut) {
    deal({red5}, redDraw2);
    s.drawPenalty = 4;
    // The penalty is taken whole: 1 card in hand + 4 = 5, and the penalty returns to 0.
    run(clickDeck(w.game));
    EXPECT_EQ(s.countCards(Hand1), 5);
    EXPECT_EQ(s.drawPenalty, 0);
    EXPECT_EQ(w.table.matching("caption cmdAction"), std::vector<std::string>{"caption cmdAction 0 OK"});
    EXPECT_EQ(w.table.matching("caption lblDeckCount").back(),
              "caption lblDeckCount 0 " + std::to_string(s.deckCount()));

    // With no computer driver, the turn stays at seat 2 after OK and can be inspected.
    w.game.computerTurn = nullptr;
    w.table.clear();
    EXPECT_EQ(s.phase, TurnPhase::CardsTaken);
    run(clickAction(w.game));
    EXPECT_EQ(s.whoseTurn, 2);
    EXPECT_TRUE(s.maySelect);
    EXPECT_EQ(s.phase, TurnPhase::Idle);
    // OK makes 21 visibility calls on the taken strip, exactly one of which hides slot 21.
    EXPECT_EQ(w.table.matching("visible imgColek").size(), 21u);
    EXPECT_EQ(w.table.matching("visible imgColek 21 0").size(), 1u);
    EXPECT_TRUE(checkInvariants(s).empty());
}

// The state knows which card each slot of the taken strip shows, as the screen reader names
// them, until OK empties the strip; a new game starts with none.
TEST_F(HumanTurn, TheTakenStripsCardsAreThoseThatReachedTheHand) {
    deal({red5}, redDraw2);
    s.drawPenalty = 3;
    run(clickDeck(w.game));
    // A penalty of 3 puts three cards on the strip; each is now in the hand, and strip slot k+1
    // shows its picture.
    ASSERT_EQ(s.takenThisTurn.size(), 3u);
    for (std::size_t k = 0; k < s.takenThisTurn.size(); ++k) {
        const Card card = s.takenThisTurn[k];
        EXPECT_EQ(s.cardLoc[card], Hand1);
        EXPECT_EQ(w.table.matching("picture imgColek " + std::to_string(k + 1)),
                  std::vector<std::string>{"picture imgColek " + std::to_string(k + 1) + " " + cardPicture(card)});
    }

    w.game.computerTurn = nullptr;
    run(clickAction(w.game));
    EXPECT_TRUE(s.takenThisTurn.empty());

    // The turn back at the person, another take, and the table reset before OK.
    s.whoseTurn = 1;
    s.mayDraw = true;
    run(clickDeck(w.game));
    EXPECT_EQ(s.takenThisTurn.size(), 1u);
    // resetTable empties the strip even though OK was never pressed.
    resetTable(w.game);
    EXPECT_TRUE(s.takenThisTurn.empty());
}

TEST_F(HumanTurn, AfterAPutTheDeckIsClosed) {
    deal({red5, yellow5, red7}, red3);
    put(red5);
    EXPECT_EQ(s.cardLoc[red5], ActiveTempSC);
    EXPECT_EQ(s.putThisTurn, std::vector<Card>{red5});
    EXPECT_EQ(s.phase, TurnPhase::CardsLaid);
    // After a put the deck is closed, so the click takes no card.
    run(clickDeck(w.game));
    EXPECT_EQ(s.countCards(Hand1), 2);
    // Red 7 may not follow red 5 once a card is laid, because a follow-up card must have the same
    // symbol.
    put(red7);
    EXPECT_EQ(w.prompter.ruleMessages.back(), refusalText(Refusal::NotSameSymbol).english());
}

TEST_F(HumanTurn, SecondCardOfTheSymbolBecomesTheReference) {
    deal({red5, blue5, red7}, red3);
    put(red5);
    put(blue5);
    // Laying a second 5 moves the first to PassiveTempSC; OK then makes blue 5 the reference,
    // sends red 5 and the old reference red 3 to Played, and hands the turn to seat 2.
    EXPECT_EQ(s.cardLoc[red5], PassiveTempSC);
    EXPECT_EQ(s.putThisTurn, (std::vector<Card>{red5, blue5}));
    run(clickAction(w.game));
    EXPECT_EQ(s.showCaseCard(), blue5);
    EXPECT_EQ(s.cardLoc[red5], Played);
    EXPECT_EQ(s.cardLoc[red3], Played);
    EXPECT_EQ(g_handedOver, std::vector<Seat>{2});
    EXPECT_TRUE(checkInvariants(s).empty());
}

TEST_F(HumanTurn, LastCardSkipFinishesAtOnceAndSkipsAmongTheOthers) {
    deal({redSkip}, red3);
    put(redSkip);
    // Laying the last card finishes seat 1 at once, with placing 1 and a card point of 15, before
    // OK is pressed.
    EXPECT_FALSE(s.stillPlaying[1]);
    EXPECT_EQ(s.placing[1], 1) << "placed before Next turn";
    EXPECT_EQ(s.seatTally[1].cardPoint, 15);
    w.game.computerTurn = nullptr;
    run(clickAction(w.game));
    EXPECT_EQ(s.whoseTurn, 3) << "two steps over seats 2, 3";
    EXPECT_EQ(s.skipCount, 0);
    EXPECT_EQ(w.table.matching("visible lblHiLite 0 0").size(), 1u);
}

TEST_F(HumanTurn, TwoReversesAsLastCardsPassTheTurnOnce) {
    deal({blueReverse, redReverse}, red3);
    put(redReverse);
    put(blueReverse);
    ASSERT_FALSE(s.stillPlaying[1]);
    w.game.computerTurn = nullptr;
    run(clickAction(w.game));
    // Two reverses cancel out: direction stays 1 and the turn moves on to seat 2.
    EXPECT_EQ(s.direction, 1);
    EXPECT_EQ(s.whoseTurn, 2);
    EXPECT_EQ(s.reverseCount, 0);
}

TEST_F(HumanTurn, EvenReversesKeepTheTurnWithTheHuman) {
    deal({blueReverse, redReverse, red7}, red3);
    put(redReverse);
    put(blueReverse);
    run(clickAction(w.game));
    // With red 7 still in hand, the two reverses return the turn to the human, who may draw again,
    // and the driver is never called.
    EXPECT_EQ(s.whoseTurn, 1);
    EXPECT_TRUE(s.mayDraw);
    EXPECT_TRUE(g_handedOver.empty());
    EXPECT_TRUE(checkInvariants(s).empty());
}

TEST_F(HumanTurn, TwoSkipsBringTheTurnBack) {
    deal({blueSkip, redSkip, red7}, red3);
    put(redSkip);
    put(blueSkip);
    run(clickAction(w.game));
    EXPECT_EQ(s.whoseTurn, 1);
    EXPECT_TRUE(s.mayDraw);
    EXPECT_TRUE(g_handedOver.empty());
}

TEST_F(HumanTurn, OneReverseHandsOverAnticlockwise) {
    deal({redReverse, red7}, red3);
    put(redReverse);
    run(clickAction(w.game));
    // One reverse sets direction 2, so the next seat is 4 rather than 2.
    EXPECT_EQ(s.direction, 2);
    EXPECT_EQ(g_handedOver, std::vector<Seat>{4});
}

TEST_F(HumanTurn, PuttingTheSecondLastCardRaisesTheOneCardCall) {
    deal({red5, red7}, red3);
    put(red5);
    // Dropping to one card shows imgKez for seat 1 and ends with a showCard call.
    EXPECT_EQ(w.table.matching("visible imgKez 1"), std::vector<std::string>{"visible imgKez 1 1"});
    EXPECT_EQ(w.table.calls.back(), "showCard");
}

TEST_F(HumanTurn, TheGameEndingOnTheHumansTurnStopsTheHandler) {
    // Only the human and seat 4 play; the human lays the last card.
    deal({red5}, red3);
    // Seats 2 and 3 are emptied and out with placings 1 and 2, so the human's last card takes
    // placing 3 and OK ends the game with seat 4 placed 4th.
    for (int seat = 2; seat <= 3; ++seat) {
        for (Card c : s.cardsAt(seat)) s.cardLoc[c] = Played;
        s.stillPlaying[seat] = false;
    }
    s.placing = {0, 0, 1, 2, 0};
    put(red5);
    EXPECT_EQ(s.placing[1], 3);
    run(clickAction(w.game));
    EXPECT_TRUE(s.gameOver);
    EXPECT_EQ(s.placing[4], 4);
    EXPECT_TRUE(g_handedOver.empty());
    EXPECT_TRUE(checkInvariants(s).empty());
}

TEST_F(HumanTurn, WaitingForGoRunsTheGoStep) {
    deal({red5}, red3);
    s.whoseTurn = 3;
    // In the WaitingGo phase, OK runs the go step for seat 3, handing it the turn, and returns the
    // phase to Idle.
    s.phase = TurnPhase::WaitingGo;
    run(clickAction(w.game));
    EXPECT_EQ(g_handedOver, std::vector<Seat>{3});
    EXPECT_EQ(s.phase, TurnPhase::Idle);
}

TEST_F(HumanTurn, ACardLeftRaisedIsLoweredWhenTheTurnEnds) {
    deal({red5, yellow5, red7}, red3);
    put(red5);
    clickHandCard(w.game, slotOf(red7));  // raised, though it cannot follow a 5
    ASSERT_NE(s.raisedSlot, 0);
    // OK ends the turn, so the raised card must come down.
    run(clickAction(w.game));
    EXPECT_EQ(s.raisedSlot, 0) << "Put Card is hidden from now on, so nothing may stay selected";
}

}  // namespace
}  // namespace kez::test
