#pragma once

#include "cards.h"

#include <vector>

namespace kez::artgen {

// Surfaces cover the whole large table window (1032 x 746), drawn at their own size.
inline constexpr QSize kSurfaceSize{1032, 746};

// "draw.jpg", "skip.jpg", "reverse.jpg", "marah.jpg", "cw.jpg", "ccw.jpg".
std::vector<NamedPicture> tablePictures();

// "carpet.jpg", "wood.jpg", "glassybig.jpg", "bathtile1big.jpg", "brick.jpg".
std::vector<NamedPicture> surfacePictures();

// The pictures the windows carry: turn arrow, one-card call, prize ribbon, the hand taking
// cards, the start-up title, the about-box art and the shuffle picture.
std::vector<NamedPicture> windowPictures();

}  // namespace kez::artgen
