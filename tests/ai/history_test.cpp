#include "ai/history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <random>

#include "ai/deal_sampler.h"
#include "ai/driver.h"
#include "ai/strong_player.h"
#include "engine/human.h"
#include "engine/rules.h"
#include "engine/start.h"
#include "selfplay/selfplay.h"

namespace kez {
namespace {

// Which part of the evidence a true hand breaks, for the failure message.
std::string breach(const Evidence& evidence, const std::array<CardSet, kSeatCount + 1>& hands, const PublicHistory& history) {
    std::string out;
    for (Seat seat = 1; seat <= kSeatCount; ++seat) {
        const SeatEvidence& ev = evidence.of(seat);
        const CardSet hand = hands[seat];
        for (Card c : hand & ev.excluded) {
            out += " seat " + std::to_string(seat) + " holds excluded " + std::to_string(c) + " [";
            for (std::size_t k = 0; k < history.size(); ++k) {
                if (history[k].returned.contains(c)) out += " returned@" + std::to_string(k);
                for (int j = 0; j < history[k].move.count; ++j)
                    if (history[k].move.cards[j] == c) out += " laid@" + std::to_string(k);
                if (history[k].reference == c) out += " ref@" + std::to_string(k);
            }
            out += "]";
        }
        for (int k = 0; k < ev.limitCount; ++k)
            if ((hand & ev.limits[k].cards).size() > ev.limits[k].most)
                out += " seat " + std::to_string(seat) + " breaks a limit of " + std::to_string(ev.limits[k].most);
        if (!ev.readsBack(hand, seat)) out += " seat " + std::to_string(seat) + " does not read back";
    }
    out += "; moves:";
    for (const PublicEvent& e : history)
        out += " " + std::to_string(e.seat) + ":" + std::string(moveKindName(e.move.kind)) + "/" + std::to_string(e.move.count) +
               (e.returned.empty() ? "" : "R" + std::to_string(e.returned.size())) + "h" + std::to_string(e.handCounts[1]);
    return out;
}

std::array<CardSet, kSeatCount + 1> trueHands(const GameState& s) {
    std::array<CardSet, kSeatCount + 1> hands{};
    for (int seat = 1; seat <= kSeatCount; ++seat) hands[seat] = s.cardLoc.at(seat);
    return hands;
}

StrongOptions fixedOptions(int rollouts, std::uint64_t seed = 7) {
    StrongOptions o;
    o.rollouts = rollouts;
    o.seed = seed;
    o.timeBudgetMs = 0;
    return o;
}

// Whole games on one table: seat 1 lays what the card choice would through the human's
// controls, seats 2 to 4 through the driver with `players`; `watch` sees every computer move
// before it is carried out.
class Table final : MoveWatcher {
public:
    std::function<void(const GameState&, Seat, const ComputerMove&)> watch;
    SeatPlayers players;

    void play(std::uint64_t seed) {
        random_ = Mt19937Random(seed);
        StartOptions start;
        start.names[1] = "Self";
        start.firstTurnIndex = static_cast<std::int16_t>(seed % 4);
        start.dealIndex = static_cast<std::int16_t>(seed % 3);
        start.directionIndex = static_cast<std::int16_t>(seed / 3 % 2);
        resetGame(game_);
        startGame(game_, start);
        GameState& s = game_.state;
        for (int turns = 0; !s.gameOver && turns < 3000; ++turns) {
            if (s.phase == kez::TurnPhase::WaitingGo) {
                ASSERT_TRUE(std::move(clickAction(game_)).start());
                continue;
            }
            const ComputerMove move = cardChoice(s, 1);
            if (move.cards.empty()) {
                ASSERT_TRUE(std::move(clickDeck(game_)).start());
            } else {
                for (Card c : move.cards) {
                    clickHandCard(game_, handSlot(s, c));
                    putCard(game_);
                }
            }
            ASSERT_TRUE(std::move(clickAction(game_)).start());
        }
        ASSERT_TRUE(s.gameOver) << "seed " << seed;
    }
    GameState& state() { return game_.state; }

private:
    static int handSlot(const GameState& s, Card card) {
        int slot = 0;
        for (int d = 1; d <= card; ++d) slot += s.cardLoc[d] == Hand1 ? 1 : 0;
        return slot;
    }
    void beforeMove(const GameState& s, Seat seat, const ComputerMove& move) override {
        if (watch) watch(s, seat, move);
    }
    void afterMove(const GameState&, Seat) override {}

    selfplay::NullTable table_;
    selfplay::NullPacer pacer_;
    selfplay::CountingPrompter prompter_;
    selfplay::NullResults results_;
    Mt19937Random random_{1};
    Game game_{GameState{}, table_, pacer_, prompter_, random_, results_,
               [this](Game& g, Seat seat) { return computerTurn(g, seat, this, &players); }};
};

// What the history rules out is never a card a seat really holds: at every move of whole
// games, from every seat's view, the true hands meet all the evidence, the moves read back
// included. And the evidence is not empty talk: it rules out cards and reads moves back.
TEST(Evidence, NeverRulesOutTheTrueHands) {
    Table table;
    long long excluded = 0, limited = 0, readBack = 0, views = 0, refills = 0, humanRefills = 0;
    table.watch = [&](const GameState& s, Seat, const ComputerMove&) {
        for (const PublicEvent& e : observe(s, 1, *table.players.memory).history) {
            refills += e.returned.empty() ? 0 : 1;
            humanRefills += e.seat == 0 && !e.returned.empty() ? 1 : 0;
        }
        for (Seat observer = 1; observer <= kSeatCount; ++observer) {
            const Observation seen = observe(s, observer, *table.players.memory);
            const Evidence evidence(seen);
            ++views;
            ASSERT_TRUE(evidence.admits(trueHands(s)))
                << "observer " << observer << ":" << breach(evidence, trueHands(s), seen.history);
            for (Seat other = 1; other <= kSeatCount; ++other) {
                if (other == observer) continue;
                excluded += evidence.of(other).excluded.size();
                limited += evidence.of(other).limitCount;
                readBack += evidence.of(other).readBackCount;
            }
        }
    };
    for (std::uint64_t seed = 1; seed <= 120; ++seed) {
        table.play(seed);
        if (HasFailure()) return;
    }
    EXPECT_GT(views, 10000);
    EXPECT_GT(excluded, views);  // on average more than one card ruled out per view
    EXPECT_GT(limited, 0);
    EXPECT_GT(readBack, 0);
    // Refills in the computer seats' moves and in the turns of seat 1 were among them.
    EXPECT_GT(refills, humanRefills);
    EXPECT_GT(humanRefills, 0);
}

// A seat that takes a card has nothing that fits; one that lays a card by colour has no lower
// card of that colour. Each card ruled out would, added to the hand, have changed the card
// choice's move: nothing is ruled out that the move does not show.
TEST(Evidence, RulesOutExactlyWhatWouldHaveChangedTheMove) {
    std::mt19937_64 r(17);
    int moves = 0, ruledOut = 0;
    for (int k = 0; k < 6000; ++k) {
        GameState s;
        s.groups.build();
        std::vector<Card> pack;
        for (int c = 1; c <= kCardCount; ++c) pack.push_back(static_cast<Card>(c));
        std::shuffle(pack.begin(), pack.end(), r);
        for (int c = 1; c <= kCardCount; ++c) s.cardLoc[c] = Deck;
        std::size_t next = 0;
        s.cardLoc[pack[next++]] = ShowCase;
        s.whoseTurn = static_cast<std::int16_t>(2 + r() % 3);
        s.direction = static_cast<std::int16_t>(1 + r() % 2);
        for (int seat = 1; seat <= kSeatCount; ++seat) {
            s.stillPlaying[seat] = seat == s.whoseTurn || r() % 4 != 0;
            const int size = s.stillPlaying[seat] ? 1 + static_cast<int>(r() % 9) : 0;
            for (int n = 0; n < size; ++n) s.cardLoc[pack[next++]] = static_cast<std::int16_t>(seat);
        }
        const Card reference = s.showCaseCard();
        if ((isDraw2(s, reference) || isDraw4(s, reference)) && r() % 2 == 0) s.drawPenalty = 2;
        const Seat seat = s.whoseTurn;
        const ComputerMove move = cardChoice(s, seat);
        const PublicEvent event = eventOf(s, seat, move, true);
        const CardSet absent = absentAfter(event);
        CardSet kept = s.cardLoc.at(seat);
        for (Card c : move.cards) kept.remove(c);
        ++moves;
        ASSERT_TRUE((kept & absent).empty())
            << "position " << k << ": " << moveKindName(move.kind) << " rules out a card the seat holds";
        for (Card x : absent) {
            if (s.cardLoc[x] != Deck) continue;
            GameState more = s;
            more.cardLoc[x] = seat;
            ++ruledOut;
            ASSERT_NE(cardChoice(more, seat), move)
                << "position " << k << ": card " << x << " ruled out after " << moveKindName(move.kind)
                << " but the move would be the same with it";
        }
    }
    EXPECT_EQ(moves, 6000);
    EXPECT_GT(ruledOut, moves);
}

// The deals meet the evidence, the read-back of moves included unless the sampler says it
// gave that up; the hands have the sizes the table shows and no card is dealt twice.
TEST(DealSampler, DealsMeetTheHistory) {
    Table table;
    long long deals = 0, partial = 0, plain = 0;
    int decisions = 0;
    rollout::FastRandom random(5);
    table.watch = [&](const GameState& s, Seat seat, const ComputerMove&) {
        if (++decisions % 5 != 0) return;
        const Observation seen = observe(s, seat, *table.players.memory);
        DealSampler sampler(seen);
        int metFully = 0;
        for (int k = 0; k < 20; ++k) {
            rollout::SimGame dealt;
            sampler.deal(random, dealt);
            CardSet all = dealt.deck | dealt.played;
            all.add(dealt.showcase);
            int sizes = dealt.deck.size() + dealt.played.size() + 1;
            for (Seat other = 1; other <= kSeatCount; ++other) {
                ASSERT_EQ(dealt.hand[other].size(), s.countCards(other)) << "seat " << other;
                all = all | dealt.hand[other];
                sizes += dealt.hand[other].size();
            }
            ASSERT_EQ(all.size(), kCardCount);
            ASSERT_EQ(sizes, kCardCount);
            ASSERT_EQ(dealt.hand[seat], s.cardLoc.at(seat));
            metFully += sampler.evidence().admits(dealt.hand) ? 1 : 0;
        }
        ASSERT_EQ(sampler.deals(), 20);
        EXPECT_GE(metFully, sampler.deals() - sampler.partial());
        deals += sampler.deals();
        partial += sampler.partial();
        plain += sampler.fallbacks();
    };
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        table.play(seed);
        if (HasFailure()) return;
    }
    EXPECT_GT(deals, 1000);
    // Giving up on the history is rare, or the deals are the plain ones after all.
    EXPECT_LT(partial * 20, deals);
    EXPECT_LE(plain, partial);
}

// Two games alike in everything the table saw, the history included, but with the unseen
// cards lying otherwise, look the same to the seat and get the same move; and the history is
// really part of what it sees.
TEST(StrongPlayer, SeesNothingOfTheHiddenCardsWithAHistory) {
    Table table;
    std::mt19937_64 r(3);
    int compared = 0, withHistory = 0, moved = 0;
    table.watch = [&](const GameState&, Seat seat, const ComputerMove&) {
        GameState& live = table.state();
        if (r() % 9 != 0) return;
        const Observation before = observe(live, seat, *table.players.memory);
        const ComputerMove move = strongestMove(live, seat, *table.players.memory, fixedOptions(60));
        const CardLocations truth = live.cardLoc;
        std::vector<Card> hidden;
        std::vector<std::int16_t> places;
        for (int c = 1; c <= kCardCount; ++c)
            if (const int at = live.cardLoc[c]; at == Deck || (at >= Hand1 && at <= Hand4 && at != seat)) {
                hidden.push_back(static_cast<Card>(c));
                places.push_back(static_cast<std::int16_t>(at));
            }
        std::shuffle(places.begin(), places.end(), r);
        for (std::size_t j = 0; j < hidden.size(); ++j) live.cardLoc[hidden[j]] = places[j];
        moved += live.cardLoc == truth ? 0 : 1;
        const Observation after = observe(live, seat, *table.players.memory);
        EXPECT_EQ(after, before);
        EXPECT_EQ(strongestMove(live, seat, *table.players.memory, fixedOptions(60)), move);
        for (int c = 1; c <= kCardCount; ++c) live.cardLoc[c] = truth[c];
        ++compared;
        withHistory += before.history.empty() ? 0 : 1;
    };
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        table.play(seed);
        if (HasFailure()) return;
    }
    EXPECT_GT(compared, 20);
    EXPECT_GT(withHistory, compared / 2);
    EXPECT_GT(moved, compared / 2);
}

// The history holds the moves of the game on the table as the table saw them, and nothing of
// another game: a new game starts it afresh, and a copy of the state is not the game followed.
TEST(GameMemory, KeepsTheMovesOfTheGameOnTheTable) {
    Table table;
    std::vector<PublicEvent> seen;
    std::size_t movesThisGame = 0;
    table.watch = [&](const GameState& s, Seat seat, const ComputerMove& move) {
        ++movesThisGame;
        const PublicHistory& history = observe(s, seat, *table.players.memory).history;
        ASSERT_EQ(std::count_if(history.begin(), history.end(), [](const PublicEvent& e) { return e.seat != 0; }),
                  static_cast<std::ptrdiff_t>(movesThisGame));
        // The move about to be made is already recorded, as the table saw it before.
        ASSERT_FALSE(history.empty());
        EXPECT_EQ(history.back().seat, seat);
        EXPECT_EQ(history.back().move, rollout::toPlay(move));
        EXPECT_EQ(history.back().reference, s.showCaseCard());
        EXPECT_EQ(history.back().handBefore, s.countCards(seat));
        EXPECT_TRUE(history.back().readable);
        seen = history;
    };
    table.play(4);
    ASSERT_GT(movesThisGame, 10u);
    const GameState& s = table.state();
    const PublicHistory& kept = observe(s, 1, *table.players.memory).history;
    ASSERT_EQ(kept.size(), seen.size());
    for (std::size_t k = 0; k < kept.size(); ++k) {
        const PublicEvent& e = kept[k];
        if (e.seat == 0) {
            // The turns of seat 1: only its hand changed in them, as the next move finds it.
            EXPECT_EQ(e.refilled, !e.returned.empty());
            if (k + 1 < kept.size()) {
                EXPECT_EQ(e.handCounts, kept[k + 1].handCounts);
            }
            for (Seat other = 2; k > 0 && other <= kSeatCount; ++other) {
                if (other != kept[k - 1].seat) {
                    EXPECT_EQ(e.handCounts[other], kept[k - 1].handCounts[other]);
                }
            }
            continue;
        }
        if (e.isTake()) {
            // The cards really taken, never more than asked.
            EXPECT_GE(e.taken, 0);
            EXPECT_LE(e.taken, e.move.kind == MoveKind::DrawOne ? 1 : seen[k].drawPenalty);
        }
        EXPECT_EQ(e.refilled, !e.returned.empty());
        if (k + 1 < kept.size() && kept[k + 1].seat == e.seat && !e.isTake() && kept[k + 1].handBefore > 0) {
            // The same seat again (its Skips brought the turn back): its hand shrank by its cards.
            EXPECT_EQ(kept[k + 1].handBefore, e.handBefore - e.move.count);
        }
    }
    EXPECT_TRUE(observe(GameState(s), 1, *table.players.memory).history.empty());
    movesThisGame = 0;
    table.play(5);
    const PublicHistory& next = observe(table.state(), 1, *table.players.memory).history;
    ASSERT_GT(movesThisGame, 0u);
    EXPECT_EQ(std::count_if(next.begin(), next.end(), [](const PublicEvent& e) { return e.seat != 0; }),
              static_cast<std::ptrdiff_t>(movesThisGame));
}

// A memory reads back only the game it followed. A table built where an old one stood has its
// game state at the same address and with the same game number, yet the old table's memory
// gives nothing for it, and the new table's memory holds the new game's moves alone.
TEST(GameMemory, NeverGivesTheHistoryOfAGameItDidNotFollow) {
    std::optional<Table> table;
    table.emplace();
    table->play(4);
    const std::shared_ptr<GameMemory> old = table->players.memory;
    ASSERT_FALSE(observe(table->state(), 1, *old).history.empty());
    const GameState* oldState = &table->state();
    const std::uint64_t oldId = table->state().gameId;
    table.reset();
    table.emplace();
    std::size_t moves = 0, checked = 0;
    table->watch = [&](const GameState& s, Seat seat, const ComputerMove&) {
        ++moves;
        if (&s != oldState || s.gameId != oldId) return;
        ++checked;
        EXPECT_TRUE(old->historyOf(s).empty());
        EXPECT_TRUE(observe(s, seat, *old).history.empty());
        const PublicHistory now = observe(s, seat, *table->players.memory).history;
        EXPECT_EQ(std::count_if(now.begin(), now.end(), [](const PublicEvent& e) { return e.seat != 0; }),
                  static_cast<std::ptrdiff_t>(moves));
        // What the hint reads with the old memory is the position alone.
        EXPECT_EQ(strongestMove(s, seat, *old, fixedOptions(40)), strongestMove(s, seat, fixedOptions(40)));
    };
    table->play(9);
    // The case is real: the new state stood where the old one did, with the same number.
    EXPECT_GT(checked, 10u);
}

// The bound the tournament measures against: every deal is the true one.
TEST(DealSampler, SeeingAllDealsTheTruth) {
    Table table;
    int checked = 0;
    rollout::FastRandom random(9);
    table.watch = [&](const GameState& s, Seat seat, const ComputerMove&) {
        DealSampler sampler = DealSampler::seeingAll(s, seat);
        for (int k = 0; k < 3; ++k) {
            rollout::SimGame dealt;
            sampler.deal(random, dealt);
            for (Seat other = 1; other <= kSeatCount; ++other) ASSERT_EQ(dealt.hand[other], s.cardLoc.at(other));
            ASSERT_EQ(dealt.deck, s.cardLoc.at(Deck));
            ASSERT_EQ(dealt.showcase, s.showCaseCard());
        }
        ++checked;
    };
    table.play(6);
    EXPECT_GT(checked, 10);
}

}  // namespace
}  // namespace kez
