#include "engine/human.h"
#include "record/replay_steps.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "record/recorder.h"
#include "selfplay/selfplay.h"

namespace kez::record {
namespace {

// Everything of a table a replay must bring back: where every card lies and the state of the
// turn. The tallies are left out, since in self-play they run on from game to game.
std::string tableOf(const GameState& s) {
    std::ostringstream out;
    for (int c = 1; c <= kCardCount; ++c) out << s.cardLoc[c] << ',';
    out << "|turn " << s.whoseTurn << " dir " << s.direction << " penalty " << s.drawPenalty << " skip " << s.skipCount
        << " rev " << s.reverseCount << " over " << s.gameOver << " draw " << s.mayDraw << " caption " << kez::actionCaption(s.phase).source
        << " put";
    for (Card c : s.putThisTurn) out << ' ' << c;
    for (int seat = 1; seat <= kSeatCount; ++seat) out << " | " << s.stillPlaying[seat] << ' ' << s.placing[seat];
    return out.str();
}

// Keeps the table as the game had it before each action and at its end.
class StateKeeper final : public Chronicle {
public:
    void started(const GameState& state) override {
        state_ = &state;
        before.clear();
        recorder.started(state);
    }
    void humanAction(HumanAction step, Card card) override {
        before.push_back(tableOf(*state_));
        recorder.humanAction(step, card);
    }
    void computerMove(Seat seat, const ComputerMove& move) override {
        before.push_back(tableOf(*state_));
        recorder.computerMove(seat, move);
    }
    void drawn(Card card) override { recorder.drawn(card); }
    void ended(const GameState& state) override {
        atEnd = tableOf(state);
        recorder.ended(state);
    }

    Recorder recorder;
    std::vector<std::string> before;
    std::string atEnd;

private:
    const GameState* state_ = nullptr;
};

struct PlayedGame {
    GameRecord record;
    std::vector<std::string> before;
    std::string atEnd;
};

class Games {
public:
    explicit Games(std::uint64_t seed) {
        selfplay::Options options;
        options.seed = seed;
        options.chronicle = &keeper_;
        selfPlay_.emplace(options);
    }
    PlayedGame play(int number) {
        selfPlay_->play(number);
        return {keeper_.recorder.record(), keeper_.before, keeper_.atEnd};
    }

private:
    StateKeeper keeper_;
    std::optional<selfplay::SelfPlay> selfPlay_;
};

// The replay's steps are the game's states: every step before an action, and the end. Over a
// run of games, among them a refill of the deck and a chain of penalties answered and then
// taken, the steps at those moments (and first, middle and last of every game) are the
// states the game had there.
TEST(ReplaySteps, ReachTheStatesTheGameHad) {
    Games games(21);
    bool sawRefill = false, sawChain = false, sawChainTaken = false;
    for (int g = 1; g <= 60 && !(sawRefill && sawChain && sawChainTaken); ++g) {
        const PlayedGame played = games.play(g);
        const ReplaySteps steps(played.record);
        ASSERT_TRUE(steps.faithful()) << "game " << g << ": " << steps.problem();
        ASSERT_TRUE(steps.ended());
        ASSERT_EQ(steps.count(), played.before.size() + 1) << "game " << g;
        ASSERT_EQ(steps.actionCount(), played.record.actions.size());
        const std::size_t last = steps.count() - 1;
        for (std::size_t k : {std::size_t{0}, last / 2, last - 1})
            ASSERT_EQ(tableOf(steps.state(k)), played.before[k]) << "game " << g << ", step " << k;
        EXPECT_EQ(tableOf(steps.state(last)), played.atEnd) << "game " << g;
        EXPECT_TRUE(steps.event(last - 1).gameEnded);
        EXPECT_FALSE(steps.event(last - 1).finished.empty());

        for (std::size_t k = 0; k < steps.actionCount(); ++k) {
            const StepEvent& e = steps.event(k);
            const GameState& before = steps.state(k);
            const GameState& after = steps.state(k + 1);
            if (e.refilled) {
                sawRefill = true;
                ASSERT_EQ(tableOf(before), played.before[k]) << "game " << g << ", refill at " << k;
                // The pile went back: the deck after the action holds cards that lay face up before.
                bool fromPile = false;
                for (int c = 1; c <= kCardCount; ++c)
                    fromPile = fromPile || (before.cardLoc[c] == Played && after.cardLoc[c] != Played);
                EXPECT_TRUE(fromPile) << "game " << g << ", action " << k;
            }
            if (e.penaltyBefore > 0 && e.penaltyAfter > e.penaltyBefore) {
                sawChain = true;
                ASSERT_EQ(tableOf(before), played.before[k]) << "game " << g << ", penalty raised at " << k;
                ASSERT_EQ(e.laid.size(), 1u);
            }
            if (e.tookPenalty && e.penaltyBefore > 2) {
                sawChainTaken = true;
                ASSERT_EQ(tableOf(before), played.before[k]) << "game " << g << ", penalty taken at " << k;
                EXPECT_EQ(e.penaltyAfter, 0);
                // The penalty came into the hand, but for cards the full hand sent to the pile
                // or a deck and pile that ran short.
                EXPECT_LE(e.taken.size() + e.overflow.size(), static_cast<std::size_t>(e.penaltyBefore));
                EXPECT_EQ(static_cast<int>(e.taken.size()),
                          after.countCards(e.seat) - before.countCards(e.seat));
                EXPECT_GT(e.taken.size(), 0u);
            }
        }
    }
    EXPECT_TRUE(sawRefill);
    EXPECT_TRUE(sawChain);
    EXPECT_TRUE(sawChainTaken);
}

// What each action did is told as the cards moved: a card put lies in the turn's strip, a take
// brings its cards into the hand, and the turns of seat 1 are found where they begin.
TEST(ReplaySteps, TellWhatEachActionDid) {
    Games games(5);
    const PlayedGame played = games.play(3);
    const ReplaySteps steps(played.record);
    ASSERT_TRUE(steps.faithful()) << steps.problem();
    std::size_t turns = 0;
    for (std::size_t k = 0; k < steps.actionCount(); ++k) {
        const StepEvent& e = steps.event(k);
        const RecordedAction& a = played.record.actions[k];
        EXPECT_EQ(e.seat, a.seat);
        if (a.seat == 1 && a.step == HumanAction::Put) {
            ASSERT_EQ(e.laid, std::vector<Card>{a.card});
            EXPECT_EQ(steps.state(k + 1).cardLoc[a.card], ActiveTempSC);
        }
        if (a.seat == 1 && a.step == HumanAction::Take) {
            EXPECT_FALSE(e.taken.empty());
            for (Card c : e.taken) EXPECT_EQ(steps.state(k + 1).cardLoc[c], Hand1);
        }
        if (a.seat != 1) {
            EXPECT_EQ(e.laid, a.move.cards);
        }
        if (startsHumanTurn(played.record, k)) {
            ASSERT_LT(turns, steps.humanTurnStarts().size());
            EXPECT_EQ(steps.humanTurnStarts()[turns++], k);
            EXPECT_EQ(steps.state(k).whoseTurn, 1);
        }
    }
    EXPECT_EQ(turns, steps.humanTurnStarts().size());
    EXPECT_GT(turns, 0u);
}

// Back and forth, by one and by jumps, every step shows the same table each time it is
// reached, and the same as a second replay of the record shows there.
TEST(ReplaySteps, SteppingBackAndForthGivesIdenticalStates) {
    Games games(8);
    const PlayedGame played = games.play(2);
    const ReplaySteps steps(played.record);
    ASSERT_TRUE(steps.faithful());
    std::vector<std::string> first;
    for (std::size_t k = 0; k < steps.count(); ++k) first.push_back(tableOf(steps.state(k)));
    for (std::size_t k = steps.count(); k-- > 0;) ASSERT_EQ(tableOf(steps.state(k)), first[k]) << k;
    const ReplaySteps again(played.record);
    ASSERT_EQ(again.count(), steps.count());
    for (std::size_t k = 0, jump = 7; k < 3 * steps.count(); ++k, jump = (jump * 31 + 11) % steps.count())
        ASSERT_EQ(tableOf(again.state(jump)), first[jump]) << jump;
}

// A record that parts from the rules gives the steps up to where it does, each the game's
// own, and says where it parted.
TEST(ReplaySteps, AWrongRecordGivesTheStepsItHas) {
    Games games(4);
    const PlayedGame played = games.play(1);
    GameRecord wrong = played.record;
    const std::size_t bad = wrong.actions.size() / 2;
    wrong.actions[bad].seat = wrong.actions[bad].seat == 2 ? 3 : 2;
    wrong.actions[bad].move = {MoveKind::DrawOne, {}};
    const ReplaySteps broken(wrong);
    EXPECT_FALSE(broken.faithful());
    EXPECT_FALSE(broken.problem().empty());
    EXPECT_LE(broken.count(), bad + 2);
    for (std::size_t k = 0; k + 1 < broken.count() && k < bad; ++k) EXPECT_EQ(tableOf(broken.state(k)), played.before[k]);
}

}  // namespace
}  // namespace kez::record
