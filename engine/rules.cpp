/*
 * Decides whether a card may be put. sameSymbol and cardsMatch compare two cards through the
 * groups held in the state: cardsMatch tries a shared colour group first, then the symbol.
 * checkPut applies them in order: a pending draw penalty first, then a match with the showcase
 * card while no card is active, or the active card's symbol for each further card. refusalText
 * turns a refusal into the message the player sees.
 */
#include "rules.h"

namespace kez {

bool sameSymbol(const GameState& s, int a, int b) {
    // An invalid card number on either side never matches.
    if (!validCard(a) || !validCard(b)) return false;
    const CardGroups& g = s.groups;
    // A card sits in at most one symbol group; the card table says which one to ask.
    const CardGroup* group = nullptr;
    switch (kCardTable[a].kind) {
        case CardKind::Number: group = &g.numberCards[static_cast<std::size_t>(kCardTable[a].number)]; break;
        case CardKind::Reverse: group = &g.reverseCards; break;
        case CardKind::Skip: group = &g.skipCards; break;
        case CardKind::Draw2: group = &g.draw2Cards; break;
        // Draw4 and WildDraw4 share one group, so they count as the same symbol.
        case CardKind::Draw4:
        case CardKind::WildDraw4: group = &g.draw4Cards; break;
        // A Wild card never matches by symbol.
        case CardKind::Wild: return false;
    }
    return group->contains(a) && group->contains(b);
}

bool cardsMatch(const GameState& s, int a, int b) {
    const CardGroups& g = s.groups;
    // Both cards must lie in the same colour group.
    for (const CardGroup* colour : {&g.blueCards, &g.greenCards, &g.redCards, &g.yellowCards})
        if (colour->contains(a) && colour->contains(b)) return true;
    return sameSymbol(s, a, b);
}

Refusal checkPut(const GameState& s, int card) {
    // The penalty check comes first: with drawPenalty 2, a number card is refused even if it
    // matches the showcase card.
    if (s.drawPenalty > 0 && !isDraw2(s, card) && !isDraw4(s, card)) return Refusal::NeedDrawCard;
    if (s.activeTempCount() == 0) {
        if (!cardsMatch(s, card, s.showCaseCard())) return Refusal::NoMatch;
    } else if (!sameSymbol(s, card, s.activeTempCard())) {
        return Refusal::NotSameSymbol;
    }
    return Refusal::None;
}

Phrase refusalText(Refusal r) {
    switch (r) {
        case Refusal::NeedDrawCard:
            return KEZ_PHRASE("Game",
                              "Please put only a valid Draw card. If you don't have a draw card, please collect the "
                              "draw penalty.");
        case Refusal::NoMatch:
            return KEZ_PHRASE("Game",
                              "Cannot put this card. Make sure it is the same color or symbol. If you don't have a "
                              "valid card, please collect ONE card from the deck.");
        case Refusal::NotSameSymbol:
            return KEZ_PHRASE("Game", "Cannot put this card. Putting multiple cards need to have all the same symbol.");
        case Refusal::None: break;
    }
    return {};
}

}  // namespace kez
