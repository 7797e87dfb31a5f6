/*
 * Converts between Play and ComputerMove, seeds and steps the rollout generator, and keeps the
 * SimGame bookkeeping that apply and playOut in the header rely on. The card choice reads a
 * SimGame through SimView, which can hide held-back cards from a seat's hand; keepingChoice uses
 * this to offer cards one kind at a time. passTurn ends the game once fewer than two seats remain,
 * finish gives the lowest free place, and endGame gives each remaining seat place 4.
 */
#include "rollout.h"

namespace kez::rollout {



ComputerMove toComputerMove(const Play& play) {
    ComputerMove m;
    m.kind = play.kind;
    // Only the first count cards are live; the rest of the fixed array is left out.
    m.cards.assign(play.cards.begin(), play.cards.begin() + play.count);
    return m;
}

Play toPlay(const ComputerMove& move) {
    Play p;
    p.kind = move.kind;
    // A move longer than kMaxPlayCards keeps only its first kMaxPlayCards cards.
    for (Card c : move.cards)
        if (p.count < kMaxPlayCards) p.push(c);
    return p;
}

void FastRandom::reseed(std::uint64_t seed) {
    // splitmix64 spreads any seed, 0 included, over the four words.
    for (auto& word : s_) {
        seed += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        word = z ^ (z >> 31);
    }
}

std::uint64_t FastRandom::bits() {
    const auto rotl = [](std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); };
    // The output is taken from s_[1] before the state advances.
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int SimGame::activeSeats() const {
    int n = 0;
    // Seats are numbered from 1, so index 0 of the per-seat arrays is never counted.
    for (int s = 1; s <= kSeatCount; ++s) n += stillPlaying[static_cast<std::size_t>(s)] ? 1 : 0;
    return n;
}

Seat SimGame::nextActiveSeat(Seat seat) const {
    int c = seat;
    for (int step = 0; step < kSeatCount; ++step) {
        // Direction 2 walks downwards with wrap-around, any other value upwards; e.g. with four
        // seats, from 4 forward the next is 1.
        c = direction == 2 ? (c == 1 ? kSeatCount : c - 1) : (c == kSeatCount ? 1 : c + 1);
        if (stillPlaying[static_cast<std::size_t>(c)]) return static_cast<Seat>(c);
    }
    // Reached only when no seat, the given one included, is still playing.
    return seat;
}

namespace {

// The compact game as the card choice reads a position.
struct SimView {
    const SimGame& g;
    CardSet heldBack;  // cards the seat to choose does not offer
    static constexpr cards::TableFacts kFacts{};

    const cards::TableFacts& facts() const { return kFacts; }
    CardSet hand(Seat seat) const { return g.hand[static_cast<std::size_t>(seat)] - heldBack; }
    Card reference() const { return g.showcase; }
    int drawPenalty() const { return g.drawPenalty; }
    bool humanPlaying() const { return g.stillPlaying[1]; }
    bool nextHasOneCard(Seat seat) const { return g.hand[static_cast<std::size_t>(g.nextActiveSeat(seat))].size() == 1; }
    int activeSeats() const { return g.activeSeats(); }
};

}  // namespace

Play SimGame::normalChoice(Seat seat) const { return rule::chooseCard(SimView{*this, {}}, seat); }

Play SimGame::keepingChoice(Seat seat) const {
    // With a penalty pending the seat chooses as normal and holds nothing back.
    if (drawPenalty > 0) return normalChoice(seat);
    // Released one kind at a time, as long as nothing of the kinds before fits.
    static constexpr std::array<int, 4> kReleaseOrder{11, 10, 12, 13};
    CardSet heldBack = cards::wildCards();
    for (int symbol : kReleaseOrder) heldBack = heldBack | cards::symbolSet(symbol);
    // First try with every held-back kind hidden.
    if (const Play p = rule::chooseCard(SimView{*this, heldBack}, seat); p.count > 0) return p;
    const CardSet h = hand[static_cast<std::size_t>(seat)];
    // Nothing was hidden from this hand, so the normal choice decides.
    if ((h & heldBack).empty()) return normalChoice(seat);
    for (int symbol : kReleaseOrder) {
        const CardSet released = cards::symbolSet(symbol);
        // Kinds the hand lacks are skipped, since releasing them changes nothing.
        if ((h & released).empty()) continue;
        for (Card c : released) heldBack.remove(c);
        if (const Play p = rule::chooseCard(SimView{*this, heldBack}, seat); p.count > 0) return p;
    }
    // Wild cards without a symbol are never released in the loop; only this normal choice can lay
    // them.
    return normalChoice(seat);
}

void SimGame::refill() {
    ++refills;
    // The showcase is kept apart from played, so the top card stays on the table.
    deck = deck | played;
    played = CardSet{};
}

void SimGame::passTurn(int steps) {
    if (whoseTurn == 0) return;
    if (activeSeats() < 2) {
        endGame();
        return;
    }
    int c = whoseTurn;
    for (int k = 0; k < steps; ++k) {
        do {
            c = direction == 2 ? (c == 1 ? 4 : c - 1) : (c == 4 ? 1 : c + 1);
        } while (!stillPlaying[static_cast<std::size_t>(c)]);
    }
    whoseTurn = static_cast<std::int16_t>(c);
    // The deck is refilled only when the turn reaches seat 1 with an empty deck.
    if (deck.empty() && whoseTurn == 1) refill();
}

void SimGame::finish(Seat seat) {
    const auto at = static_cast<std::size_t>(seat);
    stillPlaying[at] = false;
    // A seat that already has a place keeps it and earns no points again.
    if (placing[at] != 0) return;
    int p = 1;
    // p becomes the lowest place no seat holds yet: with 1 and 2 taken, p is 3.
    for (; p <= kSeatCount; ++p) {
        bool taken = false;
        for (int other = 1; other <= kSeatCount; ++other) taken = taken || placing[static_cast<std::size_t>(other)] == p;
        if (!taken) break;
    }
    placing[at] = static_cast<std::int16_t>(p);
    // The seat taking the last place earns no points.
    if (p >= kSeatCount) return;
    int points = 0;
    // The finishing seat was marked out above, so only the others' cards count; e.g. hands of 3, 5
    // and 7 give 15.
    for (int s = 1; s <= kSeatCount; ++s)
        if (stillPlaying[static_cast<std::size_t>(s)]) points += hand[static_cast<std::size_t>(s)].size();
    cardPoints[at] = static_cast<std::int16_t>(cardPoints[at] + points);
}

void SimGame::endGame() {
    // Repeat calls are ignored, so placings once set stay.
    if (gameOver) return;
    for (int s = 1; s <= kSeatCount; ++s) {
        const auto at = static_cast<std::size_t>(s);
        if (stillPlaying[at]) placing[at] = 4;
        stillPlaying[at] = false;
    }
    gameOver = true;
}

}  // namespace kez::rollout
