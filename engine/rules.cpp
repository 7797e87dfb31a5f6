#include "rules.h"

namespace kez {

bool sameSymbol(const GameState& s, int a, int b) {
    const CardGroups& g = s.groups;
    for (const CardGroup& n : g.numberCards)
        if (n.contains(a) && n.contains(b)) return true;
    for (const CardGroup* k : {&g.reverseCards, &g.draw2Cards, &g.draw4Cards, &g.skipCards})
        if (k->contains(a) && k->contains(b)) return true;
    return false;
}

bool cardsMatch(const GameState& s, int a, int b) {
    const CardGroups& g = s.groups;
    for (const CardGroup* colour : {&g.blueCards, &g.greenCards, &g.redCards, &g.yellowCards})
        if (colour->contains(a) && colour->contains(b)) return true;
    return sameSymbol(s, a, b);
}

Refusal checkPut(const GameState& s, int card) {
    if (s.drawPenalty > 0 && !isDraw2(s, card) && !isDraw4(s, card)) return Refusal::NeedDrawCard;
    if (s.activeTempCount() == 0) {
        if (!cardsMatch(s, card, s.showCaseCard())) return Refusal::NoMatch;
    } else if (!sameSymbol(s, card, s.activeTempCard())) {
        return Refusal::NotSameSymbol;
    }
    return Refusal::None;
}

std::string_view refusalText(Refusal r) {
    switch (r) {
        case Refusal::NeedDrawCard: return kNeedDrawCardText;
        case Refusal::NoMatch: return kNoMatchText;
        case Refusal::NotSameSymbol: return kNotSameSymbolText;
        case Refusal::None: break;
    }
    return {};
}

}  // namespace kez
