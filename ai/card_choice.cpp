#include "card_choice.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/rules.h"

namespace kez {

namespace {

// A few cards in a fixed array: the card choice runs for every computer move and reads
// lists many times over, so its working lists live on the stack instead of the heap.
template <std::size_t Capacity>
class CardList {
public:
    void push_back(Card c) { cards_[size_++] = c; }
    const Card* begin() const { return cards_.data(); }
    const Card* end() const { return cards_.data() + size_; }
    std::size_t size() const { return size_; }
    std::vector<Card> toVector() const { return {begin(), end()}; }

private:
    std::array<Card, Capacity> cards_;
    std::size_t size_ = 0;
};

// The seat's cards in ascending number. A choice reads the hand once and asks all its
// questions of this short list rather than of the whole pack.
using Hand = CardList<kCardCount>;

Hand handOf(const GameState& s, Seat seat) {
    Hand hand;
    s.cardLoc.forEachAt(seat, [&hand](Card c) { hand.push_back(c); });
    return hand;
}

Hand cardsIn(const Hand& hand, const CardGroup& group) {
    Hand out;
    for (Card c : hand)
        if (group.contains(c)) out.push_back(c);
    return out;
}

// The lowest card of the hand in the group, or 0.
Card firstIn(const Hand& hand, const CardGroup& group) {
    for (Card c : hand)
        if (group.contains(c)) return c;
    return 0;
}

// The lowest card of the hand in the group that fits the reference card, or 0.
Card firstFitting(const GameState& s, const Hand& hand, const CardGroup& group, int reference) {
    for (Card c : hand)
        if (group.contains(c) && cardsMatch(s, c, reference)) return c;
    return 0;
}

Card firstWildDraw4(const GameState& s, const Hand& hand) {
    for (Card c : hand)
        if (s.groups.wildCards.contains(c) && isDraw4(s, c)) return c;
    return 0;
}

Card firstSameSymbol(const GameState& s, const Hand& hand, int card) {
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
Card firstColourCard(const GameState& s, const Hand& hand, std::string_view word) {
    for (const ColourPass& pass : kColourPasses)
        if (passRuns(pass, word))
            if (Card c = firstIn(hand, s.groups.*pass.group); c != 0) return c;
    return 0;
}

// Two or more cards of one symbol, led by the lowest one that fits the reference card; the
// others follow in ascending order, each of the same symbol as the one before.
template <std::size_t Capacity>
std::vector<Card> fittingFirst(const GameState& s, const CardList<Capacity>& cards, int reference) {
    if (cards.size() < 2) return {};
    auto fit = std::ranges::find_if(cards, [&](Card c) { return cardsMatch(s, c, reference); });
    if (fit == cards.end()) return {};
    std::vector<Card> play = cards.toVector();
    auto first = play.begin() + (fit - cards.begin());
    std::rotate(play.begin(), first, first + 1);
    return play;
}

std::vector<Card> multiNumberPlayOf(const GameState& s, const Hand& hand, int reference) {
    // Each number exists once per colour.
    std::array<CardList<4>, 10> byNumber;
    for (Card c : hand)
        if (kCardTable[c].kind == CardKind::Number) byNumber[static_cast<std::size_t>(kCardTable[c].number)].push_back(c);
    for (const CardList<4>& cards : byNumber) {
        std::vector<Card> play = fittingFirst(s, cards, reference);
        if (!play.empty()) return play;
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
    const Hand hand = handOf(s, seat);
    std::vector<Card> out;
    for (const ColourPass& pass : kColourPasses) {
        if (!passRuns(pass, word)) continue;
        for (Card c : cardsIn(hand, s.groups.*pass.group)) out.push_back(c);
    }
    return out;
}

std::vector<Card> reverseCardsOf(const GameState& s, Seat seat) { return cardsIn(handOf(s, seat), s.groups.reverseCards).toVector(); }
std::vector<Card> skipCardsOf(const GameState& s, Seat seat) { return cardsIn(handOf(s, seat), s.groups.skipCards).toVector(); }
std::vector<Card> drawCardsOf(const GameState& s, Seat seat) { return cardsIn(handOf(s, seat), s.groups.allDrawCards).toVector(); }
std::vector<Card> draw2CardsOf(const GameState& s, Seat seat) { return cardsIn(handOf(s, seat), s.groups.draw2Cards).toVector(); }
std::vector<Card> draw4CardsOf(const GameState& s, Seat seat) { return cardsIn(handOf(s, seat), s.groups.draw4Cards).toVector(); }

std::vector<Card> wildDraw4CardsOf(const GameState& s, Seat seat) {
    std::vector<Card> out;
    for (Card c : handOf(s, seat))
        if (s.groups.wildCards.contains(c) && isDraw4(s, c)) out.push_back(c);
    return out;
}

std::vector<Card> sameSymbolCardsOf(const GameState& s, Seat seat, int card) {
    std::vector<Card> out;
    for (Card c : handOf(s, seat))
        if (sameSymbol(s, c, card)) out.push_back(c);
    return out;
}

std::vector<Card> multiSkipPlay(const GameState& s, Seat seat, int reference) {
    return fittingFirst(s, cardsIn(handOf(s, seat), s.groups.skipCards), reference);
}

std::vector<Card> multiReversePlay(const GameState& s, Seat seat, int reference) {
    return fittingFirst(s, cardsIn(handOf(s, seat), s.groups.reverseCards), reference);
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
    const Hand hand = handOf(s, seat);
    const Card r = s.showCaseCard();
    std::string_view w = colourWord(s, r);
    if (w == "multi") w = "*";

    if ((isDraw4(s, r) || isDraw2(s, r)) && s.drawPenalty != 0) {
        Card answer = firstIn(hand, isDraw2(s, r) ? g.draw2Cards : g.draw4Cards);
        if (answer == 0) answer = firstWildDraw4(s, hand);
        if (answer == 0) return {MoveKind::TakePenalty, {}};
        return {MoveKind::AnswerPenalty, {answer}};
    }

    // Stop a player who is about to go out; only worth it while the human is still in.
    if (s.stillPlaying[1] && s.hasOneCard(nextActiveSeat(s, seat))) {
        Card block = 0;
        if (activeSeatCount(s) > 2) block = firstFitting(s, hand, g.reverseCards, r);
        if (block == 0) block = firstFitting(s, hand, g.skipCards, r);
        if (block == 0) block = firstFitting(s, hand, g.allDrawCards, r);
        if (block != 0) return {MoveKind::BlockPlay, {block}};
    }

    if (auto play = fittingFirst(s, cardsIn(hand, g.skipCards), r); !play.empty()) return {MoveKind::MultiPlay, std::move(play)};
    if (auto play = fittingFirst(s, cardsIn(hand, g.reverseCards), r); !play.empty()) return {MoveKind::MultiPlay, std::move(play)};
    if (auto play = multiNumberPlayOf(s, hand, r); !play.empty()) return {MoveKind::MultiPlay, std::move(play)};

    if (Card c = firstColourCard(s, hand, w); c != 0) return {MoveKind::ColourPlay, {c}};
    if (Card c = firstSameSymbol(s, hand, r); c != 0) return {MoveKind::SymbolPlay, {c}};
    return {MoveKind::DrawOne, {}};
}

}  // namespace kez
