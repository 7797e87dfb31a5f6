/*
 * Builds the three text lists of the hidden debug window by scanning every card's location once
 * per location listed: the hands under "PLAYER" headings, then the active and passive temporary
 * showcases and the showcase, then the deck.
 */
#include "debug_lists.h"

#include "card_choice.h"

namespace kez {

namespace {

// The scan runs from card 1 up to kCardCount, so each section lists its cards in card-number
// order; a location holding no card leaves only its heading lines.
void addCardLines(std::vector<std::string>& list, const GameState& s, int location) {
    for (int c = 1; c <= kCardCount; ++c)
        if (s.cardLoc[c] == location) list.push_back(debugCardLine(s, c));
}

}  // namespace

std::string debugCardLine(const GameState& s, int card) {
    std::string line = std::to_string(card) + "  [" + std::to_string(s.cardLoc[card]) + "] [";
    line += colourWord(s, card);
    line += "]";
    return line;
}

DebugLists debugLists(const GameState& s) {
    DebugLists out;
    out.lstDebug = {"PLAYER 1", "========="};
    addCardLines(out.lstDebug, s, Hand1);
    // Seats from 2 on are looked up with the seat number itself as the location code, while seat 1
    // uses Hand1.
    for (int seat = 2; seat <= kSeatCount; ++seat) {
        out.lstDebug.insert(out.lstDebug.end(), {" ", "PLAYER " + std::to_string(seat), "========="});
        addCardLines(out.lstDebug, s, seat);
    }

    out.lstSC = {"ACTIVE TEMP SC", "=============="};
    addCardLines(out.lstSC, s, ActiveTempSC);
    out.lstSC.insert(out.lstSC.end(), {" ", "PASSIVE TEMP SC", "=============="});
    addCardLines(out.lstSC, s, PassiveTempSC);
    out.lstSC.insert(out.lstSC.end(), {" ", "SHOWCASE", "=============="});
    addCardLines(out.lstSC, s, ShowCase);

    out.lstDeck = {"DECK", "========"};
    addCardLines(out.lstDeck, s, Deck);
    return out;
}

}  // namespace kez
