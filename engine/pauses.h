#pragma once
// Every pause and speed of the table, named, in one place. A pause is given in nominal
// seconds and lasts that long divided by the speed factor (pauseSeconds in game.h), so the
// whole table's pace is tuned here and nowhere else.
#include <array>
#include <cstdint>

namespace kez::pauses {

// The speeds of the Speed menu, slowest first, by speedIndex 1..4: the factor every pause
// is divided by. 0 stands for "as fast as the table can show it".
inline constexpr std::array<float, 4> kSpeedFactors{1.0f, 2.0f, 4.0f, 0.0f};
inline constexpr std::int16_t kDefaultSpeedIndex = 2;
// The factor of the speed index, the default speed's for an index out of range.
constexpr float speedFactorOf(int speedIndex) {
    return speedIndex >= 1 && speedIndex <= 4 ? kSpeedFactors[static_cast<std::size_t>(speedIndex - 1)]
                                              : kSpeedFactors[kDefaultSpeedIndex - 1];
}
// At the fastest speed a pause still lets the table be drawn once, in seconds.
inline constexpr double kFastestPause = 0.1;
// Once no person plays any more and "Speed Max when Finish" is on: no waiting at all.
inline constexpr float kNoWaitFactor = -1.0f;

// After "Go", before the first computer seat moves.
inline constexpr double kGoLead = 1.0;

// A computer seat laying cards: the look at its hand before a colour or a symbol play, the
// flash of its line after every card (on, then off), and the gap between the cards of a
// multiple play.
inline constexpr double kColourPlayLead = 1.5;
inline constexpr double kSymbolPlayLead = 1.0;
inline constexpr double kRedLineOn = 1.0;
inline constexpr double kRedLineOff = 1.0;
inline constexpr double kBetweenMultiCards = 0.5;
// The laid cards stay in view before the turn passes.
inline constexpr double kAfterPlay = 1.0;

// A computer seat answering a penalty with a draw card, after the look at its hand.
inline constexpr double kAnswerPenaltyLead = 1.5;
inline constexpr double kAfterAnswer = 1.0;

// A computer seat taking a penalty: the wait before the angry face, the face itself, and the
// cards in view before the turn passes.
inline constexpr double kTakePenaltyLead = 0.5;
inline constexpr double kAngryFace = 1.5;
inline constexpr double kAfterPenaltyTaken = 1.0;

// A computer seat drawing from the deck: the wait before the drawing picture, the picture
// shown (two beats), and the wait after it before the cards arrive.
inline constexpr double kBeforeDrawing = 1.5;
inline constexpr double kDrawingFirstBeat = 1.0;
inline constexpr double kDrawingSecondBeat = 1.0;
inline constexpr double kAfterDrawing = 1.0;
// The taken card in view before the turn passes.
inline constexpr double kAfterDrawOne = 1.0;

// The shuffle picture shown while the played cards go back into the deck.
inline constexpr double kRefill = 1.5;

// How often the table looks whether a Strong seat's thought is ready, in real seconds: short
// beside any pause of a move, and not scaled by the speed, as the thinking is not.
inline constexpr double kThoughtPoll = 0.015;

// The demo's wait between two steps of the person's seat, a little shorter than a computer
// seat's usual pause, so a watcher sees which card rises before it is put.
inline constexpr double kDemoStep = 0.8;

// The replay's Play steps as fast as a computer seat's longest single pause at the table's
// speed; at the fastest speeds, this many milliseconds.
inline constexpr double kReplayStep = 1.5;
inline constexpr int kReplayFastestStepMs = 100;

}  // namespace kez::pauses
