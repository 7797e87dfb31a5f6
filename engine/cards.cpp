/*
 * Derives each card's picture file and spoken name from its number alone. Picture names are built
 * once into a table indexed by card number. Names are phrases assembled from the colour and kind
 * that kCardTable gives the card, with an English string and a lowercase colour word beside them.
 */
#include "cards.h"

namespace kez {

namespace {

std::string pictureName(int card) {
    // Cards 81..84 share one picture and 85..88 another; both checks come before the colour
    // arithmetic, which only holds for 1..80.
    if (card >= 81 && card <= 84) return "sdr4.jpg";
    if (card >= 85) return "frb.jpg";
    static constexpr std::array<const char*, 4> prefix{"blu", "grn", "red", "yel"};
    // j is the card's place 1..20 within its colour block of twenty: card 47 lies in block
    // (47-1)/20 = 2, which is red, at place 46 % 20 + 1 = 7.
    const int j = (card - 1) % 20 + 1;
    // Positions 1..10 are the numbers; each action kind shares one picture for its copies.
    int picture = j - 1;
    // Reverses (11..13) take picture 10, skips (14..16) take 11, draw twos take 12, and draw fours
    // (19..20) take 13; card 47, at place 7, keeps picture 6 and becomes red06.jpg.
    if (j >= 11 && j <= 13) picture = 10;
    else if (j >= 14 && j <= 16) picture = 11;
    else if (j >= 17 && j <= 18) picture = 12;
    else if (j >= 19) picture = 13;
    std::string name = prefix[(card - 1) / 20];
    // Always two digits, zero-padded, since picture never exceeds 13.
    name += static_cast<char>('0' + picture / 10);
    name += static_cast<char>('0' + picture % 10);
    name += ".jpg";
    return name;
}

}  // namespace

std::string cardPicture(int card) {
    // Named once: every card taken into seat 1's hand shows its picture.
    static const std::array<std::string, kCardCount + 1> names = [] {
        std::array<std::string, kCardCount + 1> out;
        for (int c = 1; c <= kCardCount; ++c) out[static_cast<std::size_t>(c)] = pictureName(c);
        return out;
    }();
    // Any number outside 1..88, 0 included, gives an empty string instead of an index into the
    // table.
    return validCard(card) ? names[static_cast<std::size_t>(card)] : std::string{};
}

Phrase cardPhrase(int card) {
    if (!validCard(card)) return {};
    const CardInfo& info = kCardTable[card];
    Phrase colour;
    switch (info.colour) {
        case CardColour::Blue: colour = KEZ_PHRASE("Cards", "Blue"); break;
        case CardColour::Green: colour = KEZ_PHRASE("Cards", "Green"); break;
        case CardColour::Red: colour = KEZ_PHRASE("Cards", "Red"); break;
        case CardColour::Yellow: colour = KEZ_PHRASE("Cards", "Yellow"); break;
        // Multi leaves the colour empty; for 1..88 only the two wild kinds are Multi, and their
        // patterns have no %1.
        case CardColour::Multi: break;
    }
    // %1 is the colour of the card in every pattern below.
    switch (info.kind) {
        //: A number card: %1 its colour, %2 its number.
        case CardKind::Number: return KEZ_PHRASE("Cards", "%1 %2").arg(std::move(colour)).arg(std::to_string(info.number));
        case CardKind::Reverse: return KEZ_PHRASE("Cards", "%1 Reverse").arg(std::move(colour));
        case CardKind::Skip: return KEZ_PHRASE("Cards", "%1 Skip").arg(std::move(colour));
        case CardKind::Draw2: return KEZ_PHRASE("Cards", "%1 Draw Two").arg(std::move(colour));
        case CardKind::Draw4: return KEZ_PHRASE("Cards", "%1 Draw Four").arg(std::move(colour));
        case CardKind::WildDraw4: return KEZ_PHRASE("Cards", "Wild Draw Four");
        case CardKind::Wild: return KEZ_PHRASE("Cards", "Wild");
    }
    return {};
}

std::string cardName(int card) { return cardPhrase(card).english(); }

std::string_view colourName(CardColour colour) {
    switch (colour) {
        case CardColour::Blue: return "blue";
        case CardColour::Green: return "green";
        case CardColour::Red: return "red";
        case CardColour::Yellow: return "yellow";
        case CardColour::Multi: return "multi";
    }
    return {};
}

}  // namespace kez
