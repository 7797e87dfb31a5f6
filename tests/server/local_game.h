#pragma once
// The game four persons play at one machine, each laying what the card choice lays on the
// whole state through the person's controls, the deck drawn from `seed`: what network bots,
// deciding from their views alone, must play too.
#include <array>
#include <string>

#include "ai/card_choice.h"
#include "engine/human.h"
#include "engine/null_ports.h"
#include "engine/random.h"
#include "engine/start.h"
#include "record/recorder.h"

namespace kez::testing {

class FirstAnswer final : public Prompter {
public:
    Answer ask(const Message& m) override { return m.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok; }
    void showRuleMessage(const Phrase&) override {}
};

inline record::GameRecord localGame(std::uint64_t seed, const std::array<std::string, kSeatCount + 1>& names, int dealIndex = 0,
                                    int directionIndex = 0) {
    NullTable table;
    NullPacer pacer;
    FirstAnswer prompter;
    Mt19937Random random(seed);
    NullResults results;
    record::Recorder recorder;
    Game game{GameState{}, table, pacer, prompter, random, results, {}};
    game.chronicle = &recorder;
    recorder.followSeats(&game.state);
    GameState& s = game.state;
    s.personAt = {false, true, true, true, true};
    StartOptions start;
    start.ratedMode = storage::kUnratedMode;
    start.names = names;
    start.firstTurnIndex = 4;
    start.dealIndex = static_cast<std::int16_t>(dealIndex);
    start.directionIndex = static_cast<std::int16_t>(directionIndex);
    resetGame(game);
    startGame(game, start);
    for (int turns = 0; !s.gameOver && turns < 5000; ++turns) {
        const Seat seat = s.whoseTurn;
        const std::vector<Card> cards = cardChoice(s, seat).cards;
        if (cards.empty()) {
            (void)std::move(clickDeck(game)).start();
            (void)std::move(clickAction(game)).start();
            continue;
        }
        for (Card c : cards) {
            int slot = 0;
            for (int k = 1; k <= c; ++k) slot += s.cardLoc[k] == seat ? 1 : 0;
            clickHandCard(game, slot);
            putCard(game);
        }
        (void)std::move(clickAction(game)).start();
    }
    return recorder.record();
}

}  // namespace kez::testing
