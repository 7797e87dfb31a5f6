/*
 * Plays bot tables against a loopback server on one io_context and checks every game they finish.
 * Each table plays its games in turn: seat 1 creates the table, the other seats connect once it is
 * welcomed, and seat 1 starts the game after all three have joined. When every seat holds the game
 * record, finishGame checks that the records agree and replay to the view's placings, counts the
 * game as played or lost, and posts the next game with fresh sockets. runBots returns once every
 * table is done or the time limit passes; summaryLine reports the latencies gathered on the way.
 */
#include "bot_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include "bot.h"
#include "record/replay.h"
#include "table_client.h"
#include "transport/ws_client.h"

namespace kez::client {

namespace {

using Clock = std::chrono::steady_clock;

// Held through unique_ptr so its address stays fixed: the send lambda made in connect keeps a
// reference to it and a raw pointer to its socket.
struct BotSeat {
    std::unique_ptr<transport::WsClient> socket;
    std::unique_ptr<TableClient> client;
    std::unique_ptr<Bot> bot;
    // Stamped only once the game has started; the next Update turns it into one latency sample and
    // clears it.
    std::optional<Clock::time_point> sentAt;  // an action waiting for its answer
    std::unique_ptr<boost::asio::steady_timer> thinking;
    bool thinks = false;  // a look at the view is due after the think time
    bool closed = false;
};

class Run;

// One table: four bots, one game after another.
class BotTable {
public:
    BotTable(Run& run, int index) : run_(run), index_(index) {}
    void startGame();
    bool done() const { return done_; }
    void abandon();

private:
    void connect(int k);
    void onMessage(int k, const net::ServerMessage& message);
    void finishGame();

    Run& run_;
    int index_;
    int gamesPlayed_ = 0;
    int joined_ = 0;
    bool started_ = false;
    bool done_ = false;
    int generation_ = 0;  // one a game: what an earlier game's sockets still say is ignored
    std::vector<std::unique_ptr<BotSeat>> seats_;
    std::vector<std::unique_ptr<BotSeat>> retired_;  // kept until the run ends, for their sockets
};

class Run {
public:
    Run(boost::asio::io_context& io, const BotRunOptions& options) : io(io), options(options), deadline(io) {}
    boost::asio::io_context& io;
    const BotRunOptions& options;
    BotRunResult result;
    boost::asio::steady_timer deadline;
    std::vector<std::unique_ptr<BotTable>> tables;

    // At most ten problems are kept; later ones are dropped.
    void problem(std::string text) {
        if (result.problems.size() < 10) result.problems.push_back(std::move(text));
    }
    // Cancelling calls the deadline's handler with an error, which skips the abandoning but still
    // stops the loop, so io.run returns.
    void tableDone() {
        if (std::all_of(tables.begin(), tables.end(), [](const auto& t) { return t->done(); })) deadline.cancel();
    }
};

void BotTable::startGame() {
    // Moved aside rather than destroyed, since the loop may still run handlers for their sockets.
    for (auto& s : seats_) retired_.push_back(std::move(s));
    seats_.clear();
    ++generation_;
    joined_ = 0;
    started_ = false;
    for (int k = 0; k < kSeatCount; ++k) seats_.push_back(std::make_unique<BotSeat>());
    // Only seat 1 connects now; the others follow on its Welcome, since they need the table it
    // creates.
    connect(0);
}

void BotTable::connect(int k) {
    BotSeat& seat = *seats_[static_cast<std::size_t>(k)];
    seat.socket = std::make_unique<transport::WsClient>(run_.io);
    transport::WsClient* socket = seat.socket.get();
    seat.client = std::make_unique<TableClient>([&seat, socket](std::string text) {
        // Create, join and start go out before the game has started, so they give no latency
        // sample.
        if (seat.client && seat.client->seated() && seat.client->view().started) seat.sentAt = Clock::now();
        socket->send(std::move(text));
    });
    seat.bot = std::make_unique<Bot>(*seat.client, run_.options.strong);
    const int generation = generation_;
    seat.client->onMessage = [this, k, generation](const net::ServerMessage& m) {
        // The generation captured here drops messages from an earlier game's seats.
        if (generation == generation_) onMessage(k, m);
    };
    transport::ClientCallbacks callbacks;
    callbacks.opened = [this, k, generation] {
        if (generation != generation_) return;
        BotSeat& s = *seats_[static_cast<std::size_t>(k)];
        // Names read "Bot <table>-<seat>", so table 2's third seat is "Bot 2-3"; joiners take the
        // table from seat 1's client.
        if (k == 0) s.client->create("Bot " + std::to_string(index_) + "-1", "", run_.options.table);
        else s.client->join(seats_[0]->client->table(), "Bot " + std::to_string(index_) + "-" + std::to_string(k + 1), "");
    };
    callbacks.message = [this, k, generation](std::string text) {
        if (generation != generation_) return;
        BotSeat& s = *seats_[static_cast<std::size_t>(k)];
        if (!s.client->handle(text)) run_.problem("a message that is not the protocol's: " + text.substr(0, 60));
    };
    callbacks.closed = [this, k, generation](const Phrase& reason) {
        if (generation != generation_) return;
        BotSeat& s = *seats_[static_cast<std::size_t>(k)];
        s.closed = true;
        // A close once this seat holds the record is the game's normal end and is not reported.
        if (!done_ && !s.client->record()) {
            // The server's own word, when it said why, before the transport's.
            run_.problem("table " + std::to_string(index_) + ": connection closed: " + (s.client->closing() ? *s.client->closing() : reason.english()));
            abandon();
        }
    };
    socket->connect(run_.options.url, std::move(callbacks));
}

void BotTable::onMessage(int k, const net::ServerMessage& message) {
    BotSeat& seat = *seats_[static_cast<std::size_t>(k)];
    if (std::holds_alternative<net::Welcome>(message)) {
        if (k == 0) {
            for (int other = 1; other < kSeatCount; ++other) connect(other);
        } else if (++joined_ == kSeatCount - 1) {
            seats_[0]->client->start();
            started_ = true;
        }
        return;
    }
    if (const auto* r = std::get_if<net::Refused>(&message)) {
        run_.problem("table " + std::to_string(index_) + ": refused: " + std::string(net::refusalName(r->reason)));
        // After the start a refusal is only reported; the message falls through so the bot may act
        // again.
        if (!started_) abandon();
    }
    if (std::holds_alternative<net::Update>(message) && seat.sentAt) {
        run_.result.latencyMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - *seat.sentAt).count());
        seat.sentAt.reset();
    }
    if (std::holds_alternative<net::GameRecordMessage>(message)) {
        // Earlier records return here without stepping; only the last of the four finishes the
        // game.
        if (std::all_of(seats_.begin(), seats_.end(), [](const auto& s) { return s->client && s->client->record(); })) finishGame();
        return;
    }
    // With a think time, one timer per seat is pending at a time, and messages arriving meanwhile
    // are folded into that one later look.
    if (run_.options.think.count() == 0) return seat.bot->step();
    if (seat.thinks) return;
    seat.thinks = true;
    if (!seat.thinking) seat.thinking = std::make_unique<boost::asio::steady_timer>(run_.io);
    seat.thinking->expires_after(run_.options.think);
    const int generation = generation_;
    seat.thinking->async_wait([this, k, generation](const boost::system::error_code& error) {
        // An error here is the cancel from finishGame or abandon.
        if (error || generation != generation_ || done_) return;
        BotSeat& s = *seats_[static_cast<std::size_t>(k)];
        s.thinks = false;
        s.bot->step();
    });
}

void BotTable::finishGame() {
    const record::GameRecord& record = *seats_[0]->client->record();
    bool same = true;
    for (const auto& s : seats_) same = same && *s->client->record() == record;
    const record::ReplayResult replay = record::replayRecord(record);
    const net::SeatView& view = seats_[0]->client->view();
    bool placings = true;
    for (Seat seat = 1; seat <= kSeatCount; ++seat) placings = placings && replay.results.placing[seat] == view.placing[seat];
    // A game counts only if all four checks hold; otherwise the message names the first failing
    // one.
    if (same && replay.faithful && replay.ended && placings) {
        ++run_.result.games;
        run_.result.records.push_back(record);
    } else {
        ++run_.result.lost;
        run_.problem("table " + std::to_string(index_) + ": " +
                     (!same ? "the seats received different records" : !replay.faithful ? "the record does not replay: " + replay.problem
                                                                       : "the replay ends otherwise than the game"));
    }
    for (const auto& s : seats_) {
        s->socket->close();
        if (s->thinking) s->thinking->cancel();
    }
    // Lost games count too, so a table always plays options.games attempts. Posting lets the
    // current message handler return before the seats are replaced.
    if (++gamesPlayed_ < run_.options.games) {
        // The sockets close on the loop; the next game's are new ones.
        boost::asio::post(run_.io, [this] { startGame(); });
        return;
    }
    done_ = true;
    run_.tableDone();
}

void BotTable::abandon() {
    if (done_) return;
    done_ = true;
    // The current game counts as lost with those not yet played: with 5 games and 2 played, 3 are
    // lost.
    run_.result.lost += run_.options.games - gamesPlayed_;
    for (const auto& s : seats_) {
        if (s->socket) s->socket->close();
        if (s->thinking) s->thinking->cancel();
    }
    run_.tableDone();
}

}  // namespace

bool loopbackUrl(const std::string& url) {
    for (const char* prefix : {"ws://127.0.0.1:", "ws://[::1]:", "ws://localhost:", "wss://127.0.0.1:", "wss://[::1]:", "wss://localhost:"})
        if (url.rfind(prefix, 0) == 0) return true;
    return false;
}

BotRunResult runBots(boost::asio::io_context& io, const BotRunOptions& options) {
    Run run(io, options);
    run.result.tables = options.tables;
    // Nothing connects; every game of every table counts as lost.
    if (!loopbackUrl(options.url)) {
        run.problem("only loopback addresses are played against: " + options.url);
        run.result.lost = options.tables * options.games;
        return run.result;
    }
    for (int t = 0; t < options.tables; ++t) run.tables.push_back(std::make_unique<BotTable>(run, t + 1));
    for (auto& t : run.tables) t->startGame();
    run.deadline.expires_after(options.timeLimit);
    run.deadline.async_wait([&](const boost::system::error_code& error) {
        if (!error) {
            run.problem("the time limit ended the run");
            for (auto& t : run.tables) t->abandon();
        }
        io.stop();
    });
    // Restarted because the loop may have been run and stopped before.
    io.restart();
    io.run();
    // What the loop still holds of the sockets goes with it before the tables do.
    run.tables.clear();
    io.restart();
    // Runs only the handlers already ready, such as those the sockets' destruction queued, without
    // waiting for more.
    io.poll();
    return run.result;
}

std::string summaryLine(const BotRunResult& r) {
    std::vector<double> l = r.latencyMs;
    std::sort(l.begin(), l.end());
    // The index is ceil(q·n)−1, clamped to the last: with 4 samples the median is the 2nd
    // smallest, with 5 the 3rd.
    const auto at = [&](double q) { return l.empty() ? 0.0 : l[std::min(l.size() - 1, static_cast<std::size_t>(std::ceil(q * l.size())) - (q > 0 ? 1 : 0))]; };
    char line[200];
    // The games printed include the lost ones.
    std::snprintf(line, sizeof line, "%d tables, %d games, %d lost, latency median %.1f ms, p99 %.1f ms", r.tables, r.games + r.lost, r.lost,
                  at(0.5), at(0.99));
    return line;
}

}  // namespace kez::client
