#pragma once
// A player's side of a table on a game server, without its transport: it keeps what the
// server said (the seat, the token, this seat's view, the events, the record at the end) and
// turns the player's actions into messages. The window and the network bots use it; whatever
// carries the messages hands every one received to handle() and sends what `send` is given.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/protocol.h"
#include "record/game_record.h"

namespace kez::client {

class TableClient {
public:
    explicit TableClient(std::function<void(std::string)> send) : send_(std::move(send)) {}

    void create(const std::string& name, const std::string& password, const net::TableOptions& options);
    void join(const std::string& table, const std::string& name, const std::string& password);
    // Back on the seat after a lost connection: the token and the last event seen go with it.
    void resume();
    // A new connection carries the messages from now on; all that was received is kept.
    void rebind(std::function<void(std::string)> send) { send_ = std::move(send); }
    void start() { send(net::StartGame{}); }
    void removeSeat(Seat seat) { send(net::RemoveSeat{seat}); }
    void put(Card card) { send(net::PutCard{card}); }
    void take() { send(net::TakeCards{}); }
    void endTurn() { send(net::EndTurn{}); }
    void confirmTake() { send(net::ConfirmTake{}); }
    void leave() { send(net::Leave{}); }

    // One message from the server. False when it is not a message of the protocol.
    bool handle(std::string_view text);

    bool seated() const { return seat_ != 0; }
    Seat seat() const { return seat_; }
    const std::string& table() const { return table_; }
    const std::string& token() const { return token_; }
    bool creator() const { return creator_; }
    const net::SeatView& view() const { return view_; }
    std::int64_t lastEvent() const { return lastEvent_; }
    // Every event received, oldest first, as told to this seat.
    const std::vector<net::Event>& events() const { return events_; }
    // The last refusal or rules' refusal, until the next action.
    const std::optional<net::Refused>& refused() const { return refused_; }
    const std::optional<Phrase>& illegal() const { return illegal_; }
    // The whole game, once the server has sent it at the end.
    const std::optional<record::GameRecord>& record() const { return record_; }
    const std::optional<std::string>& closing() const { return closing_; }

    // Told after each message handled.
    std::function<void(const net::ServerMessage&)> onMessage;

private:
    void send(const net::ClientMessage& message);

    std::function<void(std::string)> send_;
    Seat seat_ = 0;
    std::string table_, token_;
    bool creator_ = false;
    net::SeatView view_;
    std::int64_t lastEvent_ = 0;
    std::vector<net::Event> events_;
    std::optional<net::Refused> refused_;
    std::optional<Phrase> illegal_;
    std::optional<record::GameRecord> record_;
    std::optional<std::string> closing_;
};

}  // namespace kez::client
