#pragma once
// The table's unit: a twip is 1/1440 inch, and 15 twips make one pixel at 96 dots per inch.
// The table's layout and the dialogs sized after it share this one figure.
namespace kez::ui {

inline constexpr int kTwipsPerPixel = 15;

}  // namespace kez::ui
