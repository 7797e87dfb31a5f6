#pragma once
// What happened on the table, in words: the sentences a screen reader hears at the table
// after each step of play, and the replay's list of moves, which says the same.
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <string>

#include "engine/game_state.h"

namespace kez::ui {

// What the words compare from one moment of the table to the next.
struct TableMoment {
    std::uint64_t gameId = 0;
    std::array<std::int16_t, kCardCount + 1> cardLoc{};
    std::array<std::int16_t, kSeatCount + 1> placing{};
    int whoseTurn = 0;
    bool gameOver = false;
    TurnPhase phase = TurnPhase::Idle;

    static TableMoment of(const GameState& s);
};

// The sentences for the change from `before` to `now`, in the order they are said: a new
// deal, then per seat the cards laid (with the banners in `effects` that their effect showed)
// and taken, then the banners no card claimed, the seats that went out, and the game's end.
// `s` is the table as it is now (names and counts).
QStringList changeSentences(const TableMoment& before, const TableMoment& now, const GameState& s,
                            QStringList effects);

// Sentences said in one go: "A. B! C."
QString joinSentences(const QStringList& said);

// "Winner", "2nd", "3rd", "Loser" for placings 1..4; empty for none.
QString placingWords(int placing);
// "A", "A and B", "A, B and C".
QString listWords(const QStringList& items);

}  // namespace kez::ui
