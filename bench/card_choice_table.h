#pragma once
// Whole games on one table for the benchmarks that watch the computer seats decide: seat 1
// lays what the card choice would through the human's controls, seats 2 to 4 play through the
// driver with `players`, and a derived table sees every computer move before it is carried
// out (MoveWatcher::beforeMove).
#include <cstdint>
#include <utility>

#include "ai/card_choice.h"
#include "ai/driver.h"
#include "engine/human.h"
#include "engine/start.h"
#include "selfplay/selfplay.h"

namespace kez::bench {

class CardChoiceTable : public MoveWatcher {
public:
    SeatPlayers players;

    // Game `seed` of a run: its deal, first seat and direction follow from the number.
    void play(std::uint64_t seed) {
        random_ = Mt19937Random(seed);
        StartOptions start;
        start.names[1] = "Self";
        start.ratedMode = 2;
        start.firstTurnIndex = static_cast<std::int16_t>(seed % 4);
        start.dealIndex = static_cast<std::int16_t>(seed % 3);
        start.directionIndex = static_cast<std::int16_t>(seed / 3 % 2);
        resetGame(game_);
        startGame(game_, start);
        GameState& s = game_.state;
        for (int turns = 0; !s.gameOver && turns < 3000; ++turns) {
            if (s.phase == TurnPhase::WaitingGo) {
                (void)std::move(clickAction(game_)).start();
                continue;
            }
            const ComputerMove move = cardChoice(s, 1);
            if (move.cards.empty()) {
                (void)std::move(clickDeck(game_)).start();
            } else {
                for (Card c : move.cards) {
                    int slot = 0;
                    for (int d = 1; d <= c; ++d) slot += s.cardLoc[d] == Hand1 ? 1 : 0;
                    clickHandCard(game_, slot);
                    putCard(game_);
                }
            }
            (void)std::move(clickAction(game_)).start();
        }
    }

protected:
    void afterMove(const GameState&, Seat) override {}

private:
    selfplay::NullTable table_;
    selfplay::NullPacer pacer_;
    selfplay::CountingPrompter prompter_;
    selfplay::NullResults results_;
    Mt19937Random random_{1};
    Game game_{GameState{}, table_, pacer_, prompter_, random_, results_,
               [this](Game& g, Seat seat) { return computerTurn(g, seat, this, &players); }};
};

}  // namespace kez::bench
