// A person may sit at any seat: the same controls play seat 3 as play seat 1 at a local
// table, and the seat a person does not take is played through the engine's seat moves.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/human.h"
#include "engine/invariants.h"
#include "engine/seat_moves.h"
#include "engine/turns.h"
#include "table_fixture.h"

namespace kez::test {
namespace {

using namespace card;

void run(Task task) { ASSERT_TRUE(std::move(task).start()); }

std::vector<Seat> g_computerSeats;

// Stands in for the computer turn driver: every computer seat takes one card, through the
// engine's own seat move, until the turn is with a person; one round at most, as seats that
// only take would never end a game without one.
Task drawingComputers(Game& game, Seat seat) {
    const ComputerMove drawOne{MoveKind::DrawOne, {}};
    for (int round = 0; round < kSeatCount && !game.state.gameOver && !game.state.isPerson(seat); ++round) {
        g_computerSeats.push_back(seat);
        co_await computerMove(game, seat, drawOne);
        seat = game.state.whoseTurn;
    }
}

struct PersonAtSeatThree : ::testing::Test {
    FakeWorld w;
    GameState& s = w.state();
    static constexpr Seat kPerson = 3;
    void SetUp() override {
        g_computerSeats.clear();
        w.game.computerTurn = drawingComputers;
        layOutGame(s);
        s.personAt = {false, false, false, true, false};
        s.whoseTurn = kPerson;
    }
    void deal(std::initializer_list<int> hand, Card reference) {
        place(s, kPerson, hand);
        place(s, ShowCase, {reference});
        for (Seat seat : {1, 2, 4}) placeFromDeck(s, seat, 5);
    }
    int slotOf(Card c) const {
        for (int k = 1; k <= kCardCount; ++k)
            if (s.nthCardAt(kPerson, k) == c) return k;
        return 0;
    }
};

TEST_F(PersonAtSeatThree, LaysAndEndsTheTurnWithTheSameControls) {
    deal({red2, red5, yellow5}, red3);
    clickHandCard(w.game, slotOf(red5));
    EXPECT_EQ(s.raisedSlot, slotOf(red5));
    EXPECT_TRUE(s.putVisible);
    putCard(w.game);
    EXPECT_EQ(s.cardLoc[red5], ActiveTempSC);
    EXPECT_EQ(s.phase, TurnPhase::CardsLaid);
    EXPECT_EQ(w.table.matching("caption cmdAction"), std::vector<std::string>{"caption cmdAction 0 Next turn"});

    // A second card of the same symbol joins the turn; then "Next turn" hands the table on
    // to the computer seats in turn order, seat 1 among them, until it is back with seat 3.
    clickHandCard(w.game, slotOf(yellow5));
    putCard(w.game);
    EXPECT_EQ(s.putThisTurn, (std::vector<Card>{red5, yellow5}));
    run(clickAction(w.game));
    EXPECT_EQ(s.cardLoc[yellow5], ShowCase);
    EXPECT_EQ(s.cardLoc[red5], Played);
    EXPECT_EQ(g_computerSeats, (std::vector<Seat>{4, 1, 2}));
    EXPECT_EQ(s.whoseTurn, kPerson);
    EXPECT_TRUE(s.mayDraw);
    EXPECT_EQ(s.phase, TurnPhase::Idle);
    for (Seat seat : {1, 2, 4}) EXPECT_EQ(s.countCards(seat), 6) << "seat " << seat;
    EXPECT_TRUE(checkInvariants(s).empty());
}

TEST_F(PersonAtSeatThree, TakesAPenaltyWithoutTheComputersPausesAndConfirmsIt) {
    deal({red2}, redDraw2);
    s.drawPenalty = 4;
    run(clickDeck(w.game));
    EXPECT_EQ(s.countCards(kPerson), 5);
    EXPECT_EQ(s.drawPenalty, 0);
    EXPECT_EQ(s.phase, TurnPhase::CardsTaken);
    // A person's take shows the taken cards in the strip at once; the drawing picture and
    // its pauses belong to the computer seats.
    EXPECT_TRUE(w.pacer.waits.empty());
    EXPECT_TRUE(w.table.matching("visible imgAiding").empty());
    EXPECT_EQ(w.table.matching("picture imgColek").size(), 4u);

    run(clickAction(w.game));
    EXPECT_EQ(g_computerSeats.front(), 4);
    EXPECT_EQ(s.whoseTurn, kPerson);
    EXPECT_TRUE(checkInvariants(s).empty());
}

TEST_F(PersonAtSeatThree, TheControlsDoNothingWhileAComputerSeatIsToAct) {
    deal({red2, red5}, red3);
    place(s, 1, {red7});
    s.whoseTurn = 1;  // seat 1 is a computer's at this table
    s.phase = TurnPhase::CardsLaid;
    s.mayDraw = true;
    const CardLocations before = s.cardLoc;

    clickHandCard(w.game, 1);
    EXPECT_EQ(s.raisedSlot, 0);
    s.putVisible = true;
    s.raisedSlot = 1;
    putCard(w.game);
    run(clickDeck(w.game));
    run(clickAction(w.game));
    EXPECT_TRUE(s.cardLoc == before);
    EXPECT_EQ(s.whoseTurn, 1);
    EXPECT_TRUE(g_computerSeats.empty());
}

TEST_F(PersonAtSeatThree, TheLastCardFinishesTheirSeat) {
    deal({red5}, red3);
    clickHandCard(w.game, 1);
    putCard(w.game);
    EXPECT_FALSE(s.stillPlaying[kPerson]);
    EXPECT_EQ(s.placing[kPerson], 1);
    EXPECT_EQ(w.table.matching("caption Label1"), std::vector<std::string>{"caption Label1 3 Winner"});
    run(clickAction(w.game));
    EXPECT_NE(s.whoseTurn, kPerson);
}

TEST_F(PersonAtSeatThree, TheDeckIsRefilledWhenTheTurnComesToThePersonOnly) {
    struct Case {
        Seat from;
        Seat to;
        bool refilled;
    };
    // Seat 2 hands on to the person; seat 4 hands on to seat 1, a computer's here, which
    // refills the deck only when it takes a card.
    for (const Case c : {Case{2, 3, true}, Case{4, 1, false}}) {
        layOutGame(s);
        s.personAt = {false, false, false, true, false};
        for (int card = 1; card <= kCardCount; ++card) s.cardLoc[card] = Played;
        place(s, ShowCase, {red3});
        for (Seat seat = 1; seat <= kSeatCount; ++seat) place(s, seat, {seat == 3 ? red5 : 60 + seat});
        s.whoseTurn = c.from;
        s.mayDraw = false;
        w.table.clear();
        run(passTurn(w.game, 1));
        EXPECT_EQ(s.whoseTurn, c.to);
        EXPECT_EQ(s.deckCount() > 0, c.refilled) << "to seat " << c.to;
        EXPECT_EQ(w.table.matching("visible frmShuffle 0 1").size(), c.refilled ? 1u : 0u);
        EXPECT_EQ(s.mayDraw, c.refilled) << "to seat " << c.to;
    }
}

TEST_F(PersonAtSeatThree, AComputerAtSeatOneLaysThroughTheEngineAndThePersonsSeatIsRefused) {
    deal({red2}, red3);
    place(s, 1, {red5});
    s.whoseTurn = 1;
    const ComputerMove lay{MoveKind::BlockPlay, {red5}};
    w.game.computerTurn = nullptr;
    run(computerMove(w.game, 1, lay));
    EXPECT_EQ(s.cardLoc[red5], ShowCase);
    EXPECT_EQ(s.whoseTurn, 2);

    // The person's own cards are theirs to lay: a computer move for seat 3 is refused.
    s.whoseTurn = kPerson;
    run(computerPutCard(w.game, red2, kPerson));
    EXPECT_EQ(s.cardLoc[red2], kPerson);
    ASSERT_FALSE(w.prompter.asked.empty());
    EXPECT_EQ(w.prompter.asked.back().text.english(), kHumanTurnError.text.english());
}

}  // namespace
}  // namespace kez::test
