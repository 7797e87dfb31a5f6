/*
 * Checks a GameState against the rules the engine keeps between turns and returns one readable
 * line per broken rule, without changing the state. It checks the location of every card, the
 * showcase and temporary places, the per-turn counters, then each seat's hand size and placing,
 * that placings 1..3 are unique, and that the turn sits with a seat still playing. An empty result
 * means every check passed.
 */
#include "invariants.h"

namespace kez {

std::vector<std::string> checkInvariants(const GameState& state) {
    std::vector<std::string> broken;
    // Failures are collected rather than returned at once, so one call reports every broken
    // invariant.
    auto fail = [&broken](std::string line) { broken.push_back(std::move(line)); };

    // The pack is conserved when every card lies in exactly one of the nine places.
    for (int c = 1; c <= kCardCount; ++c) {
        const int loc = state.cardLoc[c];
        // The check relies on the location codes running contiguously from Hand1 to PassiveTempSC.
        if (loc < Hand1 || loc > PassiveTempSC)
            fail("card " + std::to_string(c) + " has no valid location (code " + std::to_string(loc) + ")");
    }

    // Between turns exactly one card shows and both temporary showcase places are empty.
    if (const int n = state.countCards(ShowCase); n != 1)
        fail(std::to_string(n) + " cards at ShowCase between turns, expected 1");
    if (const int n = state.countCards(ActiveTempSC); n != 0)
        fail(std::to_string(n) + " cards at ActiveTempSC between turns");
    if (const int n = state.countCards(PassiveTempSC); n != 0)
        fail(std::to_string(n) + " cards at PassiveTempSC between turns");
    if (!state.putThisTurn.empty())
        fail("putThisTurn holds " + std::to_string(state.putThisTurn.size()) + " cards between turns");
    if (state.skipCount != 0) fail("skipCount is " + std::to_string(state.skipCount) + " between turns");
    if (state.reverseCount != 0) fail("reverseCount is " + std::to_string(state.reverseCount) + " between turns");
    if (state.drawPenalty < 0) fail("drawPenalty is negative: " + std::to_string(state.drawPenalty));

    for (int seat = 1; seat <= kSeatCount; ++seat) {
        const int held = state.countCards(seat);
        // A person's seat and a computer seat have different hand limits.
        const int limit = state.isPerson(seat) ? kHumanHandLimit : kComputerHandLimit;
        if (held > limit)
            fail("seat " + std::to_string(seat) + " holds " + std::to_string(held) + " cards, more than " +
                 std::to_string(limit));
        // A seat out of the game may still hold cards only when it was marked loser with placing
        // 4, as markLosers does at game end.
        if (!state.stillPlaying[seat] && held > 0 && state.placing[seat] != 4)
            fail("seat " + std::to_string(seat) + " is out of the game but holds " + std::to_string(held) +
                 " cards");
    }

    // Placings 1..3 are handed out once each.
    for (int p = 1; p <= 3; ++p) {
        int holders = 0;
        for (int seat = 1; seat <= kSeatCount; ++seat) holders += state.placing[seat] == p ? 1 : 0;
        // For example, two seats both holding placing 2 give one line, "placing 2 given to 2
        // seats".
        if (holders > 1) fail("placing " + std::to_string(p) + " given to " + std::to_string(holders) + " seats");
    }

    // The range check keeps whoseTurn 0, meaning nobody, from being read as a seat.
    if (!state.gameOver && state.whoseTurn >= 1 && state.whoseTurn <= kSeatCount &&
        !state.stillPlaying[state.whoseTurn])
        fail("the turn is with seat " + std::to_string(state.whoseTurn) + ", which no longer plays");

    return broken;
}

}  // namespace kez
