#include "ai/human_plan.h"

#include <gtest/gtest.h>

#include "engine/human.h"
#include "engine/invariants.h"
#include "engine/rules.h"
#include "engine/start.h"
#include "selfplay/selfplay.h"

namespace kez {
namespace {

constexpr Card number(int colour, int n) { return static_cast<Card>(20 * colour + n + 1); }
constexpr Card draw2(int colour) { return static_cast<Card>(20 * colour + 17); }
constexpr int blue = 0, green = 1, red = 2;

// A game over ports that draw, wait and store nothing, so every handler runs straight through.
struct Headless {
    selfplay::NullTable table;
    selfplay::NullPacer pacer;
    selfplay::CountingPrompter prompter;
    Mt19937Random random{7};
    selfplay::NullResults results;
    Game game{GameState{}, table, pacer, prompter, random, results, {}};

    Headless() {
        game.computerTurn = [](Game& g, Seat seat) { return computerTurn(g, seat); };
    }

    // The human to move: the reference card, seat 1's hand, a pending penalty; three cards
    // each for the other seats from the top of the deck, the rest in the deck.
    void position(Card reference, std::vector<Card> hand, int penalty = 0) {
        GameState& s = game.state;
        s = GameState{};
        s.groups.build();
        for (int c = 1; c <= kCardCount; ++c) s.cardLoc[c] = Deck;
        s.cardLoc[reference] = ShowCase;
        for (Card c : hand) s.cardLoc[c] = Hand1;
        for (int seat : {2, 3, 4}) {
            int want = 3;
            for (int c = kCardCount; c >= 1 && want > 0; --c)
                if (s.cardLoc[c] == Deck) {
                    s.cardLoc[c] = static_cast<std::int16_t>(seat);
                    --want;
                }
        }
        s.stillPlaying = {false, true, true, true, true};
        s.whoseTurn = 1;
        s.drawPenalty = static_cast<std::int16_t>(penalty);
        s.maySelect = true;
        s.mayDraw = true;
    }

    void put(Card card) {
        clickHandCard(game, handSlotOf(game.state, card));
        putCard(game);
    }

    // Carries out one step through the human's handlers, as the demo does.
    void apply(const HumanStep& step) {
        switch (step.kind) {
            case HumanStep::Kind::None: break;
            case HumanStep::Kind::PressAction: std::move(clickAction(game)).start(); break;
            case HumanStep::Kind::PutCard: put(step.cards.front()); break;
            case HumanStep::Kind::TakeFromDeck: std::move(clickDeck(game)).start(); break;
        }
    }
};

struct HintCase {
    const char* name;
    Card reference;
    std::vector<Card> hand;
    int penalty;
    std::vector<Card> putFirst;  // laid through the handlers before the hint is asked
    bool takeFirst;              // a card taken from the deck before the hint is asked
    const char* hint;
};

TEST(HumanPlan, HintInEachKindOfPosition) {
    const std::vector<HintCase> cases{
        {"one card fits", number(red, 5), {number(blue, 3), number(red, 7)}, 0, {}, false, "Hint: put Red 7"},
        {"a multi-card play",
         number(red, 5),
         {number(red, 7), number(green, 7), number(blue, 1)},
         0,
         {},
         false,
         "Hint: put Red 7, then Green 7"},
        {"a penalty to answer",
         draw2(red),
         {draw2(blue), number(blue, 3)},
         2,
         {},
         false,
         "Hint: answer the penalty with Blue Draw Two"},
        {"a penalty with no draw card", draw2(red), {number(blue, 3)}, 2, {}, false,
         "Hint: take the 2 penalty cards from the deck"},
        {"nothing playable", number(red, 5), {number(blue, 3), number(green, 8)}, 0, {}, false,
         "Hint: take a card from the deck"},
        {"after a put, more of the symbol",
         number(red, 5),
         {number(red, 7), number(green, 7), number(blue, 1)},
         0,
         {number(red, 7)},
         false,
         "Hint: put Green 7"},
        {"after a put, nothing more", number(red, 5), {number(red, 7), number(blue, 1)}, 0, {number(red, 7)}, false,
         "Hint: click 'Next turn'"},
        {"after taking a card", number(red, 5), {number(blue, 3)}, 0, {}, true, "Hint: click 'OK'"},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.name);
        Headless h;
        h.position(c.reference, c.hand, c.penalty);
        for (Card card : c.putFirst) h.put(card);
        if (c.takeFirst) std::move(clickDeck(h.game)).start();
        EXPECT_EQ(hintText(nextHumanStep(h.game.state)), c.hint);
        EXPECT_TRUE(h.prompter.messages.empty());
    }
}

TEST(HumanPlan, NothingToSuggestOutsideTheHumansTurn) {
    Headless h;
    h.position(number(red, 5), {number(red, 7)});
    h.game.state.whoseTurn = 3;
    EXPECT_EQ(nextHumanStep(h.game.state).kind, HumanStep::Kind::None);
    EXPECT_EQ(hintText(nextHumanStep(h.game.state)), "");
    h.game.state.whoseTurn = 1;
    h.game.state.gameOver = true;
    EXPECT_EQ(nextHumanStep(h.game.state).kind, HumanStep::Kind::None);
}

TEST(HumanPlan, AStrongerChooserDecidesTheFirstCard) {
    Headless h;
    h.position(number(red, 5), {number(red, 7), number(red, 9)});
    const MoveChooser other = [](const GameState&, Seat) { return ComputerMove{MoveKind::ColourPlay, {number(red, 9)}}; };
    EXPECT_EQ(hintText(nextHumanStep(h.game.state, other)), "Hint: put Red 9");
    // A first card the human's own rules would refuse is never suggested.
    const MoveChooser wrong = [](const GameState&, Seat) { return ComputerMove{MoveKind::ColourPlay, {number(blue, 1)}}; };
    EXPECT_EQ(hintText(nextHumanStep(h.game.state, wrong)), "Hint: put Red 7");
}

// A player may lay only some cards of a symbol. The chooser is asked once, when the turn begins;
// the rest of the turn keeps to its choice even if asking again would give another answer.
TEST(HumanPlan, TheRestOfATurnKeepsToTheChoiceMadeAtItsStart) {
    Headless h;
    h.position(number(red, 5), {number(red, 7), number(green, 7), number(blue, 7), number(blue, 1)});
    int asked = 0;
    const MoveChooser twoOfThree = [&asked](const GameState&, Seat) {
        ++asked;
        return ComputerMove{MoveKind::MultiPlay, {number(red, 7), number(green, 7)}};
    };
    TurnPlan plan;
    const char* expected[] = {"Hint: put Red 7, then Green 7", "Hint: put Green 7", "Hint: click 'Next turn'"};
    for (const char* hint : expected) {
        const HumanStep step = nextHumanStep(h.game.state, twoOfThree, &plan);
        EXPECT_EQ(hintText(step), hint);
        h.apply(step);
    }
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(h.game.state.cardLoc[number(blue, 7)], Hand1);
    EXPECT_TRUE(h.prompter.messages.empty());
}

// A plan speaks only for its own turn and only while the person follows it.
TEST(HumanPlan, APlanThatNoLongerAppliesFallsBackToEveryFittingCard) {
    const MoveChooser twoOfThree = [](const GameState&, Seat) {
        return ComputerMove{MoveKind::MultiPlay, {number(red, 7), number(green, 7)}};
    };
    struct Case {
        const char* name;
        std::vector<Card> laid;
        bool otherGame;
        const char* hint;
    };
    const Case cases[] = {
        {"followed", {number(red, 7)}, false, "Hint: put Green 7"},
        {"the person laid another card", {number(red, 7), number(blue, 7)}, false, "Hint: put Green 7"},
        {"the plan is from another game", {number(red, 7)}, true, "Hint: put Blue 7, then Green 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Headless h;
        h.position(number(red, 5), {number(red, 7), number(green, 7), number(blue, 7), number(blue, 1)});
        TurnPlan plan;
        nextHumanStep(h.game.state, twoOfThree, &plan);
        if (c.otherGame) ++h.game.state.gameId;
        for (Card card : c.laid) h.put(card);
        EXPECT_EQ(hintText(nextHumanStep(h.game.state, twoOfThree, &plan)), c.hint);
        EXPECT_TRUE(h.prompter.messages.empty());
    }
}

// Seat 1 played by its steps alone, through the human's handlers, over many whole games:
// never a refused card, the invariants between turns, and every game ends.
TEST(HumanPlan, StepsPlayWholeGamesLegally) {
    int penaltiesAnswered = 0, multiCardTurns = 0, takes = 0;
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
        Headless h;
        h.random = Mt19937Random(seed);
        StartOptions start;
        start.ratedMode = 2;
        start.names[1] = "Demo";
        start.firstTurnIndex = static_cast<std::int16_t>(seed % 5);
        start.dealIndex = static_cast<std::int16_t>(seed % 3);
        start.directionIndex = static_cast<std::int16_t>(seed % 2);
        resetGame(h.game);
        startGame(h.game, start);
        GameState& s = h.game.state;
        int steps = 0;
        while (!s.gameOver && steps < 20000) {
            // Mid-turn, between a put and "Next turn", the laid cards are not yet committed.
            if (s.putThisTurn.empty()) {
                const auto broken = checkInvariants(s);
                ASSERT_TRUE(broken.empty()) << "seed " << seed << ": " << broken.front();
            }
            const HumanStep step = nextHumanStep(s);
            ASSERT_NE(step.kind, HumanStep::Kind::None) << "seed " << seed << ": stuck at step " << steps;
            penaltiesAnswered += step.answersPenalty ? 1 : 0;
            multiCardTurns += step.kind == HumanStep::Kind::PutCard && step.cards.size() > 1 ? 1 : 0;
            takes += step.kind == HumanStep::Kind::TakeFromDeck ? 1 : 0;
            h.apply(step);
            ++steps;
            ASSERT_TRUE(h.prompter.messages.empty()) << "seed " << seed << ": " << h.prompter.messages.front();
        }
        ASSERT_TRUE(s.gameOver) << "seed " << seed;
    }
    // The games went through every kind of step the hint names.
    EXPECT_GT(penaltiesAnswered, 0);
    EXPECT_GT(multiCardTurns, 0);
    EXPECT_GT(takes, 0);
}

}  // namespace
}  // namespace kez
