/*
 * Works out, from what one seat has seen, what each other seat's hidden hand can be, and deals the
 * unseen cards to match. Evidence walks the history once and keeps, per seat, excluded cards, a
 * few "at most N of these cards" limits and recent lays to replay through rule::chooseCard.
 * DealSampler then deals seat by seat in order_, drawing each hand by weighted counts, and checks
 * it against the evidence. It falls back from full evidence to evidence without read-back, then to
 * a plain uniform deal, counting deals_, partial_ and fallbacks_ as it goes.
 */
#include "deal_sampler.h"

#include <algorithm>

namespace kez {

namespace cards = rollout::cards;

namespace {

// Symbol numbers compared with what cards::symbol returns for the action cards.
constexpr int kReverse = 10, kSkip = 11, kDraw2 = 12, kDraw4 = 13;
constexpr int kFullTries = 12;     // deals tried against all the evidence
constexpr int kPartialTries = 8;   // then without reading moves back
constexpr int kHandTries = 8;      // hands tried for one seat against its limits

// Builds C(n,k) as a running product in which each partial product is itself a binomial, so the
// rounding stays small: binomial(5,2) goes 1*4/1=4, then 4*5/2=10. A k outside 0..n gives 0, which
// later gives that count no weight.
double binomial(int n, int k) {
    if (k < 0 || k > n) return 0;
    double out = 1;
    for (int j = 1; j <= k; ++j) out = out * static_cast<double>(n - k + j) / static_cast<double>(j);
    return out;
}

// Stops at the first card not below `card`, so it relies on the set iterating in ascending order;
// a `card` of 0 gives the empty set. Used for the cards a pass would have taken before the one
// that was laid.
CardSet below(CardSet set, Card card) {
    CardSet out;
    for (Card c : set) {
        if (c >= card) break;
        out.add(c);
    }
    return out;
}

CardSet cardsOf(const Play& play) {
    CardSet out;
    for (int k = 0; k < play.count; ++k) out.add(play.cards[static_cast<std::size_t>(k)]);
    return out;
}

// A past position as the card choice reads it, with a hand the deal supposes.
struct EventView {
    const PublicEvent& e;
    CardSet held;
    static constexpr cards::TableFacts kFacts{};

    const cards::TableFacts& facts() const { return kFacts; }
    CardSet hand(Seat) const { return held; }
    Card reference() const { return e.reference; }
    int drawPenalty() const { return e.drawPenalty; }
    bool humanPlaying() const { return e.humanPlaying; }
    bool nextHasOneCard(Seat) const { return e.nextHasOne; }
    int activeSeats() const { return e.activeSeats; }
};

// A limit over no cards says nothing; a limit of at most zero is the same as excluding its cards.
void addLimit(SeatEvidence& ev, HandLimit limit) {
    if (limit.cards.empty()) return;
    if (limit.most == 0) {
        ev.excluded = ev.excluded | limit.cards;
        return;
    }
    if (ev.limitCount == kMaxHandLimits) {
        // The loosest limit says least: it makes room.
        auto* loosest = std::max_element(ev.limits.begin(), ev.limits.begin() + ev.limitCount,
                                         [](const HandLimit& a, const HandLimit& b) { return a.most < b.most; });
        // When the table is full, the new limit replaces the loosest one only if it is strictly
        // tighter; an equal or looser limit is dropped.
        if (loosest->most <= limit.most) return;
        *loosest = limit;
        return;
    }
    ev.limits[static_cast<std::size_t>(ev.limitCount++)] = limit;
}

// Limits that fell to nothing join the excluded cards; limits no hand of this size can break go.
void tidy(SeatEvidence& ev, int handSize) {
    int kept = 0;
    // A limit is kept only if it can still be broken: a hand of 2 cards under "at most 2 of these
    // 5" can never hold 3, so that limit goes.
    for (int k = 0; k < ev.limitCount; ++k) {
        HandLimit l = ev.limits[static_cast<std::size_t>(k)];
        if (l.most == 0) ev.excluded = ev.excluded | l.cards;
        else if (l.most < handSize && l.most < l.cards.size()) ev.limits[static_cast<std::size_t>(kept++)] = l;
    }
    ev.limitCount = kept;
}

// Cards came to the hand unseen (a take, or a move the history missed): each may be any card.
void gained(SeatEvidence& ev, int n, CardSet absentBefore) {
    // Each new card may come from any limited set, so each limit loosens by n.
    for (int k = 0; k < ev.limitCount; ++k) ev.limits[static_cast<std::size_t>(k)].most += n;
    // What was excluded, and what the move showed absent before the take, may now be among the n
    // new cards: excluded {a,b,c} and one card taken become "at most 1 of {a,b,c}". With n of 0
    // addLimit turns them back into excluded cards.
    const CardSet wasExcluded = ev.excluded | absentBefore;
    ev.excluded = CardSet{};
    addLimit(ev, HandLimit{wasExcluded, n});
    ev.readBackCount = 0;  // the hands before the take are no longer the hand now plus the laid cards
}

}  // namespace

// Replays the choice rule's order of passes: every earlier pass that would have fired, and every
// lower card in the pass that did fire, shows cards the seat cannot have held. For a take the set
// is the hand before the cards arrive; for a lay it is the hand after. An empty set means the move
// tells nothing.
CardSet absentAfter(const PublicEvent& e) {
    const Card r = e.reference;
    const int rs = cards::symbol(r);
    const Card first = e.move.count > 0 ? e.move.cards[0] : Card{0};
    // Under a pending penalty: a take means no card of the reference's draw symbol and no wild
    // Draw-4; an answer with a card of that symbol rules out its lower ones, and an answer with a
    // wild Draw-4 rules out the whole symbol and the lower wild Draw-4s.
    if ((rs == kDraw2 || rs == kDraw4) && e.drawPenalty != 0) {
        const CardSet primary = cards::symbolSet(rs);
        const CardSet wildDraw4 = cards::symbolSet(kDraw4) & cards::wildCards();
        if (e.move.kind == MoveKind::TakePenalty) return primary | wildDraw4;
        if (e.move.kind != MoveKind::AnswerPenalty) return {};
        if (primary.contains(first)) return below(primary, first);
        return primary | below(wildDraw4, first);
    }

    const CardSet fits = cards::matching(r);
    CardSet absent;
    // The block passes in the rule's order: Reverse only with more than two seats, then Skip, then
    // any draw card, each limited to cards fitting the reference. Any move other than a block
    // means none of these were held.
    if (e.humanPlaying && e.nextHasOne) {
        const std::array<CardSet, 3> blocks{e.activeSeats > 2 ? cards::symbolSet(kReverse) & fits : CardSet{},
                                            cards::symbolSet(kSkip) & fits,
                                            (cards::symbolSet(kDraw2) | cards::symbolSet(kDraw4)) & fits};
        if (e.move.kind == MoveKind::BlockPlay) {
            for (CardSet block : blocks) {
                if (block.contains(first)) return absent | below(block, first);
                absent = absent | block;
            }
            return {};  // not a move the card choice makes
        }
        for (CardSet block : blocks) absent = absent | block;
    }

    const std::uint8_t colours = cards::colourMask(r);
    switch (e.move.kind) {
        case MoveKind::MultiPlay:
            // All the cards of the symbol go together.
            return absent | cards::symbolSet(cards::symbol(first));
        case MoveKind::ColourPlay:
            // Colour passes the reference's colour mask allows run in kColourPassOrder; every
            // earlier pass was empty and the laid card was the lowest of its own pass.
            for (unsigned k : cards::kColourPassOrder) {
                if (((colours >> k) & 1u) == 0) continue;
                const CardSet pass = cards::colourSet(k);
                if (pass.contains(first)) return absent | below(pass, first);
                absent = absent | pass;
            }
            return {};
        case MoveKind::SymbolPlay:
            // A symbol play comes after the colour passes, so every colour of the reference among
            // bits 0 to 3 was missing, as were the lower cards of the reference's symbol.
            for (unsigned k = 0; k < 4; ++k)
                if ((colours >> k) & 1u) absent = absent | cards::colourSet(k);
            return absent | below(cards::symbolSet(rs), first);
        // Drawing one card means nothing in the hand fitted the reference.
        case MoveKind::DrawOne: return absent | fits;
        default: return {};
    }
}

// Fails on any excluded card, or on more than `most` cards of any limit.
bool SeatEvidence::admits(CardSet hand) const {
    if (!(hand & excluded).empty()) return false;
    for (int k = 0; k < limitCount; ++k) {
        const HandLimit& l = limits[static_cast<std::size_t>(k)];
        if ((hand & l.cards).size() > l.most) return false;
    }
    return true;
}

// Walks the stored lays newest first, adding each lay's cards back so `held` becomes the hand
// before it, and asks the choice rule whether it would have made exactly that move. This holds
// because gained clears the list at every take, so between stored lays the hand only shrinks.
bool SeatEvidence::readsBack(CardSet hand, Seat seat) const {
    CardSet held = hand;
    for (int k = readBackCount - 1; k >= 0; --k) {
        const PublicEvent& e = readBack[static_cast<std::size_t>(k)];
        held = held | cardsOf(e.move);
        if (!(rule::chooseCard(EventView{e, held}, seat) == e.move)) return false;
    }
    return true;
}

Evidence::Evidence(const Observation& seen) : seat_(seen.seat) {
    // Hand sizes as last seen; a hand grown since took cards unseen, which may be any cards.
    // A hand that shrank laid cards, which no limit of it can be broken by.
    std::array<int, kSeatCount + 1> known{};
    // -1 marks a seat not yet seen, so its first count sets a baseline and counts as no gain.
    known.fill(-1);
    const auto sync = [&](const std::array<std::int16_t, kSeatCount + 1>& counts) {
        for (int s = 1; s <= kSeatCount; ++s) {
            if (s == seen.seat) continue;
            const int now = counts[static_cast<std::size_t>(s)];
            int& was = known[static_cast<std::size_t>(s)];
            if (was >= 0 && now > was) gained(seats_[static_cast<std::size_t>(s)], now - was, {});
            was = now;
        }
    };
    // At a refill every hand was apart from the cards that went into the deck.
    const auto refill = [&](const PublicEvent& e) {
        if (e.returned.empty()) return;
        for (int s = 1; s <= kSeatCount; ++s)
            if (s != seen.seat) seats_[static_cast<std::size_t>(s)].excluded = seats_[static_cast<std::size_t>(s)].excluded | e.returned;
    };
    for (const PublicEvent& e : seen.history) {
        if (e.seat < 1 || e.seat > kSeatCount) {
            // The turns of seat 1: the refill first, then whatever its hand took in them, which
            // is its growth and the cards it laid (more, if some turned up otherwise: still sound).
            refill(e);
            if (seen.seat != 1) {
                int& was = known[1];
                const int now = e.handCounts[1];
                // Seat 1's growth includes the cards it laid in between: it had 5, now has 4 and
                // laid 2, so it took 1.
                if (was >= 0 && now + e.laidBetween > was) gained(seats_[1], now + e.laidBetween - was, {});
                was = now;
            }
            sync(e.handCounts);
            continue;
        }
        sync(e.handCounts);
        // A take refills the deck before the cards are drawn; a lay only when the turn passes.
        if (e.isTake()) refill(e);
        if (e.seat != seen.seat) {
            SeatEvidence& ev = seats_[static_cast<std::size_t>(e.seat)];
            if (e.isTake()) {
                // Only a readable take tells which cards were missing before it; otherwise the
                // cards taken may be any.
                gained(ev, e.taken, e.readable ? absentAfter(e) : CardSet{});
            } else {
                const CardSet laid = cardsOf(e.move);
                // Laid cards from a limit's set lower its bound, never below 0: at most 2 of a set
                // from which one card was laid leaves at most 1.
                for (int k = 0; k < ev.limitCount; ++k) {
                    HandLimit& l = ev.limits[static_cast<std::size_t>(k)];
                    l.most = std::max(0, l.most - (laid & l.cards).size());
                }
                if (e.readable) {
                    ev.excluded = ev.excluded | absentAfter(e);
                    if (ev.readBackCount == kMaxReadBack) {
                        // The oldest move goes; what it ruled out stays among the excluded cards.
                        std::move(ev.readBack.begin() + 1, ev.readBack.end(), ev.readBack.begin());
                        --ev.readBackCount;
                    }
                    ev.readBack[static_cast<std::size_t>(ev.readBackCount++)] = e;
                }
            }
            // The event's own count becomes the known size, so the next sync does not count this
            // take as unseen growth.
            known[static_cast<std::size_t>(e.seat)] = e.isTake() ? e.handBefore + e.taken : e.handBefore - e.move.count;
            tidy(ev, std::max(known[static_cast<std::size_t>(e.seat)], 0));
        }
        if (!e.isTake()) refill(e);
    }
    sync(seen.handCount);
    // Cards seen elsewhere cannot be in any hidden hand, so they leave the excluded set and the
    // limits; a limit over fewer cards with the same bound still holds, and tidy then drops those
    // the hand size cannot break.
    const CardSet unseen = seen.unseen();
    for (int s = 1; s <= kSeatCount; ++s) {
        if (s == seen.seat) continue;
        SeatEvidence& ev = seats_[static_cast<std::size_t>(s)];
        ev.excluded = ev.excluded & unseen;
        for (int k = 0; k < ev.limitCount; ++k) {
            HandLimit& l = ev.limits[static_cast<std::size_t>(k)];
            l.cards = l.cards & unseen;
        }
        tidy(ev, seen.handCount[static_cast<std::size_t>(s)]);
    }
}

// Each seat but the observer's own is checked; read-back is optional because it costs a replay of
// the choice rule per stored move.
bool Evidence::admits(const std::array<CardSet, kSeatCount + 1>& hands, bool readBack) const {
    for (int s = 1; s <= kSeatCount; ++s) {
        if (s == seat_) continue;
        const SeatEvidence& ev = seats_[static_cast<std::size_t>(s)];
        if (!ev.admits(hands[static_cast<std::size_t>(s)])) return false;
        if (readBack && !ev.readsBack(hands[static_cast<std::size_t>(s)], static_cast<Seat>(s))) return false;
    }
    return true;
}

DealSampler::DealSampler(const Observation& seen, bool useEvidence) : evidence_(seen), useEvidence_(useEvidence) {
    for (Card c : seen.unseen()) unseen_[static_cast<std::size_t>(unseenCount_++)] = c;
    base_.whoseTurn = seen.seat;
    base_.direction = seen.direction;
    base_.drawPenalty = seen.drawPenalty;
    base_.stillPlaying = seen.stillPlaying;
    base_.placing = seen.placing;
    base_.showcase = seen.reference;
    base_.played = seen.played | seen.turnCards;
    base_.hand[static_cast<std::size_t>(seen.seat)] = seen.hand;
    int left = unseenCount_;
    std::array<int, kSeatCount + 1> bound{};
    for (int k = 1; k <= kSeatCount; ++k) {
        if (k == seen.seat) continue;
        // Counts are clamped to the unseen cards still unassigned: with 7 unseen and seats of 5
        // and 4 cards, they get 5 and 2.
        const int want = std::clamp<int>(seen.handCount[static_cast<std::size_t>(k)], 0, left);
        count_[static_cast<std::size_t>(k)] = want;
        left -= want;
        if (want > 0) order_[static_cast<std::size_t>(orderCount_++)] = static_cast<Seat>(k);
        // The number of unseen cards closed to the seat decides the dealing order; seats with
        // nothing to receive are not dealt at all.
        bound[static_cast<std::size_t>(k)] = (seen.unseen() & evidence_.of(static_cast<Seat>(k)).excluded).size();
    }
    // The seat with the most cards closed to it is dealt first, while its cards are all there.
    std::stable_sort(order_.begin(), order_.begin() + orderCount_,
                     [&](Seat a, Seat b) { return bound[static_cast<std::size_t>(a)] > bound[static_cast<std::size_t>(b)]; });
}

// The real deal, fixed: the history is dropped and evidence is off, and every hand and the deck
// are copied from the true state.
DealSampler DealSampler::seeingAll(const GameState& truth, Seat seat) {
    Observation seen = observe(truth, seat);
    seen.history.clear();
    DealSampler sampler(seen, false);
    sampler.fixed_ = true;
    for (int k = 1; k <= kSeatCount; ++k) sampler.base_.hand[static_cast<std::size_t>(k)] = truth.cardLoc.at(k);
    sampler.base_.deck = truth.cardLoc.at(Deck);
    return sampler;
}

void DealSampler::deal(rollout::FastRandom& random, rollout::SimGame& out) {
    ++deals_;
    if (fixed_) {
        out = base_;
        return;
    }
    // Full evidence is tried first, then evidence without replaying past moves, then a plain deal;
    // partial_ and fallbacks_ count how often each step down was taken.
    if (useEvidence_) {
        for (int t = 0; t < kFullTries; ++t)
            if (dealFromEvidence(random, out, true)) return;
        ++partial_;
        for (int t = 0; t < kPartialTries; ++t)
            if (dealFromEvidence(random, out, false)) return;
        ++fallbacks_;
    }
    dealPlain(random, out);
}

bool DealSampler::dealFromEvidence(rollout::FastRandom& random, rollout::SimGame& out, bool readBack) {
    out = base_;
    std::array<Card, kCardCount> left = unseen_;
    int leftCount = unseenCount_;
    // The cards open to the seat, split by the tightest of its limits: those it limits first.
    std::array<Card, kCardCount> open{};
    // Only the tightest limit steers the split; excluded cards are never open, and the other
    // limits are checked by admits once the hand is drawn.
    for (int o = 0; o < orderCount_; ++o) {
        const Seat seat = order_[static_cast<std::size_t>(o)];
        const SeatEvidence& ev = evidence_.of(seat);
        const int want = count_[static_cast<std::size_t>(seat)];
        const HandLimit* tight = nullptr;
        for (int k = 0; k < ev.limitCount; ++k)
            if (tight == nullptr || ev.limits[static_cast<std::size_t>(k)].most < tight->most)
                tight = &ev.limits[static_cast<std::size_t>(k)];
        const CardSet limited = tight != nullptr ? tight->cards : CardSet{};
        int inCount = 0, openCount = 0;
        for (int k = 0; k < leftCount; ++k) {
            const Card c = left[static_cast<std::size_t>(k)];
            if (!ev.excluded.contains(c) && limited.contains(c)) open[static_cast<std::size_t>(inCount++)] = c;
        }
        openCount = inCount;
        for (int k = 0; k < leftCount; ++k) {
            const Card c = left[static_cast<std::size_t>(k)];
            if (!ev.excluded.contains(c) && !limited.contains(c)) open[static_cast<std::size_t>(openCount++)] = c;
        }
        const int outCount = openCount - inCount;
        if (openCount < want) return false;
        // How many of the limited cards the hand gets, as often as the hands with that many
        // are among all the hands the limit allows.
        std::array<double, kCardCount + 1> ways{};
        // ways[j] counts the hands with exactly j limited cards, from the fewest the other cards
        // force up to the bound. With 4 limited and 6 other open cards, want 3 and bound 1:
        // ways[0]=20 and ways[1]=60, so one limited card is chosen three times in four.
        const int most = tight != nullptr ? std::min({tight->most, want, inCount}) : std::min(want, inCount);
        double total = 0;
        for (int j = std::max(0, want - outCount); j <= most; ++j) {
            ways[static_cast<std::size_t>(j)] = binomial(inCount, j) * binomial(outCount, want - j);
            total += ways[static_cast<std::size_t>(j)];
        }
        if (total <= 0) return false;
        CardSet hand;
        bool fits = false;
        for (int t = 0; t < kHandTries && !fits; ++t) {
            // Walks the weights from the lowest count, subtracting each one until pick falls
            // inside it, and never goes past the bound.
            double pick = random.next() * total;
            int taken = std::max(0, want - outCount);
            while (taken < most && pick >= ways[static_cast<std::size_t>(taken)]) pick -= ways[static_cast<std::size_t>(taken++)];
            hand = CardSet{};
            // A few cards drawn without replacement from each part.
            for (int n = 0; n < taken; ++n) {
                // A partial shuffle inside the limited part: position n swaps with a random one
                // from n up to inCount-1, so no card is picked twice.
                const int j = n + static_cast<int>(random.bits() % static_cast<std::uint64_t>(inCount - n));
                std::swap(open[static_cast<std::size_t>(n)], open[static_cast<std::size_t>(j)]);
                hand.add(open[static_cast<std::size_t>(n)]);
            }
            for (int n = 0; n < want - taken; ++n) {
                const int j = n + static_cast<int>(random.bits() % static_cast<std::uint64_t>(outCount - n));
                std::swap(open[static_cast<std::size_t>(inCount + n)], open[static_cast<std::size_t>(inCount + j)]);
                hand.add(open[static_cast<std::size_t>(inCount + n)]);
            }
            // A hand failing the other limits or the replay is redrawn up to kHandTries times; a
            // seat that still fails sinks the whole deal, and deal tries again from the start.
            fits = ev.admits(hand) && (!readBack || ev.readsBack(hand, seat));
        }
        if (!fits) return false;
        out.hand[static_cast<std::size_t>(seat)] = hand;
        // Cards given to this seat leave the pool before the next seat is dealt.
        int kept = 0;
        for (int k = 0; k < leftCount; ++k)
            if (!hand.contains(left[static_cast<std::size_t>(k)])) left[static_cast<std::size_t>(kept++)] = left[static_cast<std::size_t>(k)];
        leftCount = kept;
    }
    // Whatever no seat received makes up the deck.
    for (int k = 0; k < leftCount; ++k) out.deck.add(left[static_cast<std::size_t>(k)]);
    return true;
}

// Ignores the evidence: each seat gets its count of cards by a uniform partial shuffle of the
// unseen cards, and the rest form the deck.
void DealSampler::dealPlain(rollout::FastRandom& random, rollout::SimGame& out) {
    out = base_;
    std::array<Card, kCardCount> cards = unseen_;
    int next = 0;
    const auto draw = [&] {
        const int j = next + static_cast<int>(random.bits() % static_cast<std::uint64_t>(unseenCount_ - next));
        std::swap(cards[static_cast<std::size_t>(next)], cards[static_cast<std::size_t>(j)]);
        return cards[static_cast<std::size_t>(next++)];
    };
    for (int k = 1; k <= kSeatCount; ++k)
        for (int n = 0; n < count_[static_cast<std::size_t>(k)]; ++n) out.hand[static_cast<std::size_t>(k)].add(draw());
    for (; next < unseenCount_; ++next) out.deck.add(cards[static_cast<std::size_t>(next)]);
}

}  // namespace kez
