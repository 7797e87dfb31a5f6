#include "replay.h"

#include "engine/game.h"
#include "engine/human.h"
#include "engine/null_ports.h"
#include "engine/seat_moves.h"
#include "engine/start.h"

namespace kez::record {

namespace {

// Answers as the player did when the game was played: a message box there had only one
// answer, and a refused card changed nothing.
class FirstAnswer final : public Prompter {
public:
    Answer ask(const Message& m) override { return m.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok; }
    void showRuleMessage(const Phrase&) override {}
};

class Replayer;

// The draws of the record, handed out in order; asking it for a random number is a fault.
class RecordedDraws final : public RandomSource {
public:
    RecordedDraws(const std::vector<Card>& draws, Replayer& replayer) : draws_(draws), replayer_(replayer) {}
    double next() override;
    Card pickFromDeck(const GameState& state) override;
    bool allUsed() const { return used_ == draws_.size(); }

private:
    const std::vector<Card>& draws_;
    Replayer& replayer_;
    std::size_t used_ = 0;
};

class Replayer {
public:
    Replayer(const GameRecord& record, const ActionWatcher& watcher) : record_(record), watcher_(watcher) {
        game_.computerTurn = [this](Game& game, Seat seat) { return computerTurn(game, seat); };
    }

    ReplayResult run();

    void fail(std::string problem) {
        if (result_.faithful) {
            result_.faithful = false;
            result_.problem = "action " + std::to_string(cursor_) + ": " + std::move(problem);
        }
    }

private:
    Task computerTurn(Game& game, Seat seat);
    void humanAction(const RecordedAction& action);
    // The changes of who plays a seat at the cursor, carried out.
    void applyChangesOfPlayer() {
        while (cursor_ < record_.actions.size() && record_.actions[cursor_].changesPlayer()) {
            const RecordedAction& change = record_.actions[cursor_];
            if (change.seat < 1 || change.seat > kSeatCount) return fail("a change of player names no seat");
            game_.state.personAt[change.seat] = change.kind == ActionKind::ToPerson;
            ++cursor_;
        }
    }
    void runTask(Task task) {
        if (!std::move(task).start()) fail("a step waited although nothing waits in a replay");
    }
    void announce() {
        if (watcher_) watcher_(cursor_, game_.state);
    }

    const GameRecord& record_;
    const ActionWatcher& watcher_;
    NullTable table_;
    NullPacer pacer_;
    FirstAnswer prompter_;
    RecordedDraws draws_{record_.draws, *this};
    NullResults results_;
    Game game_{GameState{}, table_, pacer_, prompter_, draws_, results_, {}};
    std::size_t cursor_ = 0;
    ReplayResult result_;
};

double RecordedDraws::next() {
    replayer_.fail("the rules asked for a random number the record cannot give");
    return 0.0;
}

Card RecordedDraws::pickFromDeck(const GameState& state) {
    // An empty deck gave no card in play either, and nothing was recorded for it.
    if (state.deckCount() == 0) return 0;
    if (used_ >= draws_.size()) {
        replayer_.fail("more cards were drawn than the record holds");
        return 0;
    }
    const Card card = draws_[used_++];
    if (state.cardLoc[card] != Deck) {
        replayer_.fail("card " + std::to_string(card) + " was drawn but is not in the deck");
        return 0;
    }
    return card;
}

// The computer turn driver's loop, with each move taken from the record instead of chosen.
Task Replayer::computerTurn(Game& game, Seat seat) {
    GameState& s = game.state;
    const auto id = s.gameId;
    while (stillCurrent(game, id) && result_.faithful) {
        applyChangesOfPlayer();
        if (cursor_ >= record_.actions.size()) co_return;  // the record ends in this turn
        const RecordedAction& action = record_.actions[cursor_];
        // A person took the seat over before its move: the turn waits for them.
        if (s.isPerson(seat)) co_return;
        if (!action.byComputer() || action.seat != seat) {
            fail("seat " + std::to_string(seat) + " is to move but the record has a move of seat " +
                 std::to_string(action.seat));
            co_return;
        }
        // The driver trusts its players to lay their own cards; a record is not trusted so.
        CardSet laid;
        for (Card c : action.move.cards) {
            if (!validCard(c) || s.cardLoc[c] != seat || laid.contains(c)) {
                fail("seat " + std::to_string(seat) + " cannot lay card " + std::to_string(c));
                co_return;
            }
            laid.add(c);
        }
        if (action.move.kind == MoveKind::AnswerPenalty && action.move.cards.size() != 1) {
            fail("a penalty is answered with one card");
            co_return;
        }
        announce();
        ++cursor_;
        co_await computerMove(game, seat, action.move);
        if (s.gameId != id) co_return;
        // Who plays the next seat was settled while the move was carried out.
        applyChangesOfPlayer();
        if (s.gameOver || s.isPerson(s.whoseTurn)) co_return;
        seat = s.whoseTurn;
    }
}

void Replayer::humanAction(const RecordedAction& action) {
    GameState& s = game_.state;
    const auto refuse = [&](const char* what) {
        fail(std::string(action.seat == 1 ? "the human" : "the person at seat " + std::to_string(action.seat)) +
             " could not " + what + " here");
    };
    const Seat seat = action.seat;
    const bool theirTurn = s.whoseTurn == seat && s.isPerson(seat);
    switch (action.step) {
        case HumanAction::Go:
            if (s.phase != TurnPhase::WaitingGo) return refuse("start the computer seats");
            announce();
            ++cursor_;
            runTask(clickAction(game_));
            return;
        case HumanAction::Put: {
            if (!theirTurn || s.gameOver || !validCard(action.card) || s.cardLoc[action.card] != seat)
                return refuse(("put card " + std::to_string(action.card)).c_str());
            int slot = 0;
            for (int c = 1; c <= action.card; ++c) slot += s.cardLoc[c] == seat ? 1 : 0;
            announce();
            ++cursor_;
            clickHandCard(game_, slot);
            putCard(game_);
            if (s.cardLoc[action.card] != ActiveTempSC) fail("card " + std::to_string(action.card) + " was refused");
            return;
        }
        case HumanAction::NextTurn:
            if (!theirTurn || s.phase != TurnPhase::CardsLaid) return refuse("end the turn");
            announce();
            ++cursor_;
            runTask(clickAction(game_));
            return;
        case HumanAction::Take:
            if (!theirTurn || !s.mayDraw || s.gameOver) return refuse("take from the deck");
            announce();
            ++cursor_;
            runTask(clickDeck(game_));
            return;
        case HumanAction::ConfirmTake:
            if (!theirTurn || s.phase != TurnPhase::CardsTaken) return refuse("confirm the cards taken");
            announce();
            ++cursor_;
            runTask(clickAction(game_));
            return;
    }
    refuse("do an unknown step");
}

ReplayResult Replayer::run() {
    GameState& s = game_.state;
    const GameRecord& r = record_;
    if (r.firstSeat < 1 || r.firstSeat > kSeatCount) {
        fail("the record names no seat to move first");
        return std::move(result_);
    }
    StartOptions options;
    options.ratedMode = r.ratedMode == 1 ? 1 : 2;
    for (int seat = 1; seat <= kSeatCount; ++seat) options.names[seat] = r.names[seat];
    options.firstTurnIndex = static_cast<std::int16_t>(r.firstSeat - 1);
    options.dealIndex = r.dealIndex;
    options.directionIndex = r.directionIndex;
    // Who played the seats when the game began: the deal does not depend on it, but whether
    // the first seat waits for "Go" does.
    applyChangesOfPlayer();
    resetGame(game_);
    startGame(game_, options);
    // The dialog's choice as it was made, though the seat it gave is the recorded one.
    s.newGame.firstTurnIndex = r.firstTurnIndex;

    while (result_.faithful && cursor_ < r.actions.size()) {
        const RecordedAction& action = r.actions[cursor_];
        if (s.gameOver) {
            fail("the game is over but the record goes on");
            break;
        }
        if (action.changesPlayer()) {
            applyChangesOfPlayer();
        } else if (action.byPerson()) {
            humanAction(action);
        } else if (action.seat == s.whoseTurn && s.phase != TurnPhase::WaitingGo) {
            // A computer seat moving outside a human handler: a resumed game goes on where
            // its record stopped, in the middle of the computer seats' turns.
            runTask(computerTurn(game_, s.whoseTurn));
        } else {
            fail("seat " + std::to_string(s.whoseTurn) + " is to move but the record has a move of seat " +
                 std::to_string(action.seat));
        }
    }
    if (result_.faithful && !draws_.allUsed()) fail("the record holds draws the game never made");

    result_.actionsReplayed = cursor_;
    result_.ended = s.gameOver;
    result_.results = seatResults(s, {});
    result_.state = s;
    return std::move(result_);
}

}  // namespace

ReplayResult replayRecord(const GameRecord& record, const ActionWatcher& beforeAction) {
    Replayer replayer(record, beforeAction);
    return replayer.run();
}

}  // namespace kez::record
