#include "card_choice.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "card_rule.h"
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

std::string_view colourWordOf(const CardGroups& g, int card) {
    if (g.wildCards.contains(card)) return "multi";
    for (const ColourPass& pass : kColourPasses)
        if ((g.*pass.group).contains(card)) return pass.word;
    return {};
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

std::string_view colourWord(const GameState& s, int card) { return colourWordOf(s.groups, card); }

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

namespace {

// The card groups of the game in the shape the rule asks for them.
struct GroupFacts {
    const CardGroups& g;

    CardSet draw2() const { return g.draw2Cards; }
    CardSet draw4() const { return g.draw4Cards; }
    CardSet wildDraw4() const { return g.wildCards & g.draw4Cards; }
    CardSet reverse() const { return g.reverseCards; }
    CardSet skip() const { return g.skipCards; }
    CardSet allDraw() const { return g.allDrawCards; }
    CardSet number(int n) const { return g.numberCards[static_cast<std::size_t>(n)]; }
    bool isDraw2(Card c) const { return g.draw2Cards.contains(c); }
    bool isDraw4(Card c) const { return g.draw4Cards.contains(c); }
    // The symbol group of the card, as sameSymbol reads it; empty for a plain wild card.
    CardSet sameSymbol(Card c) const {
        if (!validCard(c)) return {};
        const CardInfo info = kCardTable[static_cast<std::size_t>(c)];
        CardSet group;
        switch (info.kind) {
            case CardKind::Number: group = g.numberCards[static_cast<std::size_t>(info.number)]; break;
            case CardKind::Reverse: group = g.reverseCards; break;
            case CardKind::Skip: group = g.skipCards; break;
            case CardKind::Draw2: group = g.draw2Cards; break;
            case CardKind::Draw4:
            case CardKind::WildDraw4: group = g.draw4Cards; break;
            case CardKind::Wild: break;
        }
        return group.contains(c) ? group : CardSet{};
    }
    // Every card that shares a colour group or the symbol group with the card.
    CardSet matching(Card c) const {
        CardSet out = sameSymbol(c);
        for (const CardGroup* colour : {&g.blueCards, &g.greenCards, &g.redCards, &g.yellowCards})
            if (colour->contains(c)) out = out | *colour;
        return out;
    }
    // The passes of firstColourCard by the colour word of the reference card, without the
    // words: a wild reference runs them all, any other only the first group that holds it.
    Card firstColourCard(CardSet hand, Card reference) const {
        const bool wild = g.wildCards.contains(reference);
        for (const ColourPass& pass : kColourPasses) {
            const CardGroup& group = g.*pass.group;
            if (!wild && !group.contains(reference)) continue;
            if (Card c = (hand & group).lowest(); c != 0) return c;
            if (!wild) return 0;
        }
        return 0;
    }
};

struct StateView {
    const GameState& s;
    GroupFacts groups{s.groups};

    const GroupFacts& facts() const { return groups; }
    CardSet hand(Seat seat) const { return handOf(s, seat); }
    Card reference() const { return s.showCaseCard(); }
    int drawPenalty() const { return s.drawPenalty; }
    bool humanPlaying() const { return s.stillPlaying[1]; }
    bool nextHasOneCard(Seat seat) const { return s.hasOneCard(nextActiveSeat(s, seat)); }
    int activeSeats() const { return s.activeSeatCount(); }
};

}  // namespace

ComputerMove cardChoice(const GameState& s, Seat seat) {
    ComputerMove move;
    cardChoiceInto(s, seat, move);
    return move;
}

void cardChoiceInto(const GameState& s, Seat seat, ComputerMove& move) {
    const Play play = rule::chooseCard(StateView{s}, seat);
    move.kind = play.kind;
    move.cards.assign(play.cards.begin(), play.cards.begin() + play.count);
}

}  // namespace kez
