#include "ai/strong_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ai/driver.h"
#include "engine/human.h"
#include "engine/rules.h"
#include "engine/start.h"
#include "selfplay/selfplay.h"

namespace kez {
namespace {

using rollout::SimGame;

// Everything of the game the compact copy carries, read from the engine's state.
SimGame simOf(const GameState& s) {
    SimGame g;
    for (int seat = 1; seat <= kSeatCount; ++seat) g.hand[seat] = s.cardLoc.at(seat);
    g.deck = s.cardLoc.at(Deck);
    g.played = s.cardLoc.at(Played);
    g.showcase = s.showCaseCard();
    g.whoseTurn = s.whoseTurn;
    g.direction = s.direction;
    g.drawPenalty = s.drawPenalty;
    g.stillPlaying = s.stillPlaying;
    g.placing = s.placing;
    return g;
}

// A position of a game in progress with its cards scattered at random: hands from one card
// up to the hand limits, a reference card of any kind, sometimes a penalty pending on it,
// seats already out. Rarer than in real games, which is the point.
GameState randomPosition(std::mt19937_64& r) {
    GameState s;
    s.groups.build();
    std::vector<Card> pack;
    for (int c = 1; c <= kCardCount; ++c) pack.push_back(static_cast<Card>(c));
    std::shuffle(pack.begin(), pack.end(), r);
    std::size_t next = 0;
    const Card reference = pack[next++];
    s.cardLoc[reference] = ShowCase;
    s.whoseTurn = static_cast<std::int16_t>(1 + r() % 4);
    s.direction = static_cast<std::int16_t>(1 + r() % 2);
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        s.stillPlaying[seat] = seat == s.whoseTurn || r() % 5 != 0;
        if (!s.stillPlaying[seat]) s.placing[seat] = static_cast<std::int16_t>(seat);  // any distinct placings
        const int limit = seat == 1 ? kHumanHandLimit : kComputerHandLimit;
        int size = s.stillPlaying[seat] ? 1 + static_cast<int>(r() % (r() % 3 == 0 ? limit : 8)) : 0;
        while (size-- > 0 && next < pack.size()) s.cardLoc[pack[next++]] = seat;
    }
    while (next < pack.size()) s.cardLoc[pack[next++]] = r() % 2 == 0 ? Deck : Played;
    if ((isDraw2(s, reference) || isDraw4(s, reference)) && r() % 2 == 0)
        s.drawPenalty = static_cast<std::int16_t>(2 * (1 + r() % 4));
    return s;
}

// A sequence of cards is legal when each passes the rules in turn, as the human's Put Card
// would test it, and a take is legal exactly when it is the right kind of take.
::testing::AssertionResult legalIn(GameState s, const ComputerMove& move) {
    if (move.cards.empty()) {
        const bool penalty = s.drawPenalty > 0;
        if ((move.kind == MoveKind::TakePenalty) != penalty || (move.kind == MoveKind::DrawOne) == penalty)
            return ::testing::AssertionFailure() << moveKindName(move.kind) << " with penalty " << s.drawPenalty;
        return ::testing::AssertionSuccess();
    }
    const Seat seat = s.whoseTurn;
    for (Card c : move.cards) {
        if (s.cardLoc[c] != seat) return ::testing::AssertionFailure() << "card " << c << " is not in the hand";
        if (const Refusal refusal = checkPut(s, c); refusal != Refusal::None)
            return ::testing::AssertionFailure() << "card " << c << ": " << refusalText(refusal);
        if (const Card active = s.activeTempCard(); active != 0) s.cardLoc[active] = PassiveTempSC;
        s.cardLoc[c] = ActiveTempSC;
        if (isDraw2(s, c)) s.drawPenalty = static_cast<std::int16_t>(s.drawPenalty + 2);
        if (isDraw4(s, c)) s.drawPenalty = static_cast<std::int16_t>(s.drawPenalty + 4);
    }
    if (move.kind == MoveKind::AnswerPenalty && move.cards.size() != 1)
        return ::testing::AssertionFailure() << "an answer of " << move.cards.size() << " cards";
    return ::testing::AssertionSuccess();
}

StrongOptions fixedOptions(int rollouts, std::uint64_t seed = 7) {
    StrongOptions o;
    o.rollouts = rollouts;
    o.seed = seed;
    o.timeBudgetMs = 0;  // the move may not depend on the machine's speed
    return o;
}

// The rollouts play every seat with the card choice; a rollout policy that differs from it
// would predict games that the Normal seats never play.
TEST(Rollout, CardChoiceOfTheCompactGameIsTheCardChoice) {
    std::mt19937_64 r(11);
    for (int k = 0; k < 20000; ++k) {
        const GameState s = randomPosition(r);
        const ComputerMove expected = cardChoice(s, s.whoseTurn);
        const ComputerMove got = rollout::toComputerMove(simOf(s).normalChoice(s.whoseTurn));
        ASSERT_EQ(got, expected) << "position " << k << ": " << moveKindName(got.kind) << " instead of "
                                 << moveKindName(expected.kind);
    }
}

// The Strong seat's own turns in a playout hold back Skips, Reverses, draw cards and wild
// cards, released in that order: the move is the card choice (the engine's own) over the hand
// without the kinds still held back, for the first release that lets it lay something, and
// the plain card choice when none does; a penalty is answered as the card choice answers it.
TEST(Rollout, KeepingChoiceReleasesTheCardsWorthKeepingInTurn) {
    using rollout::cards::symbolSet;
    const std::array<CardSet, 5> stages{symbolSet(11), symbolSet(10), symbolSet(12), symbolSet(13),
                                        rollout::cards::wildCards()};
    std::mt19937_64 r(13);
    std::array<int, 6> laidAt{};
    for (int k = 0; k < 20000; ++k) {
        const GameState s = randomPosition(r);
        const SimGame g = simOf(s);
        const Seat seat = s.whoseTurn;
        const ComputerMove keeping = rollout::toComputerMove(g.keepingChoice(seat));
        ComputerMove expected = cardChoice(s, seat);
        std::size_t stage = stages.size();
        if (s.drawPenalty == 0) {
            for (std::size_t held = stages.size() + 1; held-- > 0;) {
                // The kinds not yet released stay out of the hand (a wild Draw-4 goes with the
                // Draw-4s).
                const std::size_t released = stages.size() - held;
                CardSet out, free;
                for (std::size_t j = 0; j < stages.size(); ++j) {
                    if (j < released) free = free | stages[j];
                    else out = out | stages[j];
                }
                GameState without = s;
                for (Card c : g.hand[seat] & out)
                    if (!free.contains(c)) without.cardLoc[c] = Deck;
                const ComputerMove m = cardChoice(without, seat);
                if (!m.cards.empty()) {
                    expected = m;
                    stage = stages.size() - held;
                    break;
                }
            }
        }
        ASSERT_EQ(keeping, expected) << "position " << k;
        if (!keeping.cards.empty()) ++laidAt[stage];
    }
    // Every release happens, and most moves keep every such card back.
    for (std::size_t stage = 0; stage < laidAt.size(); ++stage) EXPECT_GT(laidAt[stage], 100) << "release " << stage;
    EXPECT_GT(laidAt[0], laidAt[5]);
}

// Whole games side by side: the engine with its handlers and driver, and the compact game,
// from the same deal with the same random numbers. Every card must end in the same place
// and every seat with the same placing and points, deck refills and hand limits included.
TEST(Rollout, CompactGameMovesCardsAsTheEngineDoes) {
    selfplay::NullTable table;
    selfplay::NullPacer pacer;
    selfplay::CountingPrompter prompter;
    selfplay::NullResults results;
    int refills = 0;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        Mt19937Random random(seed);
        Game game{GameState{}, table, pacer, prompter, random, results,
                  [](Game& g, Seat seat) { return computerTurn(g, seat); }};
        StartOptions start;
        start.names[1] = "Self";
        start.firstTurnIndex = static_cast<std::int16_t>(seed % 4);
        start.dealIndex = static_cast<std::int16_t>(seed % 3);
        start.directionIndex = static_cast<std::int16_t>(seed / 3 % 2);
        resetGame(game);
        startGame(game, start);
        SimGame sim = simOf(game.state);
        Mt19937Random simRandom = random;

        GameState& s = game.state;
        for (int turns = 0; !s.gameOver && turns < 3000; ++turns) {
            if (s.phase == kez::TurnPhase::WaitingGo) {
                ASSERT_TRUE(std::move(clickAction(game)).start());
                continue;
            }
            ASSERT_EQ(s.whoseTurn, 1);
            const ComputerMove move = cardChoice(s, 1);
            if (move.cards.empty()) {
                ASSERT_TRUE(std::move(clickDeck(game)).start());
            } else {
                for (Card c : move.cards) {
                    int slot = 0;
                    for (int d = 1; d <= c; ++d) slot += s.cardLoc[d] == Hand1 ? 1 : 0;
                    clickHandCard(game, slot);
                    putCard(game);
                }
            }
            ASSERT_TRUE(std::move(clickAction(game)).start());
        }
        ASSERT_TRUE(s.gameOver) << "seed " << seed;

        sim.playOut(simRandom);
        refills += sim.refills;
        ASSERT_TRUE(sim.gameOver) << "seed " << seed;
        for (int seat = 1; seat <= kSeatCount; ++seat) {
            EXPECT_EQ(sim.hand[seat], s.cardLoc.at(seat)) << "seed " << seed << " seat " << seat;
            EXPECT_EQ(sim.placing[seat], s.placing[seat]) << "seed " << seed << " seat " << seat;
            EXPECT_EQ(sim.cardPoints[seat], s.seatTally[seat].cardPoint) << "seed " << seed << " seat " << seat;
        }
        EXPECT_EQ(sim.deck, s.cardLoc.at(Deck)) << "seed " << seed;
        EXPECT_EQ(sim.played, s.cardLoc.at(Played)) << "seed " << seed;
        EXPECT_EQ(sim.showcase, s.showCaseCard()) << "seed " << seed;
        if (HasFailure()) return;
    }
    EXPECT_GT(refills, 0) << "no game refilled its deck: the comparison missed the refill";
}

// Two games that differ only in how the unseen cards lie between the other hands and the
// deck look the same to the seat and get the same move.
TEST(StrongPlayer, SeesNothingOfTheHiddenCards) {
    std::mt19937_64 r(5);
    int differentStates = 0;
    for (int k = 0; k < 40; ++k) {
        const GameState a = randomPosition(r);
        const Seat seat = a.whoseTurn;
        GameState b = a;
        // The other hands and the deck, dealt again with the same counts.
        std::vector<Card> hidden;
        std::vector<std::int16_t> places;
        for (int c = 1; c <= kCardCount; ++c)
            if (const int at = a.cardLoc[c]; at == Deck || (at >= Hand1 && at <= Hand4 && at != seat)) {
                hidden.push_back(static_cast<Card>(c));
                places.push_back(static_cast<std::int16_t>(at));
            }
        std::shuffle(places.begin(), places.end(), r);
        for (std::size_t j = 0; j < hidden.size(); ++j) b.cardLoc[hidden[j]] = places[j];
        differentStates += a.cardLoc == b.cardLoc ? 0 : 1;

        ASSERT_EQ(observe(a, seat), observe(b, seat)) << "position " << k;
        EXPECT_EQ(strongestMove(a, seat, fixedOptions(120)), strongestMove(b, seat, fixedOptions(120)))
            << "position " << k;
    }
    EXPECT_GT(differentStates, 30);
}

// Every move offered and every move chosen passes the rules, in positions with a penalty
// pending, with hands of thirty cards and more, and with seats already out.
TEST(StrongPlayer, EveryMoveIsLegal) {
    std::mt19937_64 r(9);
    int penalties = 0, bigHands = 0, multi = 0;
    for (int k = 0; k < 1500; ++k) {
        const GameState s = randomPosition(r);
        const Observation seen = observe(s, s.whoseTurn);
        penalties += s.drawPenalty > 0 ? 1 : 0;
        bigHands += seen.hand.size() >= 30 ? 1 : 0;
        for (const rollout::Play& play : legalPlays(seen)) {
            ASSERT_TRUE(legalIn(s, rollout::toComputerMove(play))) << "position " << k;
        }
        if (k % 10 == 0) {
            const ComputerMove move = strongChoice(seen, fixedOptions(60, static_cast<std::uint64_t>(k)));
            ASSERT_TRUE(legalIn(s, move)) << "position " << k;
            multi += move.cards.size() > 1 ? 1 : 0;
        }
    }
    EXPECT_GT(penalties, 100);
    EXPECT_GT(bigHands, 20);
    EXPECT_GT(multi, 0);
}

// Positions of real games: the seats' moves checked against the rules just before the
// driver carries them out, whole games long.
TEST(StrongPlayer, MovesInSelfPlayAreLegal) {
    struct Checker final : MoveWatcher {
        void beforeMove(const GameState& state, Seat seat, const ComputerMove& move) override {
            ++moves;
            if (state.drawPenalty > 0) ++underPenalty;
            EXPECT_TRUE(legalIn(state, move)) << "seat " << seat;
        }
        void afterMove(const GameState&, Seat) override {}
        int moves = 0, underPenalty = 0;
    } checker;
    selfplay::NullTable table;
    selfplay::NullPacer pacer;
    selfplay::CountingPrompter prompter;
    selfplay::NullResults results;
    SeatPlayers players;
    players.setComputerSeats(Strength::Strong);
    players.strong = fixedOptions(40);
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        Mt19937Random random(seed);
        Game game{GameState{}, table, pacer, prompter, random, results,
                  [&](Game& g, Seat seat) { return computerTurn(g, seat, &checker, &players); }};
        StartOptions start;
        start.names[1] = "Self";
        start.firstTurnIndex = 1;
        resetGame(game);
        startGame(game, start);
        GameState& s = game.state;
        for (int turns = 0; !s.gameOver && turns < 2000; ++turns) {
            if (s.phase == kez::TurnPhase::WaitingGo) {
                ASSERT_TRUE(std::move(clickAction(game)).start());
                continue;
            }
            // The human only takes cards, so the computer seats go out and meet penalties.
            ASSERT_TRUE(std::move(clickDeck(game)).start());
            ASSERT_TRUE(std::move(clickAction(game)).start());
        }
        EXPECT_TRUE(s.gameOver) << "seed " << seed;
        EXPECT_TRUE(prompter.messages.empty()) << prompter.messages.front();
    }
    EXPECT_GT(checker.moves, 100);
    EXPECT_GT(checker.underPenalty, 0);
}

// A fixed count of rollouts and a seed decide the move; the seed is not ignored.
TEST(StrongPlayer, SameSeedSameMove) {
    std::mt19937_64 r(3);
    int differing = 0;
    for (int k = 0; k < 60; ++k) {
        const GameState s = randomPosition(r);
        const Observation seen = observe(s, s.whoseTurn);
        const ComputerMove first = strongChoice(seen, fixedOptions(40, 1));
        EXPECT_EQ(strongChoice(seen, fixedOptions(40, 1)), first) << "position " << k;
        differing += strongChoice(seen, fixedOptions(40, 2)) == first ? 0 : 1;
    }
    EXPECT_GT(differing, 0) << "the seed changed no move at all";
}

// A rated game is played by the card choice whatever the seats are set to.
TEST(SeatPlayers, RatedGameNeverThinksStrong) {
    GameState s;
    SeatPlayers players;
    players.setComputerSeats(Strength::Strong);
    s.ratedMode = 2;
    EXPECT_TRUE(players.strongAt(s, 3));
    EXPECT_FALSE(players.strongAt(s, 1));
    s.ratedMode = 1;
    for (Seat seat = 1; seat <= kSeatCount; ++seat) EXPECT_FALSE(players.strongAt(s, seat)) << seat;
}

// Where the card choice and the Strong player part: seats 1 and 4 are out, so the card
// choice does not block and lays its lowest red card, which may let seat 3 go out on its
// last card. The Skip brings the turn straight back, and the seat goes out next turn
// whatever the hidden cards are: the Strong player lays the Skip.
TEST(StrongPlayer, SkipsTheSeatAboutToGoOutWhereTheCardChoiceDoesNot) {
    GameState s;
    s.groups.build();
    for (int c = 1; c <= kCardCount; ++c) s.cardLoc[c] = Deck;
    s.cardLoc[45] = ShowCase;  // red 4
    s.cardLoc[50] = Hand2;     // red 9
    s.cardLoc[55] = Hand2;     // red Skip
    s.cardLoc[44] = Hand3;     // red 3
    for (int c = 21; c <= 30; ++c) s.cardLoc[c] = Played;
    s.whoseTurn = 2;
    s.stillPlaying = {false, false, true, true, false};
    s.placing[1] = 1;
    s.placing[4] = 2;
    ASSERT_EQ(cardChoice(s, 2).cards, std::vector<Card>{50});
    EXPECT_EQ(strongestMove(s, 2, fixedOptions(200)).cards, std::vector<Card>{55});
}

}  // namespace
}  // namespace kez

namespace kez {
namespace {

// The cards a move takes out of the hand, and the one it leaves on top: what decides its
// outcome, whatever the order of the cards under the top one.
std::pair<std::vector<Card>, Card> outcomeOf(const ComputerMove& move) {
    std::vector<Card> cards = move.cards;
    const Card top = cards.empty() ? Card{0} : cards.back();
    std::sort(cards.begin(), cards.end());
    return {cards, top};
}

// The Strong player weighs only the moves legalPlays offers; the specified card choice's move
// must always be one of them, or the Strong player could never play as well as it.
TEST(StrongPlayer, TheCardChoicesMoveIsAlwaysOffered) {
    std::mt19937_64 r(21);
    int multi = 0, penalties = 0;
    for (int k = 0; k < 3000; ++k) {
        const GameState s = randomPosition(r);
        const ComputerMove expected = cardChoice(s, s.whoseTurn);
        multi += expected.cards.size() > 1 ? 1 : 0;
        penalties += s.drawPenalty > 0 ? 1 : 0;
        bool offered = false;
        for (const rollout::Play& play : legalPlays(observe(s, s.whoseTurn)))
            offered = offered || outcomeOf(rollout::toComputerMove(play)) == outcomeOf(expected);
        ASSERT_TRUE(offered) << "position " << k << ": " << moveKindName(expected.kind);
    }
    EXPECT_GT(multi, 50);
    EXPECT_GT(penalties, 100);
}

}  // namespace
}  // namespace kez
