/*
 * Tests the computer's card choice for seat 2, together with the hand lists and seat stepping it
 * is built on. stateOf turns a small Position description into a GameState: the named cards are
 * placed, and seats 1, 3 and 4 are filled from the highest free card numbers. A table of fixed
 * positions checks each preference of cardChoice. A randomized test compares cardChoice with
 * literalChoice, a plain restatement of the preference order, and then lays the chosen cards one
 * after another through checkPut to show that each is legal.
 */
#include "ai/card_choice.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "engine/rules.h"

namespace kez {
namespace {

// Card numbers by colour block: blue 0, green 1, red 2, yellow 3.
constexpr Card number(int colour, int n) { return static_cast<Card>(20 * colour + n + 1); }
// Each colour block holds 20 numbers: number takes 1..10, reverse 11..13, skip 14..16, draw2
// 17..18 and draw4 19..20, so i stays within the copies of its kind. Example: number(red, 5) is 46
// and skip(red) is 54.
constexpr Card reverse(int colour, int i = 0) { return static_cast<Card>(20 * colour + 11 + i); }
constexpr Card skip(int colour, int i = 0) { return static_cast<Card>(20 * colour + 14 + i); }
constexpr Card draw2(int colour, int i = 0) { return static_cast<Card>(20 * colour + 17 + i); }
constexpr Card draw4(int colour, int i = 0) { return static_cast<Card>(20 * colour + 19 + i); }
constexpr int blue = 0, green = 1, red = 2, yellow = 3;
constexpr Card wildDraw4 = 81, wild = 85;

// Index 0 of stillPlaying is unused. The defaults describe a red 5 on the showcase with all four
// seats playing, and direction 1, where seat 3 follows seat 2.
struct Position {
    Card reference = number(red, 5);
    int penalty = 0;
    std::vector<Card> hand;           // seat 2, the seat to choose
    int oneCardSeat = 0;              // a seat other than 2 that holds a single card
    std::array<bool, 5> stillPlaying{false, true, true, true, true};
    int direction = 1;
};

// Every card not named goes to the deck; the other seats get cards from the top of the
// deck that play no part in the choice of seat 2.
GameState stateOf(const Position& p) {
    // The card groups are built first because the colour and kind helpers read them.
    GameState s;
    s.groups.build();
    for (int c = 1; c <= kCardCount; ++c) s.cardLoc[c] = Deck;
    s.cardLoc[p.reference] = ShowCase;
    for (Card c : p.hand) s.cardLoc[c] = Hand2;
    s.stillPlaying = p.stillPlaying;
    s.direction = static_cast<std::int16_t>(p.direction);
    s.drawPenalty = static_cast<std::int16_t>(p.penalty);
    // Seat 2's hand is given in full. Every other playing seat gets three cards, or one card for
    // oneCardSeat, so that only the named seat can trigger a block.
    std::array<int, 5> want{0, 3, 0, 3, 3};
    if (p.oneCardSeat != 0) want[p.oneCardSeat] = 1;
    for (int seat : {1, 3, 4}) {
        if (!s.stillPlaying[seat]) continue;
        // Taking from card 88 downward skips every card already named, because only cards still in
        // the deck are handed out.
        for (int c = kCardCount; c >= 1 && want[seat] > 0; --c)
            if (s.cardLoc[c] == Deck) {
                s.cardLoc[c] = static_cast<std::int16_t>(seat);
                --want[seat];
            }
    }
    return s;
}

struct ChoiceCase {
    const char* name;
    Position position;
    ComputerMove expected;
};

Position pos(Card reference, std::vector<Card> hand, int penalty = 0) {
    Position p;
    p.reference = reference;
    p.hand = std::move(hand);
    p.penalty = penalty;
    return p;
}

Position holdsOne(int seat, Position p) {
    p.oneCardSeat = seat;
    return p;
}

Position withPlaying(Position p, std::array<bool, 5> playing, int direction = 1) {
    p.stillPlaying = playing;
    p.direction = direction;
    return p;
}

// Each case names one rule, and the expected cards are listed in laying order. Example: with a red
// 9 shown and a blue 5 and a red 5 in hand, a multi play beats a colour play, and the red 5 goes
// first because it fits the reference. Another: with a wild reference the colour passes start with
// yellow, so the yellow 7 is chosen over the green 3.
const std::vector<ChoiceCase> kCases = {
    {"lowest red card", pos(number(red, 5), {number(red, 9), number(red, 2), number(blue, 7)}),
     {MoveKind::ColourPlay, {number(red, 2)}}},
    {"wild before symbol match", pos(number(red, 5), {number(blue, 5), wild}), {MoveKind::ColourPlay, {wild}}},
    {"two fives of other colours", pos(number(red, 5), {number(blue, 5), number(green, 5)}),
     {MoveKind::MultiPlay, {number(blue, 5), number(green, 5)}}},
    {"multi before colour, fitting card first", pos(number(red, 9), {number(blue, 5), number(red, 5)}),
     {MoveKind::MultiPlay, {number(red, 5), number(blue, 5)}}},
    {"pair that fits nothing", pos(number(red, 5), {number(blue, 2), number(green, 2)}), {MoveKind::DrawOne, {}}},
    {"wild reference takes yellow first", pos(wild, {number(green, 3), number(yellow, 7)}),
     {MoveKind::ColourPlay, {number(yellow, 7)}}},
    {"wild reference, then red", pos(wild, {number(green, 3), number(red, 1)}), {MoveKind::ColourPlay, {number(red, 1)}}},
    {"wild reference, wild before red", pos(wild, {number(red, 1), 86}), {MoveKind::ColourPlay, {86}}},
    {"wild draw-four reference without penalty", pos(wildDraw4, {number(blue, 0), number(green, 9)}),
     {MoveKind::ColourPlay, {number(blue, 0)}}},
    {"draw-two answered by draw-two", pos(draw2(red), {draw2(yellow), draw4(red)}, 2),
     {MoveKind::AnswerPenalty, {draw2(yellow)}}},
    {"draw-two never answered by coloured draw-four", pos(draw2(red), {draw4(red), number(red, 1)}, 2),
     {MoveKind::TakePenalty, {}}},
    {"draw-two answered by wild draw-four", pos(draw2(red), {draw4(red), 83}, 2), {MoveKind::AnswerPenalty, {83}}},
    {"draw-four: coloured before wild", pos(draw4(red), {wildDraw4, draw4(blue)}, 4),
     {MoveKind::AnswerPenalty, {draw4(blue)}}},
    {"wild draw-four not answered by draw-two", pos(wildDraw4, {draw2(green)}, 4), {MoveKind::TakePenalty, {}}},
    {"only one card even with two answers", pos(draw2(red), {draw2(blue), draw2(green)}, 4),
     {MoveKind::AnswerPenalty, {draw2(blue)}}},
    {"draw reference, penalty taken", pos(draw2(red), {number(red, 2), draw2(yellow)}),
     {MoveKind::ColourPlay, {number(red, 2)}}},
    {"block with skip", holdsOne(3, pos(number(red, 5), {number(red, 2), skip(red)})),
     {MoveKind::BlockPlay, {skip(red)}}},
    {"no block when next holds two", pos(number(red, 5), {number(red, 2), skip(red)}),
     {MoveKind::ColourPlay, {number(red, 2)}}},
    {"block with reverse first", holdsOne(3, pos(number(red, 5), {number(red, 2), skip(red), reverse(red)})),
     {MoveKind::BlockPlay, {reverse(red)}}},
    {"block with draw card", holdsOne(3, pos(number(red, 5), {number(red, 2), draw2(red), draw4(blue)})),
     {MoveKind::BlockPlay, {draw2(red)}}},
    {"block needs a fitting card", holdsOne(3, pos(number(red, 5), {number(red, 2), skip(blue), reverse(green)})),
     {MoveKind::ColourPlay, {number(red, 2)}}},
    {"one card only although two skips fit",
     holdsOne(3, pos(number(red, 5), {skip(red), skip(red, 1)})), {MoveKind::BlockPlay, {skip(red)}}},
    {"two seats: reverse not used to block",
     holdsOne(1, withPlaying(pos(number(red, 5), {number(red, 2), reverse(red), skip(red)}),
                             {false, true, true, false, false})),
     {MoveKind::BlockPlay, {skip(red)}}},
    {"no block once the human is out",
     holdsOne(3, withPlaying(pos(number(red, 5), {number(red, 2), skip(red)}), {false, false, true, true, true})),
     {MoveKind::ColourPlay, {number(red, 2)}}},
    {"two skips that do not fit", pos(number(red, 5), {skip(blue), skip(green)}), {MoveKind::DrawOne, {}}},
    {"two skips on a skip", pos(skip(blue), {skip(green), skip(yellow)}),
     {MoveKind::MultiPlay, {skip(green), skip(yellow)}}},
    {"lowest number wins over more cards",
     pos(number(red, 5), {number(blue, 3), number(red, 3), number(blue, 8), number(green, 8), number(red, 8)}),
     {MoveKind::MultiPlay, {number(red, 3), number(blue, 3)}}},
    {"skips before numbers", pos(number(red, 5), {skip(blue), skip(red), number(blue, 3), number(red, 3)}),
     {MoveKind::MultiPlay, {skip(red), skip(blue)}}},
    {"three reverses, fitting first", pos(number(red, 5), {reverse(blue), reverse(red), reverse(yellow)}),
     {MoveKind::MultiPlay, {reverse(red), reverse(blue), reverse(yellow)}}},
    {"symbol match", pos(number(red, 5), {number(blue, 5), number(blue, 1)}), {MoveKind::SymbolPlay, {number(blue, 5)}}},
    {"draw cards are never laid together; the wild counts as red", pos(draw4(red), {draw4(blue), wildDraw4}),
     {MoveKind::ColourPlay, {wildDraw4}}},
};

// Kinds are compared through moveKindName so that a failure prints words, and SCOPED_TRACE adds
// the case name to the failure report.
TEST(CardChoice, ChoosesByFixedPreferences) {
    for (const ChoiceCase& c : kCases) {
        SCOPED_TRACE(c.name);
        GameState s = stateOf(c.position);
        ComputerMove move = cardChoice(s, 2);
        EXPECT_EQ(moveKindName(move.kind), moveKindName(c.expected.kind));
        EXPECT_EQ(move.cards, c.expected.cards);
    }
}

TEST(CardChoice, BlockingLooksAtTheSeatAfterInTheDirection) {
    // Seat 4 holds one card; clockwise from seat 2 the next seat is 3, anticlockwise it is 1.
    Position p = pos(number(red, 5), {number(red, 2), skip(red)});
    GameState s = stateOf(p);
    // Seat 1's three dealt cards go back to the deck and it is given the single yellow 9, so seat
    // 1 is the only seat with one card.
    for (int c = 1; c <= kCardCount; ++c)
        if (s.cardLoc[c] == Hand1) s.cardLoc[c] = Deck;
    s.cardLoc[number(yellow, 9)] = Hand1;
    EXPECT_EQ(cardChoice(s, 2).kind, MoveKind::ColourPlay);
    // Direction 2 steps from seat 2 to seat 1, the seat with a single card, so the red skip now
    // blocks.
    s.direction = 2;
    EXPECT_EQ(cardChoice(s, 2), (ComputerMove{MoveKind::BlockPlay, {skip(red)}}));
}

TEST(CardChoice, ColourWords) {
    GameState s;
    s.groups.build();
    const std::vector<std::pair<int, std::string_view>> cases = {
        {1, "blue"}, {20, "blue"}, {21, "green"}, {41, "red"}, {60, "red"}, {61, "yellow"},
        {80, "yellow"}, {81, "multi"}, {88, "multi"}, {0, ""}, {89, ""}};
    for (auto [card, word] : cases) EXPECT_EQ(colourWord(s, card), word) << card;
}

TEST(CardChoice, ColourListsRunInPassOrder) {
    GameState s = stateOf(pos(number(blue, 9), {number(blue, 2), number(green, 3), number(red, 1), number(yellow, 7), wild}));
    const Card b = number(blue, 2), g = number(green, 3), r = number(red, 1), y = number(yellow, 7);
    // The passes run yellow, red, blue, green and then multi. The wild fits every colour, so it
    // follows each colour's card and appears once more in the multi pass.
    EXPECT_EQ(colourCardsOf(s, 2, "*"), (std::vector<Card>{y, wild, r, wild, b, wild, g, wild, wild}));
    EXPECT_EQ(colourCardsOf(s, 2, "red"), (std::vector<Card>{r, wild}));
    // Colour words match in any letter case, while an empty word gives no cards.
    EXPECT_EQ(colourCardsOf(s, 2, "RED"), (std::vector<Card>{r, wild}));
    EXPECT_EQ(colourCardsOf(s, 2, "multi"), (std::vector<Card>{wild}));
    EXPECT_TRUE(colourCardsOf(s, 2, "").empty());

    GameState plain = stateOf(pos(number(blue, 9), {number(green, 3)}));
    EXPECT_TRUE(hasColourCards(plain, 2, "green"));
    // "*" is true as soon as any coloured card is held; "multi" needs a wild, and this hand has
    // none.
    EXPECT_TRUE(hasColourCards(plain, 2, "*"));
    EXPECT_FALSE(hasColourCards(plain, 2, "red"));
    EXPECT_FALSE(hasColourCards(plain, 2, "multi"));
}

TEST(CardChoice, KindListsAreTheSeatsOwnCardsAscending) {
    GameState s = stateOf(pos(number(blue, 9), {84, draw4(yellow), draw2(green), 81, wild, skip(red), number(red, 7)}));
    // Every list is ascending by card number and holds only seat 2's cards. draw4CardsOf includes
    // the coloured draw-four as well as 81 and 84.
    EXPECT_EQ(wildDraw4CardsOf(s, 2), (std::vector<Card>{81, 84}));
    EXPECT_EQ(draw4CardsOf(s, 2), (std::vector<Card>{draw4(yellow), 81, 84}));
    EXPECT_EQ(draw2CardsOf(s, 2), (std::vector<Card>{draw2(green)}));
    EXPECT_EQ(drawCardsOf(s, 2), (std::vector<Card>{draw2(green), draw4(yellow), 81, 84}));
    EXPECT_EQ(skipCardsOf(s, 2), (std::vector<Card>{skip(red)}));
    EXPECT_TRUE(reverseCardsOf(s, 2).empty());
    // A draw-four symbol is matched by the coloured and the wild draw-fours alike, and a number is
    // matched by the same number in any colour.
    EXPECT_EQ(sameSymbolCardsOf(s, 2, draw4(blue)), (std::vector<Card>{draw4(yellow), 81, 84}));
    EXPECT_EQ(sameSymbolCardsOf(s, 2, number(blue, 7)), (std::vector<Card>{number(red, 7)}));
    EXPECT_TRUE(sameSymbolCardsOf(s, 2, 86).empty()) << "a plain wild has no symbol";
}

TEST(CardChoice, NextActiveSeat) {
    struct Case {
        std::array<bool, 5> playing;
        int direction, seat, next;
    };
    // Seats wrap from 4 to 1; direction 1 counts up and direction 2 counts down, passing over
    // seats that are out. Example: with only seats 1 and 2 playing, direction 2 from seat 1 passes
    // 4 and 3 and reaches 2. A seat that plays alone is its own next seat.
    const std::vector<Case> cases = {
        {{false, true, true, true, true}, 1, 4, 1}, {{false, true, true, true, true}, 2, 1, 4},
        {{false, true, true, true, true}, 1, 2, 3}, {{false, true, true, false, true}, 1, 2, 4},
        {{false, false, true, false, true}, 1, 4, 2}, {{false, true, true, false, false}, 2, 1, 2},
        {{false, false, false, true, false}, 1, 3, 3},
    };
    for (const Case& c : cases) {
        GameState s;
        s.stillPlaying = c.playing;
        s.direction = static_cast<std::int16_t>(c.direction);
        EXPECT_EQ(nextActiveSeat(s, static_cast<Seat>(c.seat)), c.next) << c.seat << " direction " << c.direction;
    }
}

// The rules word for word in terms of the helpers, against which the card choice (which
// reads the hand once and looks only for the cards it uses) is compared.
ComputerMove literalChoice(const GameState& s, Seat seat) {
    const Card r = s.showCaseCard();
    std::string_view w = colourWord(s, r);
    // Under a wild reference the word becomes "*", so every colour pass is tried.
    if (w == "multi") w = "*";
    // A draw card counts as a penalty only while drawPenalty is nonzero. A draw-two is answered
    // only by draw-twos, a draw-four by any draw-four, and in both cases wild draw-fours are the
    // fallback.
    if ((isDraw4(s, r) || isDraw2(s, r)) && s.drawPenalty != 0) {
        std::vector<Card> candidates = isDraw2(s, r) ? draw2CardsOf(s, seat) : draw4CardsOf(s, seat);
        if (candidates.empty()) candidates = wildDraw4CardsOf(s, seat);
        if (candidates.empty()) return {MoveKind::TakePenalty, {}};
        return {MoveKind::AnswerPenalty, {candidates.front()}};
    }
    // A block is tried only while seat 1 is still playing and the next active seat holds one card.
    // A card value of 0 means that no fitting card was found.
    if (s.stillPlaying[1] && s.hasOneCard(nextActiveSeat(s, seat))) {
        auto firstFitting = [&](const std::vector<Card>& cards) -> Card {
            for (Card c : cards)
                if (cardsMatch(s, c, r)) return c;
            return 0;
        };
        // Reverses are considered only when more than two seats are active; otherwise the search
        // starts with skips.
        Card c = activeSeatCount(s) > 2 ? firstFitting(reverseCardsOf(s, seat)) : 0;
        if (c == 0) c = firstFitting(skipCardsOf(s, seat));
        if (c == 0) c = firstFitting(drawCardsOf(s, seat));
        if (c != 0) return {MoveKind::BlockPlay, {c}};
    }
    for (auto multi : {multiSkipPlay, multiReversePlay, multiNumberPlay})
        if (auto play = multi(s, seat, r); !play.empty()) return {MoveKind::MultiPlay, play};
    if (hasColourCards(s, seat, w)) return {MoveKind::ColourPlay, {colourCardsOf(s, seat, w).front()}};
    if (auto symbol = sameSymbolCardsOf(s, seat, r); !symbol.empty()) return {MoveKind::SymbolPlay, {symbol.front()}};
    return {MoveKind::DrawOne, {}};
}

// Whatever the position, the choice is the one the rules give, the chosen cards lie in the
// seat's hand and each passes the rules the human's Put Card applies, in laying order.
TEST(CardChoice, EveryChosenCardIsLegal) {
    // The fixed seed makes the 4000 positions the same on every run.
    std::mt19937 rng(7);
    std::set<MoveKind> seen;
    for (int round = 0; round < 4000; ++round) {
        GameState s;
        s.groups.build();
        // Each card starts either in the deck or on the played pile; the shuffled order then picks
        // the showcase card and one to eight cards for each seat.
        for (int c = 1; c <= kCardCount; ++c) s.cardLoc[c] = static_cast<std::int16_t>(rng() % 2 ? Played : Deck);
        std::vector<int> order(kCardCount);
        for (int k = 0; k < kCardCount; ++k) order[k] = k + 1;
        std::shuffle(order.begin(), order.end(), rng);
        s.cardLoc[order[0]] = ShowCase;
        std::size_t k = 1;
        for (int seat = 1; seat <= 4; ++seat)
            for (unsigned n = 1 + rng() % 8; n > 0; --n) s.cardLoc[order[k++]] = static_cast<std::int16_t>(seat);
        // Seats 1 and 3 are each out about one time in three, while seats 2 and 4 always play.
        s.stillPlaying = {false, rng() % 3 != 0, true, rng() % 3 != 0, true};
        // Hands of one card now and then, so that blocking comes up.
        for (int seat : {1, 3, 4})
            if (rng() % 3 == 0)
                for (Card extra = s.nthCardAt(seat, 2); extra != 0; extra = s.nthCardAt(seat, 2)) s.cardLoc[extra] = Played;
        s.direction = static_cast<std::int16_t>(1 + rng() % 2);
        const Card r = s.showCaseCard();
        // Half the draw references carry a penalty of 2, 4, 6 or 8.
        if ((isDraw2(s, r) || isDraw4(s, r)) && rng() % 2) s.drawPenalty = static_cast<std::int16_t>(2 + 2 * (rng() % 4));

        ComputerMove move = cardChoice(s, 2);
        ASSERT_EQ(move, literalChoice(s, 2));
        seen.insert(move.kind);
        const bool lays = move.kind != MoveKind::TakePenalty && move.kind != MoveKind::DrawOne;
        ASSERT_EQ(lays, !move.cards.empty());
        if (move.kind == MoveKind::MultiPlay) {
            ASSERT_GE(move.cards.size(), 2u);
        } else if (lays) {
            ASSERT_EQ(move.cards.size(), 1u);
        }
        // Each card is checked against the state left by the cards before it: the previous active
        // temporary card becomes passive and the new one becomes active, so a multi play must be
        // legal in its laying order.
        for (Card c : move.cards) {
            ASSERT_EQ(s.cardLoc[c], Hand2);
            ASSERT_EQ(checkPut(s, c), Refusal::None) << "card " << c << " of " << moveKindName(move.kind);
            if (s.activeTempCount() > 0) s.cardLoc[s.activeTempCard()] = PassiveTempSC;
            s.cardLoc[c] = ActiveTempSC;
        }
        if (move.kind == MoveKind::TakePenalty) {
            ASSERT_GT(s.drawPenalty, 0);
        }
    }
    // The table above names seven kinds, and every one of them should come up at least once.
    EXPECT_EQ(seen.size(), 7u) << "the random positions should reach every kind of move";
}

}  // namespace
}  // namespace kez
