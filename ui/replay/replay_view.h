#pragma once
// The table of a replayed game, painted: every hand face up with the game's own card
// pictures, the deck, the reference card, the cards of the turn, the names with their cards
// and placings and whose turn it is. It reads a state and draws; it owns no game.
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <filesystem>

#include "engine/game_state.h"

namespace kez::ui {

// Where a seat's name goes on its `line`: `width` wide at most (narrower where the line is
// short; the text is then cut), aligned as asked, and right of `clearOf` by `gap` where another
// name already stands on the same line.
QRect nameBox(QRect line, int width, int height, Qt::Alignment align, const QRect& clearOf = {}, int gap = 0);

class ReplayView final : public QWidget {
    Q_OBJECT
public:
    explicit ReplayView(std::filesystem::path programFolder, QWidget* parent = nullptr);

    // Shows `state` (kept by the caller while shown).
    void setState(const GameState* state);
    // The table in sentences, for a screen reader: each hand's cards, the reference card, the
    // cards of the turn, the deck.
    static QString describe(const GameState& s);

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
