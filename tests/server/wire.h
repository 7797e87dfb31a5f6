#pragma once
// A server's lobby and its players in one process, without sockets: the messages of both ways
// go through queues that the test pumps, and time is a clock the test moves, so a whole game
// with pauses and timeouts runs at once and the same way every time.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "client/bot.h"
#include "client/table_client.h"
#include "server/lobby.h"

namespace kez::testing {

class FakeTimers final : public transport::Timers {
public:
    TimerId after(std::chrono::milliseconds delay, std::function<void()> fn) override {
        const TimerId id = ++next_;
        queue_[{now_ + delay.count(), id}] = std::move(fn);
        return id;
    }
    void cancel(TimerId id) override {
        for (auto it = queue_.begin(); it != queue_.end(); ++it)
            if (it->first.second == id) {
                queue_.erase(it);
                return;
            }
    }
    // The earliest timer, if any, with the clock moved to it.
    bool fireNext() {
        if (queue_.empty()) return false;
        auto it = queue_.begin();
        now_ = it->first.first;
        std::function<void()> fn = std::move(it->second);
        queue_.erase(it);
        fn();
        return true;
    }
    long long now() const { return now_; }
    std::size_t pending() const { return queue_.size(); }

private:
    long long now_ = 0;
    TimerId next_ = 0;
    std::map<std::pair<long long, TimerId>, std::function<void()>> queue_;
};

struct Player {
    transport::ConnectionId id = 0;
    std::unique_ptr<client::TableClient> client;
    std::unique_ptr<client::Bot> bot;
    bool playing = true;  // the bot acts
    bool connected = true;
    std::vector<std::string> received;
};

class Wire final : public transport::Outbox {
public:
    explicit Wire(server::LobbyLimits limits = {}, server::LobbyObserver observer = {}) : lobby(*this, timers, limits, std::move(observer)) {}

    Player& connect(const std::string& address = "127.0.0.1") {
        auto p = std::make_unique<Player>();
        p->id = ++nextId_;
        const transport::ConnectionId id = p->id;
        p->client = std::make_unique<client::TableClient>([this, id](std::string text) { toServer_.emplace_back(id, std::move(text)); });
        p->bot = std::make_unique<client::Bot>(*p->client);
        Player& ref = *p;
        players_[id] = std::move(p);
        lobby.opened(id, address);
        return ref;
    }
    // The connection breaks from the player's side.
    void cut(Player& p) {
        if (!p.connected) return;
        p.connected = false;
        lobby.closed(p.id);
    }
    // The same player on a new connection (their client keeps its token and events).
    void reconnect(Player& p) {
        std::unique_ptr<Player> moved = std::move(players_[p.id]);
        players_.erase(p.id);
        moved->id = ++nextId_;
        moved->connected = true;
        const transport::ConnectionId id = moved->id;
        moved->client->rebind([this, id](std::string text) { toServer_.emplace_back(id, std::move(text)); });
        moved->bot = std::make_unique<client::Bot>(*moved->client);
        players_[id] = std::move(moved);
        lobby.opened(id, "127.0.0.1");
    }

    void send(transport::ConnectionId id, std::string message) override {
        if (watch) watch(id, message);
        toClients_.emplace_back(id, std::move(message));
    }
    void close(transport::ConnectionId id) override { closing_.push_back(id); }

    // Delivers everything queued, both ways, until nothing moves.
    void pump() {
        for (int rounds = 0; rounds < 1'000'000; ++rounds) {
            if (!toClients_.empty()) {
                auto [id, text] = std::move(toClients_.front());
                toClients_.pop_front();
                const auto it = players_.find(id);
                if (it == players_.end() || !it->second->connected) continue;
                Player& p = *it->second;
                p.received.push_back(text);
                p.client->handle(text);
                if (p.playing) p.bot->step();
            } else if (!toServer_.empty()) {
                auto [id, text] = std::move(toServer_.front());
                toServer_.pop_front();
                const auto it = players_.find(id);
                if (it != players_.end() && it->second->connected) lobby.received(id, std::move(text));
            } else if (!closing_.empty()) {
                const transport::ConnectionId id = closing_.front();
                closing_.pop_front();
                const auto it = players_.find(id);
                if (it != players_.end() && it->second->connected) {
                    it->second->connected = false;
                    lobby.closed(id);
                }
            } else {
                return;
            }
        }
    }
    // Pumps and lets time pass until `done` or nothing is left to happen.
    bool runUntil(const std::function<bool()>& done, int maxTimers = 200'000) {
        pump();
        for (int k = 0; k < maxTimers && !done(); ++k) {
            if (!timers.fireNext()) break;
            pump();
        }
        return done();
    }

    FakeTimers timers;
    server::Lobby lobby;
    std::function<void(transport::ConnectionId, const std::string&)> watch;

private:
    transport::ConnectionId nextId_ = 0;
    std::map<transport::ConnectionId, std::unique_ptr<Player>> players_;
    std::deque<std::pair<transport::ConnectionId, std::string>> toClients_, toServer_;
    std::deque<transport::ConnectionId> closing_;
};

}  // namespace kez::testing
