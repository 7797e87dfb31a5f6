#pragma once

#include <QImage>

namespace kez::artgen {

// The application icon at `size` x `size` pixels: a red card fanned behind the wild card.
QImage appIcon(int size);

}  // namespace kez::artgen
