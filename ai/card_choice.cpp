#include "card_choice.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/rules.h"

namespace kez {

namespace {

// The seat's cards. A choice reads the hand once and asks all its questions of this set,
// combined with the card groups, rather than of the whole pack.
CardSet handOf(const GameState& s, Seat seat) { return s.cardLoc.at(seat); }

std::vector<Card> toVector(CardSet cards) { return {cards.begin(), cards.end()}; }

// The lowest card of the set that fits the reference card, or 0.
Card firstFitting(const GameState& s, CardSet cards, int reference) {
    for (Card c : cards)
        if (cardsMatch(s, c, reference)) return c;
    return 0;
}

Card firstSameSymbol(const GameState& s, CardSet hand, int card) {
    for (Card c : hand)
        if (sameSymbol(s, c, card)) return c;
    return 0;
}

bool sameWord(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

struct ColourPass {
    std::string_view word;
    const CardGroup CardGroups::*group;
};

// The order in which colours are tried: it decides which card a wild reference gets.
constexpr std::array<ColourPass, 5> kColourPasses{{
    {"yellow", &CardGroups::yellowCards},
    {"red", &CardGroups::redCards},
    {"blue", &CardGroups::blueCards},
    {"green", &CardGroups::greenCards},
    {"multi", &CardGroups::wildCards},
}};

bool passRuns(const ColourPass& pass, std::string_view word) {
    return word == "*" || word == pass.word || sameWord(word, pass.word);
}

// The first card of colourCardsOf: the passes only append, so it is the first card found.
Card firstColourCard(const GameState& s, CardSet hand, std::string_view word) {
    for (const ColourPass& pass : kColourPasses)
        if (passRuns(pass, word))
            if (Card c = (hand & s.groups.*pass.group).lowest(); c != 0) return c;
    return 0;
}

// Two or more cards of one symbol, led by the lowest one that fits the reference card; the
// others follow in ascending order, each of the same symbol as the one before.
std::vector<Card> fittingFirst(const GameState& s, CardSet cards, int reference) {
    if (!cards.moreThanOne()) return {};
    const Card lead = firstFitting(s, cards, reference);
    if (lead == 0) return {};
    std::vector<Card> play{lead};
    cards.remove(lead);
    play.insert(play.end(), cards.begin(), cards.end());
    return play;
}

// The lowest number that the seat holds twice or more and can lead wins, even if a higher
// number has more cards.
std::vector<Card> multiNumberPlayOf(const GameState& s, CardSet hand, int reference) {
    for (const CardGroup& number : s.groups.numberCards) {
        const CardSet same = hand & number;
        if (!same.moreThanOne()) continue;  // the usual case: asked ten times a move
        if (std::vector<Card> play = fittingFirst(s, same, reference); !play.empty()) return play;
    }
    return {};
}

}  // namespace

std::string_view moveKindName(MoveKind kind) {
    switch (kind) {
        case MoveKind::AnswerPenalty: return "AnswerPenalty";
        case MoveKind::TakePenalty: return "TakePenalty";
        case MoveKind::BlockPlay: return "BlockPlay";
        case MoveKind::MultiPlay: return "MultiPlay";
        case MoveKind::ColourPlay: return "ColourPlay";
        case MoveKind::SymbolPlay: return "SymbolPlay";
        case MoveKind::DrawOne: return "DrawOne";
    }
    return {};
}

std::string_view colourWord(const GameState& s, int card) {
    if (s.groups.wildCards.contains(card)) return "multi";
    for (const ColourPass& pass : kColourPasses)
        if ((s.groups.*pass.group).contains(card)) return pass.word;
    return {};
}

bool hasColourCards(const GameState& s, Seat seat, std::string_view word) {
    return firstColourCard(s, handOf(s, seat), word) != 0;
}

std::vector<Card> colourCardsOf(const GameState& s, Seat seat, std::string_view word) {
    const CardSet hand = handOf(s, seat);
    std::vector<Card> out;
    for (const ColourPass& pass : kColourPasses) {
        if (!passRuns(pass, word)) continue;
        for (Card c : hand & s.groups.*pass.group) out.push_back(c);
    }
    return out;
}

std::vector<Card> reverseCardsOf(const GameState& s, Seat seat) { return toVector(handOf(s, seat) & s.groups.reverseCards); }
std::vector<Card> skipCardsOf(const GameState& s, Seat seat) { return toVector(handOf(s, seat) & s.groups.skipCards); }
std::vector<Card> drawCardsOf(const GameState& s, Seat seat) { return toVector(handOf(s, seat) & s.groups.allDrawCards); }
std::vector<Card> draw2CardsOf(const GameState& s, Seat seat) { return toVector(handOf(s, seat) & s.groups.draw2Cards); }
std::vector<Card> draw4CardsOf(const GameState& s, Seat seat) { return toVector(handOf(s, seat) & s.groups.draw4Cards); }

std::vector<Card> wildDraw4CardsOf(const GameState& s, Seat seat) {
    return toVector(handOf(s, seat) & s.groups.wildCards & s.groups.draw4Cards);
}

std::vector<Card> sameSymbolCardsOf(const GameState& s, Seat seat, int card) {
    std::vector<Card> out;
    for (Card c : handOf(s, seat))
        if (sameSymbol(s, c, card)) out.push_back(c);
    return out;
}

std::vector<Card> multiSkipPlay(const GameState& s, Seat seat, int reference) {
    return fittingFirst(s, handOf(s, seat) & s.groups.skipCards, reference);
}

std::vector<Card> multiReversePlay(const GameState& s, Seat seat, int reference) {
    return fittingFirst(s, handOf(s, seat) & s.groups.reverseCards, reference);
}

std::vector<Card> multiNumberPlay(const GameState& s, Seat seat, int reference) {
    return multiNumberPlayOf(s, handOf(s, seat), reference);
}

Seat nextActiveSeat(const GameState& s, Seat seat) {
    int c = seat;
    for (int step = 0; step < kSeatCount; ++step) {
        c = s.direction == 2 ? (c == 1 ? kSeatCount : c - 1) : (c == kSeatCount ? 1 : c + 1);
        if (s.stillPlaying[c]) return static_cast<Seat>(c);
    }
    return seat;
}

// Asks the questions of the helpers above in their order, of the hand read once; where a
// rule takes only the first card of a list, only that card is looked for.
ComputerMove cardChoice(const GameState& s, Seat seat) {
    const CardGroups& g = s.groups;
    const CardSet hand = handOf(s, seat);
    const Card r = s.showCaseCard();
    std::string_view w = colourWord(s, r);
    if (w == "multi") w = "*";

    if ((isDraw4(s, r) || isDraw2(s, r)) && s.drawPenalty != 0) {
        Card answer = (hand & (isDraw2(s, r) ? g.draw2Cards : g.draw4Cards)).lowest();
        if (answer == 0) answer = (hand & g.wildCards & g.draw4Cards).lowest();
        if (answer == 0) return {MoveKind::TakePenalty, {}};
        return {MoveKind::AnswerPenalty, {answer}};
    }

    // Stop a player who is about to go out; only worth it while the human is still in.
    if (s.stillPlaying[1] && s.hasOneCard(nextActiveSeat(s, seat))) {
        Card block = 0;
        if (activeSeatCount(s) > 2) block = firstFitting(s, hand & g.reverseCards, r);
        if (block == 0) block = firstFitting(s, hand & g.skipCards, r);
        if (block == 0) block = firstFitting(s, hand & g.allDrawCards, r);
        if (block != 0) return {MoveKind::BlockPlay, {block}};
    }

    if (auto play = fittingFirst(s, hand & g.skipCards, r); !play.empty()) return {MoveKind::MultiPlay, std::move(play)};
    if (auto play = fittingFirst(s, hand & g.reverseCards, r); !play.empty()) return {MoveKind::MultiPlay, std::move(play)};
    if (auto play = multiNumberPlayOf(s, hand, r); !play.empty()) return {MoveKind::MultiPlay, std::move(play)};

    if (Card c = firstColourCard(s, hand, w); c != 0) return {MoveKind::ColourPlay, {c}};
    if (Card c = firstSameSymbol(s, hand, r); c != 0) return {MoveKind::SymbolPlay, {c}};
    return {MoveKind::DrawOne, {}};
}

}  // namespace kez
