#include "selfplay/selfplay.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace kez::selfplay {
namespace {

std::string firstProblems(const GameResult& r) {
    std::string out;
    for (const std::string& line : r.violations) out += line + "\n";
    return out;
}

// Whole games, seat 1 through the human's handlers and seats 2 to 4 through the driver:
// every game ends, and no invariant breaks after any turn.
TEST(SelfPlay, SeededGamesEndWithoutViolations) {
    struct Run {
        HumanPolicy policy;
        std::uint64_t seed;
        int games;
    };
    for (Run run : {Run{HumanPolicy::Mixed, 1, 2000}, Run{HumanPolicy::CardChoice, 2, 1000}}) {
        Options options;
        options.policy = run.policy;
        options.seed = run.seed;
        SelfPlay selfPlay(options);
        int takes = 0, multi = 0;
        std::array<int, kSeatCount + 1> wins{};
        for (int g = 1; g <= run.games; ++g) {
            const GameResult r = selfPlay.play(g);
            ASSERT_TRUE(r.ended) << "game " << g << "\n" << firstProblems(r);
            ASSERT_EQ(r.violationCount, 0) << firstProblems(r);
            takes += r.humanTakes;
            multi += r.humanMultiCardTurns;
            for (int seat = 1; seat <= kSeatCount; ++seat) wins[seat] += r.placing[seat] == 1 ? 1 : 0;
        }
        // The human's side really mixed its actions, and every seat can win.
        EXPECT_GT(takes, run.games);
        EXPECT_GT(multi, run.games / 20);
        for (int seat = 1; seat <= kSeatCount; ++seat) EXPECT_GT(wins[seat], run.games / 10) << "seat " << seat;
    }
}

TEST(SelfPlay, SameSeedSameGame) {
    Options options;
    options.seed = 42;
    std::ostringstream firstTrace, secondTrace;
    options.trace = &firstTrace;
    SelfPlay first(options);
    options.trace = &secondTrace;
    SelfPlay second(options);
    // The second player runs other games in between: a game depends only on seed and number.
    second.play(7);
    secondTrace.str("");
    for (int g = 1; g <= 20; ++g) {
        const GameResult a = first.play(g);
        const GameResult b = second.play(g);
        EXPECT_EQ(a.fingerprint, b.fingerprint) << g;
        EXPECT_EQ(a.turns, b.turns) << g;
        EXPECT_EQ(a.placing, b.placing) << g;
    }
    EXPECT_EQ(firstTrace.str(), secondTrace.str());
    EXPECT_FALSE(firstTrace.str().empty());

    options.seed = 43;
    options.trace = nullptr;
    SelfPlay other(options);
    int differing = 0;
    for (int g = 1; g <= 20; ++g) differing += other.play(g).fingerprint != first.play(g).fingerprint ? 1 : 0;
    EXPECT_GT(differing, 15);
}

// A game that does not end within the bound is reported and abandoned, not played forever.
TEST(SelfPlay, RunawayGameIsStoppedAndReported) {
    Options options;
    options.maxTurns = 3;
    SelfPlay selfPlay(options);
    const GameResult r = selfPlay.play(1);
    EXPECT_FALSE(r.ended);
    EXPECT_LE(r.turns, 4);
    ASSERT_EQ(r.violationCount, 1) << firstProblems(r);
    EXPECT_NE(r.violations[0].find("has not ended after 3 turns"), std::string::npos) << r.violations[0];
    // The abandoned game leaves nothing behind that would disturb the next one.
    const GameResult next = selfPlay.play(2);
    EXPECT_LE(next.turns, 4);
    EXPECT_EQ(next.violationCount, next.ended ? 0 : 1) << firstProblems(next);
}

TEST(SelfPlay, TraceLineOfAComputerMove) {
    GameState s;
    s.groups.build();
    for (int c = 1; c <= kCardCount; ++c) s.cardLoc[c] = Played;
    s.cardLoc[46] = ShowCase;
    for (Card c : {43, 4, 44}) s.cardLoc[c] = Hand3;
    s.cardLoc[10] = Hand1;
    s.cardLoc[11] = Hand2;
    s.stillPlaying = {false, true, true, true, false};
    s.direction = 1;
    s.drawPenalty = 0;
    EXPECT_EQ(traceLine(12, s, 3, ComputerMove{MoveKind::MultiPlay, {44, 4}}),
              "{\"game\":12,\"seat\":3,\"hand\":[4,43,44],\"ref\":46,\"penalty\":0,\"direction\":1,"
              "\"still\":[1,1,1,0],\"nextHasOne\":true,\"move\":\"MultiPlay\",\"cards\":[44,4]}");
}

}  // namespace
}  // namespace kez::selfplay

namespace kez::selfplay {
namespace {

// A seeded tournament with a fixed count of playouts and no clock: the Strong seat must place
// better on average than the three seats that play the specified card choice. Enough games
// that the margin stands clear of the luck of the deals (a placing's spread is about 1.1).
TEST(SelfPlay, TheStrongSeatPlacesBetterThanTheCardChoice) {
    Options options;
    options.seed = 17;
    options.players.strength[2] = Strength::Strong;
    options.players.strong.rollouts = 100;
    options.players.strong.timeBudgetMs = 0;
    SelfPlay selfPlay(options);
    const int games = 200;
    std::array<double, kSeatCount + 1> placing{};
    for (int g = 1; g <= games; ++g) {
        const GameResult r = selfPlay.play(g);
        ASSERT_TRUE(r.ended) << "game " << g;
        for (int seat = 1; seat <= kSeatCount; ++seat) placing[seat] += r.placing[seat];
    }
    const double strong = placing[2] / games;
    const double others = (placing[1] + placing[3] + placing[4]) / (3.0 * games);
    std::cout << "mean placing: Strong " << strong << ", card choice " << others << "\n";
    EXPECT_LT(strong, others - 0.15);
}

}  // namespace
}  // namespace kez::selfplay

namespace kez::selfplay {
namespace {

// Keeps each game's table as the Start left it: the deal, the first seat, the options.
class DealKeeper final : public Chronicle {
public:
    void started(const GameState& s) override {
        std::ostringstream out;
        for (int c = 1; c <= kCardCount; ++c) out << s.cardLoc[c] << ',';
        out << " turn " << s.whoseTurn << " dir " << s.direction << " rated " << s.ratedMode;
        deals.push_back(out.str());
    }
    void humanAction(HumanAction, Card) override {}
    void computerMove(Seat, const ComputerMove&) override {}
    void drawn(Card) override {}
    void ended(const GameState&) override {}
    std::vector<std::string> deals;
};

// A tournament with no Strong seat deals the same games as one with seat 1 Strong, so that
// the two ways of playing seat 1 can be compared game by game; and the games do go apart.
TEST(SelfPlay, ATournamentWithoutStrongSeatsDealsTheSameGames) {
    const auto run = [](bool strongSeatOne) {
        DealKeeper keeper;
        Options options;
        options.seed = 23;
        options.chronicle = &keeper;
        if (strongSeatOne) {
            options.players.strength[1] = Strength::Strong;
            options.players.strong.rollouts = 16;
            options.players.strong.timeBudgetMs = 0;
        } else {
            options.tournament = true;
        }
        SelfPlay selfPlay(options);
        std::vector<std::uint64_t> fingerprints;
        for (int g = 1; g <= 8; ++g) fingerprints.push_back(selfPlay.play(g).fingerprint);
        return std::make_pair(keeper.deals, fingerprints);
    };
    const auto [strongDeals, strongGames] = run(true);
    const auto [normalDeals, normalGames] = run(false);
    ASSERT_EQ(strongDeals.size(), 8u);
    EXPECT_EQ(strongDeals, normalDeals);
    EXPECT_NE(strongGames, normalGames);
    // Every seat leads in turn, in unrated games.
    for (int g = 0; g < 4; ++g) EXPECT_NE(normalDeals[g].find(" turn " + std::to_string(g + 1) + " "), std::string::npos);
}

}  // namespace
}  // namespace kez::selfplay

namespace kez::selfplay {
namespace {

// Games shared among threads are the games one SelfPlay plays in turn, in the same order:
// a run split into jobs reports what the run alone would. Strong seats with fixed playouts,
// whose moves depend on nothing but the game, and a first game other than 1.
TEST(SelfPlay, GamesSharedAmongJobsAreTheGamesOfOneRun) {
    Options options;
    options.seed = 31;
    options.players.strength[2] = Strength::Strong;
    options.players.strong.rollouts = 24;
    options.players.strong.timeBudgetMs = 0;
    SelfPlay alone(options);
    std::vector<GameResult> expected;
    for (int g = 5; g < 5 + 9; ++g) expected.push_back(alone.play(g));
    for (int jobs : {1, 2, 3}) {
        const std::vector<GameResult> shared = playGames(options, 5, 9, jobs);
        ASSERT_EQ(shared.size(), expected.size()) << jobs << " jobs";
        for (std::size_t k = 0; k < expected.size(); ++k) {
            EXPECT_EQ(shared[k].fingerprint, expected[k].fingerprint) << jobs << " jobs, game " << 5 + k;
            EXPECT_EQ(shared[k].placing, expected[k].placing) << jobs << " jobs, game " << 5 + k;
            EXPECT_EQ(shared[k].thinkMs.size(), expected[k].thinkMs.size()) << jobs << " jobs, game " << 5 + k;
        }
    }
    // The games differ among themselves, so a runner that played one game nine times would fail.
    EXPECT_NE(expected.front().fingerprint, expected.back().fingerprint);
}

}  // namespace
}  // namespace kez::selfplay
