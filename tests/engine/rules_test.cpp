/*
 * Tests the card rules on their own. cardsMatch and sameSymbol are checked on pairs in both
 * orders, and the kind predicates are counted across the whole pack. checkPut is tested for which
 * refusal wins under a draw penalty and with cards already put this turn, and refusalText for the
 * message each refusal shows. The pair and kind checks need only the card groups, so they use a
 * bare state. checkPut cases lay out a table and mark earlier puts with the temporary locations.
 */
#include <gtest/gtest.h>

#include "engine/rules.h"
#include "table_fixture.h"

namespace kez::test {
namespace {

// Only the card groups are built and no card is placed, which is enough for the predicates that
// classify cards.
GameState groupsOnly() {
    GameState s;
    s.groups.build();
    return s;
}

struct PairCase {
    const char* what;
    int a, b;
    bool match, symbol;
};

class CardPairs : public ::testing::TestWithParam<PairCase> {};

// Each pair is tried both ways round, so either predicate treating its arguments differently fails
// the case.
TEST_P(CardPairs, MatchAndSymbolAreSymmetric) {
    const GameState s = groupsOnly();
    const PairCase& c = GetParam();
    EXPECT_EQ(cardsMatch(s, c.a, c.b), c.match) << c.what;
    EXPECT_EQ(cardsMatch(s, c.b, c.a), c.match) << c.what << " (reversed)";
    EXPECT_EQ(sameSymbol(s, c.a, c.b), c.symbol) << c.what;
    EXPECT_EQ(sameSymbol(s, c.b, c.a), c.symbol) << c.what << " (reversed)";
}

using namespace card;
// Draw-two and draw-four count as different symbols: a blue draw2 and a blue draw4 match on colour
// alone. A wild draw4 shares its symbol with coloured draw4 cards. Card 0 as the second card
// stands for no reference card, and nothing matches it, not even a wild.
INSTANTIATE_TEST_SUITE_P(Rules, CardPairs,
    ::testing::Values(
        PairCase{"red 7 / blue 7", red7, blue7, true, true},
        PairCase{"red 7 / red 2", red7, red2, true, false},
        PairCase{"red 7 / blue 2", red7, blue2, false, false},
        PairCase{"red 7 / plain wild", red7, wild, true, false},
        PairCase{"yellow draw2 / plain wild", yellowDraw2, wild, true, false},
        PairCase{"plain wild / plain wild", wild, wild2, true, false},
        PairCase{"wild draw4 / blue draw4", wildDraw4, blueDraw4, true, true},
        PairCase{"wild draw4 / wild draw4", wildDraw4, wildDraw4b, true, true},
        PairCase{"blue draw2 / blue draw4", blueDraw2, blueDraw4, true, false},
        PairCase{"green draw2 / red draw2", greenDraw2, redDraw2, true, true},
        PairCase{"blue draw4 / red draw2", blueDraw4, redDraw2, false, false},
        PairCase{"red draw4 / blue draw4", redDraw4, blueDraw4, true, true},
        PairCase{"blue skip / green skip", blueSkip, greenSkip, true, true},
        PairCase{"blue skip / green reverse", blueSkip, greenReverse, false, false},
        PairCase{"blue reverse / red reverse", blueReverse, redReverse, true, true},
        PairCase{"green 3 / green 4", green3, green4, true, false},
        PairCase{"blue 5 / yellow 5", blue5, yellow5, true, true},
        PairCase{"no reference card", red7, 0, false, false},
        PairCase{"no reference card, wild", wild, 0, false, false}));

// With a plain wild as the reference, every other card is accepted as the first put of a turn; the
// wild itself is skipped because it lies on ShowCase.
TEST(Rules, WildReferenceAcceptsEveryCardAsFirstOfTurn) {
    FakeWorld w;
    layOutGame(w.state());
    place(w.state(), ShowCase, {wild});
    for (int c = 1; c <= kCardCount; ++c) {
        if (c == wild) continue;
        EXPECT_EQ(checkPut(w.state(), c), Refusal::None) << "card " << c;
    }
}

// Each card has at most one of the four kinds. Across the pack there are 8 draw2, 12 draw4, 12
// skip and 12 reverse cards.
TEST(Rules, KindPredicatesFollowTheGroups) {
    const GameState s = groupsOnly();
    int draw2 = 0, draw4 = 0, skip = 0, reverse = 0;
    for (int c = 1; c <= kCardCount; ++c) {
        draw2 += isDraw2(s, c);
        draw4 += isDraw4(s, c);
        skip += isSkip(s, c);
        reverse += isReverse(s, c);
        EXPECT_LE(isDraw2(s, c) + isDraw4(s, c) + isSkip(s, c) + isReverse(s, c), 1) << "card " << c;
    }
    EXPECT_EQ(draw2, 8);
    EXPECT_EQ(draw4, 12);
    EXPECT_EQ(skip, 12);
    EXPECT_EQ(reverse, 12);
    // Cards 81 to 84 are draw4 cards, while cards 85 to 88 are not, however the groups list them.
    for (int c : {85, 86, 87, 88}) EXPECT_FALSE(isDraw4(s, c));
    for (int c : {81, 82, 83, 84}) EXPECT_TRUE(isDraw4(s, c));
}

struct PutCase {
    const char* what;
    int reference;
    int penalty;
    // The order matters because the last of these cards is the active one and the earlier ones are
    // passive.
    std::vector<int> putBefore;  // cards already put this turn, oldest first
    int card;
    Refusal expected;
};

class PutRules : public ::testing::TestWithParam<PutCase> {};

TEST_P(PutRules, RefusalsComeInTheirOrder) {
    FakeWorld w;
    GameState& s = w.state();
    layOutGame(s);
    const PutCase& c = GetParam();
    place(s, ShowCase, {c.reference});
    // For putBefore {red7, blue7}, red7 becomes PassiveTempSC and blue7 ActiveTempSC, the state
    // two puts in a row leave.
    for (std::size_t k = 0; k < c.putBefore.size(); ++k)
        s.cardLoc[c.putBefore[k]] = k + 1 == c.putBefore.size() ? ActiveTempSC : PassiveTempSC;
    s.drawPenalty = static_cast<std::int16_t>(c.penalty);
    const Refusal r = checkPut(s, c.card);
    EXPECT_EQ(r, c.expected) << c.what;
}

// Under a penalty, only a draw card may be put, and it must still match: red and wild draw4 answer
// a red draw2, but blue draw4 does not. A penalty refusal is reported before a same-symbol
// refusal. Once a card is put this turn, each further card must share its symbol even if it
// matches the reference.
INSTANTIATE_TEST_SUITE_P(Rules, PutRules,
    ::testing::Values(
        PutCase{"green draw2 answers wild draw4", wildDraw4, 4, {}, greenDraw2, Refusal::None},
        PutCase{"yellow draw2 on red draw2", redDraw2, 2, {}, yellowDraw2, Refusal::None},
        PutCase{"red draw4 on red draw2", redDraw2, 2, {}, redDraw4, Refusal::None},
        PutCase{"wild draw4 on red draw2", redDraw2, 2, {}, wildDraw4, Refusal::None},
        PutCase{"blue draw4 on red draw2", redDraw2, 2, {}, blueDraw4, Refusal::NoMatch},
        PutCase{"red 5 under penalty", redDraw2, 2, {}, red5, Refusal::NeedDrawCard},
        PutCase{"plain wild under penalty", redDraw2, 2, {}, wild, Refusal::NeedDrawCard},
        PutCase{"red 3 after green 3", green4, 0, {green3}, red3, Refusal::None},
        PutCase{"green 4 after green 3, though it matches the green reference", 27, 0, {green3}, green4,
                Refusal::NotSameSymbol},
        PutCase{"skip after skip of another colour", blueSkip, 0, {blueSkip + 1}, greenSkip, Refusal::None},
        PutCase{"reverse after skip", blueSkip, 0, {blueSkip + 1}, blueReverse, Refusal::NotSameSymbol},
        PutCase{"a chain of sevens changes colour freely", red2, 0, {red7, blue7}, 28, Refusal::None},
        PutCase{"penalty rule comes before the symbol rule", blueDraw2, 4, {greenDraw2}, red5,
                Refusal::NeedDrawCard},
        PutCase{"second draw card after own draw card", blueDraw2, 2, {greenDraw2}, yellowDraw2,
                Refusal::None},
        PutCase{"plain wild cannot be followed", blue2, 0, {wild}, wild2, Refusal::NotSameSymbol},
        PutCase{"no penalty: draw card must still match", red7, 0, {}, blueDraw2, Refusal::NoMatch}));

// Each refusal maps to the exact message shown to the player, and Refusal::None maps to an empty
// string.
TEST(Rules, RefusalTextsAreTheWatcherMessages) {
    EXPECT_EQ(refusalText(Refusal::NeedDrawCard),
              "Please put only a valid Draw card. If you don't have a draw card, please collect the draw penalty.");
    EXPECT_EQ(refusalText(Refusal::NoMatch),
              "Cannot put this card. Make sure it is the same color or symbol. If you don't have a valid card, "
              "please collect ONE card from the deck.");
    EXPECT_EQ(refusalText(Refusal::NotSameSymbol),
              "Cannot put this card. Putting multiple cards need to have all the same symbol.");
    EXPECT_TRUE(refusalText(Refusal::None).empty());
}

}  // namespace
}  // namespace kez::test
