#include "ui/replay/replay_track.h"

#include "record/replay.h"
#include "ui/base/move_words.h"

namespace kez::ui {

namespace {

// Words for an action that changed nothing a sentence tells of (a button pressed, a turn
// passed on): the list still names every step.
QString plainAction(const record::RecordedAction& action, const GameState& s) {
    const QString name = QString::fromStdString(s.playerName[action.seat]);
    if (action.seat == 1) {
        switch (action.step) {
            //: A step of a replayed game: you pressed "Go" to let the computers start.
            case HumanAction::Go: return ReplayTrack::tr("You press Go.");
            //: A step of a replayed game: you ended your turn with "Next turn".
            case HumanAction::NextTurn: return ReplayTrack::tr("You end your turn.");
            //: A step of a replayed game: you pressed "OK" after taking cards.
            case HumanAction::ConfirmTake: return ReplayTrack::tr("You confirm the cards taken.");
            //: A step of a replayed game: you took from the deck, which was empty.
            case HumanAction::Take: return ReplayTrack::tr("You take from the deck.");
            //: A step of a replayed game: you put a card.
            case HumanAction::Put: return ReplayTrack::tr("You put a card.");
        }
    }
    //: A step of a replayed game: %1 a computer player whose move changed nothing on the table.
    return ReplayTrack::tr("%1 moves.").arg(name);
}

}  // namespace

ReplayTrack::ReplayTrack(std::span<const std::uint8_t> bytes) {
    const record::DecodedRecord decoded = record::decodeRecord(bytes);
    if (!decoded.ok()) {
        //: A stored game that cannot be replayed: %1 what is wrong with its record (in English).
        problem_ = tr("The record of this game cannot be read: %1.")
                       .arg(QString::fromUtf8(record::recordErrorText(decoded.error).data(),
                                              static_cast<qsizetype>(record::recordErrorText(decoded.error).size())));
        return;
    }
    record_ = decoded.record;
    states_.reserve(record_.actions.size() + 1);
    record::ReplayResult result =
        record::replayRecord(record_, [this](std::size_t, const GameState& s) { states_.push_back(s); });
    if (result.faithful) states_.push_back(std::move(result.state));
    else
        //: A stored game the rules cannot follow to its end: %1 where (in English).
        problem_ = tr("The game can be replayed only in part: %1.").arg(QString::fromStdString(result.problem));
    if (states_.empty()) return;

    words_.reserve(states_.size());
    words_.push_back(joinSentences(changeSentences(TableMoment{}, TableMoment::of(states_.front()), states_.front(), {})));
    for (std::size_t k = 1; k < states_.size(); ++k) {
        const GameState& now = states_[k];
        QString text = joinSentences(changeSentences(TableMoment::of(states_[k - 1]), TableMoment::of(now), now, {}));
        if (text.isEmpty()) text = plainAction(record_.actions[k - 1], now);
        words_.push_back(std::move(text));
    }
}

int ReplayTrack::actor(int step) const {
    if (step <= 0 || static_cast<std::size_t>(step) > record_.actions.size()) return 0;
    return record_.actions[static_cast<std::size_t>(step - 1)].seat;
}

}  // namespace kez::ui
