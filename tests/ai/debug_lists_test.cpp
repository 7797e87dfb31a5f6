/*
 * Tests the text lists of a debug view: the hands, the showcase area and the deck. Each list is
 * made of sections, and each section is a heading, a rule of equals signs and one line per card,
 * with a single " " spacer line between sections but none after the last one. dealt sets up a
 * simple deal, and under pulls out the card lines of one section.
 */
#include "ai/debug_lists.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kez {
namespace {

// Cards go out in number order, so seat 1 gets 1..perHand and so on. Card 88 is moved from the
// deck to the showcase afterwards, which is safe for perHand up to 21.
GameState dealt(int perHand) {
    GameState s;
    s.groups.build();
    for (int c = 1; c <= kCardCount; ++c) s.cardLoc[c] = Deck;
    int c = 1;
    for (int seat = 1; seat <= 4; ++seat)
        for (int k = 0; k < perHand; ++k) s.cardLoc[c++] = static_cast<std::int16_t>(seat);
    s.cardLoc[88] = ShowCase;
    return s;
}

// Lines between a heading and the next blank spacer (or the end of the list).
std::vector<std::string> under(const std::vector<std::string>& list, const std::string& heading) {
    auto it = std::find(list.begin(), list.end(), heading);
    EXPECT_NE(it, list.end()) << heading;
    if (it == list.end()) return {};
    it += 2;  // the heading and its rule of equals signs
    // The last section has no spacer after it, so the search runs to the end of the list.
    auto end = std::find(it, list.end(), " ");
    return {it, end};
}

TEST(DebugLists, CardLine) {
    GameState s = dealt(3);
    s.cardLoc[17] = ActiveTempSC;
    // The line is the card number, two spaces, and then two bracketed fields, the second being the
    // colour word.
    EXPECT_EQ(debugCardLine(s, 17), "17  [8] [blue]");
    EXPECT_EQ(debugCardLine(s, 85), "85  [5] [multi]");
    EXPECT_EQ(debugCardLine(s, 61), "61  [5] [yellow]");
}

TEST(DebugLists, ExactTextOfASmallPosition) {
    GameState s;
    s.groups.build();
    for (int c = 1; c <= kCardCount; ++c) s.cardLoc[c] = Played;
    s.cardLoc[1] = Hand1;
    s.cardLoc[42] = Hand3;
    s.cardLoc[43] = Hand3;
    s.cardLoc[30] = ActiveTempSC;
    s.cardLoc[10] = PassiveTempSC;
    s.cardLoc[81] = ShowCase;
    s.cardLoc[70] = Deck;
    DebugLists d = debugLists(s);
    EXPECT_EQ(d.lstDebug, (std::vector<std::string>{
                              "PLAYER 1", "=========", "1  [1] [blue]", " ", "PLAYER 2", "=========", " ",
                              "PLAYER 3", "=========", "42  [3] [red]", "43  [3] [red]", " ", "PLAYER 4", "========="}));
    EXPECT_EQ(d.lstSC, (std::vector<std::string>{"ACTIVE TEMP SC", "==============", "30  [8] [green]", " ",
                                                 "PASSIVE TEMP SC", "==============", "10  [9] [blue]", " ",
                                                 "SHOWCASE", "==============", "81  [6] [multi]"}));
    EXPECT_EQ(d.lstDeck, (std::vector<std::string>{"DECK", "========", "70  [5] [yellow]"}));
}

TEST(DebugLists, StartOfASevenCardGame) {
    DebugLists d = debugLists(dealt(7));
    // 28 card lines, 4 headings with their 4 rules, and 3 spacers give 39 lines.
    EXPECT_EQ(d.lstDebug.size(), 28u + 2 + 3 * 3);
    for (const char* seat : {"PLAYER 1", "PLAYER 2", "PLAYER 3", "PLAYER 4"}) EXPECT_EQ(under(d.lstDebug, seat).size(), 7u);
    EXPECT_TRUE(under(d.lstSC, "ACTIVE TEMP SC").empty());
    EXPECT_TRUE(under(d.lstSC, "PASSIVE TEMP SC").empty());
    EXPECT_EQ(under(d.lstSC, "SHOWCASE"), (std::vector<std::string>{"88  [6] [multi]"}));
    // 88 cards less 28 in hands and 1 on the showcase leaves 59 in the deck.
    EXPECT_EQ(under(d.lstDeck, "DECK").size(), 59u);
}

TEST(DebugLists, PlayedCardsAreLeftOutAndHeadingsStay) {
    GameState s = dealt(3);
    for (int c = 1; c <= kCardCount; ++c)
        if (s.cardLoc[c] == Deck) s.cardLoc[c] = Played;
    DebugLists d = debugLists(s);
    EXPECT_EQ(d.lstDeck, (std::vector<std::string>{"DECK", "========"}));
    std::size_t lines = d.lstDebug.size() + d.lstSC.size() + d.lstDeck.size();
    // 12 hand cards and 1 showcase card give the card lines. The 21 structural lines are 11 in
    // lstDebug, 8 in lstSC and 2 in lstDeck, and played cards add none.
    EXPECT_EQ(lines, 12u + 1 + 21);
}

}  // namespace
}  // namespace kez
