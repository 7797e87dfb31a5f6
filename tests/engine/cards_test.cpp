/*
 * Checks fixed facts of the card numbering: picture files and spoken names of sample cards, the
 * members of the groups that CardGroups::build fills, and GameState queries over a hand-built
 * cardLoc. The expected values follow one layout: 20 cards per colour from bases 1, 21, 41 and 61,
 * with numbers 0–9 at offsets 0–9, reverse at 10–12, skip at 13–15, draw two at 16–17 and draw
 * four at 18–19. Cards 81–84 are wild draw fours and 85–88 plain wilds.
 */
#include <gtest/gtest.h>

#include "engine/game_state.h"

namespace kez::test {
namespace {

// Cards sharing a colour and symbol share one picture (11–13 are all blu10, 81–84 all sdr4), and
// any number outside 1..88 gives an empty file name.
TEST(Cards, PictureFiles) {
    const std::vector<std::pair<int, std::string>> cases{
        {1, "blu00.jpg"},  {10, "blu09.jpg"}, {11, "blu10.jpg"}, {12, "blu10.jpg"}, {13, "blu10.jpg"},
        {16, "blu11.jpg"}, {18, "blu12.jpg"}, {20, "blu13.jpg"}, {21, "grn00.jpg"}, {47, "red06.jpg"},
        {73, "yel10.jpg"}, {80, "yel13.jpg"}, {81, "sdr4.jpg"},  {84, "sdr4.jpg"},  {85, "frb.jpg"},
        {88, "frb.jpg"},   {0, ""},           {89, ""},          {-1, ""}};
    for (const auto& [card, file] : cases) EXPECT_EQ(cardPicture(card), file) << "card " << card;
}

TEST(Cards, SpokenNames) {
    const std::vector<std::pair<int, std::string>> cases{
        {1, "Blue 0"},          {8, "Blue 7"},          {13, "Blue Reverse"},   {14, "Blue Skip"},
        {37, "Green Draw Two"}, {60, "Red Draw Four"},  {70, "Yellow 9"},       {81, "Wild Draw Four"},
        {88, "Wild"},           {0, ""},                {89, ""}};
    for (const auto& [card, name] : cases) EXPECT_EQ(cardName(card), name) << "card " << card;
}

TEST(Cards, GroupsHaveTheirMembers) {
    CardGroups g;
    g.build();
    // 28 per colour is its 20 cards plus all eight wilds 81–88, which every colour group contains.
    for (const CardGroup* colour : {&g.blueCards, &g.greenCards, &g.redCards, &g.yellowCards}) {
        EXPECT_EQ(colour->size(), 28);
        for (int c = 81; c <= 88; ++c) EXPECT_TRUE(colour->contains(c));
    }
    for (int n = 0; n <= 9; ++n) {
        EXPECT_EQ(g.numberCards[n].size(), 4);
        for (int base : {1, 21, 41, 61}) EXPECT_TRUE(g.numberCards[n].contains(base + n));
    }
    EXPECT_EQ(g.reverseCards.size(), 12);
    EXPECT_EQ(g.skipCards.size(), 12);
    EXPECT_EQ(g.draw2Cards.size(), 8);
    EXPECT_EQ(g.draw4Cards.size(), 12);
    // allDrawCards holds the 8 draw-two cards plus the 12 draw-four cards, 20 in all.
    EXPECT_EQ(g.allDrawCards.size(), 20);
    EXPECT_EQ(g.wildCards.size(), 8);
    for (int c : {11, 33, 53, 71}) EXPECT_TRUE(g.reverseCards.contains(c));
    for (int c : {14, 36, 54, 76}) EXPECT_TRUE(g.skipCards.contains(c));
    for (int c : {17, 38, 57, 78}) EXPECT_TRUE(g.draw2Cards.contains(c));
    for (int c : {19, 40, 59, 80, 81, 84}) EXPECT_TRUE(g.draw4Cards.contains(c));
    // A plain wild card has no symbol at all.
    for (int c = 85; c <= 88; ++c) {
        for (const CardGroup& n : g.numberCards) EXPECT_FALSE(n.contains(c));
        for (const CardGroup* k : {&g.reverseCards, &g.skipCards, &g.draw2Cards, &g.draw4Cards, &g.allDrawCards})
            EXPECT_FALSE(k->contains(c));
    }
    // clear empties every group, so the summed sizes come to zero.
    g.clear();
    EXPECT_EQ(g.blueCards.size() + g.numberCards[3].size() + g.wildCards.size() + g.allDrawCards.size(), 0);
}

TEST(Cards, StateQueries) {
    GameState s;
    for (int c = 1; c <= kCardCount; ++c) s.cardLoc[c] = Deck;
    s.cardLoc[50] = ShowCase;
    s.cardLoc[7] = ShowCase;  // in the middle of a turn change
    s.cardLoc[3] = 2;
    s.cardLoc[60] = 2;
    s.cardLoc[9] = 3;
    s.stillPlaying = {false, false, true, true, false};
    s.cardLoc[70] = 4;  // a Loser's card after the end: not counted
    // Two cards sit in ShowCase, and showCaseCard reports 7, the lower of 7 and 50.
    EXPECT_EQ(s.showCaseCard(), 7);
    EXPECT_EQ(s.activeTempCard(), 0);
    EXPECT_EQ(s.countCards(2), 2);
    EXPECT_TRUE(s.hasOneCard(3));
    EXPECT_FALSE(s.hasOneCard(1));
    // Only seats still playing are counted: seat 2's two cards plus seat 3's one make 3, while
    // seat 4's card 70 is left out.
    EXPECT_EQ(s.cardsInPlay(), 3);
    // 82 = 88 cards minus the 2 in ShowCase minus the 4 placed at seats (3, 60, 9, 70).
    EXPECT_EQ(s.deckCount(), 82);
    // Seat 2 holds 3 and 60 in ascending order, so place 2 is 60 and place 3 is empty (0).
    EXPECT_EQ(s.nthCardAt(2, 2), 60);
    EXPECT_EQ(s.nthCardAt(2, 3), 0);
}

}  // namespace
}  // namespace kez::test
