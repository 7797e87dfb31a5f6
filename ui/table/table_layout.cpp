/*
 * Gives the twip rectangle of each named table element and slot for a layout, chooses the layout
 * from the screen size, and hands out the front-to-back stacking order. elementRect tries three
 * kinds of name in turn: plain places and slot arrays, then seat-indexed places, then redLine. It
 * reads the small tables only for the Small layout, so Built shares every large position. A zero
 * width or height in a small row takes the size from the large row of the same name. All the
 * tables are constexpr data and never change.
 */
#include "ui/table/table_layout.h"

#include <array>
#include <cstring>

namespace kez::ui {

namespace {

// An element or a slot array: slot i stands at (left + leftStep * i, top + topStep * i).
struct Place {
    const char* name;
    // The steps are multiplied by the index, so an element that exists once (index 0) stands at
    // left and top as given. For example, large imgCard1 slot 3 has left 120 + 360 * 3 = 1200.
    int left, leftStep, top, topStep;
    int width, height;  // 0 keeps the size of the large layout
};

// Seat-indexed elements: the place of seats 1..4 (an index of seat - 1 for imgAiding); a seat
// without the element has left -1.
struct SeatPlace {
    const char* name;
    int width, height;
    // One {left, top} pair per seat, with seat 1 at position 0.
    std::array<std::array<int, 2>, 4> seat;
};

// A seat whose left is kNone makes elementRect return nothing, as seat 1 does for imgEmo,
// imgAiding and lblBilColek.
constexpr int kNone = -1;

// Lookup always starts here, so a name that appears only in kSmall would never be found. Each name
// in kSmall must also have a row here.
constexpr std::array kLarge{
    Place{"imgCard1", 120, 360, 7680, 0, 1215, 1620},
    Place{"imgCard2", 240, 0, 5160, -120, 1620, 1215},
    Place{"imgCard3", 3600, 120, 240, 0, 1215, 1620},
    Place{"imgCard4", 13200, 0, 1440, 120, 1620, 1215},
    Place{"imgSC", 8760, -240, 4200, 0, 1215, 1620},
    Place{"imgColek", 3720, 360, 6000, 0, 1215, 1620},
    Place{"imgDeck", 4680, 0, 4200, 0, 1215, 1620},
    Place{"lblDeckCount", 5760, 0, 5520, 0, 375, 375},
    Place{"imgShowCase", 10680, 0, 4200, 0, 1215, 1620},
    Place{"Shape1", 10560, 0, 4080, 0, 1455, 1815},
    Place{"imgHilite", 3240, 0, 3360, 0, 615, 615},
    Place{"lblHiLite", 3840, 0, 3360, 0, 5295, 615},
    Place{"cmdPut", 4800, 0, 9480, 0, 1335, 495},
    Place{"cmdAction", 6480, 0, 9480, 0, 2055, 495},
    Place{"Shape3", 12120, 0, 9240, 0, 3255, 975},
    Place{"Shape2", 12240, 0, 9360, 0, 3255, 735},
    Place{"imgDirection", 12360, 0, 9480, 0, 495, 495},
    Place{"Label2", 12960, 0, 9480, 0, 615, 255},
    Place{"imgSpeed", 13440, 120, 9480, 0, 135, 255},
    Place{"shpRatedLit", 14280, 0, 9480, 0, 135, 255},
    Place{"lblRatedLit", 14400, 0, 9480, 0, 615, 255},
    Place{"lblGameOver", 13320, 0, 9840, 0, 1575, 255},
};

// A zero size keeps the large one. For example, small lblDeckCount stands at (4440, 3720) but
// stays 375 x 375.
constexpr std::array kSmall{
    Place{"imgCard1", 600, 240, 5895, 0, 855, 1185},
    Place{"imgCard2", 240, 0, 4200, -120, 1305, 855},
    Place{"imgCard3", 3600, 120, 240, 0, 855, 1185},
    Place{"imgCard4", 10200, 0, 960, 120, 1305, 855},
    Place{"imgSC", 7320, -240, 2760, 0, 855, 1185},
    Place{"imgColek", 3600, 240, 4200, 0, 855, 1185},
    Place{"imgDeck", 3840, 0, 2760, 0, 855, 1185},
    Place{"lblDeckCount", 4440, 0, 3720, 0, 0, 0},
    Place{"imgShowCase", 8160, 0, 2760, 0, 855, 1185},
    Place{"Shape1", 8040, 0, 2640, 0, 1095, 1455},
    Place{"imgHilite", 3600, 0, 2040, 0, 495, 495},
    Place{"lblHiLite", 4080, 0, 2040, 0, 3255, 495},
    Place{"cmdPut", 4680, 0, 7200, 0, 1215, 375},
    Place{"cmdAction", 6000, 0, 7200, 0, 1455, 375},
    Place{"Shape3", 8880, 0, 6720, 0, 0, 0},
    Place{"Shape2", 9000, 0, 6840, 0, 0, 0},
    Place{"imgDirection", 9120, 0, 6960, 0, 0, 0},
    Place{"Label2", 9720, 0, 6960, 0, 0, 0},
    Place{"imgSpeed", 10200, 120, 6960, 0, 0, 0},
    Place{"shpRatedLit", 11040, 0, 6960, 0, 0, 0},
    Place{"lblRatedLit", 11160, 0, 6960, 0, 0, 0},
    Place{"lblGameOver", 10080, 0, 7320, 0, 0, 0},
};

constexpr std::array kLargeSeats{
    SeatPlace{"lblName", 1695, 375, {{{2400, 9600}, {600, 6360}, {6240, 2160}, {13200, 6360}}}},
    SeatPlace{"imgArrow", 495, 375, {{{1680, 9600}, {120, 6360}, {5400, 2160}, {12720, 6360}}}},
    SeatPlace{"imgKez", 1335, 1575, {{{3000, 7680}, {360, 2880}, {5880, 240}, {13320, 3720}}}},
    SeatPlace{"imgPrize", 1335, 1695, {{{840, 7680}, {360, 4320}, {7200, 120}, {13440, 4560}}}},
    SeatPlace{"Label1", 735, 255, {{{1080, 8040}, {600, 4680}, {7440, 480}, {13680, 4800}}}},
    SeatPlace{"imgEmo", 1455, 1335, {{{kNone, 0}, {2520, 4200}, {6240, 2040}, {10440, 4560}}}},
    SeatPlace{"imgAiding", 2295, 1455, {{{kNone, 0}, {2160, 4200}, {5880, 2040}, {10200, 4440}}}},
    SeatPlace{"lblBilColek", 375, 375, {{{kNone, 0}, {3960, 4320}, {7680, 2040}, {12000, 4560}}}},
};

// Only imgArrow gives its own size here; every other row borrows its width and height from
// kLargeSeats.
constexpr std::array kSmallSeats{
    SeatPlace{"lblName", 0, 0, {{{2640, 7200}, {600, 5040}, {5520, 1560}, {10080, 5520}}}},
    SeatPlace{"imgArrow", 495, 375, {{{1920, 7200}, {120, 5040}, {4680, 1560}, {9480, 5520}}}},
    SeatPlace{"imgKez", 0, 0, {{{2040, 5520}, {240, 3000}, {4200, 120}, {10200, 1560}}}},
    SeatPlace{"imgPrize", 0, 0, {{{3000, 5640}, {240, 3240}, {5280, 0}, {10320, 2520}}}},
    SeatPlace{"Label1", 0, 0, {{{3240, 6000}, {480, 3600}, {5520, 360}, {10560, 2880}}}},
    SeatPlace{"imgEmo", 0, 0, {{{kNone, 0}, {1800, 2640}, {5760, 960}, {8760, 2040}}}},
    SeatPlace{"imgAiding", 0, 0, {{{kNone, 0}, {1440, 2640}, {5400, 960}, {8520, 1920}}}},
    SeatPlace{"lblBilColek", 0, 0, {{{kNone, 0}, {3240, 2760}, {7200, 960}, {10320, 2040}}}},
};

// redLine(1..3): from (x1, y1) to (x2, y2).
constexpr std::array<std::array<int, 4>, 3> kLargeLines{{
    {1920, 5400, 9120, 5400}, {4080, 1560, 9120, 5280}, {9360, 5280, 14280, 2040}}};
// All three small lines meet at (7560, 3480).
constexpr std::array<std::array<int, 4>, 3> kSmallLines{{
    {960, 4440, 7560, 3480}, {4320, 1200, 7560, 3480}, {7560, 3480, 11040, 1560}}};

struct Slots {
    const char* name;
    int count;
};
// Names listed here are slot arrays: elementRect accepts only an index from 1 to count for them.
// For example, imgSC accepts 1..10.
constexpr std::array kSlotCounts{Slots{"imgCard1", 37}, Slots{"imgCard2", 30}, Slots{"imgCard3", 30},
                                 Slots{"imgCard4", 30}, Slots{"imgSC", 10},     Slots{"imgColek", 21},
                                 Slots{"imgSpeed", 4}};

// The same name may appear more than once with different ranges. imgCard1 1..3 stands in front of
// the other entries that come later, and its slots 4..37 come later still. imgEmo 4..4 stands at
// the front, while 3..2 runs backwards, well behind it.
constexpr std::array kStacking{
    StackEntry{"cmdPut", 0, 0},       StackEntry{"cmdAction", 0, 0},    StackEntry{"imgEmo", 4, 4},
    StackEntry{"lblGameOver", 0, 0},  StackEntry{"lblRatedLit", 0, 0},  StackEntry{"shpRatedLit", 0, 0},
    StackEntry{"imgDirection", 0, 0}, StackEntry{"imgSpeed", 4, 1},     StackEntry{"Label2", 0, 0},
    StackEntry{"Shape2", 0, 0},       StackEntry{"Label1", 4, 2},       StackEntry{"imgPrize", 4, 2},
    StackEntry{"Label1", 1, 1},       StackEntry{"redLine", 3, 2},      StackEntry{"imgPrize", 1, 1},
    StackEntry{"imgKez", 4, 1},       StackEntry{"imgEmo", 3, 2},       StackEntry{"lblBilColek", 4, 2},
    StackEntry{"imgCard3", 30, 1},    StackEntry{"imgCard4", 30, 1},    StackEntry{"imgAiding", 3, 1},
    StackEntry{"redLine", 1, 1},      StackEntry{"imgHilite", 0, 0},    StackEntry{"lblHiLite", 0, 0},
    StackEntry{"imgArrow", 4, 1},     StackEntry{"imgColek", 1, 1},     StackEntry{"imgShowCase", 0, 0},
    StackEntry{"imgSC", 10, 10},      StackEntry{"lblDeckCount", 0, 0}, StackEntry{"imgDeck", 0, 0},
    StackEntry{"imgCard2", 30, 1},    StackEntry{"imgCard1", 1, 3},     StackEntry{"lblName", 4, 1},
    StackEntry{"imgCard1", 4, 37},    StackEntry{"imgSC", 9, 1},        StackEntry{"Shape1", 0, 0},
    StackEntry{"imgColek", 2, 21},    StackEntry{"Shape3", 0, 0},
};

template <std::size_t N>
const Place* findPlace(const std::array<Place, N>& rows, const QString& name) {
    for (const Place& p : rows)
        if (name == QLatin1String(p.name)) return &p;
    return nullptr;
}

template <std::size_t N>
const SeatPlace* findSeatPlace(const std::array<SeatPlace, N>& rows, const QString& name) {
    for (const SeatPlace& p : rows)
        if (name == QLatin1String(p.name)) return &p;
    return nullptr;
}

// A result of 0 means the name is not a slot array, or not known at all.
int slotCount(const QString& name) {
    for (const Slots& s : kSlotCounts)
        if (name == QLatin1String(s.name)) return s.count;
    return 0;
}

// imgAiding is indexed by seat - 1; the seat tables are by seat.
int seatOf(const QString& name, int index) { return name == QLatin1String("imgAiding") ? index + 1 : index; }

}  // namespace

TableLayout chooseLayout(int screenWidth, int screenHeight) {
    // For example, 1024 x 768 gives Large. 1280 x 720 gives Built, because the height is not above
    // 767. 1024 x 600 also gives Built.
    if (screenWidth >= 1024 && screenHeight > 767) return TableLayout::Large;
    // Only this exact size gets the small positions; 800 x 640 falls through to Built.
    if (screenWidth == 800 && screenHeight == 600) return TableLayout::Small;
    return TableLayout::Built;
}

TwipSize windowSize(TableLayout layout) {
    switch (layout) {
        case TableLayout::Large: return {15480, 11190};
        case TableLayout::Small: return {12120, 8670};
        case TableLayout::Built: break;
    }
    // Built breaks out of the switch to reach this return, which also covers any other enum value.
    return {11880, 8190};  // the built client size; the frame comes on top
}

TwipSize tableArea(TableLayout layout) {
    // The client area of the layout's window without its menu and status bars: 1024 x 676 and
    // 800 x 508 pixels. A screen that fits neither layout keeps the large positions.
    return layout == TableLayout::Small ? TwipSize{12000, 7620} : TwipSize{15360, 10140};
}

std::optional<QRect> elementRect(TableLayout layout, const QString& name, int index) {
    const int slotTotal = slotCount(name);
    // The slot range is checked before the lookup, so imgCard1 with index 0 or 38, or imgSC with
    // index 0, gives nothing.
    if (slotTotal > 0 && (index < 1 || index > slotTotal)) return std::nullopt;

    if (const Place* large = findPlace(kLarge, name)) {
        // A place that is not a slot array accepts only index 0.
        if (slotTotal == 0 && index != 0) return std::nullopt;
        const Place* small = layout == TableLayout::Small ? findPlace(kSmall, name) : nullptr;
        const Place& p = small != nullptr ? *small : *large;
        const int width = p.width != 0 ? p.width : large->width;
        const int height = p.height != 0 ? p.height : large->height;
        // For example, large imgCard2 slot 2 gives left 240 and top 5160 - 120 * 2 = 4920, at 1620
        // x 1215.
        return QRect(p.left + p.leftStep * index, p.top + p.topStep * index, width, height);
    }
    if (const SeatPlace* large = findSeatPlace(kLargeSeats, name)) {
        // For imgAiding, index 0 becomes seat 1, which is kNone, so it gives nothing; index 3
        // becomes seat 4. For the other seat names, index 0 fails the range check below.
        const int seat = seatOf(name, index);
        if (seat < 1 || seat > 4) return std::nullopt;
        const SeatPlace* small = layout == TableLayout::Small ? findSeatPlace(kSmallSeats, name) : nullptr;
        const SeatPlace& p = small != nullptr ? *small : *large;
        const auto [left, top] = p.seat[seat - 1];
        if (left == kNone) return std::nullopt;
        const int width = p.width != 0 ? p.width : large->width;
        const int height = p.height != 0 ? p.height : large->height;
        return QRect(left, top, width, height);
    }
    if (name == QLatin1String("redLine")) {
        const auto line = redLineTwips(layout, index);
        if (!line) return std::nullopt;
        return QRect(line->p1(), line->p2()).normalized();
    }
    return std::nullopt;
}

std::optional<QLine> redLineTwips(TableLayout layout, int index) {
    if (index < 1 || index > 3) return std::nullopt;
    // Index 1..3 maps to rows 0..2. Built, like Large, uses the large lines.
    const auto& l = (layout == TableLayout::Small ? kSmallLines : kLargeLines)[static_cast<std::size_t>(index - 1)];
    return QLine(l[0], l[1], l[2], l[3]);
}

// The span views a constexpr array with static storage, so it stays valid for the whole program.
std::span<const StackEntry> stackingOrder() { return kStacking; }

}  // namespace kez::ui
