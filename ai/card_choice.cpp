#include "card_choice.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/rules.h"

namespace kez {

namespace {

// The seat's cards that pass `keep`, lowest card number first.
template <typename Keep>
std::vector<Card> handCardsWhere(const GameState& s, Seat seat, Keep keep) {
    std::vector<Card> out;
    for (int c = 1; c <= kCardCount; ++c)
        if (s.cardLoc[c] == seat && keep(c)) out.push_back(static_cast<Card>(c));
    return out;
}

std::vector<Card> handCardsIn(const GameState& s, Seat seat, const CardGroup& group) {
    return handCardsWhere(s, seat, [&](int c) { return group.contains(c); });
}

bool holdsCardIn(const GameState& s, Seat seat, const CardGroup& group) {
    for (int c = 1; c <= kCardCount; ++c)
        if (s.cardLoc[c] == seat && group.contains(c)) return true;
    return false;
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

bool passRuns(const ColourPass& pass, std::string_view word) { return word == "*" || sameWord(word, pass.word); }

// Two or more cards of one symbol, led by the lowest one that fits the reference card; the
// others follow in ascending order, each of the same symbol as the one before.
std::vector<Card> fittingFirst(const GameState& s, std::vector<Card> cards, int reference) {
    if (cards.size() < 2) return {};
    auto fit = std::ranges::find_if(cards, [&](Card c) { return cardsMatch(s, c, reference); });
    if (fit == cards.end()) return {};
    std::rotate(cards.begin(), fit, fit + 1);
    return cards;
}

// The first card of `cards` that fits the reference card, or 0.
Card firstFitting(const GameState& s, const std::vector<Card>& cards, int reference) {
    for (Card c : cards)
        if (cardsMatch(s, c, reference)) return c;
    return 0;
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
    for (const ColourPass& pass : kColourPasses)
        if (passRuns(pass, word) && holdsCardIn(s, seat, s.groups.*pass.group)) return true;
    return false;
}

std::vector<Card> colourCardsOf(const GameState& s, Seat seat, std::string_view word) {
    std::vector<Card> out;
    for (const ColourPass& pass : kColourPasses) {
        if (!passRuns(pass, word)) continue;
        for (Card c : handCardsIn(s, seat, s.groups.*pass.group)) out.push_back(c);
    }
    return out;
}

std::vector<Card> reverseCardsOf(const GameState& s, Seat seat) { return handCardsIn(s, seat, s.groups.reverseCards); }
std::vector<Card> skipCardsOf(const GameState& s, Seat seat) { return handCardsIn(s, seat, s.groups.skipCards); }
std::vector<Card> drawCardsOf(const GameState& s, Seat seat) { return handCardsIn(s, seat, s.groups.allDrawCards); }
std::vector<Card> draw2CardsOf(const GameState& s, Seat seat) { return handCardsIn(s, seat, s.groups.draw2Cards); }
std::vector<Card> draw4CardsOf(const GameState& s, Seat seat) { return handCardsIn(s, seat, s.groups.draw4Cards); }

std::vector<Card> wildDraw4CardsOf(const GameState& s, Seat seat) {
    return handCardsWhere(s, seat, [&](int c) { return s.groups.wildCards.contains(c) && isDraw4(s, c); });
}

std::vector<Card> sameSymbolCardsOf(const GameState& s, Seat seat, int card) {
    return handCardsWhere(s, seat, [&](int c) { return sameSymbol(s, c, card); });
}

std::vector<Card> multiSkipPlay(const GameState& s, Seat seat, int reference) {
    return fittingFirst(s, skipCardsOf(s, seat), reference);
}

std::vector<Card> multiReversePlay(const GameState& s, Seat seat, int reference) {
    return fittingFirst(s, reverseCardsOf(s, seat), reference);
}

std::vector<Card> multiNumberPlay(const GameState& s, Seat seat, int reference) {
    for (const CardGroup& number : s.groups.numberCards) {
        std::vector<Card> play = fittingFirst(s, handCardsIn(s, seat, number), reference);
        if (!play.empty()) return play;
    }
    return {};
}

Seat nextActiveSeat(const GameState& s, Seat seat) {
    int c = seat;
    for (int step = 0; step < kSeatCount; ++step) {
        c = s.direction == 2 ? (c == 1 ? kSeatCount : c - 1) : (c == kSeatCount ? 1 : c + 1);
        if (s.stillPlaying[c]) return static_cast<Seat>(c);
    }
    return seat;
}

ComputerMove cardChoice(const GameState& s, Seat seat) {
    const Card r = s.showCaseCard();
    std::string_view w = colourWord(s, r);
    if (w == "multi") w = "*";

    if ((isDraw4(s, r) || isDraw2(s, r)) && s.drawPenalty != 0) {
        std::vector<Card> answers = isDraw2(s, r) ? draw2CardsOf(s, seat) : draw4CardsOf(s, seat);
        if (answers.empty()) answers = wildDraw4CardsOf(s, seat);
        if (answers.empty()) return {MoveKind::TakePenalty, {}};
        return {MoveKind::AnswerPenalty, {answers.front()}};
    }

    // Stop a player who is about to go out; only worth it while the human is still in.
    if (s.stillPlaying[1] && s.hasOneCard(nextActiveSeat(s, seat))) {
        Card block = 0;
        if (activeSeatCount(s) > 2) block = firstFitting(s, reverseCardsOf(s, seat), r);
        if (block == 0) block = firstFitting(s, skipCardsOf(s, seat), r);
        if (block == 0) block = firstFitting(s, drawCardsOf(s, seat), r);
        if (block != 0) return {MoveKind::BlockPlay, {block}};
    }

    for (auto multi : {multiSkipPlay, multiReversePlay, multiNumberPlay}) {
        std::vector<Card> play = multi(s, seat, r);
        if (!play.empty()) return {MoveKind::MultiPlay, std::move(play)};
    }

    if (hasColourCards(s, seat, w)) return {MoveKind::ColourPlay, {colourCardsOf(s, seat, w).front()}};

    std::vector<Card> symbol = sameSymbolCardsOf(s, seat, r);
    if (!symbol.empty()) return {MoveKind::SymbolPlay, {symbol.front()}};
    return {MoveKind::DrawOne, {}};
}

}  // namespace kez
