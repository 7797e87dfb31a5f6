#pragma once
// Deals the cards a seat cannot see so that everything the table saw could have happened:
// a seat that took a card with nothing pending held nothing that fitted then, and a seat that
// plays the card choice held none of the cards that would have made it choose otherwise.
#include <array>
#include <cstdint>

#include "observation.h"
#include "rollout.h"

namespace kez {

// Of these cards the hand holds at most `most`.
struct HandLimit {
    CardSet cards;
    int most = 0;
    friend bool operator==(const HandLimit&, const HandLimit&) = default;
};

inline constexpr int kMaxHandLimits = 8;
// Moves since the seat's last take that are read back against the card choice in every deal.
inline constexpr int kMaxReadBack = 16;

// What the history says of one seat's hidden hand as it is now.
struct SeatEvidence {
    CardSet excluded;  // it holds none of these
    std::array<HandLimit, kMaxHandLimits> limits{};
    int limitCount = 0;
    // Its moves since it last took cards, oldest first, when it plays the card choice: the hand
    // of each is the hand now with the cards laid since, so a dealt hand can be tried on them.
    std::array<PublicEvent, kMaxReadBack> readBack{};
    int readBackCount = 0;

    // The excluded cards and the limits; the read-back is asked apart.
    bool admits(CardSet hand) const;
    // Whether the card choice, given this hand and the cards it laid since, makes the moves
    // it made.
    bool readsBack(CardSet hand, Seat seat) const;
};

// The cards that the card choice shows the seat did not hold once its move was made (for a
// take: before it took). Exact for what it rules out, silent where its rule cannot be read as
// an absence (the several-cards rule passed over).
CardSet absentAfter(const PublicEvent& event);

class Evidence {
public:
    explicit Evidence(const Observation& seen);
    const SeatEvidence& of(Seat seat) const { return seats_[static_cast<std::size_t>(seat)]; }
    // Every hidden hand against everything the history says of it.
    bool admits(const std::array<CardSet, kSeatCount + 1>& hands, bool readBack = true) const;

private:
    std::array<SeatEvidence, kSeatCount + 1> seats_{};
    Seat seat_ = 0;
};

// Deals of the unseen cards, allocation-free and never stuck: when the evidence cannot be
// met in a few tries it is met in part, and at last not at all (the counts say how often).
class DealSampler {
public:
    explicit DealSampler(const Observation& seen, bool useEvidence = true);
    // The true deal, for measuring how much seeing every card is worth; never used in play.
    static DealSampler seeingAll(const GameState& truth, Seat seat);

    void deal(rollout::FastRandom& random, rollout::SimGame& out);

    int deals() const { return deals_; }
    int partial() const { return partial_; }      // dealt without the read-back of moves
    int fallbacks() const { return fallbacks_; }  // dealt with the counts alone
    const Evidence& evidence() const { return evidence_; }

private:
    bool dealFromEvidence(rollout::FastRandom& random, rollout::SimGame& out, bool readBack);
    void dealPlain(rollout::FastRandom& random, rollout::SimGame& out);

    Evidence evidence_;
    bool useEvidence_ = true;
    bool fixed_ = false;
    std::array<Card, kCardCount> unseen_{};
    int unseenCount_ = 0;
    std::array<int, kSeatCount + 1> count_{};
    std::array<Seat, kSeatCount> order_{};  // the seats to deal to, the most bound first
    int orderCount_ = 0;
    rollout::SimGame base_;
    int deals_ = 0, partial_ = 0, fallbacks_ = 0;
};

}  // namespace kez
