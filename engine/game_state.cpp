/*
 * Builds the fixed card groups from the card table, starts every card at NoLocation, and answers
 * the game state's queries that walk the seats or the cards. The per-location sets and counts are
 * kept by CardLocations; only a code without a kept set falls back to a walk over all 88 cards.
 */
#include "game_state.h"

namespace kez {

void CardGroups::build() {
    // Cleared first so the groups hold only what the card table gives, whatever they held before.
    clear();
    for (int c = 1; c <= kCardCount; ++c) {
        const CardInfo& info = kCardTable[c];
        switch (info.colour) {
            case CardColour::Blue: blueCards.add(c); break;
            case CardColour::Green: greenCards.add(c); break;
            case CardColour::Red: redCards.add(c); break;
            case CardColour::Yellow: yellowCards.add(c); break;
            // A wild card is added to every colour group, so a colour test by membership accepts
            // it for any colour.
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
            // Both kinds of draw four join draw4Cards, so that group holds 8 coloured and 4 wild
            // cards, 12 in all, and allDrawCards holds 20.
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

CardLocations::CardLocations() {
    // Every code starts at NoLocation, so every card starts in that location's set.
    for (int c = 1; c <= kCardCount; ++c) sets_[NoLocation].add(c);
    // The count must match the set, since set() decrements the old location's count as each card
    // moves out.
    counts_[NoLocation] = kCardCount;
}

CardSet CardLocations::scan(int location) const {
    CardSet cards;
    for (int c = 1; c <= kCardCount; ++c)
        if (codes_[c] == location) cards.add(c);
    return cards;
}

std::vector<Card> GameState::cardsAt(int location) const {
    std::vector<Card> out;
    // countCards reads the kept count for an indexed code, so the reserve is exact without walking
    // the cards.
    out.reserve(static_cast<std::size_t>(countCards(location)));
    for (Card c : cardLoc.at(location)) out.push_back(c);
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

bool GameState::personStillPlaying() const {
    for (int s = 1; s <= kSeatCount; ++s)
        if (personAt[s] && stillPlaying[s]) return true;
    return false;
}

}  // namespace kez
