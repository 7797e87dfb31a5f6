#pragma once
// File names, in the program folder, of the pictures the windows carry and of the manual.
// The build's picture generator writes exactly these files.

namespace kez::ui::art {

inline constexpr const char* kTurnArrow = "turnarrow.png";   // imgArrow: small red arrow pointing right
inline constexpr const char* kOneCardCall = "onecard.png";   // imgKez: red raised hand
inline constexpr const char* kPrizeRibbon = "prize.png";     // imgPrize: blue rosette, placing text on its disc
inline constexpr const char* kTakingHand = "aiding.png";     // imgAiding: hand offering a card
inline constexpr const char* kTitle = "montage.jpg";         // frmMontage, 640 x 480
inline constexpr const char* kAbout = "about.jpg";           // frmAbout's Image1
inline constexpr const char* kShuffle = "shuffle.jpg";       // frmShuffle
inline constexpr const char* kManual = "kez_manual.chm";

}  // namespace kez::ui::art
