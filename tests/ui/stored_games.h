#pragma once
// Finished games in a history file, as the table keeps them: each a whole game the computer
// players played in every seat (self-play), its record and results stored with the date,
// names and kind of play a test chooses.
#include <QtTest>

#include <cstdint>
#include <string>

#include "history/history.h"
#include "record/game_record.h"
#include "record/recorder.h"
#include "selfplay/selfplay.h"

namespace kez::test {

struct GameToStore {
    int number = 1;  // the self-play game: the same number gives the same game
    std::int64_t startedAt = 1700000000;
    std::string player = "Ann";
    bool rated = false;
    std::uint8_t strongSeats = 0;
};

inline history::GameId storeSelfPlayGame(history::History& h, const GameToStore& wanted) {
    record::Recorder recorder;
    selfplay::Options options;
    options.seed = 11;
    options.policy = selfplay::HumanPolicy::CardChoice;
    options.chronicle = &recorder;
    selfplay::SelfPlay play(options);
    const selfplay::GameResult result = play.play(wanted.number);
    if (!result.ended || !recorder.gameEnded()) qFatal("self-play game %d did not end", wanted.number);
    record::GameRecord game = recorder.record();
    game.names[1] = wanted.player;  // names change nothing the rules do
    game.ratedMode = wanted.rated ? 1 : 2;
    history::GameStart start;
    start.startedAt = wanted.startedAt;
    start.rated = wanted.rated;
    start.strongSeats = wanted.strongSeats;
    for (int seat = 1; seat <= kSeatCount; ++seat) start.names[seat] = game.names[seat];
    start.record = record::encodeRecord(game);
    history::GameEnd end;
    end.durationMs = 60000;
    end.placing = recorder.results().placing;
    end.cardPoints = recorder.results().cardPoints;
    end.record = start.record;
    const auto id = h.storeGame(start, end);
    if (!id) qFatal("the history file took no game");
    return *id;
}

}  // namespace kez::test
