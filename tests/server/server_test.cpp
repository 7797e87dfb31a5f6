// The game server's lobby and tables with players in the same process: whole games, what each
// seat is sent, and the faults a network brings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "net/view.h"
#include "record/replay.h"
#include "local_game.h"
#include "wire.h"

namespace kez::testing {
namespace {

using client::TableClient;

net::TableOptions fastTable() {
    net::TableOptions o;
    o.speedIndex = 0;  // no pauses: a game is one pump
    return o;
}

// Four bots at one table: the first creates it, three join, the first starts.
struct Table4 {
    explicit Table4(Wire& wire, net::TableOptions options = fastTable(), int persons = 4) {
        Player& host = wire.connect();
        players.push_back(&host);
        host.client->create("Ann", "pw", options);
        wire.pump();
        code = host.client->table();
        const char* names[] = {"Ann", "Ben", "Cem", "Dia"};
        for (int k = 1; k < persons; ++k) {
            Player& p = wire.connect();
            players.push_back(&p);
            p.client->join(code, names[k], "pw");
            wire.pump();
        }
    }
    void start(Wire& wire) {
        players.front()->client->start();
        wire.pump();
    }
    std::vector<Player*> players;
    std::string code;
};

bool isFaceUp(int location) {
    return location == ShowCase || location == Played || location == ActiveTempSC || location == PassiveTempSC;
}

// Every card a message names, with where it is named.
std::vector<std::pair<Card, std::string>> cardsNamed(const std::string& text) {
    std::vector<std::pair<Card, std::string>> out;
    const auto message = net::decodeServer(text);
    if (!message) return out;
    if (const auto* u = std::get_if<net::Update>(&*message)) {
        const auto add = [&](const std::vector<Card>& cards, const char* where) {
            for (Card c : cards) out.emplace_back(c, where);
        };
        add(u->view.hand, "hand");
        add(u->view.taken, "taken");
        add(u->view.passive, "passive");
        add(u->view.putThisTurn, "putThisTurn");
        add(u->view.played, "played");
        if (u->view.showCase != 0) out.emplace_back(u->view.showCase, "showCase");
        if (u->view.active != 0) out.emplace_back(u->view.active, "active");
        for (const net::Event& e : u->events)
            if (e.card != 0) out.emplace_back(e.card, std::string("event ") + std::string(net::eventName(e.kind)));
    } else if (std::holds_alternative<net::GameRecordMessage>(*message)) {
        out.emplace_back(0, "record");
    }
    return out;
}

// Checks each message as it leaves the server against the true game at that moment: a card
// may be named to a seat only if it is in that seat's hand or face up, and the record only
// once the game is over.
struct SecrecyCheck {
    explicit SecrecyCheck(Wire& w) : wire(w) {}
    Wire& wire;
    std::map<transport::ConnectionId, Seat> seatOf;
    std::vector<std::string> leaks;
    std::size_t messages = 0, cardsChecked = 0;

    void check(transport::ConnectionId id, const std::string& text, const std::string& code) {
        const server::TableHost* table = wire.lobby.table(code);
        const auto seat = seatOf.find(id);
        if (table == nullptr || seat == seatOf.end()) return;
        ++messages;
        const GameState& s = table->state();
        for (const auto& [card, where] : cardsNamed(text)) {
            ++cardsChecked;
            if (where == "record") {
                if (!s.gameOver) leaks.push_back("the record before the game's end");
                continue;
            }
            if (s.gameOver && table->started()) continue;
            if (s.cardLoc[card] == seat->second || isFaceUp(s.cardLoc[card])) continue;
            leaks.push_back("card " + std::to_string(card) + " (" + where + ") to seat " + std::to_string(seat->second) +
                            " while at location " + std::to_string(s.cardLoc[card]));
        }
    }
};

TEST(Server, BotGamesEqualTheSameGamesPlayedAtOneMachine) {
    for (std::uint64_t seed : {1u, 2u, 3u, 17u, 99u}) {
        Wire wire;
        wire.lobby.setSeeds([seed] { return seed; });
        Table4 t(wire);
        t.start(wire);
        Player& ann = *t.players.front();
        ASSERT_TRUE(wire.runUntil([&] { return ann.client->record().has_value(); })) << "seed " << seed;
        const record::GameRecord& played = *ann.client->record();
        const record::GameRecord local = localGame(seed, played.names);
        EXPECT_EQ(played, local) << "seed " << seed;
        // Every seat got the same record, and it replays to the end the server reached.
        for (Player* p : t.players) EXPECT_EQ(*p->client->record(), played);
        const record::ReplayResult replay = record::replayRecord(played);
        EXPECT_TRUE(replay.faithful) << replay.problem;
        EXPECT_TRUE(replay.ended);
        const server::TableHost* table = wire.lobby.table(t.code);
        ASSERT_NE(table, nullptr);
        for (Seat seat = 1; seat <= kSeatCount; ++seat) {
            EXPECT_EQ(replay.results.placing[seat], table->state().placing[seat]);
            EXPECT_EQ(t.players[seat - 1]->client->view().placing[seat], table->state().placing[seat]);
        }
    }
}

// A mixed table with pauses: two persons and two computer seats, at the normal speed, with the
// computers' pauses on the server's clock. The record still replays to the same end.
TEST(Server, PersonsAndComputersShareATableWithPauses) {
    net::TableOptions o;
    o.speedIndex = 2;
    Wire wire;
    wire.lobby.setSeeds([] { return 5; });
    Table4 t(wire, o, 2);
    t.start(wire);
    Player& ann = *t.players.front();
    ASSERT_TRUE(wire.runUntil([&] { return ann.client->record().has_value(); }));
    EXPECT_GT(wire.timers.now(), 10'000) << "the computer seats paused on the server's clock";
    const record::ReplayResult replay = record::replayRecord(*ann.client->record());
    EXPECT_TRUE(replay.faithful) << replay.problem;
    EXPECT_TRUE(replay.ended);
}

// A whole bot game with every message checked as it leaves the server. With `plantLeak` each
// update first gets the next seat's true hand added to its own, as a server that sent every
// hand to every seat would.
void playWatched(std::uint64_t seed, SecrecyCheck& check, Wire& wire, bool plantLeak = false) {
    wire.lobby.setSeeds([seed] { return seed; });
    std::string code;
    wire.watch = [&](transport::ConnectionId id, const std::string& text) {
        if (!plantLeak) return check.check(id, text, code);
        auto message = net::decodeServer(text);
        auto* u = message ? std::get_if<net::Update>(&*message) : nullptr;
        const server::TableHost* table = wire.lobby.table(code);
        if (u == nullptr || table == nullptr || !u->view.started) return check.check(id, text, code);
        const Seat next = static_cast<Seat>(u->view.seat % kSeatCount + 1);
        for (Card c : table->state().cardsAt(next)) u->view.hand.push_back(c);
        check.check(id, net::encode(*u), code);
    };
    Table4 t(wire);
    code = t.code;
    for (Player* p : t.players) check.seatOf[p->id] = p->client->seat();
    t.start(wire);
    ASSERT_TRUE(wire.runUntil([&] { return t.players.front()->client->record().has_value(); }));
}

// How many games the secrecy check plays: KEZ_SECRECY_GAMES asks for a longer run (the figure
// of a thousand games is taken so). The Windows build runs unoptimised under an emulator, where a
// game costs twenty times as long; it checks that the same code keeps the same secrets there.
int secrecyGames() {
    if (const char* asked = std::getenv("KEZ_SECRECY_GAMES")) return std::max(1, std::atoi(asked));
#ifdef _WIN32
    return 15;
#else
    return 100;
#endif
}

TEST(Server, NoSeatIsEverSentACardItMayNotSee) {
    std::size_t messages = 0, cards = 0;
    const int games = secrecyGames();
    for (int game = 1; game <= games; ++game) {
        Wire wire;
        SecrecyCheck check(wire);
        playWatched(static_cast<std::uint64_t>(game), check, wire);
        ASSERT_TRUE(check.leaks.empty()) << "seed " << game << ": " << check.leaks.front();
        messages += check.messages;
        cards += check.cardsChecked;
    }
    EXPECT_GT(messages, static_cast<std::size_t>(games) * 40u);
    EXPECT_GT(cards, messages);
    std::printf("%d games, %zu messages, %zu cards named in them, 0 leaks\n", games, messages, cards);
}

// The check above is only worth something if it sees a leak.
TEST(Server, ThePlantedLeakOfAHandIsFound) {
    Wire wire;
    SecrecyCheck check(wire);
    playWatched(7, check, wire, true);
    ASSERT_FALSE(check.leaks.empty());
    EXPECT_NE(check.leaks.front().find("(hand)"), std::string::npos) << check.leaks.front();
}

}  // namespace
}  // namespace kez::testing
