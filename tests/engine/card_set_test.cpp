/*
 * Tests CardSet as a set of card numbers 1..kCardCount. Numbers outside the pack never become
 * members, while iteration, lowest and the 1-based nth all follow ascending order across both
 * words of storage. The &, | and - operators must act as intersection, union and difference. Small
 * helpers build sets from number lists and flatten them back into vectors, so each query can be
 * compared with a plain listing.
 */
#include "engine/card_set.h"

#include <gtest/gtest.h>

#include <vector>

namespace kez {
namespace {

// Each number goes straight to add, so 0, 89, -3 and 200 in the next-but-one test reach add
// unfiltered and must be dropped there.
CardSet setOf(std::initializer_list<int> cards) {
    CardSet s;
    for (int c : cards) s.add(c);
    return s;
}

// Copies the set's iteration into a vector, so a comparison checks the order as well as the
// members.
std::vector<Card> listOf(CardSet s) { return {s.begin(), s.end()}; }

TEST(CardSet, IteratesInAscendingNumberAcrossBothWords) {
    const CardSet s = setOf({88, 64, 1, 63, 20});
    EXPECT_EQ(listOf(s), (std::vector<Card>{1, 20, 63, 64, 88}));
    EXPECT_EQ(s.size(), 5);
    EXPECT_EQ(s.lowest(), 1);
    EXPECT_EQ(s.nth(4), 64);
    // nth counts places from 1; place 6 of a five-card set lies past the end and yields 0.
    EXPECT_EQ(s.nth(6), 0);
}

TEST(CardSet, NumbersOutsideThePackAreNeverMembers) {
    CardSet s = setOf({0, 89, -3, 200, 5});
    EXPECT_EQ(listOf(s), std::vector<Card>{5});
    // contains must answer false both for numbers add refused and for numbers that were never
    // added, such as 128.
    for (int c : {0, 89, -1, 128}) EXPECT_FALSE(s.contains(c)) << c;
    s.remove(5);
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.lowest(), 0);
}

TEST(CardSet, CombinesLikeTheGroupsItStandsFor) {
    const CardSet hand = setOf({3, 19, 70, 81, 85});
    const CardSet draw4 = setOf({19, 20, 39, 40, 59, 60, 79, 80, 81, 82, 83, 84});
    EXPECT_EQ(listOf(hand & draw4), (std::vector<Card>{19, 81}));
    // Worked numbers: hand has 5 cards and draw4 has 12, with two shared (19, 81), so the union
    // holds 5 + 12 − 2 = 15 and draw4 minus hand leaves 10.
    EXPECT_EQ((hand | draw4).size(), 15);
    EXPECT_TRUE((hand & setOf({1, 2})).empty());
    EXPECT_EQ(listOf(hand - draw4), (std::vector<Card>{3, 70, 85}));
    EXPECT_EQ(listOf(draw4 - hand).size(), 10u);
    EXPECT_EQ(hand - setOf({}), hand);
    EXPECT_TRUE((hand - hand).empty());
}

TEST(CardSet, MoreThanOneAgreesWithTheSize) {
    // The cases cover an empty set, one card in each word, two cards in the same word of either
    // kind, and a pair straddling 63/64.
    const std::vector<CardSet> cases{setOf({}), setOf({7}), setOf({70}), setOf({7, 70}), setOf({7, 8}),
                                     setOf({70, 71}), setOf({63, 64})};
    for (const CardSet& s : cases) EXPECT_EQ(s.moreThanOne(), s.size() > 1) << s.size() << " from " << s.lowest();
}

// The deck picks its card by place, so every place of every shape of set must be the card
// the iteration reaches there: whole bytes, cards at the byte and word edges, the full pack.
TEST(CardSet, NthIsTheCardOfThatPlaceInAscendingOrder) {
    // full holds the whole pack, odd every odd number, and edges the cards at 7 and 0 mod 8 (7, 8,
    // 15, 16, …), so place lookups cross every byte boundary.
    CardSet full, odd, edges;
    for (int c = 1; c <= kCardCount; ++c) {
        full.add(c);
        if (c % 2 == 1) odd.add(c);
        if (c % 8 == 0 || c % 8 == 7) edges.add(c);
    }
    const std::vector<CardSet> cases{setOf({}),        setOf({1}),           setOf({63}),   setOf({64}),
                                     setOf({88}),      setOf({7, 8, 15, 16}), setOf({56, 57, 58, 59, 60, 61, 62, 63}),
                                     setOf({62, 63, 64, 65}), full, odd, edges};
    for (const CardSet& s : cases) {
        const std::vector<Card> cards = listOf(s);
        // Place 0 is outside the 1-based range and must yield 0.
        EXPECT_EQ(s.nth(0), 0);
        for (std::size_t k = 0; k < cards.size(); ++k)
            EXPECT_EQ(s.nth(static_cast<int>(k) + 1), cards[k]) << "place " << k + 1 << " of " << cards.size();
        EXPECT_EQ(s.nth(static_cast<int>(cards.size()) + 1), 0) << cards.size() << " cards";
    }
}

}  // namespace
}  // namespace kez
