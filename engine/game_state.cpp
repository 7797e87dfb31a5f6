#include "game_state.h"

namespace kez {

void CardGroups::build() {
    clear();
    for (int c = 1; c <= kCardCount; ++c) {
        const CardInfo& info = kCardTable[c];
        switch (info.colour) {
            case CardColour::Blue: blueCards.add(c); break;
            case CardColour::Green: greenCards.add(c); break;
            case CardColour::Red: redCards.add(c); break;
            case CardColour::Yellow: yellowCards.add(c); break;
            case CardColour::Multi:
                blueCards.add(c);
                greenCards.add(c);
                redCards.add(c);
                yellowCards.add(c);
                wildCards.add(c);
                break;
        }
        switch (info.kind) {
            case CardKind::Number: numberCards[info.number].add(c); break;
            case CardKind::Reverse: reverseCards.add(c); break;
            case CardKind::Skip: skipCards.add(c); break;
            case CardKind::Draw2:
                draw2Cards.add(c);
                allDrawCards.add(c);
                break;
            case CardKind::Draw4:
            case CardKind::WildDraw4:
                draw4Cards.add(c);
                allDrawCards.add(c);
                break;
            case CardKind::Wild: break;  // a plain wild card has no symbol
        }
    }
}

void CardGroups::clear() {
    for (CardGroup* g : {&redCards, &greenCards, &yellowCards, &blueCards}) g->clear();
    for (CardGroup& g : numberCards) g.clear();
    for (CardGroup* g : {&reverseCards, &skipCards, &allDrawCards, &draw2Cards, &draw4Cards, &wildCards}) g->clear();
}

int GameState::countCards(int location) const {
    int n = 0;
    for (int c = 1; c <= kCardCount; ++c) n += cardLoc[c] == location ? 1 : 0;
    return n;
}

Card GameState::lowestAt(int location) const {
    for (int c = 1; c <= kCardCount; ++c)
        if (cardLoc[c] == location) return static_cast<Card>(c);
    return 0;
}

Card GameState::nthCardAt(int location, int k) const {
    for (int c = 1; c <= kCardCount; ++c)
        if (cardLoc[c] == location && --k == 0) return static_cast<Card>(c);
    return 0;
}

std::vector<Card> GameState::cardsAt(int location) const {
    std::vector<Card> out;
    for (int c = 1; c <= kCardCount; ++c)
        if (cardLoc[c] == location) out.push_back(static_cast<Card>(c));
    return out;
}

int GameState::cardsInPlay() const {
    int n = 0;
    for (int s = 1; s <= kSeatCount; ++s)
        if (stillPlaying[s]) n += countCards(s);
    return n;
}

int GameState::activeSeatCount() const {
    int n = 0;
    for (int s = 1; s <= kSeatCount; ++s) n += stillPlaying[s] ? 1 : 0;
    return n;
}

}  // namespace kez
