#include "selfplay.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <ostream>
#include <thread>

#include "engine/human.h"
#include "engine/invariants.h"
#include "engine/rules.h"
#include "engine/start.h"

namespace kez::selfplay {

namespace {

constexpr std::size_t kViolationsKept = 20;

std::uint64_t splitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

void hashInto(std::uint64_t& h, std::uint64_t value) { h = splitMix(h ^ value); }

void appendCards(std::string& out, const std::vector<Card>& cards) {
    out += '[';
    for (std::size_t k = 0; k < cards.size(); ++k) {
        if (k > 0) out += ',';
        out += std::to_string(cards[k]);
    }
    out += ']';
}

// Position of the card among the human's cards in ascending number: its display slot.
int slotOf(const GameState& s, Card card) {
    int slot = 0;
    for (Card c : s.cardLoc.at(Hand1)) {
        if (c > card) break;
        ++slot;
    }
    return slot;
}

std::vector<Card> puttableCards(const GameState& s) {
    std::vector<Card> out;
    for (int c = 1; c <= kCardCount; ++c)
        if (s.cardLoc[c] == Hand1 && checkPut(s, c) == Refusal::None) out.push_back(static_cast<Card>(c));
    return out;
}

}  // namespace

Answer CountingPrompter::ask(const Message& m) {
    messages.push_back("message box \"" + m.title.english() + "\": " + m.text.english());
    return m.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
}

std::string traceLine(int gameNumber, const GameState& s, Seat seat, const ComputerMove& move) {
    std::string line = "{\"game\":" + std::to_string(gameNumber) + ",\"seat\":" + std::to_string(seat) + ",\"hand\":";
    appendCards(line, s.cardsAt(seat));
    line += ",\"ref\":" + std::to_string(s.showCaseCard());
    line += ",\"penalty\":" + std::to_string(s.drawPenalty);
    line += ",\"direction\":" + std::to_string(s.direction);
    line += ",\"still\":[";
    for (int k = 1; k <= kSeatCount; ++k) line += std::string(k > 1 ? "," : "") + (s.stillPlaying[k] ? "1" : "0");
    line += "],\"nextHasOne\":";
    line += s.hasOneCard(nextActiveSeat(s, seat)) ? "true" : "false";
    line += ",\"move\":\"";
    line += moveKindName(move.kind);
    line += "\",\"cards\":";
    appendCards(line, move.cards);
    line += '}';
    return line;
}

SelfPlay::SelfPlay(Options options) : options_(options) {
    options_.players.thinkAside = false;  // nothing here waits, so nothing may think aside
    // The history of a self-play game is read by its Strong seats, or by a caller that follows
    // the games with a chronicle (the review's test does); no hint is asked here. A table with
    // neither follows none: keeping it took a third of the time of such a game.
    if (!anyStrongSeat() && options_.chronicle == nullptr) options_.players.memory = nullptr;
    game_.computerTurn = [this](Game& game, Seat seat) { return computerTurn(game, seat, this, &options_.players); };
    game_.chronicle = options_.chronicle;
}

bool SelfPlay::anyStrongSeat() const {
    for (int seat = 1; seat <= kSeatCount; ++seat)
        if (options_.players.strength[static_cast<std::size_t>(seat)] == Strength::Strong) return true;
    return false;
}

bool SelfPlay::tournament() const { return options_.tournament || anyStrongSeat(); }

GameResult SelfPlay::play(int gameNumber) {
    gameNumber_ = gameNumber;
    result_ = {};
    abandoned_ = false;
    const std::uint64_t gameSeed = splitMix(options_.seed ^ splitMix(static_cast<std::uint64_t>(gameNumber)));
    random_ = Mt19937Random(gameSeed);
    choices_.seed(splitMix(gameSeed));
    prompter_.messages.clear();

    GameState& s = game_.state;
    // Every speed and the finish option pass through the pause arithmetic, though nothing waits.
    s.speedIndex = static_cast<std::int16_t>(1 + choices_() % 4);
    s.speedMaxWhenFinish = choices_() % 2 == 0;

    StartOptions start;
    start.ratedMode = static_cast<std::int16_t>(1 + choices_() % 2);
    start.names[1] = "Self";
    start.firstTurnIndex = static_cast<std::int16_t>(choices_() % 5);
    if (tournament()) {
        // A rated game would play every seat Normal; each seat leads as often as the others.
        start.ratedMode = 2;
        start.firstTurnIndex = static_cast<std::int16_t>((gameNumber - 1) % kSeatCount);
    }
    start.dealIndex = static_cast<std::int16_t>(choices_() % 3);
    start.directionIndex = static_cast<std::int16_t>(choices_() % 2);
    resetGame(game_);
    startGame(game_, start);
    check("start");

    while (!s.gameOver) {
        if (result_.turns >= options_.maxTurns) {
            violation("game " + std::to_string(gameNumber) + " has not ended after " +
                      std::to_string(options_.maxTurns) + " turns");
            break;
        }
        if (s.phase == TurnPhase::WaitingGo) {
            run(clickAction(game_), "Go");
            check("Go");
        } else if (s.whoseTurn == 1) {
            ++result_.turns;
            humanTurn();
        } else {
            violation("the turn is stuck with seat " + std::to_string(s.whoseTurn));
            break;
        }
    }

    if (s.gameOver) {
        result_.ended = true;
        std::array<int, kSeatCount + 1> given{};
        for (int seat = 1; seat <= kSeatCount; ++seat) {
            if (s.placing[seat] >= 1 && s.placing[seat] <= 4) ++given[s.placing[seat]];
            if (s.stillPlaying[seat]) violation("seat " + std::to_string(seat) + " still playing after the end");
        }
        for (int p = 1; p <= 4; ++p)
            if (given[p] != 1) violation("placing " + std::to_string(p) + " given " + std::to_string(given[p]) + " times");
    }
    result_.placing = s.placing;
    for (int c = 1; c <= kCardCount; ++c) hashInto(result_.fingerprint, static_cast<std::uint64_t>(s.cardLoc[c]));
    return result_;
}

void SelfPlay::humanTurn() {
    GameState& s = game_.state;
    if (options_.players.strongAt(s, 1)) {
        const auto started = std::chrono::steady_clock::now();
        StrongStats stats;
        const ComputerMove move = options_.players.seesAll ? strongChoiceSeeingAll(s, 1, options_.players.strong, &stats)
                                                           : strongChoice(options_.players.memory != nullptr ? observe(s, 1, *options_.players.memory) : observe(s, 1), options_.players.strong, &stats);
        thought(1, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count(), stats);
        note(move);
        if (move.cards.empty()) takeCards();
        else putCards(move.cards);
        return;
    }
    const bool followChoice = options_.policy == HumanPolicy::CardChoice || tournament() || choices_() % 2 == 0;
    if (followChoice) {
        cardChoiceInto(s, 1, humanMove_);
        note(humanMove_);
        if (humanMove_.cards.empty()) takeCards();
        else putCards(humanMove_.cards);
        return;
    }
    // A random legal action: taking is always one of them, and after each card put the
    // turn may go on with a further card of the same symbol or end.
    std::vector<Card> legal = puttableCards(s);
    std::size_t pick = choices_() % (legal.size() + 1);
    if (pick == legal.size()) {
        note({MoveKind::DrawOne, {}});
        takeCards();
        return;
    }
    std::vector<Card> laid;
    while (pick < legal.size()) {
        const Card card = legal[pick];
        laid.push_back(card);
        clickHandCard(game_, slotOf(s, card));
        putCard(game_);
        if (s.cardLoc[card] != ActiveTempSC) {
            violation("the human's legal card " + std::to_string(card) + " was not put");
            return;
        }
        legal = puttableCards(s);
        pick = choices_() % (legal.size() + 1);
    }
    note({MoveKind::MultiPlay, laid});
    if (laid.size() >= 2) ++result_.humanMultiCardTurns;
    if (s.phase != TurnPhase::CardsLaid) violation("no \"Next turn\" after putting cards");
    run(clickAction(game_), "Next turn");
    check("the human's turn");
}

void SelfPlay::putCards(const std::vector<Card>& cards) {
    GameState& s = game_.state;
    if (cards.size() >= 2) ++result_.humanMultiCardTurns;
    for (Card card : cards) {
        clickHandCard(game_, slotOf(s, card));
        if (!s.putVisible) violation("\"Put Card\" not offered for card " + std::to_string(card));
        putCard(game_);
        if (s.cardLoc[card] != ActiveTempSC) {
            violation("the human's card " + std::to_string(card) + " was not put");
            return;
        }
    }
    run(clickAction(game_), "Next turn");
    check("the human's turn");
}

void SelfPlay::takeCards() {
    ++result_.humanTakes;
    run(clickDeck(game_), "the deck");
    if (game_.state.phase != TurnPhase::CardsTaken) violation("no \"OK\" after taking cards");
    run(clickAction(game_), "OK");
    check("the human's take");
}

void SelfPlay::run(Task task, const char* what) {
    if (!std::move(task).start()) violation(std::string(what) + " waited although the pacer never waits");
}

void SelfPlay::beforeMove(const GameState& state, Seat seat, const ComputerMove& move) {
    ++result_.turns;
    if (options_.trace != nullptr) *options_.trace << traceLine(gameNumber_, state, seat, move) << '\n';
    hashInto(result_.fingerprint, static_cast<std::uint64_t>(seat));
    note(move);
}

void SelfPlay::afterMove(const GameState&, Seat seat) {
    check(seat == 2 ? "a move of seat 2" : seat == 3 ? "a move of seat 3" : "a move of seat 4");
    // A game that runs away among the computer seats is abandoned the way Cancel Game
    // abandons it: the driver finds its game gone and returns.
    if (result_.turns >= options_.maxTurns && !game_.state.gameOver) {
        resetTable(game_);
        abandoned_ = true;
    }
}

void SelfPlay::thought(Seat, double milliseconds, const StrongStats& stats) {
    result_.thinkMs.push_back(milliseconds);
    result_.deals += stats.deals;
    result_.partialDeals += stats.partialDeals;
    result_.plainDeals += stats.plainDeals;
}

void SelfPlay::note(const ComputerMove& move) {
    hashInto(result_.fingerprint, static_cast<std::uint64_t>(move.kind));
    for (Card c : move.cards) hashInto(result_.fingerprint, static_cast<std::uint64_t>(c));
}

void SelfPlay::check(const char* after) {
    const GameState& s = game_.state;
    if (abandoned_) return;  // the table has been cleared; there is no game left to check
    hashInto(result_.fingerprint, static_cast<std::uint64_t>(s.whoseTurn * 8 + s.direction));
    for (const std::string& m : prompter_.messages) violation(std::string("after ") + after + ": " + m);
    prompter_.messages.clear();
    if (!options_.checkInvariants) return;
    for (const std::string& line : checkInvariants(s)) violation(std::string("after ") + after + ": " + line);
    // The card choice answers a penalty by the kind of the reference card.
    const Card r = s.showCaseCard();
    if (s.drawPenalty > 0 && !isDraw2(s, r) && !isDraw4(s, r))
        violation(std::string("after ") + after + ": a penalty is pending on a reference card that draws none");
}

void SelfPlay::violation(std::string text) {
    ++result_.violationCount;
    if (result_.violations.size() < kViolationsKept)
        result_.violations.push_back("game " + std::to_string(gameNumber_) + ": " + std::move(text));
}

std::vector<GameResult> playGames(const Options& options, int first, int count, int jobs) {
    std::vector<GameResult> results(static_cast<std::size_t>(std::max(count, 0)));
    Options own = options;
    own.trace = nullptr;
    own.chronicle = nullptr;
    // Each thread takes the next game not yet taken; what it plays depends on the number alone.
    std::atomic<int> next{0};
    const auto work = [&] {
        // A memory of its own for each thread's table: copied options share the one they were
        // given, which would follow whichever table moved last, from another thread.
        Options mine = own;
        mine.players.memory = std::make_shared<GameMemory>();
        SelfPlay selfPlay(mine);
        for (int k = next++; k < count; k = next++) results[static_cast<std::size_t>(k)] = selfPlay.play(first + k);
    };
    std::vector<std::thread> helpers;
    for (int j = 1; j < std::min(jobs, count); ++j) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();
    return results;
}

}  // namespace kez::selfplay
