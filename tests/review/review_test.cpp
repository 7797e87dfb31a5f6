#include "review/review.h"

#include <gtest/gtest.h>

#include <optional>

#include "ai/card_choice.h"
#include "ai/driver.h"
#include "ai/players.h"
#include "engine/human.h"
#include "engine/null_ports.h"
#include "engine/random.h"
#include "engine/start.h"
#include "record/recorder.h"
#include "record/replay_steps.h"
#include "selfplay/selfplay.h"

namespace kez::review {
namespace {

using record::GameRecord;

// Few deals keep the tests quick; the figures they check do not depend on their precision.
ReviewOptions quick(std::uint64_t seed = 3) {
    ReviewOptions options;
    options.seed = seed;
    options.deals = 48;
    return options;
}

GameRecord selfPlayRecord(std::uint64_t seed, int number, selfplay::HumanPolicy policy = selfplay::HumanPolicy::Mixed) {
    record::Recorder recorder;
    selfplay::Options options;
    options.seed = seed;
    options.policy = policy;
    options.chronicle = &recorder;
    selfplay::SelfPlay play(options);
    play.play(number);
    return recorder.record();
}

class FirstAnswer final : public Prompter {
public:
    Answer ask(const Message& m) override { return m.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok; }
    void showRuleMessage(const Phrase&) override {}
};

// A game in which seat 1 plays the card choice through the human's controls, except once:
// the first time it holds a single card that it could lay while nobody has gone out, it takes
// from the deck instead. The record, the index of that Take and the card it kept.
struct Planted {
    GameRecord record;
    std::size_t takeAt = 0;
    Card kept = 0;
    bool planted = false;
};

Planted plantBlunder(std::uint64_t seed) {
    NullTable table;
    NullPacer pacer;
    FirstAnswer prompter;
    Mt19937Random random(seed);
    NullResults results;
    record::Recorder recorder;
    Game game{GameState{}, table, pacer, prompter, random, results, {}};
    game.computerTurn = [](Game& g, Seat seat) { return computerTurn(g, seat); };
    game.chronicle = &recorder;
    StartOptions start;
    start.names[1] = "Self";
    start.firstTurnIndex = static_cast<std::int16_t>(seed % kSeatCount);
    resetGame(game);
    startGame(game, start);
    GameState& s = game.state;
    Planted out;
    const auto run = [](Task task) { EXPECT_TRUE(std::move(task).start()); };
    for (int guard = 0; !s.gameOver && guard < 2000; ++guard) {
        if (s.phase == kez::TurnPhase::WaitingGo) {
            run(clickAction(game));
            continue;
        }
        if (s.whoseTurn != 1) break;
        const ComputerMove move = cardChoice(s, 1);
        bool nobodyOut = true;
        for (int seat = 1; seat <= kSeatCount; ++seat) nobodyOut = nobodyOut && s.placing[seat] == 0;
        const bool blunder = !out.planted && nobodyOut && s.countCards(Hand1) == 1 && move.cards.size() == 1;
        if (blunder || move.cards.empty()) {
            if (blunder) {
                out.planted = true;
                out.takeAt = recorder.record().actions.size();
                out.kept = move.cards[0];
            }
            run(clickDeck(game));
            run(clickAction(game));
            continue;
        }
        for (Card card : move.cards) {
            int slot = 0;
            for (int c = 1; c <= card; ++c) slot += s.cardLoc[c] == Hand1 ? 1 : 0;
            clickHandCard(game, slot);
            putCard(game);
        }
        run(clickAction(game));
    }
    out.record = recorder.record();
    return out;
}

// The planted blunder is marked a mistake: laying the last card would have won outright, and
// the review says so with the move it should have been.
TEST(Review, MarksTakingInsteadOfLayingTheLastCardAMistake) {
    Planted planted;
    for (std::uint64_t seed = 1; seed < 40 && !planted.planted; ++seed) planted = plantBlunder(seed);
    ASSERT_TRUE(planted.planted);
    ASSERT_TRUE(record::replayRecord(planted.record).faithful);

    const std::optional<ReviewResult> review = reviewGame(planted.record, quick());
    ASSERT_TRUE(review);
    const Decision* blunder = nullptr;
    for (const Decision& d : review->decisions)
        if (d.firstAction == planted.takeAt) blunder = &d;
    ASSERT_NE(blunder, nullptr);
    EXPECT_TRUE(blunder->moves[blunder->made].cards.empty());
    EXPECT_EQ(blunder->moves[blunder->best()].cards, std::vector<Card>{planted.kept});
    EXPECT_DOUBLE_EQ(blunder->chanceBefore(), 1.0);
    EXPECT_GE(blunder->costPoints(), kMistakePoints);
    EXPECT_EQ(blunder->verdict(), Verdict::Mistake);
    EXPECT_GE(review->summary().mistakes, 1);
}

// A record in which one card the loser drew and held to the end is replaced by a card that
// never left the deck: the two games show seat 1 exactly the same things, and the review
// must judge them alike, though the hidden hands differ at every decision.
TEST(Review, NeverReadsTheHiddenCards) {
    for (int number = 1; number <= 30; ++number) {
        const GameRecord original = selfPlayRecord(17, number);
        const record::ReplaySteps steps(original);
        ASSERT_TRUE(steps.faithful());
        const GameState& end = steps.state(steps.count() - 1);
        Seat loser = 0;
        for (int seat = 2; seat <= kSeatCount; ++seat)
            if (end.placing[seat] == 4) loser = static_cast<Seat>(seat);
        if (loser == 0) continue;
        const auto drawnTimes = [&](Card c) { return std::count(original.draws.begin(), original.draws.end(), c); };
        // A card drawn once, by the loser, and kept to the end: from its draw on the loser
        // holds it in one record and the never-drawn card in the other.
        std::size_t held = original.draws.size();
        for (std::size_t k = original.draws.size(); k-- > 0;)
            if (end.cardLoc[original.draws[k]] == loser && drawnTimes(original.draws[k]) == 1) held = k;
        Card neverDrawn = 0;
        for (int c = 1; c <= kCardCount && neverDrawn == 0; ++c)
            if (drawnTimes(static_cast<Card>(c)) == 0) neverDrawn = static_cast<Card>(c);
        if (held == original.draws.size() || neverDrawn == 0 || steps.humanTurnStarts().size() < 3) continue;

        GameRecord other = original;
        other.draws[held] = neverDrawn;
        const record::ReplaySteps otherSteps(other);
        ASSERT_TRUE(otherSteps.faithful()) << otherSteps.problem();
        // The hidden hands differ at the decisions after the swapped draw; a game with none
        // after it would show nothing.
        int differing = 0;
        for (std::size_t start : steps.humanTurnStarts())
            differing += steps.state(start).cardLoc == otherSteps.state(start).cardLoc ? 0 : 1;
        if (differing == 0) continue;

        const std::vector<SeatView> views = seatViews(original, 0);
        const std::vector<SeatView> otherViews = seatViews(other, 0);
        ASSERT_EQ(views.size(), steps.humanTurnStarts().size());
        ASSERT_EQ(views.size(), otherViews.size());
        for (std::size_t k = 0; k < views.size(); ++k) {
            EXPECT_EQ(views[k].firstAction, otherViews[k].firstAction);
            EXPECT_TRUE(views[k].seen == otherViews[k].seen) << "decision " << k;
        }
        // The history was read: the computer seats' moves are in it.
        EXPECT_FALSE(views.back().seen.history.empty());

        const std::optional<ReviewResult> a = reviewGame(original, quick());
        const std::optional<ReviewResult> b = reviewGame(other, quick());
        ASSERT_TRUE(a && b);
        EXPECT_EQ(*a, *b);
        return;
    }
    FAIL() << "no game had a card to swap";
}

// Takes seat 1's observation at the start of each of its turns from the table itself, with
// the history the table's own memory kept, while the game is played.
class TurnWatcher final : public Chronicle {
public:
    void started(const GameState& state) override {
        state_ = &state;
        recorder.started(state);
        seen.clear();
    }
    void humanAction(HumanAction step, Card card) override {
        const bool starts = (step == HumanAction::Put && !putting_) || step == HumanAction::Take;
        if (starts) seen.push_back(observe(*state_, 1, *memory));
        putting_ = step == HumanAction::Put;
        recorder.humanAction(step, card);
    }
    void computerMove(Seat seat, const ComputerMove& move) override {
        putting_ = false;
        recorder.computerMove(seat, move);
    }
    void drawn(Card card) override { recorder.drawn(card); }
    void ended(const GameState& state) override { recorder.ended(state); }

    record::Recorder recorder;
    std::vector<Observation> seen;
    const GameMemory* memory = nullptr;  // the one that follows the game for its players

private:
    const GameState* state_ = nullptr;
    bool putting_ = false;
};

// The history the review rebuilds by following the replay is the one the table kept in play:
// at every turn of seat 1, the observation is the one a hint or the Strong player got then,
// the moves of a Strong seat (which tell nothing of its hand) marked as such.
TEST(Review, SeesEachTurnAsTheTableShowedIt) {
    TurnWatcher watcher;
    selfplay::Options options;
    options.seed = 6;
    options.chronicle = &watcher;
    options.players.strength[3] = Strength::Strong;
    options.players.strong.rollouts = 16;
    options.players.strong.timeBudgetMs = 0;
    watcher.memory = options.players.memory.get();
    selfplay::SelfPlay play(options);
    std::size_t compared = 0;
    for (int g = 1; g <= 4; ++g) {
        play.play(g);
        const std::vector<SeatView> views = seatViews(watcher.recorder.record(), 1u << 3);
        ASSERT_EQ(views.size(), watcher.seen.size()) << "game " << g;
        for (std::size_t k = 0; k < views.size(); ++k) {
            ASSERT_TRUE(views[k].seen == watcher.seen[k]) << "game " << g << ", turn " << k;
            ++compared;
        }
        // Read as the card choice's moves, seat 3's would say what it did not hold.
        const std::vector<SeatView> misread = seatViews(watcher.recorder.record(), 0);
        ASSERT_FALSE(misread.empty());
        EXPECT_FALSE(misread.back().seen == views.back().seen);
    }
    EXPECT_GT(compared, 20u);
}

// The same record and seed give the same review; another seed deals otherwise.
TEST(Review, IsDeterministicForARecordAndSeed) {
    const GameRecord game = selfPlayRecord(3, 2);
    const std::optional<ReviewResult> a = reviewGame(game, quick(5));
    const std::optional<ReviewResult> b = reviewGame(game, quick(5));
    const std::optional<ReviewResult> c = reviewGame(game, quick(6));
    ASSERT_TRUE(a && b && c);
    ASSERT_FALSE(a->decisions.empty());
    EXPECT_EQ(*a, *b);
    EXPECT_NE(a->decisions, c->decisions);
    EXPECT_TRUE(reviewFits(*a, game));
}

// Every turn of seat 1 is there with its move as made; a turn with a single move allowed
// costs nothing and is not counted; the summary adds up the decisions.
TEST(Review, JudgesEveryTurnOfSeatOne) {
    const GameRecord game = selfPlayRecord(9, 4);
    const record::ReplaySteps steps(game);
    const std::optional<ReviewResult> review = reviewGame(game, quick());
    ASSERT_TRUE(review);
    ASSERT_EQ(review->decisions.size(), steps.humanTurnStarts().size());
    int counted = 0, inaccuracies = 0, mistakes = 0;
    double cost = 0;
    for (std::size_t k = 0; k < review->decisions.size(); ++k) {
        const Decision& d = review->decisions[k];
        EXPECT_EQ(d.firstAction, steps.humanTurnStarts()[k]);
        EXPECT_EQ(d.moves[d.made].cards, record::humanTurnAt(game, d.firstAction).laid);
        EXPECT_GE(d.chanceBefore(), d.chanceAfter());
        EXPECT_EQ(d.deals, d.winOpen ? 48u : 0u);
        EXPECT_TRUE(!d.forced() || d.costPoints() == 0.0);
        if (!d.counts()) continue;
        ++counted;
        cost += d.costPoints();
        inaccuracies += d.verdict() == Verdict::Inaccuracy ? 1 : 0;
        mistakes += d.verdict() == Verdict::Mistake ? 1 : 0;
    }
    const ReviewSummary s = review->summary();
    EXPECT_EQ(s.decisions, counted);
    EXPECT_EQ(s.inaccuracies, inaccuracies);
    EXPECT_EQ(s.mistakes, mistakes);
    ASSERT_GT(counted, 0);
    EXPECT_DOUBLE_EQ(s.averageCost, cost / counted);
}

// The thresholds, in whole deals: exactly 10 and 20 points mark, a hair less does not.
TEST(Review, VerdictsAtTheThresholds) {
    struct Case {
        std::uint32_t best, made;
        Verdict verdict;
    };
    const Case cases[] = {{500, 500, Verdict::Good},       {500, 401, Verdict::Good},
                          {500, 400, Verdict::Inaccuracy}, {500, 301, Verdict::Inaccuracy},
                          {500, 300, Verdict::Mistake},    {1000, 0, Verdict::Mistake}};
    for (const Case& c : cases) {
        Decision d;
        d.deals = 1000;
        d.moves = {{{}, c.made}, {{5}, c.best}};
        d.made = 0;
        EXPECT_EQ(d.verdict(), c.verdict) << c.best << " " << c.made;
    }
}

// Cancelled at any point, the review returns nothing; the progress counts up to the end.
TEST(Review, ACancelledReviewReturnsNothing) {
    const GameRecord game = selfPlayRecord(9, 4);
    std::atomic<bool> cancel{false};
    std::size_t seen = 0, total = 0;
    const std::optional<ReviewResult> stopped = reviewGame(
        game, quick(),
        [&](std::size_t done, std::size_t all) {
            seen = done;
            total = all;
            if (done == 2) cancel = true;
        },
        &cancel);
    EXPECT_FALSE(stopped);
    EXPECT_EQ(seen, 2u);
    EXPECT_GT(total, 2u);

    std::size_t last = 0;
    const std::optional<ReviewResult> whole =
        reviewGame(game, quick(), [&](std::size_t done, std::size_t all) { last = done == all ? done : 0; });
    ASSERT_TRUE(whole);
    EXPECT_EQ(last, whole->decisions.size());
}

// A record that does not replay has no review.
TEST(Review, ARecordThatDoesNotReplayHasNone) {
    GameRecord game = selfPlayRecord(9, 4);
    game.draws.pop_back();
    EXPECT_FALSE(reviewGame(game, quick()));
}

// The encoding gives back the review exactly; every cut and every changed byte is refused.
TEST(ReviewEncoding, RoundTripsAndRefusesEveryDamage) {
    const GameRecord game = selfPlayRecord(12, 1);
    const std::optional<ReviewResult> review = reviewGame(game, quick());
    ASSERT_TRUE(review);
    const std::vector<std::uint8_t> bytes = encodeReview(*review);
    const DecodedReview back = decodeReview(bytes);
    ASSERT_TRUE(back.ok()) << reviewErrorText(back.error);
    EXPECT_EQ(back.review, *review);
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        ASSERT_FALSE(decodeReview(std::span(bytes).first(cut)).ok()) << cut;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::vector<std::uint8_t> changed = bytes;
        changed[at] ^= 0x10;
        ASSERT_FALSE(decodeReview(changed).ok()) << at;
    }
}

// Contents that pass the checksum but cannot be a review: each refused with its reason.
TEST(ReviewEncoding, RefusesFiguresThatCannotBe) {
    ReviewResult good;
    good.seed = 9;
    Decision d;
    d.firstAction = 4;
    d.lastAction = 6;
    d.deals = 10;
    d.moves = {{{}, 3}, {{12, 30}, 7}};
    good.decisions = {d, d};
    good.decisions[1].firstAction = 9;
    good.decisions[1].lastAction = 9;
    ASSERT_TRUE(decodeReview(encodeReview(good)).ok());

    struct Case {
        const char* what;
        void (*spoil)(ReviewResult&);
    };
    const Case cases[] = {
        {"more wins than deals", [](ReviewResult& r) { r.decisions[0].moves[1].wins = 11; }},
        {"the move made past the moves", [](ReviewResult& r) { r.decisions[0].made = 2; }},
        {"no moves", [](ReviewResult& r) { r.decisions[0].moves.clear(); }},
        {"a card twice in a move", [](ReviewResult& r) { r.decisions[0].moves[1].cards = {12, 12}; }},
        {"a card out of the pack", [](ReviewResult& r) { r.decisions[0].moves[1].cards = {89}; }},
        {"a turn that ends before it starts", [](ReviewResult& r) { r.decisions[0].lastAction = 3; }},
        {"turns out of order", [](ReviewResult& r) { r.decisions[1].firstAction = 5; }},
        {"deals where nothing was open", [](ReviewResult& r) { r.decisions[0].winOpen = false; }},
    };
    for (const Case& c : cases) {
        ReviewResult bad = good;
        c.spoil(bad);
        EXPECT_EQ(decodeReview(encodeReview(bad)).error, ReviewError::BadValue) << c.what;
    }
    std::vector<std::uint8_t> other = encodeReview(good);
    other[3] = 2;
    EXPECT_EQ(decodeReview(other).error, ReviewError::OtherVersion);
    EXPECT_EQ(decodeReview(std::vector<std::uint8_t>{'K', 'Z', 'R', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).error,
              ReviewError::NotAReview);
}

}  // namespace
}  // namespace kez::review
