#pragma once
// Whole games without a window: seat 1 through the human's click handlers, seats 2 to 4
// through the computer turn driver, the engine's invariants checked after every turn.
// Shared by the self-play test, the benchmarks and the kez-selfplay tool.
#include <cstdint>
#include <iosfwd>
#include <random>
#include <string>
#include <vector>

#include "ai/driver.h"
#include "engine/game.h"
#include "engine/null_ports.h"
#include "engine/random.h"

namespace kez::selfplay {

// Ports that draw nothing, never wait and store nothing.
using kez::NullPacer;
using kez::NullResults;
using kez::NullTable;

// Answers every question with its first button and keeps what it was asked: in self-play
// no message may appear at all.
class CountingPrompter final : public Prompter {
public:
    Answer ask(const Message& m) override;
    void showRuleMessage(const Phrase& text) override { messages.push_back("rules watcher: " + text.english()); }
    std::vector<std::string> messages;
};

enum class HumanPolicy : std::uint8_t {
    CardChoice,  // seat 1 plays exactly like a computer seat: four-computer games
    Mixed,       // each human turn either the card choice or a random legal action
};

struct Options {
    std::uint64_t seed = 1;
    HumanPolicy policy = HumanPolicy::Mixed;
    // A game that has not ended after this many turns counts as a violation and stops.
    int maxTurns = 5000;
    bool checkInvariants = true;
    std::ostream* trace = nullptr;  // one JSON line per computer move, before it is made
    // Seats played by the Strong player (seat 1 through the human's controls). With any
    // Strong seat the games are unrated, seat 1 otherwise plays the card choice, and the seat
    // that moves first goes round the table from game to game. Its memory follows the games
    // only for a reader: a Strong seat, or a caller with a chronicle; otherwise it is dropped.
    SeatPlayers players;
    // Play the games as a tournament even with no Strong seat: unrated, the first seat going
    // round the table, seat 1 the card choice. Such a run deals the same games as one with
    // Strong seats and the same seed, so the two can be compared game by game.
    bool tournament = false;
    // Told everything the rules carry out, to keep a record of each game.
    Chronicle* chronicle = nullptr;
};

struct GameResult {
    int turns = 0;
    bool ended = false;
    int violationCount = 0;
    std::vector<std::string> violations;  // the first few, for the report
    std::array<std::int16_t, kSeatCount + 1> placing{};
    int humanTakes = 0;           // turns in which seat 1 took cards
    int humanMultiCardTurns = 0;  // turns in which seat 1 put two or more cards
    // Changes with every move and every card's place: equal for equal games.
    std::uint64_t fingerprint = 0;
    std::vector<double> thinkMs;  // one entry per Strong decision
    // Deals of the unseen cards over the Strong decisions: all of them, those that met the
    // history only in part, and those that met the counts alone.
    long long deals = 0, partialDeals = 0, plainDeals = 0;
};

// The JSON line of one computer move.
std::string traceLine(int gameNumber, const GameState& state, Seat seat, const ComputerMove& move);

class SelfPlay final : MoveWatcher {
public:
    explicit SelfPlay(Options options);
    // Game number n (from 1) of the run; the same options and number give the same game.
    GameResult play(int gameNumber);

private:
    void beforeMove(const GameState& state, Seat seat, const ComputerMove& move) override;
    void afterMove(const GameState& state, Seat seat) override;
    void thought(Seat seat, double milliseconds, const StrongStats& stats) override;
    bool anyStrongSeat() const;
    bool tournament() const;
    void humanTurn();
    void putCards(const std::vector<Card>& cards);
    void takeCards();
    void run(Task task, const char* what);
    void check(const char* after);
    void note(const ComputerMove& move);
    void violation(std::string text);

    Options options_;
    NullTable table_;
    NullPacer pacer_;
    CountingPrompter prompter_;
    Mt19937Random random_{1};
    NullResults results_;
    Game game_{GameState{}, table_, pacer_, prompter_, random_, results_, {}};
    ComputerMove humanMove_;  // seat 1's card choice, kept so that its cards keep their room
    std::mt19937_64 choices_;  // the human's decisions, apart from the game's own random source
    int gameNumber_ = 0;
    bool abandoned_ = false;
    GameResult result_;
};

// Games `first` to `first + count - 1` of one run, in that order, shared among `jobs` threads
// that each play their games with a SelfPlay of their own. A game depends only on the options
// and its number, so the results are those of one SelfPlay playing them in turn. Without a
// trace or a chronicle: those follow the games one at a time.
std::vector<GameResult> playGames(const Options& options, int first, int count, int jobs);

}  // namespace kez::selfplay
