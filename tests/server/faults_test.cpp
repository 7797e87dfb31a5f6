// What a network does to a table: players who drop and come back, tokens that do not fit,
// joins that cannot be, a server that stops, moves the rules refuse, and messages that are not
// the protocol's.
#include <gtest/gtest.h>

#include "engine/rules.h"
#include "net/view.h"
#include "record/replay.h"
#include "wire.h"

namespace kez::testing {
namespace {

net::TableOptions fastTable() {
    net::TableOptions o;
    o.speedIndex = 0;
    return o;
}

// A table of `persons` bots created and joined; not started.
std::vector<Player*> seatBots(Wire& wire, int persons, net::TableOptions options = fastTable(), const std::string& password = "") {
    std::vector<Player*> out;
    Player& host = wire.connect();
    host.client->create("Ann", password, options);
    wire.pump();
    out.push_back(&host);
    for (int k = 1; k < persons; ++k) {
        Player& p = wire.connect();
        p.client->join(host.client->table(), "P" + std::to_string(k), password);
        wire.pump();
        out.push_back(&p);
    }
    return out;
}

net::Refusal refusalOf(const Player& p) {
    EXPECT_TRUE(p.client->refused().has_value());
    return p.client->refused() ? p.client->refused()->reason : net::Refusal::Malformed;
}

TEST(ServerFaults, ADroppedPlayerIsPlayedByTheComputerAndGetsTheSeatBack) {
    Wire wire;
    wire.lobby.setSeeds([] { return 11; });
    std::vector<Player*> bots = seatBots(wire, 2);
    Player& ben = *bots[1];
    ben.playing = false;  // Ben never acts: his turns come to the computer only when he is gone
    bots[0]->client->start();
    wire.pump();
    const std::string code = bots[0]->client->table();
    const server::TableHost& table = *wire.lobby.table(code);
    // Wait until it is Ben's turn, then cut his connection in the middle of it.
    ASSERT_TRUE(wire.runUntil([&] { return table.state().whoseTurn == ben.client->seat() && ben.client->view().toAct; }));
    const Seat seat = ben.client->seat();
    wire.cut(ben);
    wire.pump();
    EXPECT_FALSE(table.state().isPerson(seat)) << "his turn: the computer plays it at once";
    EXPECT_TRUE(table.holder(seat).computerPlays);
    const std::int64_t before = ben.client->lastEvent();
    // The game goes on without him for a while.
    const std::int64_t goal = table.lastEventNumber() + 10;
    ASSERT_TRUE(wire.runUntil([&] { return table.lastEventNumber() >= goal || table.over(); }));
    wire.reconnect(ben);
    ben.client->resume();
    wire.pump();
    ASSERT_FALSE(ben.client->refused().has_value());
    EXPECT_EQ(ben.client->seat(), seat);
    // Everything he missed, and the table as it is now.
    EXPECT_GT(ben.client->lastEvent(), before);
    EXPECT_EQ(ben.client->lastEvent(), table.lastEventNumber());
    net::SeatView expected = net::viewFor(table.state(), seat);
    const net::SeatView& got = ben.client->view();
    EXPECT_EQ(got.hand, expected.hand);
    EXPECT_EQ(got.handCount, expected.handCount);
    EXPECT_EQ(got.showCase, expected.showCase);
    EXPECT_EQ(got.whoseTurn, expected.whoseTurn);
    const bool leftTold = std::any_of(ben.client->events().begin(), ben.client->events().end(),
                                      [&](const net::Event& e) { return e.kind == net::EventKind::PlayerLeft && e.seat == seat; });
    EXPECT_TRUE(leftTold);
    // He plays on to the end, and the record with his absence replays faithfully.
    ben.playing = true;
    ben.bot->step();
    ASSERT_TRUE(wire.runUntil([&] { return ben.client->record().has_value(); }));
    if (!table.over()) FAIL() << "the game did not end";
    EXPECT_TRUE(table.state().isPerson(seat) || table.state().gameOver);
    const record::ReplayResult replay = record::replayRecord(*ben.client->record());
    EXPECT_TRUE(replay.faithful) << replay.problem;
    EXPECT_TRUE(replay.ended);
}

TEST(ServerFaults, OthersSeeADroppedPersonAwayDuringTheGracePeriod) {
    net::TableOptions o = fastTable();
    o.speedIndex = 2;  // pauses, so the game is still on while the seat waits
    Wire wire;
    wire.lobby.setSeeds([] { return 2; });
    std::vector<Player*> bots = seatBots(wire, 3, o);
    for (Player* b : bots) b->playing = false;
    bots[0]->client->start();
    wire.pump();
    const server::TableHost& table = *wire.lobby.table(bots[0]->client->table());
    const Seat seat = bots[2]->client->seat();
    ASSERT_NE(table.state().whoseTurn, seat) << "the seed gives the first turn to another seat";
    EXPECT_TRUE(bots[0]->client->view().players[static_cast<std::size_t>(seat)].connected);
    wire.cut(*bots[2]);
    wire.pump();
    EXPECT_FALSE(bots[0]->client->view().players[static_cast<std::size_t>(seat)].connected);
    EXPECT_FALSE(bots[0]->client->view().players[static_cast<std::size_t>(seat)].computerPlays) << "not yet: the seat waits";
}

TEST(ServerFaults, APersonWhoDoesNotActInTimeHasTheTurnPlayedForThem) {
    net::TableOptions o = fastTable();
    o.turnLimitSeconds = 20;
    Wire wire;
    wire.lobby.setSeeds([] { return 3; });
    std::vector<Player*> bots = seatBots(wire, 2, o);
    Player& ben = *bots[1];
    ben.playing = false;
    bots[0]->client->start();
    const server::TableHost& table = *wire.lobby.table(bots[0]->client->table());
    ASSERT_TRUE(wire.runUntil([&] { return table.state().whoseTurn == ben.client->seat() && ben.client->view().toAct; }));
    EXPECT_GT(ben.client->view().secondsLeft, 0);
    const long long asked = wire.timers.now();
    ASSERT_TRUE(wire.runUntil([&] { return table.state().whoseTurn != ben.client->seat() || table.over(); }));
    EXPECT_GE(wire.timers.now() - asked, 20'000);
    EXPECT_TRUE(std::any_of(ben.client->events().begin(), ben.client->events().end(),
                            [](const net::Event& e) { return e.kind == net::EventKind::TimedOut; }));
    // Connected all along, so the seat is his again for his next turn.
    EXPECT_TRUE(table.state().isPerson(ben.client->seat()) || table.over());
}

TEST(ServerFaults, JoinsAndComebacksThatCannotBe) {
    struct Case {
        const char* what;
        std::function<net::Refusal(Wire&, Player& host, Player& other)> act;
        net::Refusal expected;
    };
    const Case cases[] = {
        {"a wrong code", [](Wire& w, Player&, Player& p) { p.client->join("00000-00000", "Bo", "secret"); w.pump(); return refusalOf(p); },
         net::Refusal::NoTable},
        {"a wrong password", [](Wire& w, Player& h, Player& p) { p.client->join(h.client->table(), "Bo", "guess"); w.pump(); return refusalOf(p); },
         net::Refusal::NoTable},
        {"a name with a control character",
         [](Wire& w, Player& h, Player& p) { p.client->join(h.client->table(), "B\to", "secret"); w.pump(); return refusalOf(p); },
         net::Refusal::BadName},
        {"a name too long",
         [](Wire& w, Player& h, Player& p) { p.client->join(h.client->table(), std::string(21, 'b'), "secret"); w.pump(); return refusalOf(p); },
         net::Refusal::BadName},
        {"a second join on one connection",
         [](Wire& w, Player& h, Player& p) {
             p.client->join(h.client->table(), "Bo", "secret");
             w.pump();
             p.client->join(h.client->table(), "Bo", "secret");
             w.pump();
             return refusalOf(p);
         },
         net::Refusal::NotAllowed},
        {"a full table",
         [](Wire& w, Player& h, Player& p) {
             for (int k = 0; k < 3; ++k) {
                 Player& q = w.connect();
                 q.client->join(h.client->table(), "Q" + std::to_string(k), "secret");
                 w.pump();
             }
             p.client->join(h.client->table(), "Bo", "secret");
             w.pump();
             return refusalOf(p);
         },
         net::Refusal::TableFull},
        {"a table whose game has begun",
         [](Wire& w, Player& h, Player& p) {
             h.client->start();
             w.pump();
             p.client->join(h.client->table(), "Bo", "secret");
             w.pump();
             return refusalOf(p);
         },
         net::Refusal::Started},
        {"a wrong token", [](Wire& w, Player& h, Player& p) {
             w.connect();
             p.client->handle(net::encode(net::Welcome{h.client->table(), 2, "NOTATOKEN", false, {}}));
             p.client->resume();
             w.pump();
             return refusalOf(p);
         },
         net::Refusal::BadToken},
        {"a token in use on another connection",
         [](Wire& w, Player& h, Player& p) {
             p.client->handle(net::encode(net::Welcome{h.client->table(), 1, h.client->token(), true, {}}));
             p.client->resume();
             w.pump();
             return refusalOf(p);
         },
         net::Refusal::BadToken},
        {"a start by another than the creator",
         [](Wire& w, Player& h, Player& p) {
             p.client->join(h.client->table(), "Bo", "secret");
             w.pump();
             p.client->start();
             w.pump();
             return refusalOf(p);
         },
         net::Refusal::NotAllowed},
    };
    for (const Case& c : cases) {
        Wire wire;
        Player& host = wire.connect();
        host.playing = false;
        host.client->create("Ann", "secret", fastTable());
        wire.pump();
        Player& other = wire.connect();
        other.playing = false;
        EXPECT_EQ(c.act(wire, host, other), c.expected) << c.what;
        EXPECT_TRUE(host.connected) << c.what << ": the table's creator is not touched";
    }
}

TEST(ServerFaults, GuessingCodesClosesTheConnectionAfterAFewTries) {
    Wire wire;
    Player& p = wire.connect();
    for (int k = 0; k < 10 && p.connected; ++k) {
        p.client->join("AAAAA-AAAA" + std::to_string(k), "Bo", "");
        wire.pump();
    }
    EXPECT_FALSE(p.connected);
}

TEST(ServerFaults, AnotherVersionIsToldPlainlyAndRefused) {
    Wire wire;
    Player& p = wire.connect();
    // A newer player's join, with a field this version does not know.
    std::string hello = net::encode(net::Join{net::kProtocolVersion + 1, "X", "Bo", ""});
    hello.insert(hello.size() - 1, ",\"somethingNew\":true");
    wire.lobby.received(p.id, hello);
    wire.pump();
    ASSERT_TRUE(p.client->refused().has_value());
    EXPECT_EQ(p.client->refused()->reason, net::Refusal::Version);
    EXPECT_EQ(p.client->refused()->serverVersion, net::kProtocolVersion);
    EXPECT_FALSE(p.connected);
}

TEST(ServerFaults, AMalformedMessageClosesThatConnectionAlone) {
    Wire wire;
    std::vector<Player*> bots = seatBots(wire, 2);
    for (Player* b : bots) b->playing = false;
    Player& stranger = wire.connect();
    for (const std::string& bad : std::vector<std::string>{"not json", "{\"type\":\"put\",\"card\":89}", "[1,2,3]", std::string(9000, '{')}) {
        Player& p = wire.connect();
        wire.lobby.received(p.id, bad);
        wire.pump();
        EXPECT_FALSE(p.connected) << bad.substr(0, 40);
    }
    EXPECT_TRUE(stranger.connected);
    EXPECT_TRUE(bots[0]->connected && bots[1]->connected);
    EXPECT_EQ(wire.lobby.table(bots[0]->client->table())->holder(2).name, "P1");
}

TEST(ServerFaults, AMoveTheRulesRefuseChangesNothingAndSaysWhy) {
    Wire wire;
    wire.lobby.setSeeds([] { return 4; });
    std::vector<Player*> bots = seatBots(wire, 4);
    for (Player* b : bots) b->playing = false;
    bots[0]->client->start();
    wire.pump();
    const server::TableHost& table = *wire.lobby.table(bots[0]->client->table());
    const Seat seat = table.state().whoseTurn;
    Player& mover = *bots[seat - 1];
    // A card of the hand that the rules refuse on this reference card, if the hand has one.
    const GameState& s = table.state();
    Card refused = 0;
    for (Card c : s.cardsAt(seat)) {
        GameState copy = s;
        if (checkPut(copy, c) != kez::Refusal::None) {
            refused = c;
            break;
        }
    }
    if (refused == 0) GTEST_SKIP() << "every card of this hand fits";
    const std::vector<Card> hand = s.cardsAt(seat);
    mover.client->put(refused);
    wire.pump();
    ASSERT_TRUE(mover.client->illegal().has_value());
    EXPECT_FALSE(mover.client->illegal()->empty());
    EXPECT_EQ(table.state().cardsAt(seat), hand);
    EXPECT_TRUE(mover.connected);
    // A card of another seat's hand is not the mover's to put at all.
    const Seat other = static_cast<Seat>(seat % kSeatCount + 1);
    mover.client->put(table.state().lowestAt(other));
    wire.pump();
    EXPECT_EQ(refusalOf(mover), net::Refusal::NotAllowed);
    EXPECT_EQ(table.state().cardsAt(seat), hand);
}

TEST(ServerFaults, AServerThatStopsTellsEveryoneAndKeepsTheUnfinishedGame) {
    std::vector<bool> kept;  // finished or not, for each game the server handed over
    server::LobbyObserver observer;
    observer.gameEnded = [&](const record::GameRecord& record, bool finished) {
        EXPECT_FALSE(record.draws.empty());
        kept.push_back(finished);
    };
    Wire wire({}, observer);
    std::vector<Player*> bots = seatBots(wire, 3);
    for (Player* b : bots) b->playing = false;
    bots[0]->client->start();
    wire.pump();
    ASSERT_FALSE(wire.lobby.table(bots[0]->client->table())->over());
    wire.lobby.stop("server stopping");
    wire.pump();
    for (Player* b : bots) {
        ASSERT_TRUE(b->client->closing().has_value());
        EXPECT_EQ(*b->client->closing(), "server stopping");
        EXPECT_FALSE(b->connected);
    }
    EXPECT_EQ(kept, std::vector<bool>{false});
}

}  // namespace
}  // namespace kez::testing
