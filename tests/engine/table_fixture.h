#pragma once
// Small hand-laid tables for the engine tests: a game in progress whose cards lie exactly
// where a test puts them, wired to the recording fakes.
#include <initializer_list>
#include <vector>

#include "support/fakes.h"

namespace kez::test {

// Cards by name, so a test reads like the situation it sets up.
namespace card {
inline constexpr Card blue2 = 3, blue5 = 6, blue7 = 8, blueReverse = 11, blueReverse2 = 12, blueSkip = 14,
                      blueDraw2 = 17, blueDraw4 = 19;
inline constexpr Card green3 = 24, green4 = 25, greenReverse = 31, greenSkip = 34, greenDraw2 = 37;
inline constexpr Card red2 = 43, red3 = 44, red5 = 46, red7 = 48, redReverse = 51, redSkip = 54, redDraw2 = 57,
                      redDraw4 = 59;
inline constexpr Card yellow5 = 66, yellowDraw2 = 77;
inline constexpr Card wildDraw4 = 81, wildDraw4b = 82, wild = 85, wild2 = 86;
}  // namespace card

// Every card in the deck, four seats playing, seat 1 to move clockwise, speed "Normal".
inline void layOutGame(GameState& s) {
    s.groups.build();
    for (int c = 1; c <= kCardCount; ++c) s.cardLoc[c] = Deck;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        s.stillPlaying[seat] = true;
        s.placing[seat] = 0;
    }
    s.whoseTurn = 1;
    s.direction = 1;
    s.drawPenalty = s.skipCount = s.reverseCount = 0;
    s.gameOver = false;
    s.mayDraw = true;
    s.maySelect = true;
    s.speedIndex = 2;
    s.speedFactor = 2.0f;
    s.speedMaxWhenFinish = false;
    s.raisedSlot = 0;
    s.putVisible = false;
    s.phase = kez::TurnPhase::Idle;
    s.putThisTurn.clear();
    s.gameId = 100;
}

inline void place(GameState& s, int location, std::initializer_list<int> cards) {
    for (int c : cards) s.cardLoc[c] = static_cast<std::int16_t>(location);
}

// The `count` lowest-numbered deck cards go to `location`.
inline void placeFromDeck(GameState& s, int location, int count) {
    for (int c = 1; c <= kCardCount && count > 0; ++c)
        if (s.cardLoc[c] == Deck) {
            s.cardLoc[c] = static_cast<std::int16_t>(location);
            --count;
        }
}

}  // namespace kez::test
