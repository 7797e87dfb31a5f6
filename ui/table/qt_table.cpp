/*
 * Draws the card table behind the engine's Table port. A canvas widget holds every card, label,
 * shape, line and button as a child, found by element name and slot index, and placed from the
 * layout's twip rectangles scaled to fit the window. The engine reads its state through
 * frame_.state() and calls showCard, setVisible, setCaption and the like; each call redraws the
 * widgets it touches and then reports back through frame_. CardMotion flies cards from where they
 * were last drawn (drawn_) to their new places, and any flight under way is finished before
 * geometry or positions change. Pointer moves and clicks on elements reach eventFilter, which sets
 * cursors and hints and passes hand and deck clicks to the frame.
 */
#include "ui/table/qt_table.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>

#include "ui/base/art_files.h"
#include "ui/base/cursors.h"
#include "ui/base/language.h"
#include "ui/table/caption_fit.h"
#include "ui/table/card_motion.h"
#include "ui/table/table_elements.h"

namespace kez::ui {

namespace {

// Used for the bare table behind the surface, for the fill of the speed boxes and for the text of
// the Speed label.
constexpr QColor kTableGreen{0, 192, 0};
// How far the raised card of the person's hand is lifted, in twips, before placeElements converts
// the rectangle to pixels.
constexpr int kRaiseTwips = 400;

// The elements of the game's ports by their names on the table.
constexpr std::array<const char*, 32> kElementNames{
    "imgCard1", "imgCard2", "imgCard3", "imgCard4", "imgShowCase", "Shape1", "imgDeck", "lblDeckCount",
    "imgSC", "imgColek", "lblName", "imgArrow", "imgDirection", "lblHiLite", "imgHilite", "imgKez", "imgEmo",
    "imgAiding", "lblBilColek", "redLine", "imgPrize", "Label1", "lblGameOver", "lblRatedLit", "shpRatedLit",
    "cmdPut", "cmdAction", "statusBar", "frmShuffle", "timRated", "mnuCancel", "mnuNew"};
// One name for each Element up to mnuNew, so nameOf can index the table by the enumerator's value.
static_assert(kElementNames.size() == static_cast<std::size_t>(Element::mnuNew) + 1);

QString nameOf(Element e) { return QString::fromLatin1(kElementNames[static_cast<std::size_t>(e)]); }

// The hand of a seat: imgCard1 .. imgCard4.
Element handOf(int seat) { return static_cast<Element>(static_cast<int>(Element::imgCard1) + seat - 1); }

// The Window colour is painted only on labels with autoFillBackground on, such as lblDeckCount,
// lblHiLite and the name label of the seat whose turn it is.
void setLabelBackground(QLabel* label, QColor colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    label->setPalette(palette);
}

}  // namespace

// The table area: the surface over green, and every element on it.
class TableCanvas final : public QWidget {
public:
    // Mouse tracking lets mouseMoveEvent run without a button held; StrongFocus lets the table
    // take keyboard focus.
    TableCanvas(QtTable& table, QWidget* window) : QWidget(window), table_(table) {
        setObjectName(QStringLiteral("tableArea"));
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
    }
    void setSurface(const QPixmap& surface) {
        surface_ = surface;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), kTableGreen);
        if (surface_.isNull()) return;
        // The surface at its own size on the table's scale; larger only where the window has
        // grown past the table, so no bare green shows at the edges.
        const double cover = std::max(double(width()) / surface_.width(), double(height()) / surface_.height());
        // Example: at table scale 1.0, a surface of 800 by 600 on a canvas of 1000 by 600 gives
        // cover = max(1.25, 1.0) = 1.25, so the surface is drawn 1000 by 750 from the top left and
        // its bottom is cut off.
        const double factor = std::max(table_.tableScale(), cover);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRectF(0, 0, surface_.width() * factor, surface_.height() * factor), surface_,
                           QRectF(surface_.rect()));
    }
    // Only the bare table reacts; over an element its own reaction has run instead. Shapes and
    // lines take no pointer events and count as bare table.
    void mouseMoveEvent(QMouseEvent* event) override {
        if (childAt(event->position().toPoint()) == nullptr) table_.pointerOverTable();
    }
    // Every resize places every element again at the new scale.
    void resizeEvent(QResizeEvent*) override { table_.placeElements(); }

private:
    QtTable& table_;
    QPixmap surface_;
};

// The cursors are loaded from the program folder before the canvas and its elements are built; the
// elements are stacked right after they are made.
QtTable::QtTable(TableFrame& frame, const std::filesystem::path& programFolder, QWidget* window)
    : QObject(window), frame_(frame), window_(*window), pictures_(std::make_unique<PictureCache>(programFolder)) {
    setObjectName(QStringLiteral("qtTable"));
    cursors_.point = loadCursor(programFolder / "point.cur");
    cursors_.no = loadCursor(programFolder / "no.cur");
    cursors_.noname = loadCursor(programFolder / "noname.cur");

    canvas_ = new TableCanvas(*this, window);
    buildElements();
    applyStacking();
    motion_ = new CardMotion(canvas_);

    // Ticks once a second, and each tick flips the Rated lamp, so the lamp is on one second and
    // off the next; it runs only between setEnabled(timRated) calls and is stopped by clear.
    timRated_ = new QTimer(this);
    timRated_->setObjectName(QStringLiteral("timRated"));
    timRated_->setInterval(1000);
    connect(timRated_, &QTimer::timeout, this, &QtTable::blinkRatedLamp);
}

QtTable::~QtTable() = default;

// ---- Building ----------------------------------------------------------------------------

void QtTable::addElement(const QString& name, int index, QWidget* widget) {
    widget->setObjectName(name);
    // Slot 0 keeps no index property; eventFilter reads a missing property as 0.
    if (index != 0) widget->setProperty("index", index);
    QVector<QWidget*>& list = elements_[name];
    // The list grows to fit the slot and leaves null entries in the slots that are skipped (slot 0
    // of numbered elements, and seat 1 of elements built only for seats 2 to 4); the readers skip
    // nulls.
    if (list.size() <= index) list.resize(index + 1);
    list[index] = widget;
    widget->setMouseTracking(true);
    // With the table as every element's filter, eventFilter sees moves and clicks on each of them.
    widget->installEventFilter(this);
}

QLabel* QtTable::addLabel(const QString& name, int index, double points, bool bold, QColor text,
                          Qt::Alignment align) {
    auto* label = new QLabel(canvas_);
    label->setAlignment(align);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    // The designed size in points; placeElements derives the pixel font size from it at each
    // scale.
    label->setProperty("points", points);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
    addElement(name, index, label);
    return label;
}

void QtTable::buildElements() {
    auto picture = [this](const char* name, int index) {
        auto* box = new PictureBox(canvas_);
        addElement(QString::fromLatin1(name), index, box);
        box->hide();
        return box;
    };
    // The person's hand uses imgCard1; each computer seat uses its own name from handOf, with
    // kComputerHandLimit slots.
    for (int k = 1; k <= kHumanHandLimit; ++k) picture("imgCard1", k);
    for (int seat = 2; seat <= kSeatCount; ++seat)
        for (int k = 1; k <= kComputerHandLimit; ++k)
            picture(kElementNames[static_cast<std::size_t>(handOf(seat))], k)
                //: Tooltip over the cards of the computer player opposite you.
                ->setToolTip(seat == 3 ? tr("Aiding") : QString());
    for (int k = 1; k <= kShowcaseStripSlots; ++k) picture("imgSC", k);
    for (int k = 1; k <= kTakenStripSlots; ++k) picture("imgColek", k);
    picture("imgShowCase", 0);
    //: The deck (the draw pile) to a screen reader, before a game tells its cards.
    picture("imgDeck", 0)->setAccessibleName(tr("Deck"));
    // The arrows, call marks and ribbons below get their art now but stay hidden until the game
    // shows them; imgHilite is the only picture visible from the start.
    picture("imgHilite", 0)->show();
    //: Tooltip over the arrow that shows which way the turns go round.
    picture("imgDirection", 0)->setToolTip(tr("Direction Indicator"));
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        showPicture(picture("imgArrow", seat), art::kTurnArrow);
        showPicture(picture("imgKez", seat), art::kOneCardCall);
        showPicture(picture("imgPrize", seat), art::kPrizeRibbon);
    }
    for (int seat = 2; seat <= kSeatCount; ++seat) picture("imgEmo", seat);
    for (int k = 1; k <= 3; ++k) {
        showPicture(picture("imgAiding", k), art::kTakingHand);
        // The taking hands let the mouse pass through, so moves over them reach the canvas and
        // count as bare table.
        element(Element::imgAiding, k)->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    auto shape = [this](const char* name, int index, ShapeBox::Kind kind, QColor fill, QColor border) {
        auto* box = new ShapeBox(kind, fill, border, canvas_);
        addElement(QString::fromLatin1(name), index, box);
        return box;
    };
    shape("Shape1", 0, ShapeBox::Kind::Rectangle, Qt::black, Qt::white)->hide();
    // Shape3, Shape2 and Label2 have no Element name, so the engine cannot address them; they stay
    // as built and are moved only by placeElements.
    shape("Shape3", 0, ShapeBox::Kind::Rectangle, QColor(192, 192, 192), QColor());
    shape("Shape2", 0, ShapeBox::Kind::Rectangle, Qt::black, QColor());
    shape("shpRatedLit", 0, ShapeBox::Kind::Circle, QColor(255, 0, 0), QColor(255, 0, 0))->hide();
    for (int k = 1; k <= 4; ++k) shape("imgSpeed", k, ShapeBox::Kind::Rectangle, kTableGreen, Qt::black)->hide();
    for (int k = 1; k <= 3; ++k) {
        auto* line = new LineBox(QColor(255, 0, 0), canvas_);
        addElement(QStringLiteral("redLine"), k, line);
        line->hide();
    }

    const Qt::Alignment centre = Qt::AlignCenter;
    // Labels are added with their design size in points and start hidden except the Speed label.
    auto* deckCount = addLabel(QStringLiteral("lblDeckCount"), 0, 8.25, false, Qt::black, centre);
    deckCount->setAutoFillBackground(true);
    setLabelBackground(deckCount, Qt::white);
    deckCount->hide();
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        addLabel(QStringLiteral("lblName"), seat, 13.5, true, Qt::white, centre)->hide();
        addLabel(QStringLiteral("Label1"), seat, 9.75, true, Qt::white, centre)->hide();
    }
    for (int seat = 2; seat <= kSeatCount; ++seat)
        addLabel(QStringLiteral("lblBilColek"), seat, 12, true, Qt::black, centre)->hide();
    auto* hilite = addLabel(QStringLiteral("lblHiLite"), 0, 24, true, Qt::black, centre);
    hilite->setAutoFillBackground(true);
    setLabelBackground(hilite, QColor(128, 255, 255));
    hilite->hide();
    auto* gameOver = addLabel(QStringLiteral("lblGameOver"), 0, 8.25, true, QColor(255, 255, 0), centre);
    gameOver->setText(tr("Game Over"));
    gameOver->setToolTip(tr("This game is now being rated"));
    gameOver->hide();
    auto* rated = addLabel(QStringLiteral("lblRatedLit"), 0, 8.25, true, QColor(255, 0, 0), Qt::AlignLeft | Qt::AlignVCenter);
    //: The blinking lamp of a game whose result counts for the ratings.
    rated->setText(tr("Rated"));
    rated->setToolTip(tr("This game is now being rated"));
    rated->hide();
    auto* speed = addLabel(QStringLiteral("Label2"), 0, 8.25, true, kTableGreen, Qt::AlignLeft | Qt::AlignVCenter);
    //: Beside four small boxes that show how fast the computer players play.
    speed->setText(tr("Speed:"));
    speed->setToolTip(tr("Speed Level Indicator"));

    auto button = [this](const char* name, const QString& caption, QColor colour) {
        auto* b = new QPushButton(caption, canvas_);
        QFont font(QStringLiteral("Times New Roman"));
        font.setStyleHint(QFont::Serif);
        b->setFont(font);
        b->setProperty("points", 14.25);
        // The pressed colour is the button colour darker(115); the focus border marks the button
        // that takes Enter or Space.
        b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black; border: 1px solid #404040;"
                                        " border-radius: 3px; } QPushButton:focus { border: 2px solid #000080; }"
                                        " QPushButton:pressed { background-color: %2; }")
                             .arg(colour.name(), colour.darker(115).name()));
        addElement(QString::fromLatin1(name), 0, b);
        b->hide();
        return b;
    };
    //: The button that lays the raised card on the table.
    connect(button("cmdPut", tr("Put Card"), QColor(255, 224, 192)), &QPushButton::clicked, this,
            [this] { frame_.putClicked(); });
    // The game gives the action button its caption when it shows it.
    connect(button("cmdAction", QString(), QColor(192, 255, 192)), &QPushButton::clicked, this,
            [this] { frame_.actionClicked(); });
}

// stackingOrder entries are walked from the last to the first, and each raise puts a widget above
// all before it, so the first entry ends in front.
void QtTable::applyStacking() {
    // Raised from the back to the front, so the first entry ends on top.
    const auto order = stackingOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const QString name = QString::fromLatin1(it->name);
        if (it->from == 0) {
            if (QWidget* w = element(name, 0)) w->raise();
            continue;
        }
        // Within a range the first slot named lies in front, so the range is raised from its end.
        const int step = it->from <= it->to ? -1 : 1;
        for (int k = it->to;; k += step) {
            if (QWidget* w = element(name, k)) w->raise();
            if (k == it->from) break;
        }
    }
}

// ---- Geometry ----------------------------------------------------------------------------

double QtTable::tableScale() const {
    // The smaller of the two ratios keeps the whole table area inside the canvas; the floor of
    // 0.05 keeps a canvas of zero size from giving a zero scale. Example: an area worth 800 by 600
    // pixels on a canvas of 1600 by 900 gives sx 2 and sy 1.5, so the scale is 1.5.
    const TwipSize area = tableArea(layout_);
    const double sx = canvas_->width() * double(kTwipsPerPixel) / area.width;
    const double sy = canvas_->height() * double(kTwipsPerPixel) / area.height;
    return std::max(0.05, std::min(sx, sy));
}

QRect QtTable::toPixels(const QRect& twips) const {
    const double scale = tableScale() / kTwipsPerPixel;
    const TwipSize area = tableArea(layout_);
    // The scaled area is centred; with the example above it is 1200 by 900, so left is 200 and top
    // is 0.
    const double left = (canvas_->width() - area.width * scale) / 2.0;
    const double top = (canvas_->height() - area.height * scale) / 2.0;
    // Edges rounded, not sizes, so neighbouring slots keep their exact steps.
    const int x1 = static_cast<int>(std::lround(left + twips.left() * scale));
    const int y1 = static_cast<int>(std::lround(top + twips.top() * scale));
    const int x2 = static_cast<int>(std::lround(left + (twips.left() + twips.width()) * scale));
    const int y2 = static_cast<int>(std::lround(top + (twips.top() + twips.height()) * scale));
    // A QRect built from two points includes both corners, so the far edges are one pixel back.
    return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
}

void QtTable::placeElements() {
    if (canvas_ == nullptr) return;
    // A card on its way would land where its slot no longer is.
    if (motion_ != nullptr) motion_->finish();
    const double scale = tableScale();
    // The raised card is read from the state at each placing; refreshRaised calls this when it
    // changes.
    const int raised = frame_.state().raisedSlot;
    for (auto it = elements_.cbegin(); it != elements_.cend(); ++it) {
        const QString& name = it.key();
        for (int index = 0; index < it->size(); ++index) {
            QWidget* w = it->at(index);
            if (w == nullptr) continue;
            // A red line is given by its two end points in twips; each end is mapped as a 1 by 1
            // rectangle and its top left taken as the pixel point.
            if (name == QLatin1String("redLine")) {
                const auto line = redLineTwips(layout_, index);
                const QRect a = toPixels(QRect(line->p1(), QSize(1, 1)));
                const QRect b = toPixels(QRect(line->p2(), QSize(1, 1)));
                static_cast<LineBox*>(w)->setEnds(a.topLeft(), b.topLeft());
                continue;
            }
            auto rect = elementRect(layout_, name, index);
            // An element the layout gives no rectangle keeps the geometry it has.
            if (!rect) continue;
            if (name == QLatin1String("imgCard1") && index == raised) rect->translate(0, -kRaiseTwips);
            const QRect pixels = toPixels(*rect);
            if (pixels.size() != w->size()) {
                w->setGeometry(pixels);
                // A new size needs the picture decoded anew at that size.
                if (auto* box = qobject_cast<PictureBox*>(w); box != nullptr && !box->file().isEmpty())
                    showPicture(box, box->file());
            } else {
                w->move(pixels.topLeft());
            }
            const QVariant points = w->property("points");
            if (points.isValid())
                setDesignedFontSize(w, std::max(1, static_cast<int>(std::lround(points.toDouble() * 96.0 / 72.0 * scale))));
        }
    }
    // The cache is trimmed once every picture box has asked for its picture at the new size.
    pictures_->trim();
    canvas_->update();
}

// ---- Elements ----------------------------------------------------------------------------

QWidget* QtTable::canvas() const { return canvas_; }

QWidget* QtTable::element(const QString& name, int index) const {
    const auto it = elements_.constFind(name);
    // An unknown name or a slot out of range gives null; setVisible, setEnabled and others check
    // for it, while highlightTurn, blinkRatedLamp and showCard use the result at once, so the
    // names and slots they ask for must have been built.
    if (it == elements_.cend() || index < 0 || index >= it->size()) return nullptr;
    return it->at(index);
}

QWidget* QtTable::element(Element e, int index) const { return element(nameOf(e), index); }

void QtTable::showPicture(QWidget* widget, const QString& file) {
    // The picture is asked for at the box's device pixel size, so it is decoded for the size it is
    // shown at; widgets that are not picture boxes are left alone.
    if (auto* box = qobject_cast<PictureBox*>(widget)) box->setPicture(file, pictures_->get(file, box->devicePixels()));
}

void QtTable::showSurface(const QString& file) { canvas_->setSurface(pictures_->get(file)); }

int QtTable::cachedPictureCount() const { return pictures_->size(); }

void QtTable::clear() {
    timRated_->stop();
    motion_->finish();
    // drawn_ is emptied so no card of the game just gone counts as lying where it was last drawn
    // when the next showCard compares places.
    drawn_.fill({});
    static constexpr std::array kHidden{
        Element::imgCard1, Element::imgCard2, Element::imgCard3, Element::imgCard4, Element::lblName,
        Element::imgArrow, Element::imgPrize, Element::Label1, Element::imgKez, Element::imgSC, Element::imgColek,
        Element::imgShowCase, Element::imgDeck, Element::Shape1, Element::lblDeckCount, Element::imgDirection,
        Element::lblGameOver, Element::shpRatedLit, Element::lblRatedLit, Element::imgHilite, Element::lblHiLite,
        Element::cmdAction, Element::cmdPut,
        // What a game cut off in the middle of a computer turn can leave behind.
        Element::imgEmo, Element::imgAiding, Element::lblBilColek, Element::redLine};
    for (Element e : kHidden)
        for (QWidget* w : elements_.value(nameOf(e)))
            if (w != nullptr) w->hide();
    // The cards of the game just gone are not kept decoded: the next deal draws what it needs.
    for (Element e : {Element::imgCard1, Element::imgCard2, Element::imgCard3, Element::imgCard4, Element::imgSC,
                      Element::imgColek, Element::imgShowCase})
        for (QWidget* w : elements_.value(nameOf(e)))
            if (w != nullptr) showPicture(w, {});
    pictures_->trim();
}

void QtTable::refreshRaised() {
    // Placing every element is done only when the raised slot has changed since it was last
    // placed.
    if (raisedShown_ == frame_.state().raisedSlot) return;
    raisedShown_ = frame_.state().raisedSlot;
    placeElements();
}

void QtTable::blinkRatedLamp() {
    blink_ = !blink_;
    // The label and the circle share one flag, so they always blink together.
    element(Element::lblRatedLit)->setVisible(blink_);
    element(Element::shpRatedLit)->setVisible(blink_);
}

// ---- The Table port ----------------------------------------------------------------------

void QtTable::showCard() {
    const GameState& s = frame_.state();
    motion_->finish();
    // Where each card lay, read before the elements are drawn anew.
    const bool moving = moveMs() > 0;
    std::array<QRect, kCardCount + 1> from{};
    QPixmap pileBefore;
    if (moving) {
        // Each card's start is the geometry of the widget it was last drawn in, found through
        // drawn_; the pile's picture is taken before showCard puts the new reference card on it.
        for (int c = 1; c <= kCardCount; ++c) from[c] = placeRect(drawn_[c]);
        pileBefore = static_cast<PictureBox*>(element(Element::imgShowCase))->picture();
    }
    std::array<Place, kCardCount + 1> now{};
    for (int c = 1; c <= kCardCount; ++c) now[c].location = s.cardLoc[c];
    // One slot counter for each seat, all starting at slot 1; index 0 is not used.
    std::array<int, kSeatCount + 1> next{0, 1, 1, 1, 1};
    // The person's hand (seat 1) shows faces; seats 2 and 4 show the turned back and seat 3 the
    // upright one.
    static const std::array<QString, kSeatCount + 1> backs{QString(), QString(), QStringLiteral("backrotate.jpg"),
                                                           QStringLiteral("back.jpg"),
                                                           QStringLiteral("backrotate.jpg")};
    for (int c = 1; c <= kCardCount; ++c) {
        const int location = s.cardLoc[c];
        if (location >= Hand1 && location <= Hand4) {
            // Cards take the slots of their hand in card-number order; for example, seat 2 holding
            // cards 5 and 9 puts 5 in slot 1 and 9 in slot 2.
            const int slot = next[location]++;
            now[c].slot = slot;
            QWidget* w = element(handOf(location), slot);
            if (w == nullptr) continue;  // a hand past its slots is drawn as far as they go
            showPicture(w, location == Hand1 ? QString::fromStdString(cardPicture(c)) : backs[location]);
            w->show();
        } else if (location == ShowCase) {
            QWidget* w = element(Element::imgShowCase);
            showPicture(w, QString::fromStdString(cardPicture(c)));
            w->show();
        }
    }
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        const int lastSlot = seat == 1 ? kHumanHandLimit : kComputerHandLimit;
        // Slots past the last card of each hand are cleared and hidden; every slot up to the
        // hand's limit was built in buildElements, so none is null here.
        for (int k = next[seat]; k <= lastSlot; ++k) {
            QWidget* w = element(handOf(seat), k);
            showPicture(w, {});
            w->hide();
        }
    }
    // More cards than the row has slots: the row shows the first ten.
    const int shown = std::min<int>(static_cast<int>(s.putThisTurn.size()), kShowcaseStripSlots);
    for (int k = 1; k <= shown; ++k) {
        QWidget* w = element(Element::imgSC, k);
        showPicture(w, QString::fromStdString(cardPicture(s.putThisTurn[static_cast<std::size_t>(k - 1)])));
        w->show();
    }
    // Every card put this turn gets its slot by position even past the strip's end, so placeRect
    // sends those past kShowcaseStripSlots to the pile.
    for (std::size_t k = 0; k < s.putThisTurn.size(); ++k) now[s.putThisTurn[k]].slot = static_cast<int>(k) + 1;
    setCaption(Element::lblDeckCount, 0, Phrase::verbatim(std::to_string(s.deckCount())));
    refreshRaised();
    // The moves are launched before drawn_ takes the new places, since launchMoves finds the cards
    // that moved by comparing now with drawn_.
    if (moving) launchMoves(now, from, pileBefore);
    drawn_ = now;
    frame_.cardsShown();
}

void QtTable::showDirection() {
    const int direction = frame_.state().direction;
    // A direction other than 1 or 2 leaves the arrow as it was.
    if (direction != 1 && direction != 2) return;
    QWidget* w = element(Element::imgDirection);
    showPicture(w, direction == 1 ? QStringLiteral("cw.jpg") : QStringLiteral("ccw.jpg"));
    w->show();
}

void QtTable::highlightTurn() {
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        const bool turn = seat == frame_.state().whoseTurn;
        auto* name = static_cast<QLabel*>(element(Element::lblName, seat));
        // Only the turn's name label fills its background, so the others show the table through
        // them.
        name->setAutoFillBackground(turn);
        if (turn) setLabelBackground(name, QColor(0, 0, 255));
        element(Element::imgArrow, seat)->setVisible(turn);
    }
    frame_.turnMarked();
}

void QtTable::setVisible(Element e, int index, bool visible) {
    switch (e) {
        // The shuffle frame and the status bar belong to the window frame; the timer and the menus
        // have no visibility here, and the timer is run by setEnabled instead.
        case Element::frmShuffle:
        case Element::statusBar: frame_.setFrameVisible(e, visible); return;
        case Element::timRated:
        case Element::mnuCancel:
        case Element::mnuNew: return;
        default: break;
    }
    if (QWidget* w = element(e, index)) w->setVisible(visible);
    // The deck shows again once the played cards are back in it.
    if (e == Element::imgDeck && visible) launchRefill();
    // Reported for every canvas element, even a slot that was not built.
    frame_.elementShown(e, visible);
}

void QtTable::setEnabled(Element e, int index, bool enabled) {
    switch (e) {
        case Element::timRated:
            // Enabling timRated is what starts the Rated lamp blinking.
            if (enabled) timRated_->start();
            else timRated_->stop();
            return;
        case Element::mnuCancel:
        case Element::mnuNew: frame_.setFrameEnabled(e, enabled); return;
        default: break;
    }
    if (QWidget* w = element(e, index)) w->setEnabled(enabled);
}

void QtTable::setCaption(Element e, int index, const Phrase& text) {
    const QString caption = translated(text);
    if (e == Element::statusBar) {
        frame_.showStatus(caption);
        return;
    }
    QWidget* w = element(e, index);
    if (auto* label = qobject_cast<QLabel*>(w)) label->setText(caption);
    else if (auto* button = qobject_cast<QPushButton*>(w)) button->setText(caption);
    // The caption is fitted after its text is set, and the frame is told the translated text.
    if (w != nullptr) fitCaption(w);
    frame_.captionShown(e, caption);
}

void QtTable::setPicture(Element e, int index, const std::string& file) {
    showPicture(element(e, index), QString::fromStdString(file));
}

void QtTable::setBackColour(Element e, int index, Rgb colour) {
    // Only labels take a back colour, and it shows only while setTransparent has left their
    // background filled.
    if (auto* label = qobject_cast<QLabel*>(element(e, index)))
        setLabelBackground(label, QColor(colour.red, colour.green, colour.blue));
}

void QtTable::setTransparent(Element e, int index, bool transparent) {
    // Transparent means no filled background, so the table shows through the element.
    if (QWidget* w = element(e, index)) w->setAutoFillBackground(!transparent);
}

void QtTable::setTableEnabled(bool enabled) {
    canvas_->setEnabled(enabled);
    frame_.tableEnabled(enabled);
}

void QtTable::bringToFront() { frame_.bringToFront(); }

void QtTable::focusPut() { frame_.putFocused(); }

// ---- Cards on their way ------------------------------------------------------------------

void QtTable::setAnimation(Animation animation, double timeScale) {
    // A flight under way is finished first, so none runs on at the old length or scale.
    motion_->finish();
    animation_ = animation;
    motionTimeScale_ = timeScale;
}

int QtTable::moveMs() const {
    const double ms = moveMilliseconds(animation_, frame_.state().speedFactor) * motionTimeScale_;
    // Example: 200 ms for the choice at a time scale of 0.5 gives 100 ms; anything under 1 ms
    // counts as 0, and showCard then skips the flights.
    return ms < 1.0 ? 0 : static_cast<int>(std::lround(ms));
}

QRect QtTable::placeRect(Place place) const {
    const QWidget* w = nullptr;
    switch (place.location) {
        case Hand1:
        case Hand2:
        case Hand3:
        case Hand4: w = element(handOf(place.location), place.slot); break;
        case ActiveTempSC:
        case PassiveTempSC:
            // Slots of the put strip inside its range map to imgSC, and any past it to the pile.
            w = place.slot >= 1 && place.slot <= kShowcaseStripSlots ? element(Element::imgSC, place.slot)
                                                                      : element(Element::imgShowCase);
            break;
        case ShowCase:
        case Played: w = element(Element::imgShowCase); break;
        // A card not drawn yet comes from the deck, as the deal's do.
        default: w = element(Element::imgDeck); break;
    }
    // A missing widget gives an empty rectangle, which launchMoves skips.
    return w != nullptr ? w->geometry() : QRect();
}

void QtTable::launchMoves(const std::array<Place, kCardCount + 1>& now, const std::array<QRect, kCardCount + 1>& from,
                          const QPixmap& pileBefore) {
    auto* pile = static_cast<PictureBox*>(element(Element::imgShowCase));
    auto* deck = static_cast<PictureBox*>(element(Element::imgDeck));
    struct Move {
        std::array<int, 3> order;
        CardMotion::Flight flight;
    };
    std::vector<Move> moves;
    bool severalHands = false;
    int handSeen = 0;
    for (int c = 1; c <= kCardCount; ++c) {
        // Only cards whose location has changed fly; a card that moves to another slot of the same
        // hand does not.
        if (now[c].location == drawn_[c].location) continue;
        const QRect to = placeRect(now[c]);
        if (from[c].isEmpty() || to.isEmpty() || from[c] == to) continue;
        Move move{{0, 0, 0}, {}};
        CardMotion::Flight& f = move.flight;
        f.from = from[c];
        f.to = to;
        const int location = now[c].location;
        QWidget* target = nullptr;
        // The deal's order: round the seats slot by slot, the cards that lie on the table last
        // and the new reference card on top of them.
        switch (location) {
            case Hand1:
            case Hand2:
            case Hand3:
            case Hand4:
                target = element(handOf(location), now[c].slot);
                move.order[0] = 0;
                // Cards going to more than one hand in a single step mark a deal, which sets the
                // stagger below.
                if (handSeen != 0 && handSeen != location) severalHands = true;
                handSeen = location;
                break;
            case Deck: move.order[0] = 1; break;
            case ActiveTempSC:
            case PassiveTempSC:
                if (now[c].slot <= kShowcaseStripSlots) target = element(Element::imgSC, now[c].slot);
                move.order[0] = 2;
                break;
            case Played: move.order[0] = 3; break;
            default:
                target = pile;
                // The pile's picture from before this redraw is given to the flight as meanwhile.
                f.meanwhile = pileBefore;
                move.order[0] = 4;
                break;
        }
        move.order[1] = now[c].slot;
        move.order[2] = location;
        // A card landing in a picture box flies with the picture showCard has just set there; one
        // going to the deck flies as the deck's back; any other is decoded at the pile's size.
        if (auto* box = qobject_cast<PictureBox*>(target)) {
            f.lands = box;
            f.picture = box->picture();
        } else if (location == Deck) {
            f.picture = deck->picture();
        } else {
            f.picture = pictures_->get(QString::fromStdString(cardPicture(c)), pile->devicePixels());
        }
        // A card with no picture to show is left out of the flights.
        if (f.picture.isNull()) continue;
        moves.push_back(std::move(move));
    }
    if (moves.empty()) return;
    // std::array compares element by element: first the kind of place (hand, deck, strip, played,
    // pile), then the slot, then the location; the stable sort keeps card-number order among ties.
    std::stable_sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) { return a.order < b.order; });
    const int ms = moveMs();
    // The deal goes out card by card; the cards of one take follow each other closely enough
    // to have landed within two moves' time.
    const int count = static_cast<int>(moves.size());
    // Example: for 11 cards of one take at 200 ms, stagger = min(33, 200 / 10 = 20) = 20, so the
    // last card starts at 200 ms and lands at 400 ms, two moves' time; a deal uses 33 ms between
    // cards.
    const int stagger = severalHands || count < 2 ? ms / 6 : std::min(ms / 6, ms / (count - 1));
    std::vector<CardMotion::Flight> flights;
    flights.reserve(moves.size());
    for (int k = 0; k < count; ++k) {
        CardMotion::Flight& f = moves[static_cast<std::size_t>(k)].flight;
        f.durationMs = ms;
        // Delays follow the sorted order, so the first card in order leaves first.
        f.delayMs = k * stagger;
        flights.push_back(std::move(f));
    }
    motion_->launch(std::move(flights));
}

void QtTable::launchRefill() {
    const GameState& s = frame_.state();
    const bool moving = moveMs() > 0;
    auto* deck = static_cast<PictureBox*>(element(Element::imgDeck));
    // A few backs show the shuffled cards going over; more would only cover each other.
    constexpr int kShownCards = 5;
    std::vector<CardMotion::Flight> flights;
    for (int c = 1; c <= kCardCount; ++c) {
        // Cards last drawn as played that the state now has in the deck are the refilled ones.
        if (drawn_[c].location != Played || s.cardLoc[c] != Deck) continue;
        // drawn_ is brought up to date even when nothing flies, so launchMoves later does not fly
        // these cards again.
        drawn_[c] = {Deck, 0};
        // Past kShownCards flights, the rest only update drawn_.
        if (!moving || static_cast<int>(flights.size()) == kShownCards || deck->picture().isNull()) continue;
        CardMotion::Flight f;
        f.picture = deck->picture();
        f.from = element(Element::imgShowCase)->geometry();
        f.to = deck->geometry();
        f.lands = deck;
        f.durationMs = moveMs();
        f.delayMs = static_cast<int>(flights.size()) * (f.durationMs / 6);
        flights.push_back(std::move(f));
    }
    if (flights.empty()) return;
    // Flights under way are finished only when there is something new to fly.
    motion_->finish();
    motion_->launch(std::move(flights));
}

// ---- The pointer -------------------------------------------------------------------------

void QtTable::pointerOverTable() {
    window_.unsetCursor();
    const GameState& s = frame_.state();
    // Over bare table the status shows the saved hint, or nothing when the state says hints clear
    // on move.
    frame_.showStatus(s.hintClearOnMove ? QString() : translated(s.savedHint));
}

void QtTable::pointerOverHand(QWidget* slot) {
    const GameState& s = frame_.state();
    //: Tooltip over the cards of your hand.
    slot->setToolTip(tr("Your card(s)"));
    // While selecting is allowed but it is another seat's turn, the cursor and status stay as they
    // were.
    if (s.maySelect) {
        if (s.whoseTurn == 1) {
            //: Clicking a card of your hand raises it, a second click lowers it again.
            frame_.showStatus(tr("Click any card to select/deselect."));
            window_.setCursor(cursors_.point);
        }
    } else {
        window_.setCursor(cursors_.no);
    }
}

void QtTable::pointerOverDeck() {
    const GameState& s = frame_.state();
    element(Element::imgDeck)->setToolTip(tr("Deck"));
    // The collect cursor shows only on the person's turn while drawing is allowed; otherwise the
    // no cursor.
    if (s.whoseTurn == 1 && s.mayDraw) {
        window_.setCursor(cursors_.noname);
        //: Over the deck: a click takes a card from it.
        frame_.showStatus(tr("Click to collect a card"));
    } else {
        window_.setCursor(cursors_.no);
    }
}

void QtTable::pointerOverAction() {
    if (frame_.state().phase == TurnPhase::WaitingGo)
        //: Over the "Go" button that starts the first turn of a game.
        frame_.showStatus(tr("Click when you are ready start."));
}

bool QtTable::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Only mouse moves and releases are handled; every other event goes on unchanged.
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) return QObject::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    const QString name = widget->objectName();
    if (type == QEvent::MouseMove) {
        if (name == QLatin1String("imgCard1")) pointerOverHand(widget);
        else if (name == QLatin1String("imgDeck")) pointerOverDeck();
        //: Tooltip over the top card of the played pile, which the next card must match.
        else if (name == QLatin1String("imgShowCase")) widget->setToolTip(tr("Reference card"));
        else if (name == QLatin1String("lblDeckCount")) widget->setToolTip(tr("Number of cards left in deck"));
        else if (name == QLatin1String("cmdPut")) frame_.showStatus(tr("Click to put the selected card"));
        else if (name == QLatin1String("cmdAction")) pointerOverAction();
        return QObject::eventFilter(watched, event);
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    // A release counts as a click only for the left button and only inside the widget, so
    // releasing after dragging off it does nothing.
    if (mouse->button() != Qt::LeftButton || !widget->rect().contains(mouse->position().toPoint()))
        return QObject::eventFilter(watched, event);
    if (name == QLatin1String("imgCard1")) {
        // The slot's index property is its number in the hand; returning true ends the event here.
        frame_.handCardClicked(widget->property("index").toInt());
        return true;
    }
    if (name == QLatin1String("imgDeck")) {
        frame_.deckClicked();
        return true;
    }
    // A release on any other element goes on to its own handling, such as a button's click.
    return QObject::eventFilter(watched, event);
}

}  // namespace kez::ui
