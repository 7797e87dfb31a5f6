#pragma once
// The card choice written once, over a view of the position. The table's game state, the
// rollouts' compact copy and the reading of a past move all ask it through views of their own,
// so a change to the rule cannot reach one of them and not the others.
//
// A view answers:
//   CardSet hand(Seat) const;        Card reference() const;     int drawPenalty() const;
//   bool humanPlaying() const;       bool nextHasOneCard(Seat) const;
//   int activeSeats() const;         const Facts& facts() const;
// and its Facts the card groups the rule names:
//   CardSet draw2(), draw4(), wildDraw4(), reverse(), skip(), allDraw(), number(int);
//   CardSet matching(Card)    every card that fits the card;
//   CardSet sameSymbol(Card)  every card of the card's symbol;
//   bool isDraw2(Card), isDraw4(Card);
//   Card firstColourCard(CardSet hand, Card reference)  the first card taken by colour.
#include <array>
#include <cstdint>

#include "card_choice.h"
#include "engine/card_set.h"

namespace kez {

// The most cards of one symbol: the twelve Skips, Reverses or Draw-4s.
inline constexpr int kMaxPlayCards = 12;

// A move without a heap: the cards in laying order.
struct Play {
    MoveKind kind = MoveKind::DrawOne;
    std::uint8_t count = 0;
    std::array<Card, kMaxPlayCards> cards{};

    void push(Card c) { cards[count++] = c; }
    Card last() const { return count > 0 ? cards[count - 1] : Card{0}; }
    friend bool operator==(const Play&, const Play&) = default;
};

namespace rule {

inline Play single(MoveKind kind, Card c) {
    Play p;
    p.kind = kind;
    p.push(c);
    return p;
}

// Two or more cards of one symbol led by the lowest that fits, the others ascending.
inline bool fittingFirst(CardSet same, CardSet fits, Play& out) {
    if (!same.moreThanOne()) return false;
    const Card lead = (same & fits).lowest();
    if (lead == 0) return false;
    out.kind = MoveKind::MultiPlay;
    out.count = 0;
    out.push(lead);
    same.remove(lead);
    for (Card c : same) out.push(c);
    return true;
}

// The first rule that applies decides; within a rule the lowest card number wins.
template <class View>
Play chooseCard(const View& v, Seat seat) {
    const auto& f = v.facts();
    const CardSet h = v.hand(seat);
    const Card r = v.reference();

    if ((f.isDraw4(r) || f.isDraw2(r)) && v.drawPenalty() != 0) {
        Card answer = (h & (f.isDraw2(r) ? f.draw2() : f.draw4())).lowest();
        if (answer == 0) answer = (h & f.wildDraw4()).lowest();
        if (answer == 0) return Play{MoveKind::TakePenalty, 0, {}};
        return single(MoveKind::AnswerPenalty, answer);
    }

    const CardSet fits = f.matching(r);
    // Stop a player who is about to go out; only worth it while the human is still in.
    if (v.humanPlaying() && v.nextHasOneCard(seat)) {
        Card block = 0;
        if (v.activeSeats() > 2) block = (h & f.reverse() & fits).lowest();
        if (block == 0) block = (h & f.skip() & fits).lowest();
        if (block == 0) block = (h & f.allDraw() & fits).lowest();
        if (block != 0) return single(MoveKind::BlockPlay, block);
    }

    Play multi;
    if (fittingFirst(h & f.skip(), fits, multi)) return multi;
    if (fittingFirst(h & f.reverse(), fits, multi)) return multi;
    // The lowest number that the seat holds twice or more and can lead wins, even if a higher
    // number has more cards.
    for (int n = 0; n <= 9; ++n)
        if (fittingFirst(h & f.number(n), fits, multi)) return multi;

    if (Card c = f.firstColourCard(h, r); c != 0) return single(MoveKind::ColourPlay, c);
    if (Card c = (h & f.sameSymbol(r)).lowest(); c != 0) return single(MoveKind::SymbolPlay, c);
    return Play{};
}

}  // namespace rule
}  // namespace kez
