#pragma once
// The window side of the game's Table port: the table area and every element on it, drawn
// from the game state. The port owns the elements, the pictures they show and the raised
// card; what it switches outside the table area, and whom it tells of each change, it reaches
// through the frame around it (the table window).
#include <QCursor>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVector>

#include <array>
#include <filesystem>
#include <memory>

#include "engine/ports.h"
#include "ui/table/motion_settings.h"
#include "ui/table/table_layout.h"

class QColor;
class QLabel;
class QRect;
class QTimer;
class QWidget;

namespace kez::ui {

class CardMotion;
class PictureCache;
class TableCanvas;

// The window around the table as the port reaches it. The port's elements that are not on the
// table (the status bar, the refill picture, the menu items) are the frame's, and so are those
// who follow what the table shows (the screen-reader adapter, the keys, the hint, the debug
// list), which the port tells after each change. The table window answers for it.
class TableFrame {
public:
    virtual const GameState& state() const = 0;
    // statusBar, frmShuffle, mnuCancel and mnuNew.
    virtual void setFrameVisible(Element element, bool visible) = 0;
    virtual void setFrameEnabled(Element element, bool enabled) = 0;
    virtual void showStatus(const QString& text) = 0;
    virtual void bringToFront() = 0;

    // The person's clicks on the table.
    virtual void handCardClicked(int slot) = 0;
    virtual void putClicked() = 0;
    virtual void deckClicked() = 0;
    virtual void actionClicked() = 0;

    // What just changed on the table.
    virtual void cardsShown() = 0;  // every card drawn anew from the game state
    virtual void turnMarked() = 0;
    virtual void elementShown(Element element, bool visible) = 0;
    virtual void captionShown(Element element, const QString& caption) = 0;
    virtual void tableEnabled(bool enabled) = 0;
    virtual void putFocused() = 0;

protected:
    ~TableFrame() = default;
};

class QtTable final : public QObject, public Table {
    Q_OBJECT
public:
    // Builds every element, hidden where a game shows it, on a table area whose parent is
    // `window`; pictures and cursors come from `programFolder`. The frame is not reached while
    // the port is built, so the window may make its port before it has a game.
    QtTable(TableFrame& frame, const std::filesystem::path& programFolder, QWidget* window);
    ~QtTable() override;

    // The Table port.
    void showCard() override;
    void showDirection() override;
    void highlightTurn() override;
    void setVisible(Element element, int index, bool visible) override;
    void setEnabled(Element element, int index, bool enabled) override;
    void setCaption(Element element, int index, const Phrase& text) override;
    void setPicture(Element element, int index, const std::string& file) override;
    void setBackColour(Element element, int index, Rgb colour) override;
    void setTransparent(Element element, int index, bool transparent) override;
    void setTableEnabled(bool enabled) override;
    void bringToFront() override;
    void focusPut() override;

    // The table area (every element lies on it).
    QWidget* canvas() const;
    // An element by its name and index (0 for one that exists once), the elements outside the
    // port's (the speed boxes, the frames) included; none for a name the table does not have.
    QWidget* element(const QString& name, int index = 0) const;
    // An element of the port; none for those that are not on the table.
    QWidget* element(Element element, int index = 0) const;

    // The layout the elements are placed by; placeElements() follows a change.
    void setLayout(TableLayout layout) { layout_ = layout; }
    TableLayout layout() const { return layout_; }
    // Logical pixels per table pixel (15 twips): 1 at the layouts' own sizes.
    double tableScale() const;
    // Every element where the layout puts it, at the table area's present size.
    void placeElements();

    // The picture of the program folder the table is covered with.
    void showSurface(const QString& file);
    // Hides every element a game leaves behind and forgets their pictures; the rated lamp
    // stops blinking.
    void clear();
    // Draws the card the game state has raised a step above the hand, and the one it lowered
    // back in its place.
    void refreshRaised();
    // Pictures decoded and kept for the elements.
    int cachedPictureCount() const;

    // How cards move from where they lay to where the game state puts them; `timeScale`
    // shortens every move as the pacer shortens the pauses it fits in.
    void setAnimation(Animation animation, double timeScale);
    Animation animation() const { return animation_; }
    CardMotion& motion() const { return *motion_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TableCanvas;

    void buildElements();
    void addElement(const QString& name, int index, QWidget* widget);
    QLabel* addLabel(const QString& name, int index, double points, bool bold, QColor text, Qt::Alignment align);
    void applyStacking();
    QRect toPixels(const QRect& twips) const;
    void showPicture(QWidget* widget, const QString& file);
    void blinkRatedLamp();

    // Where the table last drew a card: its location and, in a hand or the row of laid cards,
    // its slot there.
    struct Place {
        int location = NoLocation;
        int slot = 0;
    };
    QRect placeRect(Place place) const;
    // The cards whose place changed since they were last drawn, sent from there to where they
    // are drawn now; `before` holds the elements' rectangles as they were.
    void launchMoves(const std::array<Place, kCardCount + 1>& now, const std::array<QRect, kCardCount + 1>& from,
                     const QPixmap& pileBefore);
    // The played cards that went back into the deck, from the pile to the deck.
    void launchRefill();
    int moveMs() const;

    // Pointer reactions.
    void pointerOverTable();
    void pointerOverHand(QWidget* slot);
    void pointerOverDeck();
    void pointerOverAction();

    TableFrame& frame_;
    QWidget& window_;
    std::unique_ptr<PictureCache> pictures_;
    struct {
        QCursor point, no, noname;
    } cursors_;
    TableLayout layout_ = TableLayout::Large;
    TableCanvas* canvas_ = nullptr;
    QHash<QString, QVector<QWidget*>> elements_;  // by name; slot k at position k (0 unused)
    QTimer* timRated_ = nullptr;
    bool blink_ = false;  // belongs to the lamp's timer; not reset between games
    int raisedShown_ = 0;  // the slot drawn raised
    CardMotion* motion_ = nullptr;
    Animation animation_ = Animation::Off;
    double motionTimeScale_ = 1.0;
    std::array<Place, kCardCount + 1> drawn_{};  // by card; NoLocation before a game is drawn
};

}  // namespace kez::ui
