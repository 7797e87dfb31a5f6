// The location index behind cardLoc must answer exactly as a walk over the codes would,
// whatever sequence of moves brought the cards where they are.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/game_state.h"

namespace kez {
namespace {

// Reference answer for the index: a plain walk over cards 1..kCardCount comparing each code, so
// its result is in ascending card order and empty for a code no card holds.
std::vector<Card> naiveCardsAt(const CardLocations& loc, int location) {
    std::vector<Card> out;
    for (int c = 1; c <= kCardCount; ++c)
        if (loc[c] == location) out.push_back(static_cast<Card>(c));
    return out;
}

// Every query of the index is held against that walk for each listed code: count, at().size(),
// moreThanOne, lowest (0 when empty), nth at every place and one place past the end (0), and the
// order of iteration. The ASSERTs return from this helper at the first mismatch.
void expectConsistent(const CardLocations& loc) {
    // Codes 0..9 are indexed; 12 and -1 stand for anything a broken fixture could write.
    for (int location : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, -1}) {
        const std::vector<Card> expected = naiveCardsAt(loc, location);
        ASSERT_EQ(loc.count(location), static_cast<int>(expected.size())) << "location " << location;
        ASSERT_EQ(loc.at(location).size(), static_cast<int>(expected.size())) << "location " << location;
        ASSERT_EQ(loc.at(location).moreThanOne(), expected.size() > 1) << "location " << location;
        ASSERT_EQ(loc.lowest(location), expected.empty() ? 0 : expected.front()) << "location " << location;
        for (std::size_t k = 0; k < expected.size(); ++k)
            ASSERT_EQ(loc.nth(location, static_cast<int>(k) + 1), expected[k]) << "location " << location;
        ASSERT_EQ(loc.nth(location, static_cast<int>(expected.size()) + 1), 0);
        std::vector<Card> visited;
        for (Card c : loc.at(location)) visited.push_back(c);
        ASSERT_EQ(visited, expected) << "location " << location;
    }
}

TEST(CardLocations, StartsWithEveryCardNowhere) {
    CardLocations loc;
    // A fresh index files every card under NoLocation, so that code's count is the whole pack.
    EXPECT_EQ(loc.count(NoLocation), kCardCount);
    expectConsistent(loc);
}

TEST(CardLocations, IndexAgreesWithTheCodesAfterRandomMoves) {
    std::mt19937 rng(7);
    CardLocations loc;
    for (int step = 0; step < 20000; ++step) {
        // Card numbers run 1..kCardCount; the location draw 0..10 has 10 rewritten to 12, so an
        // unindexed code also turns up, e.g. rng() % 11 == 10 writes 12.
        const int card = 1 + static_cast<int>(rng() % kCardCount);
        const auto location = static_cast<std::int16_t>(rng() % 11);
        loc[card] = location == 10 ? std::int16_t{12} : location;
        // A full comparison at steps 0, 500, …, 19500 catches drift partway through, and the check
        // after the loop covers the final state.
        if (step % 500 == 0) expectConsistent(loc);
    }
    expectConsistent(loc);
}

TEST(CardLocations, CopiesCompareByTheirCodes) {
    CardLocations a;
    a[64] = Deck;   // both words of the index are in use
    a[63] = Deck;
    CardLocations b = a;
    EXPECT_EQ(a, b);
    // Moving card 88 makes the copies differ; moving it back to NoLocation makes them equal again,
    // so equality follows the codes and not the moves that led there.
    b[88] = Played;
    EXPECT_FALSE(a == b);
    b[88] = NoLocation;
    EXPECT_EQ(a, b);
    EXPECT_EQ(b.lowest(Deck), 63);
    EXPECT_EQ(b.nth(Deck, 2), 64);
}

TEST(CardLocations, AssigningOneEntryFromAnotherMovesTheCard) {
    CardLocations loc;
    loc[5] = Hand3;
    // Reading entry 5 yields Hand3, so writing it to entry 6 must file card 6 under Hand3 as well:
    // the count becomes 2 and the second card in ascending order is 6.
    loc[6] = loc[5];
    EXPECT_EQ(loc.count(Hand3), 2);
    EXPECT_EQ(loc.nth(Hand3, 2), 6);
}

}  // namespace
}  // namespace kez
