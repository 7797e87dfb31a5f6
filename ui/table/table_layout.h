#pragma once
// Where every element of the table stands, in twips (1/1440 inch; 15 twips make one pixel
// at 96 dots per inch), for the two layouts the table knows. The tables are data: a slot
// array is one row with the step from one slot to the next.
#include <QRect>
#include <QLine>
#include <QString>

#include <optional>
#include <span>

#include "ui/base/twips.h"

namespace kez::ui {

enum class TableLayout {
    Large,  // screens of 1024 x 768 and larger
    Small,  // screens of exactly 800 x 600
    Built,  // any other screen: the large positions in the window's built size
};

TableLayout chooseLayout(int screenWidth, int screenHeight);

struct TwipSize {
    int width, height;
};
// The outer window size the layout sets, and the area the table's elements need, which the
// window scales to fit its client area.
TwipSize windowSize(TableLayout layout);
TwipSize tableArea(TableLayout layout);

// Left, top, width, height of an element (index 0 for one that exists once); nothing for a
// name or index the table does not place.
std::optional<QRect> elementRect(TableLayout layout, const QString& name, int index = 0);
// redLine(index), index 1..3 for seats 2..4.
std::optional<QLine> redLineTwips(TableLayout layout, int index);

// One entry of the stacking order: an element array from slot `from` to slot `to` (both
// inclusive, either direction), or a single element with both 0.
struct StackEntry {
    const char* name;
    int from;
    int to;
};
// Front to back.
std::span<const StackEntry> stackingOrder();

}  // namespace kez::ui
