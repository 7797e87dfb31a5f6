#include "cards.h"

namespace kez {

std::string cardPicture(int card) {
    if (!validCard(card)) return {};
    if (card >= 81 && card <= 84) return "sdr4.jpg";
    if (card >= 85) return "frb.jpg";
    static constexpr std::array<const char*, 4> prefix{"blu", "grn", "red", "yel"};
    const int j = (card - 1) % 20 + 1;
    // Positions 1..10 are the numbers; each action kind shares one picture for its copies.
    int picture = j - 1;
    if (j >= 11 && j <= 13) picture = 10;
    else if (j >= 14 && j <= 16) picture = 11;
    else if (j >= 17 && j <= 18) picture = 12;
    else if (j >= 19) picture = 13;
    std::string name = prefix[(card - 1) / 20];
    name += static_cast<char>('0' + picture / 10);
    name += static_cast<char>('0' + picture % 10);
    name += ".jpg";
    return name;
}

std::string cardName(int card) {
    if (!validCard(card)) return {};
    const CardInfo& info = kCardTable[card];
    static constexpr std::array<const char*, 5> colours{"Blue", "Green", "Red", "Yellow", ""};
    const std::string colour = colours[static_cast<std::size_t>(info.colour)];
    switch (info.kind) {
        case CardKind::Number: return colour + ' ' + static_cast<char>('0' + info.number);
        case CardKind::Reverse: return colour + " Reverse";
        case CardKind::Skip: return colour + " Skip";
        case CardKind::Draw2: return colour + " Draw Two";
        case CardKind::Draw4: return colour + " Draw Four";
        case CardKind::WildDraw4: return "Wild Draw Four";
        case CardKind::Wild: return "Wild";
    }
    return {};
}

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
