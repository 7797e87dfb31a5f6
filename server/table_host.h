#pragma once
// One table of a game server: the authoritative game, played by the same engine and computer
// driver as a game at one table, with persons on the network at any seats. It decides what
// each seat is sent (its own view, the public events) and keeps the seats of persons who lost
// their connection, the computer playing for them meanwhile.
#include <array>
#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ai/driver.h"
#include "ai/players.h"
#include "engine/game.h"
#include "engine/null_ports.h"
#include "engine/random.h"
#include "net/protocol.h"
#include "record/recorder.h"
#include "transport/connection.h"

namespace kez::server {

using transport::ConnectionId;

// How long a person who lost the connection keeps their seat before the computer plays it,
// unless it is their turn (then at once): long enough for a reconnect after a brief network
// hiccup, short enough that the others barely notice.
inline constexpr std::chrono::seconds kReconnectGrace{10};
// The events a table keeps for players who come back: a whole game rarely has more; one who
// missed more gets a fresh view alone.
inline constexpr std::size_t kKeptEvents = 1024;

struct SeatHolder {
    bool taken = false;  // a person holds the seat
    std::string name;
    std::string token;
    ConnectionId connection = 0;  // 0 while away
    bool away = false;            // lost the connection and past the grace period
    bool computerPlays = true;    // nobody took the seat, or its person is away, or timed out
};

// Where a table's messages and its end go (the lobby).
class TableOwner {
public:
    virtual ~TableOwner() = default;
    virtual void send(ConnectionId connection, std::string message) = 0;
    // The game has ended or been abandoned; its record, if it ended, is final.
    virtual void gameEnded(const std::string& code, const record::GameRecord& record, bool finished) = 0;
};

class TableHost final : private NullTable, private Pacer, private Prompter, private Chronicle {
public:
    TableHost(std::string code, net::TableOptions options, std::uint64_t seed, transport::Timers& timers, TableOwner& owner);
    ~TableHost() override;
    TableHost(const TableHost&) = delete;
    TableHost& operator=(const TableHost&) = delete;

    const std::string& code() const { return code_; }
    const net::TableOptions& options() const { return options_; }
    bool started() const { return started_; }
    bool over() const { return game_.state.gameOver; }
    const GameState& state() const { return game_.state; }
    const SeatHolder& holder(Seat seat) const { return holders_[static_cast<std::size_t>(seat)]; }

    // A person takes the first free seat; 0 when none is free or the game has begun. The token
    // is theirs to come back with.
    Seat seatPerson(const std::string& name, ConnectionId connection, const std::string& token);
    // Back on their seat with the token they were given, with everything they missed.
    bool resume(Seat seat, ConnectionId connection, std::int64_t lastEvent);
    // The person leaves for good: before the start the seat is free again, after it the
    // computer plays it at once and its token is void.
    void leave(Seat seat);
    // Before the start only: the seat is free again.
    bool removePerson(Seat seat);
    void start();
    // An action of the person at `seat`; refused ones are answered to them alone.
    void act(Seat seat, const net::ClientMessage& message);
    // The seat's connection is gone (or they left): the computer plays it after a grace period,
    // at once if it is their turn.
    void connectionLost(Seat seat);
    // The table's persons and, if the game is on, the view of each, sent again.
    void sendLobby();
    // The server stops: every person is told and the game, if unfinished, handed to the owner.
    void close(const std::string& reason);

    std::int64_t lastEventNumber() const { return lastEvent_; }

private:
    // Ports.
    void showCard() override;
    void highlightTurn() override;
    bool schedule(double seconds, std::coroutine_handle<> resume) override;
    Answer ask(const Message& message) override;
    void showRuleMessage(const Phrase& text) override;
    void started(const GameState& state) override;
    void humanAction(HumanAction step, Card card) override;
    void computerMove(Seat seat, const ComputerMove& move) override;
    void drawn(Card card) override;
    void ended(const GameState& state) override;

    Task tracked(Task inner);
    void run(Task task);
    void put(Seat seat, Card card);
    void goAway(Seat seat);
    bool wantsPerson(Seat seat) const;
    void settle();
    void noteChanges();
    void addEvent(net::EventKind kind, Seat seat, Card card = 0, int value = 0);
    void flush();
    void flushTo(Seat seat, std::int64_t after);
    net::SeatView viewOf(Seat seat) const;
    bool toAct(Seat seat) const;
    void refuse(Seat seat, net::Refusal reason);
    void armTurnLimit();
    void sendTo(Seat seat, const net::ServerMessage& message);

    std::string code_;
    net::TableOptions options_;
    transport::Timers& timers_;
    TableOwner& owner_;
    Mt19937Random random_;
    NullResults results_;
    SeatPlayers players_;
    record::Recorder recorder_;
    Game game_;
    std::array<SeatHolder, kSeatCount + 1> holders_{};
    bool started_ = false;
    bool endReported_ = false;
    int busy_ = 0;  // flows of the game that wait in a pause
    std::int64_t step_ = 0;
    std::uint64_t turnSerial_ = 0;
    Phrase refusal_;  // the rules watcher's word on the card just refused
    // Where cards lay when the events were last taken, and the placings then.
    std::array<std::int16_t, kCardCount + 1> seenLoc_{};
    std::array<std::int16_t, kSeatCount + 1> seenPlacing_{};
    std::deque<net::Event> events_;
    std::int64_t lastEvent_ = 0;
    std::array<std::int64_t, kSeatCount + 1> sentEvents_{};  // the last event sent to each seat
    std::array<net::SeatView, kSeatCount + 1> sentViews_{};
    std::array<CardSet, kSeatCount + 1> seenHands_{};
    std::int64_t flushedEvent_ = 0;
    bool settling_ = false;
    std::uint64_t pauseSerial_ = 0;
    std::map<std::uint64_t, std::pair<transport::Timers::TimerId, std::coroutine_handle<>>> pauses_;
    std::array<transport::Timers::TimerId, kSeatCount + 1> graceTimers_{};
    transport::Timers::TimerId turnTimer_ = 0;
    std::uint64_t turnTimerSerial_ = 0;
    std::chrono::steady_clock::time_point turnDeadline_{};
    std::array<bool, kSeatCount + 1> timedOut_{};  // played by the computer for this turn only
    // Set while the table is destroyed, so that nothing it owns is touched again.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kez::server
