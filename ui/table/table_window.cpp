#include "ui/table/table_window.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>

#include "ai/driver.h"
#include "ai/strong_player.h"
#include "engine/human.h"
#include "engine/placings.h"
#include "engine/start.h"
#include "ui/base/art_files.h"
#include "ui/assist/assist.h"
#include "ui/table/caption_fit.h"
#include "ui/table/table_keeper.h"
#include "ui/history/statistics_window.h"
#include "ui/replay/past_games_window.h"
#include "record/replay.h"
#include "ui/base/cursors.h"
#include "ui/dialogs/dialogs.h"
#include "ui/help/help_viewer.h"
#include "ui/base/language.h"
#include "ui/table/qt_ports.h"
#include "ui/dialogs/small_windows.h"
#include "ui/dialogs/strength_choice.h"
#include "ui/table/table_access.h"
#include "ui/table/table_elements.h"
#include "ui/table/table_keys.h"

namespace kez::ui {

namespace {

constexpr QColor kTableGreen{0, 192, 0};
constexpr int kRaiseTwips = 400;

// The elements of the game's ports by their names on the table.
constexpr std::array<const char*, 32> kElementNames{
    "imgCard1", "imgCard2", "imgCard3", "imgCard4", "imgShowCase", "Shape1", "imgDeck", "lblDeckCount",
    "imgSC", "imgColek", "lblName", "imgArrow", "imgDirection", "lblHiLite", "imgHilite", "imgKez", "imgEmo",
    "imgAiding", "lblBilColek", "redLine", "imgPrize", "Label1", "lblGameOver", "lblRatedLit", "shpRatedLit",
    "cmdPut", "cmdAction", "statusBar", "frmShuffle", "timRated", "mnuCancel", "mnuNew"};

QString nameOf(Element e) { return QString::fromLatin1(kElementNames[static_cast<std::size_t>(e)]); }

// Captions in English; the menus show them translated.
struct Surface {
    const char* caption;
    const char* picture;
};
constexpr std::array<Surface, 5> kSurfaces{{{QT_TRANSLATE_NOOP("kez::ui::TableWindow", "Green Carpet"), "carpet.jpg"},
                                            {QT_TRANSLATE_NOOP("kez::ui::TableWindow", "Wood Table"), "wood.jpg"},
                                            {QT_TRANSLATE_NOOP("kez::ui::TableWindow", "Glass Table"), "glassybig.jpg"},
                                            {QT_TRANSLATE_NOOP("kez::ui::TableWindow", "Tiles"), "bathtile1big.jpg"},
                                            {QT_TRANSLATE_NOOP("kez::ui::TableWindow", "Brick"), "brick.jpg"}}};

struct Speed {
    const char* caption;
    float factor;
};
constexpr std::array<Speed, 4> kSpeeds{{{QT_TRANSLATE_NOOP("kez::ui::TableWindow", "Slower"), 1.0f},
                                        {QT_TRANSLATE_NOOP("kez::ui::TableWindow", "Normal"), 2.0f},
                                        {QT_TRANSLATE_NOOP("kez::ui::TableWindow", "Faster"), 4.0f},
                                        {QT_TRANSLATE_NOOP("kez::ui::TableWindow", "Fastest"), 0.0f}}};

const Message kRatedExitQuestion{
    KEZ_PHRASE("TableWindow",
               "You are still in the rated game mode. If you exit now, you will get one lose count penalty. Please "
               "finish this game before you exit to avoid penalty. Do you still want to exit Kez Cards?"),
    KEZ_PHRASE("TableWindow", "Exit Kez Cards!"), Buttons::YesNo, Icon::None};
const Message kExitQuestion{KEZ_PHRASE("TableWindow", "Exit Kez Cards?"), KEZ_PHRASE("TableWindow", "Exit"),
                            Buttons::OkCancel, Icon::None};
const Message kCancelQuestion{KEZ_PHRASE("TableWindow", "Cancel this game?"), KEZ_PHRASE("TableWindow", "Cancel"),
                              Buttons::OkCancel, Icon::None};

}  // namespace

// The table area: the surface over green, and every element on it.
class TableCanvas final : public QWidget {
public:
    explicit TableCanvas(TableWindow& table) : QWidget(&table), table_(table) {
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
    void resizeEvent(QResizeEvent*) override { table_.placeElements(); }

private:
    TableWindow& table_;
    QPixmap surface_;
};

TableWindow::TableWindow(Session& session, RandomSource& random, const GameState& loaded, double timeScale,
                         QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      prompter_(std::make_unique<QtPrompter>(this)),
      results_(std::make_unique<QtResults>(*this)),
      pacer_(timeScale),
      game_{loaded, *this, pacer_, *prompter_, random, *results_, {}},
      pictures_(std::make_unique<PictureCache>(session.programFolder)) {
    setObjectName(QStringLiteral("frmTable"));
    setWindowTitle(QStringLiteral("Kez Cards!"));
    players_.thinkAside = true;  // the event loop goes on while a Strong seat thinks
    game_.computerTurn = [this](Game& game, Seat seat) { return computerTurn(game, seat, nullptr, &players_); };
    keeper_ = new TableKeeper(
        session.dataFolder,
        [this] {
            std::uint8_t seats = 0;
            for (int seat = 2; seat <= kSeatCount; ++seat)
                if (players_.strength[static_cast<std::size_t>(seat)] == Strength::Strong) seats |= std::uint8_t(1u << seat);
            return seats;
        },
        [this](const QString& text) { showHistoryNotice(text); }, this);
    game_.chronicle = &keeper();

    cursors_.point = loadCursor(session.programFolder / "point.cur");
    cursors_.no = loadCursor(session.programFolder / "no.cur");
    cursors_.noname = loadCursor(session.programFolder / "noname.cur");

    canvas_ = new TableCanvas(*this);
    setCentralWidget(canvas_);
    buildElements();
    buildMenus();
    applyStacking();

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setSizeGripEnabled(false);
    statusText_ = new QLabel(bar);
    statusText_->setObjectName(QStringLiteral("statusBarText"));
    bar->addWidget(statusText_, 1);
    lblStrength_ = addStrengthIndicator(bar);
    setStatusBar(bar);
    access_ = new TableAccess(*this);
    keys_ = new TableKeys(*this, *access_);

    timRated_ = new QTimer(this);
    timRated_->setObjectName(QStringLiteral("timRated"));
    timRated_->setInterval(1000);
    connect(timRated_, &QTimer::timeout, this, &TableWindow::blinkRatedLamp);

    // Form_Load.
    GameState& s = game_.state;
    for (int k = 1; k <= kHumanHandLimit; ++k) {
        showPicture(at(Element::imgCard1, k), {});
        at(Element::imgCard1, k)->hide();
    }
    static_cast<QLabel*>(at(Element::lblDeckCount, 0))->setText(QString::number(s.deckCount()));
    menuItem(QStringLiteral("mnuSpeedMax"))->setChecked(s.speedMaxWhenFinish);
    chooseSurface(s.surfaceIndex);
    clickSpeed(s.speedIndex);

    layoutTable(1024, 768);
    refreshResume();
    // What the history file said on opening, once the table is there to show it over.
    QTimer::singleShot(0, keeper_, [keeper = keeper_] { keeper->tellNotices(); });
}

history::GameKeeper& TableWindow::keeper() { return keeper_->keeper(); }

TableWindow::~TableWindow() {
    // A game still on the table when the window goes stays resumable with all it had.
    keeper().flush();
    game_.chronicle = nullptr;
}

// ---- Building ----------------------------------------------------------------------------

void TableWindow::addElement(const QString& name, int index, QWidget* widget) {
    widget->setObjectName(name);
    if (index != 0) widget->setProperty("index", index);
    QVector<QWidget*>& list = elements_[name];
    if (list.size() <= index) list.resize(index + 1);
    list[index] = widget;
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

QLabel* TableWindow::addLabel(const QString& name, int index, double points, bool bold, QColor text,
                              Qt::Alignment align) {
    auto* label = new QLabel(canvas_);
    label->setAlignment(align);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    label->setProperty("points", points);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
    addElement(name, index, label);
    return label;
}

void TableWindow::buildElements() {
    auto picture = [this](const char* name, int index) {
        auto* box = new PictureBox(canvas_);
        addElement(QString::fromLatin1(name), index, box);
        box->hide();
        return box;
    };
    for (int k = 1; k <= kHumanHandLimit; ++k) picture("imgCard1", k);
    for (int seat = 2; seat <= kSeatCount; ++seat)
        for (int k = 1; k <= kComputerHandLimit; ++k)
            picture(kElementNames[static_cast<std::size_t>(Element::imgCard1) + seat - 1], k)
                //: Tooltip over the cards of the computer player opposite you.
                ->setToolTip(seat == 3 ? tr("Aiding") : QString());
    for (int k = 1; k <= kShowcaseStripSlots; ++k) picture("imgSC", k);
    for (int k = 1; k <= kTakenStripSlots; ++k) picture("imgColek", k);
    picture("imgShowCase", 0);
    //: The deck (the draw pile) to a screen reader, before a game tells its cards.
    picture("imgDeck", 0)->setAccessibleName(tr("Deck"));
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
        at(Element::imgAiding, k)->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    auto shape = [this](const char* name, int index, ShapeBox::Kind kind, QColor fill, QColor border) {
        auto* box = new ShapeBox(kind, fill, border, canvas_);
        addElement(QString::fromLatin1(name), index, box);
        return box;
    };
    shape("Shape1", 0, ShapeBox::Kind::Rectangle, Qt::black, Qt::white)->hide();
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
            &TableWindow::putClicked);
    // The game gives the action button its caption when it shows it.
    connect(button("cmdAction", QString(), QColor(192, 255, 192)), &QPushButton::clicked, this,
            &TableWindow::actionClicked);
}

QAction* TableWindow::addMenuItem(QMenu* menu, const QString& name, int index, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    if (index != 0) action->setProperty("index", index);
    QVector<QAction*>& list = menus_[name];
    if (list.size() <= index) list.resize(index + 1);
    list[index] = action;
    return action;
}

void TableWindow::buildMenus() {
    QMenu* gameMenu = menuBar()->addMenu(tr("&Game"));
    gameMenu->setObjectName(QStringLiteral("mnuGame"));
    QAction* item = addMenuItem(gameMenu, QStringLiteral("mnuNew"), 0, tr("&New Game"));
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(item, &QAction::triggered, this, &TableWindow::openNewGame);
    //: Ends the game in progress without a result.
    item = addMenuItem(gameMenu, QStringLiteral("mnuCancel"), 0, tr("&Cancel Game"));
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    item->setEnabled(false);
    connect(item, &QAction::triggered, this, [this] { exitOrCancel(2); });
    //: Goes on with the unrated game that was left unfinished when the program last closed.
    item = addMenuItem(gameMenu, QStringLiteral("mnuResume"), 0, tr("&Resume Game"));
    item->setEnabled(false);
    connect(item, &QAction::triggered, this, &TableWindow::resumeGame);
    gameMenu->addSeparator()->setObjectName(QStringLiteral("mnuIndex1"));
    //: Opens the window of the ratings of every screen name.
    item = addMenuItem(gameMenu, QStringLiteral("mnuSB"), 0, tr("Scoreboard.."));
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(item, &QAction::triggered, this, &TableWindow::openScoreboard);
    //: Opens the window of the statistics of the games played.
    item = addMenuItem(gameMenu, QStringLiteral("mnuStatistics"), 0, tr("S&tatistics..."));
    connect(item, &QAction::triggered, this, &TableWindow::openStatistics);
    //: Opens the list of the games played, each of which can be replayed step by step.
    item = addMenuItem(gameMenu, QStringLiteral("mnuPastGames"), 0, tr("&Past Games..."));
    connect(item, &QAction::triggered, this, &TableWindow::openPastGames);
    gameMenu->addSeparator()->setObjectName(QStringLiteral("mnuIndex2"));
    //: Ends the program.
    item = addMenuItem(gameMenu, QStringLiteral("mnuExit"), 0, tr("Exit Game"));
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(item, &QAction::triggered, this, [this] { exitOrCancel(1); });
    // The hint thinks as the Strong seats do, so whoever fixes their playouts fixes its too.
    assist_ = new Assist(*this, gameMenu,
                         [this](const GameState& s, Seat seat) { return strongestMove(s, seat, *players_.memory, players_.strong); });

    //: The menu of the pictures the table can be covered with.
    QMenu* surfaceMenu = menuBar()->addMenu(tr("Surface"));
    surfaceMenu->setObjectName(QStringLiteral("mnuSurface"));
    for (int k = 1; k <= 5; ++k) {
        item = addMenuItem(surfaceMenu, QStringLiteral("mnuSurfaceIndex"), k,
                           tr(kSurfaces[static_cast<std::size_t>(k - 1)].caption));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, k] { chooseSurface(k); });
    }

    //: The menu of how fast the computer players play.
    QMenu* speedMenu = menuBar()->addMenu(tr("Speed"));
    speedMenu->setObjectName(QStringLiteral("mnuSpeed"));
    for (int k = 1; k <= 4; ++k) {
        item = addMenuItem(speedMenu, QStringLiteral("mnuSpeedIndex"), k,
                           tr(kSpeeds[static_cast<std::size_t>(k - 1)].caption));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, k] { clickSpeed(k); });
    }
    speedMenu->addSeparator()->setObjectName(QStringLiteral("mnuIndex3"));
    //: When checked, the game plays at full speed once you have no cards left.
    item = addMenuItem(speedMenu, QStringLiteral("mnuSpeedMax"), 0, tr("Speed Max when Finish"));
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, &TableWindow::toggleSpeedMax);

    //: The menu of the manual and of the window about the program.
    QMenu* helpMenu = menuBar()->addMenu(tr("Help"));
    helpMenu->setObjectName(QStringLiteral("mnuHelp"));
    //: The item that opens the manual, which is in English in every language: say so.
    item = addMenuItem(helpMenu, QStringLiteral("mnuHelpTopic"), 0, tr("Help", "opens the manual"));
    item->setShortcut(QKeySequence(Qt::Key_F1));
    connect(item, &QAction::triggered, this, [this] { showManual(this, session_.programFolder / art::kManual); });
    //: Opens the window about the program.
    item = addMenuItem(helpMenu, QStringLiteral("mnuAbout"), 0, tr("About"));
    connect(item, &QAction::triggered, this, &TableWindow::openAbout);

}

void TableWindow::applyStacking() {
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

void TableWindow::layoutTable(int screenWidth, int screenHeight) {
    layout_ = chooseLayout(screenWidth, screenHeight);
    // The client area the layout was made for: the table area itself, or the built size.
    const TwipSize client = layout_ == TableLayout::Built ? TwipSize{11880, 8190} : tableArea(layout_);
    const QSize area(client.width / kTwipsPerPixel, client.height / kTwipsPerPixel);
    const int bars = menuBar()->sizeHint().height() + statusBar()->sizeHint().height();
    resize(area.width(), area.height() + bars);
    if (layout_ != TableLayout::Built) move(-60 / kTwipsPerPixel, -60 / kTwipsPerPixel);
    placeElements();
}

double TableWindow::tableScale() const {
    const TwipSize area = tableArea(layout_);
    const double sx = canvas_->width() * double(kTwipsPerPixel) / area.width;
    const double sy = canvas_->height() * double(kTwipsPerPixel) / area.height;
    return std::max(0.05, std::min(sx, sy));
}

QRect TableWindow::toPixels(const QRect& twips) const {
    const double scale = tableScale() / kTwipsPerPixel;
    const TwipSize area = tableArea(layout_);
    const double left = (canvas_->width() - area.width * scale) / 2.0;
    const double top = (canvas_->height() - area.height * scale) / 2.0;
    // Edges rounded, not sizes, so neighbouring slots keep their exact steps.
    const int x1 = static_cast<int>(std::lround(left + twips.left() * scale));
    const int y1 = static_cast<int>(std::lround(top + twips.top() * scale));
    const int x2 = static_cast<int>(std::lround(left + (twips.left() + twips.width()) * scale));
    const int y2 = static_cast<int>(std::lround(top + (twips.top() + twips.height()) * scale));
    return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
}

void TableWindow::placeElements() {
    if (canvas_ == nullptr) return;
    const double scale = tableScale();
    for (auto it = elements_.cbegin(); it != elements_.cend(); ++it) {
        const QString& name = it.key();
        for (int index = 0; index < it->size(); ++index) {
            QWidget* w = it->at(index);
            if (w == nullptr) continue;
            if (name == QLatin1String("redLine")) {
                const auto line = redLineTwips(layout_, index);
                const QRect a = toPixels(QRect(line->p1(), QSize(1, 1)));
                const QRect b = toPixels(QRect(line->p2(), QSize(1, 1)));
                static_cast<LineBox*>(w)->setEnds(a.topLeft(), b.topLeft());
                continue;
            }
            auto rect = elementRect(layout_, name, index);
            if (!rect) continue;
            if (name == QLatin1String("imgCard1") && index == game_.state.raisedSlot) rect->translate(0, -kRaiseTwips);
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
    pictures_->trim();
    canvas_->update();
}

void TableWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    placeElements();
}

// ---- Elements ----------------------------------------------------------------------------

QWidget* TableWindow::element(const QString& name, int index) const {
    const auto it = elements_.constFind(name);
    if (it == elements_.cend() || index < 0 || index >= it->size()) return nullptr;
    return it->at(index);
}

QAction* TableWindow::menuItem(const QString& name, int index) const {
    const auto it = menus_.constFind(name);
    if (it == menus_.cend() || index < 0 || index >= it->size()) return nullptr;
    return it->at(index);
}

QWidget* TableWindow::at(Element e, int index) const { return element(nameOf(e), index); }

QWidget* TableWindow::canvas() const { return canvas_; }

QString TableWindow::statusText() const { return statusText_->text(); }

void TableWindow::showPicture(QWidget* widget, const QString& file) {
    if (auto* box = qobject_cast<PictureBox*>(widget)) box->setPicture(file, pictures_->get(file, box->devicePixels()));
}

void TableWindow::setLabelBackground(QLabel* label, QColor colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    label->setPalette(palette);
}

void TableWindow::setStatus(const QString& text) { statusText_->setText(text); }

// ---- The Table port ----------------------------------------------------------------------

void TableWindow::showCard() {
    const GameState& s = game_.state;
    std::array<int, kSeatCount + 1> next{0, 1, 1, 1, 1};
    static const std::array<QString, kSeatCount + 1> backs{QString(), QString(), QStringLiteral("backrotate.jpg"),
                                                           QStringLiteral("back.jpg"),
                                                           QStringLiteral("backrotate.jpg")};
    for (int c = 1; c <= kCardCount; ++c) {
        const int location = s.cardLoc[c];
        if (location >= Hand1 && location <= Hand4) {
            const int slot = next[location]++;
            QWidget* w = at(static_cast<Element>(static_cast<int>(Element::imgCard1) + location - 1), slot);
            if (w == nullptr) continue;  // a hand past its slots is drawn as far as they go
            showPicture(w, location == Hand1 ? QString::fromStdString(cardPicture(c)) : backs[location]);
            w->show();
        } else if (location == ShowCase) {
            QWidget* w = at(Element::imgShowCase, 0);
            showPicture(w, QString::fromStdString(cardPicture(c)));
            w->show();
        }
    }
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        const int lastSlot = seat == 1 ? kHumanHandLimit : kComputerHandLimit;
        for (int k = next[seat]; k <= lastSlot; ++k) {
            QWidget* w = at(static_cast<Element>(static_cast<int>(Element::imgCard1) + seat - 1), k);
            showPicture(w, {});
            w->hide();
        }
    }
    // More cards than the row has slots: the row shows the first ten.
    const int shown = std::min<int>(static_cast<int>(s.putThisTurn.size()), kShowcaseStripSlots);
    for (int k = 1; k <= shown; ++k) {
        QWidget* w = at(Element::imgSC, k);
        showPicture(w, QString::fromStdString(cardPicture(s.putThisTurn[static_cast<std::size_t>(k - 1)])));
        w->show();
    }
    setCaption(Element::lblDeckCount, 0, Phrase::verbatim(std::to_string(s.deckCount())));
    refreshRaised();
    if (debug_ == nullptr) debug_ = new FrmDebug(s, this);
    debug_->updateList();
    assist_->refresh();
    access_->tableChanged();
}

void TableWindow::refreshRaised() {
    if (raisedShown_ == game_.state.raisedSlot) return;
    raisedShown_ = game_.state.raisedSlot;
    placeElements();
}

void TableWindow::showDirection() {
    const int direction = game_.state.direction;
    if (direction != 1 && direction != 2) return;
    QWidget* w = at(Element::imgDirection, 0);
    showPicture(w, direction == 1 ? QStringLiteral("cw.jpg") : QStringLiteral("ccw.jpg"));
    w->show();
}

void TableWindow::highlightTurn() {
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        const bool turn = seat == game_.state.whoseTurn;
        auto* name = static_cast<QLabel*>(at(Element::lblName, seat));
        name->setAutoFillBackground(turn);
        if (turn) setLabelBackground(name, QColor(0, 0, 255));
        at(Element::imgArrow, seat)->setVisible(turn);
    }
    assist_->refresh();
    access_->tableChanged();
    keys_->turnMarked();
}

void TableWindow::setVisible(Element e, int index, bool visible) {
    switch (e) {
        case Element::frmShuffle:
            if (visible) {
                if (shuffle_ == nullptr) shuffle_ = new FrmShuffle(session_.programFolder, this);
                shuffle_->show();
            } else if (shuffle_ != nullptr) {
                // Where the platform let the picture take the activation, the table takes it back
                // so its keys work again.
                const bool hadActivation = shuffle_->isActiveWindow();
                shuffle_->hide();
                // Made again at the next refill: its picture need not stay for a whole evening.
                delete shuffle_;
                if (hadActivation) activateWindow();
            }
            return;
        case Element::timRated:
        case Element::mnuCancel:
        case Element::mnuNew: return;
        case Element::statusBar: statusBar()->setVisible(visible); return;
        default: break;
    }
    if (QWidget* w = at(e, index)) w->setVisible(visible);
    access_->tableChanged();
    if (e == Element::cmdAction) keys_->actionShown(visible);
}

void TableWindow::setEnabled(Element e, int index, bool enabled) {
    switch (e) {
        case Element::timRated:
            if (enabled) timRated_->start();
            else timRated_->stop();
            return;
        case Element::mnuCancel: menuItem(QStringLiteral("mnuCancel"))->setEnabled(enabled); return;
        case Element::mnuNew:
            menuItem(QStringLiteral("mnuNew"))->setEnabled(enabled);
            refreshResume();
            assist_->refresh();
            access_->tableChanged();  // the last step of a game's end
            return;
        default: break;
    }
    if (QWidget* w = at(e, index)) w->setEnabled(enabled);
}

void TableWindow::setCaption(Element e, int index, const Phrase& text) {
    const QString caption = translated(text);
    if (e == Element::statusBar) {
        setStatus(caption);
        return;
    }
    QWidget* w = at(e, index);
    if (auto* label = qobject_cast<QLabel*>(w)) label->setText(caption);
    else if (auto* button = qobject_cast<QPushButton*>(w)) button->setText(caption);
    if (w != nullptr) fitCaption(w);
    access_->captionSet(e, caption);
    access_->tableChanged();
}

void TableWindow::setPicture(Element e, int index, const std::string& file) {
    showPicture(at(e, index), QString::fromStdString(file));
}

void TableWindow::setBackColour(Element e, int index, Rgb colour) {
    if (auto* label = qobject_cast<QLabel*>(at(e, index))) setLabelBackground(label, QColor(colour.red, colour.green, colour.blue));
}

void TableWindow::setTransparent(Element e, int index, bool transparent) {
    if (QWidget* w = at(e, index)) w->setAutoFillBackground(!transparent);
}

void TableWindow::setTableEnabled(bool enabled) {
    canvas_->setEnabled(enabled);
    if (enabled) keys_->settle();
}

void TableWindow::bringToFront() {
    raise();
    activateWindow();
}

void TableWindow::focusPut() { keys_->cardRaised(); }

// ---- Table state -------------------------------------------------------------------------

void TableWindow::resetTable() {
    kez::resetTable(game_);
    timRated_->stop();
    static constexpr std::array kHidden{
        Element::imgCard1, Element::imgCard2, Element::imgCard3, Element::imgCard4, Element::lblName,
        Element::imgArrow, Element::imgPrize, Element::Label1, Element::imgKez, Element::imgSC, Element::imgColek,
        Element::imgShowCase, Element::imgDeck, Element::Shape1, Element::lblDeckCount, Element::imgDirection,
        Element::lblGameOver, Element::shpRatedLit, Element::lblRatedLit, Element::imgHilite, Element::lblHiLite,
        Element::cmdAction, Element::cmdPut,
        // What a game cut off in the middle of a computer turn can leave behind.
        Element::imgEmo, Element::imgAiding, Element::lblBilColek, Element::redLine};
    for (Element e : kHidden) {
        const auto& list = elements_[nameOf(e)];
        for (QWidget* w : list)
            if (w != nullptr) w->hide();
    }
    // The cards of the game just gone are not kept decoded: the next deal draws what it needs.
    for (Element e : {Element::imgCard1, Element::imgCard2, Element::imgCard3, Element::imgCard4, Element::imgSC,
                      Element::imgColek, Element::imgShowCase})
        for (QWidget* w : elements_[nameOf(e)])
            if (w != nullptr) showPicture(w, {});
    pictures_->trim();
    setVisible(Element::frmShuffle, 0, false);
    setTableEnabled(true);
    setStatus({});
    refreshRaised();
    assist_->refresh();
    access_->tableChanged();
}

bool TableWindow::ratedGameInProgress() const { return kez::ratedGameInProgress(game_.state); }

void TableWindow::run(Task task) { std::move(task).start(); }

bool TableWindow::newGameAllowed() const { return menuItem(QStringLiteral("mnuNew"))->isEnabled(); }

void TableWindow::takeFocus() { keys_->takeFocus(); }

int TableWindow::cachedPictureCount() const { return pictures_->size(); }

// ---- Menus -------------------------------------------------------------------------------

void TableWindow::chooseSurface(int index) {
    GameState& s = game_.state;
    s.surfaceIndex = static_cast<std::int16_t>(index);
    saveSettings();
    for (int k = 1; k <= 5; ++k) menuItem(QStringLiteral("mnuSurfaceIndex"), k)->setChecked(k == index);
    if (index >= 1 && index <= 5)
        canvas_->setSurface(pictures_->get(QString::fromLatin1(kSurfaces[static_cast<std::size_t>(index - 1)].picture)));
}

void TableWindow::clickSpeed(int level) {
    GameState& s = game_.state;
    for (int k = 1; k <= 4; ++k) element(QStringLiteral("imgSpeed"), k)->setVisible(k <= level);
    s.speedIndex = static_cast<std::int16_t>(level);
    saveSettings();
    for (int k = 1; k <= 4; ++k) menuItem(QStringLiteral("mnuSpeedIndex"), k)->setChecked(k == level);
    if (level >= 1 && level <= 4) s.speedFactor = kSpeeds[static_cast<std::size_t>(level - 1)].factor;
}

void TableWindow::toggleSpeedMax() {
    GameState& s = game_.state;
    // The action toggled its own check mark before this runs.
    s.speedMaxWhenFinish = menuItem(QStringLiteral("mnuSpeedMax"))->isChecked();
    saveSettings();
    if (!s.speedMaxWhenFinish && s.speedIndex >= 1 && s.speedIndex <= 4)
        s.speedFactor = kSpeeds[static_cast<std::size_t>(s.speedIndex - 1)].factor;
}

bool TableWindow::saveSettings() {
    return reportWrite(storage::writeSettings(session_.dataFolder, settingsOf(game_.state, session_)));
}

bool TableWindow::reportWrite(const storage::WriteResult& result) {
    if (result.ok()) return true;
    prompter_->ask(Message{shown(writeFailureText(result)), KEZ_PHRASE("Game", "Kez Cards!"), Buttons::Ok, Icon::Exclamation});
    return false;
}

void TableWindow::exitOrCancel(int mode) {
    GameState& s = game_.state;
    if (ratedGameInProgress()) {
        if (prompter_->ask(kRatedExitQuestion) != Answer::Yes) return;
        ++s.seatTally[1].loseCount;
        results_->storeRatedResult(ratedScreenName(s), s.seatTally);
        keeper().left();
        if (mode == 1) {
            endProgram();
            return;
        }
    } else if (mode == 1) {
        if (prompter_->ask(kExitQuestion) == Answer::Ok) endProgram();
        return;
    } else if (prompter_->ask(kCancelQuestion) != Answer::Ok) {
        return;
    }
    keeper().left();
    menuItem(QStringLiteral("mnuCancel"))->setEnabled(false);
    menuItem(QStringLiteral("mnuNew"))->setEnabled(true);
    resetTable();
}

void TableWindow::endProgram() {
    // An unrated game closed in the middle is kept to be resumed at the next start.
    keeper().flush();
    // Whatever the computer seats were waiting for must find its game gone.
    kez::resetTable(game_);
    closing_ = true;
    close();
    QCoreApplication::quit();
}

void TableWindow::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    GameState& s = game_.state;
    if (ratedGameInProgress()) {
        if (prompter_->ask(kRatedExitQuestion) != Answer::Yes) {
            event->ignore();
            return;
        }
        ++s.seatTally[1].loseCount;
        results_->storeRatedResult(ratedScreenName(s), s.seatTally);
        keeper().left();
    } else if (prompter_->ask(kExitQuestion) != Answer::Ok) {
        event->ignore();
        return;
    }
    keeper().flush();
    kez::resetTable(game_);
    closing_ = true;
    event->accept();
    QCoreApplication::quit();
}

void TableWindow::blinkRatedLamp() {
    blink_ = !blink_;
    at(Element::lblRatedLit, 0)->setVisible(blink_);
    at(Element::shpRatedLit, 0)->setVisible(blink_);
}

void TableWindow::openNewGame() { runNewGame(*this); }

void TableWindow::openScoreboard() { runScoreboard(*this); }

void TableWindow::setResultsStored(bool stored) {
    static_cast<QtResults&>(*results_).setStoring(stored);
    // A game the person did not set up (the demo's) is not kept in the history either.
    keeper().setKeeping(stored);
}

void TableWindow::showHistoryNotice(const QString& text) {
    // Not modal: the game goes on while it is read.
    auto* box = new QMessageBox(QMessageBox::Information, tr("Kez Cards!"), text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("historyNotice"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

void TableWindow::openStatistics() {
    keeper().flush();
    StatisticsWindow window(keeper_->history(), session_.screenNames, game_.state.newGame.ratedName, this);
    window.exec();
}

void TableWindow::openPastGames() {
    keeper().flush();
    PastGamesWindow window(keeper_->history(), session_.programFolder, game_.state.speedFactor, this);
    window.exec();
}

void TableWindow::refreshResume() {
    if (QAction* item = menuItem(QStringLiteral("mnuResume")))
        item->setEnabled(keeper_ != nullptr && keeper().hasUnfinished() && newGameAllowed());
}

bool TableWindow::resumeGame() {
    if (!newGameAllowed()) return false;
    int setAside = 0;
    std::optional<history::ResumedGame> resumed = keeper().resume(&setAside);
    if (!resumed) {
        refreshResume();
        if (setAside > 0)
            prompter_->ask(Message{KEZ_PHRASE("TableWindow", "The unfinished game could not be rebuilt from its record."),
                                   KEZ_PHRASE("Game", "Kez Cards!"), Buttons::Ok, Icon::Exclamation});
        return false;
    }

    resetTable();
    GameState& s = game_.state;
    GameState rebuilt = std::move(resumed->replay.state);
    // This run's own choices stay as they are: the speed, the surface, the last new-game setup.
    rebuilt.speedIndex = s.speedIndex;
    rebuilt.speedMaxWhenFinish = s.speedMaxWhenFinish;
    rebuilt.surfaceIndex = s.surfaceIndex;
    rebuilt.speedFactor = s.speedIndex >= 1 && s.speedIndex <= 4 ? kSpeeds[static_cast<std::size_t>(s.speedIndex - 1)].factor
                                                                 : 2.0f;
    rebuilt.newGame = s.newGame;
    // A computer turn still waiting from before must find its game gone.
    rebuilt.gameId = s.gameId + 1;
    s = std::move(rebuilt);

    bool allStrong = true;
    for (int seat = 2; seat <= kSeatCount; ++seat) {
        const bool strong = (resumed->strongSeats >> seat) & 1u;
        players_.strength[static_cast<std::size_t>(seat)] = strong ? Strength::Strong : Strength::Normal;
        allStrong = allStrong && strong;
    }
    showStrength(allStrong ? Strength::Strong : Strength::Normal);

    showResumedGame(game_);
    // The record may stop in the middle of the computer seats' turns: they go on from there.
    if (!s.gameOver && !s.isPerson(s.whoseTurn) && s.phase != TurnPhase::WaitingGo && game_.computerTurn)
        run(game_.computerTurn(game_, s.whoseTurn));
    return true;
}

void TableWindow::showStrength(Strength strength) { ui::showStrength(lblStrength_, strength); }

void TableWindow::openAbout() {
    FrmAbout about(session_.programFolder, this);
    about.exec();
}

// ---- The human's controls and the pointer ------------------------------------------------

void TableWindow::handCardClicked(int slot) {
    if (!canvas_->isEnabled()) return;
    clickHandCard(game_, slot);
}

void TableWindow::putClicked() {
    if (!canvas_->isEnabled()) return;
    putCard(game_);
}

void TableWindow::deckClicked() {
    if (!canvas_->isEnabled() || !at(Element::imgDeck, 0)->isVisible()) return;
    run(clickDeck(game_));
}

void TableWindow::actionClicked() {
    if (!canvas_->isEnabled()) return;
    run(clickAction(game_));
}

void TableWindow::keyPressEvent(QKeyEvent* event) {
    // Enter and Space put the raised card when no button has the focus to take them itself.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) &&
        game_.state.putVisible) {
        putClicked();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TableWindow::pointerOverTable() {
    unsetCursor();
    const GameState& s = game_.state;
    setStatus(s.hintClearOnMove ? QString() : translated(s.savedHint));
}

void TableWindow::pointerOverHand(QWidget* slot) {
    const GameState& s = game_.state;
    //: Tooltip over the cards of your hand.
    slot->setToolTip(tr("Your card(s)"));
    if (s.maySelect) {
        if (s.whoseTurn == 1) {
            //: Clicking a card of your hand raises it, a second click lowers it again.
            setStatus(tr("Click any card to select/deselect."));
            setCursor(cursors_.point);
        }
    } else {
        setCursor(cursors_.no);
    }
}

void TableWindow::pointerOverDeck() {
    const GameState& s = game_.state;
    at(Element::imgDeck, 0)->setToolTip(tr("Deck"));
    if (s.whoseTurn == 1 && s.mayDraw) {
        setCursor(cursors_.noname);
        //: Over the deck: a click takes a card from it.
        setStatus(tr("Click to collect a card"));
    } else {
        setCursor(cursors_.no);
    }
}

void TableWindow::pointerOverAction() {
    if (game_.state.phase == TurnPhase::WaitingGo)
        //: Over the "Go" button that starts the first turn of a game.
        setStatus(tr("Click when you are ready start."));
}

bool TableWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) return QMainWindow::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    const QString name = widget->objectName();
    if (type == QEvent::MouseMove) {
        if (name == QLatin1String("imgCard1")) pointerOverHand(widget);
        else if (name == QLatin1String("imgDeck")) pointerOverDeck();
        //: Tooltip over the top card of the played pile, which the next card must match.
        else if (name == QLatin1String("imgShowCase")) widget->setToolTip(tr("Reference card"));
        else if (name == QLatin1String("lblDeckCount")) widget->setToolTip(tr("Number of cards left in deck"));
        else if (name == QLatin1String("cmdPut")) setStatus(tr("Click to put the selected card"));
        else if (name == QLatin1String("cmdAction")) pointerOverAction();
        return QMainWindow::eventFilter(watched, event);
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !widget->rect().contains(mouse->position().toPoint()))
        return QMainWindow::eventFilter(watched, event);
    if (name == QLatin1String("imgCard1")) {
        handCardClicked(widget->property("index").toInt());
        return true;
    }
    if (name == QLatin1String("imgDeck")) {
        deckClicked();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace kez::ui
