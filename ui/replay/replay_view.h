#pragma once
// The table of a replayed game, painted: every hand face up with the game's own card
// pictures, the deck, the reference card, the cards of the turn, the names with their cards
// and placings and whose turn it is. It reads a state and draws; it owns no game.
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>
#include <filesystem>
#include <vector>

#include "engine/game_state.h"

namespace kez::ui {

// Where a seat's name goes on its `line`: `width` wide at most (narrower where the line is
// short; the text is then cut) and aligned as asked. Where another name already stands on the
// same line (`clearOf`) and this one would come within `gap` of it, it goes in what the other
// leaves: right of it where it stands towards the line's left end, left of it otherwise.
QRect nameBox(QRect line, int width, int height, Qt::Alignment align, const QRect& clearOf = {}, int gap = 0);

// Where each thing on the painted table goes, in the widget's coordinates.
struct ReplayLayout {
    std::array<std::vector<QRect>, kSeatCount + 1> hands;  // every card of seats 1..4, as drawn
    std::array<QRect, kSeatCount + 1> nameBoxes;           // each seat's caption
    std::array<QString, kSeatCount + 1> names;             // the caption as shown: cut where the box is short
    QRect deck;
    QRect reference;           // empty while no card lies there
    std::vector<QRect> turn;   // the cards of the turn, beside the reference card
    QString deckText;          // "Deck n", under the deck
    QRect deckCaption;         // its ink
    QString notesText;         // the direction, the penalty and "Game over", under the reference card
    QRect notes;               // their ink, wrapped
};

class ReplayView final : public QWidget {
    Q_OBJECT
public:
    explicit ReplayView(std::filesystem::path programFolder, QWidget* parent = nullptr);

    // Shows `state` (kept by the caller while shown).
    void setState(const GameState* state);
    // The table in sentences, for a screen reader: each hand's cards, the reference card, the
    // cards of the turn, the deck.
    static QString describe(const GameState& s);
    // A seat's caption in full: its name, its cards and its placing.
    static QString seatCaption(const GameState& s, int seat);
    // Where everything goes for the state shown, at the widget's size and in its font.
    ReplayLayout layOut() const;

    QSize sizeHint() const override { return {560, 420}; }
    QSize minimumSizeHint() const override { return {360, 300}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The picture at the size it is drawn, decoded and scaled once: a step then only copies
    // pixels.
    const QPixmap& picture(const std::string& file, bool turned, QSize size);

    std::filesystem::path folder_;
    const GameState* state_ = nullptr;
    QHash<QString, QPixmap> pictures_;  // as decoded
    QHash<QString, QPixmap> scaled_;    // at the size drawn now
};

}  // namespace kez::ui
