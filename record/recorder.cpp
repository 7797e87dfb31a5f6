#include "recorder.h"

namespace kez::record {

SeatResults seatResults(const GameState& state, const std::array<RatingRecord, kSeatCount + 1>& tallyAtStart) {
    SeatResults out;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        out.placing[seat] = state.placing[seat];
        out.cardPoints[seat] = state.seatTally[seat].cardPoint - tallyAtStart[seat].cardPoint;
    }
    return out;
}

void Recorder::started(const GameState& s) {
    record_ = {};
    record_.ratedMode = s.ratedMode == 1 ? 1 : 2;
    const int index = s.newGame.firstTurnIndex;
    record_.firstTurnIndex = static_cast<std::int16_t>(index >= 0 && index <= 3 ? index : 4);
    record_.firstSeat = s.whoseTurn;
    record_.dealIndex = static_cast<std::int16_t>(s.cardsToDeal == 5 ? 1 : s.cardsToDeal == 7 ? 2 : 0);
    record_.directionIndex = static_cast<std::int16_t>(s.direction == 2 ? 1 : 0);
    for (int seat = 1; seat <= kSeatCount; ++seat) record_.names[seat] = s.playerName[seat];
    // The deal's draws in the order a replay asks for them: which card of the deck went to
    // which hand is all the state keeps, and all a replay needs.
    for (int seat = 1; seat <= kSeatCount; ++seat)
        for (Card c : s.cardsAt(seat)) record_.draws.push_back(c);
    record_.draws.push_back(s.showCaseCard());
    // Who plays each seat, where it is not the one table's way (a person at seat 1 alone): a
    // replay must hand the same seats to the computer.
    const GameState plain;
    for (Seat seat = 1; seat <= kSeatCount; ++seat)
        if (s.personAt[seat] != plain.personAt[seat]) record_.actions.push_back(RecordedAction::playedBy(seat, s.personAt[seat]));
    tallyAtStart_ = s.seatTally;
    results_ = {};
    hasGame_ = true;
    ended_ = false;
}

void Recorder::humanAction(HumanAction step, Card card) {
    personAction(seats_ != nullptr && step != HumanAction::Go ? seats_->whoseTurn : Seat{1}, step, card);
}

void Recorder::personAction(Seat seat, HumanAction step, Card card) {
    if (!hasGame_ || ended_) return;
    record_.actions.push_back(RecordedAction::person(seat, step, step == HumanAction::Put ? card : Card{0}));
}

void Recorder::playedBy(Seat seat, bool person) {
    if (!hasGame_ || ended_) return;
    record_.actions.push_back(RecordedAction::playedBy(seat, person));
}

void Recorder::computerMove(Seat seat, const ComputerMove& move) {
    if (!hasGame_ || ended_) return;
    record_.actions.push_back(RecordedAction::computer(seat, move));
}

void Recorder::drawn(Card card) {
    if (!hasGame_ || ended_) return;
    record_.draws.push_back(card);
}

void Recorder::ended(const GameState& state) {
    if (!hasGame_ || ended_) return;
    results_ = seatResults(state, tallyAtStart_);
    ended_ = true;
}

void Recorder::continueFrom(GameRecord record, const std::array<RatingRecord, kSeatCount + 1>& tallyAtStart) {
    record_ = std::move(record);
    tallyAtStart_ = tallyAtStart;
    results_ = {};
    hasGame_ = true;
    ended_ = false;
}

void Recorder::clear() {
    record_ = {};
    results_ = {};
    hasGame_ = false;
    ended_ = false;
}

}  // namespace kez::record
