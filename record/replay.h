#pragma once
// A game run again from its record through the same engine code that played it: the deal
// and every draw come from the record, every decision too, and nothing asks a player, a
// clock or a random number generator.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/game_state.h"
#include "game_record.h"
#include "recorder.h"

namespace kez::record {

struct ReplayResult {
    // Every action of the record was carried out as recorded and every draw was used; when
    // false, `problem` says where the record and the rules parted.
    bool faithful = true;
    std::string problem;
    std::size_t actionsReplayed = 0;
    bool ended = false;   // the game reached its end
    GameState state;      // as the last action left it: a whole table to go on from
    SeatResults results;  // placings and the card points of this game alone
};

// Called before each action is carried out, with its index in the record and the state it
// meets: the same states the game had when the action was recorded.
using ActionWatcher = std::function<void(std::size_t index, const GameState& state)>;

ReplayResult replayRecord(const GameRecord& record, const ActionWatcher& beforeAction = {});

}  // namespace kez::record
