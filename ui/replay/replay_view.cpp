#include "ui/replay/replay_view.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <vector>

#include "engine/cards.h"
#include "ui/base/language.h"
#include "ui/base/move_words.h"
#include "ui/base/product.h"

namespace kez::ui {

namespace {

QString cardText(Card card) { return translated(cardPhrase(card)); }

QString seatLine(const GameState& s, int seat) {
    const QString name = QString::fromStdString(s.playerName[seat]);
    //: A seat on the replayed table: %1 the player's name, %n the cards held.
    QString text = ReplayView::tr("%1: %n card(s)", nullptr, s.countCards(seat)).arg(name);
    if (s.placing[seat] != 0)
        //: %1 a seat's name and cards, as above; %2 where the player finished ("Winner", "2nd", ...).
        text = ReplayView::tr("%1, %2").arg(text, placingWords(s.placing[seat]));
    return text;
}

std::vector<Card> cardsOf(const GameState& s, int location) { return s.cardsAt(location); }

}  // namespace

QRect nameBox(QRect line, int width, int height, Qt::Alignment align, const QRect& clearOf, int gap) {
    if (clearOf.isValid() && clearOf.right() + gap >= line.left()) line.setLeft(clearOf.right() + gap + 1);
    const int w = std::max(0, std::min(line.width(), width));
    QRect box(line.topLeft(), QSize(w, height));
    if (align & Qt::AlignHCenter) box.moveLeft(line.left() + (line.width() - w) / 2);
    else if (align & Qt::AlignRight) box.moveRight(line.right());
    return box;
}

ReplayView::ReplayView(std::filesystem::path programFolder, QWidget* parent)
    : QWidget(parent), folder_(std::move(programFolder)) {
    setObjectName(QStringLiteral("viewReplay"));
    //: The painted table of a replayed game, to a screen reader.
    setAccessibleName(tr("Table"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ReplayView::setState(const GameState* state) {
    state_ = state;
    setAccessibleDescription(state != nullptr ? describe(*state) : QString());
    update();
}

QString ReplayView::describe(const GameState& s) {
    QStringList parts;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        QStringList cards;
        for (Card c : s.cardsAt(seat)) cards << cardText(c);
        //: A hand in the table's description: %1 the seat as "Ann: 3 cards", %2 its cards.
        parts << (cards.isEmpty() ? seatLine(s, seat) : tr("%1: %2").arg(seatLine(s, seat), listWords(cards)));
    }
    if (s.showCaseCard() != 0)
        //: The top card of the played pile: %1 the card.
        parts << tr("Reference card: %1").arg(cardText(s.showCaseCard()));
    QStringList turn;
    for (int location : {PassiveTempSC, ActiveTempSC})
        for (Card c : s.cardsAt(location)) turn << cardText(c);
    //: The cards laid in the turn being played: %1 the cards.
    if (!turn.isEmpty()) parts << tr("Put this turn: %1").arg(listWords(turn));
    //: The deck: %n the cards left in it.
    parts << tr("Deck: %n card(s)", nullptr, s.deckCount());
    return joinSentences(parts);
}

const QPixmap& ReplayView::picture(const std::string& file, bool turned, QSize size) {
    const QString name = QString::fromStdString(file);
    const QString key = QStringLiteral("%1:%2:%3x%4").arg(name).arg(turned).arg(size.width()).arg(size.height());
    if (auto it = scaled_.find(key); it != scaled_.end()) return *it;
    auto decoded = pictures_.find(name);
    if (decoded == pictures_.end()) decoded = pictures_.insert(name, loadPicture(folder_, file.c_str()));
    QPixmap p = *decoded;
    if (!p.isNull()) {
        if (turned) p = p.transformed(QTransform().rotate(90));
        const qreal ratio = devicePixelRatioF();
        p = p.scaled(size * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        p.setDevicePixelRatio(ratio);
    }
    return *scaled_.insert(key, p);
}

void ReplayView::resizeEvent(QResizeEvent* event) {
    scaled_.clear();
    QWidget::resizeEvent(event);
}

void ReplayView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0, 100, 48));
    if (state_ == nullptr) return;
    const GameState& s = *state_;

    const int m = 6;
    const int lineH = fontMetrics().height() + 4;
    const int w = width(), h = height();
    // Cards as large as four rows of them (two hands, the middle and the names) allow.
    const int cardH = std::clamp((h - 4 * lineH - 4 * m) / 4, 30, 120);
    const int cardW = cardH * 3 / 4;
    const int sideW = cardH;  // a turned card lies as wide as a card stands high

    const auto drawCard = [&](Card c, const QRect& r, bool turned) {
        const QPixmap& p = picture(cardPicture(c), turned, r.size());
        if (p.isNull()) {
            painter.fillRect(r, Qt::white);
            painter.setPen(Qt::black);
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            painter.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, cardText(c));
        } else {
            painter.drawPixmap(r.topLeft(), p);
        }
    };
    // Returns the box drawn, so that a name beside it on the same line can keep clear of it.
    const auto drawName = [&](int seat, const QRect& r, Qt::Alignment align, const QRect& clearOf = {}) {
        const bool turn = s.whoseTurn == seat && !s.gameOver;
        const QString text = seatLine(s, seat);
        const QRect box = nameBox(r, fontMetrics().horizontalAdvance(text) + 12, lineH - 2, align, clearOf, m);
        painter.setPen(Qt::NoPen);
        painter.setBrush(turn ? QColor(255, 230, 80) : QColor(0, 60, 28));
        painter.drawRoundedRect(box, 4, 4);
        painter.setPen(turn ? Qt::black : Qt::white);
        painter.drawText(box, Qt::AlignCenter, fontMetrics().elidedText(text, Qt::ElideRight, box.width() - 8));
        return box;
    };
    // A row of cards, overlapped as much as the room needs, centred.
    const auto drawRow = [&](const std::vector<Card>& cards, const QRect& area) {
        const int n = static_cast<int>(cards.size());
        if (n == 0) return;
        const int step = n > 1 ? std::min(cardW + 4, (area.width() - cardW) / (n - 1)) : 0;
        const int used = cardW + step * (n - 1);
        int x = area.left() + std::max(0, (area.width() - used) / 2);
        for (Card c : cards) {
            drawCard(c, QRect(x, area.top(), cardW, cardH), false);
            x += step;
        }
    };
    const auto drawColumn = [&](const std::vector<Card>& cards, const QRect& area) {
        const int n = static_cast<int>(cards.size());
        if (n == 0) return;
        const int step = n > 1 ? std::min(cardW + 4, (area.height() - cardW) / (n - 1)) : 0;
        const int used = cardW + step * (n - 1);
        int y = area.top() + std::max(0, (area.height() - used) / 2);
        for (Card c : cards) {
            drawCard(c, QRect(area.left(), y, sideW, cardW), true);
            y += step;
        }
    };

    // Seat 3 across the top, seat 1 along the bottom, seat 2 on the left and seat 4 on the
    // right, as at the table.
    const QRect topName(m + sideW + m, m, w - 2 * (sideW + 2 * m), lineH);
    const QRect topRow(topName.left(), topName.bottom() + 2, topName.width(), cardH);
    const QRect bottomRow(topName.left(), h - m - cardH, topName.width(), cardH);
    const QRect bottomName(topName.left(), bottomRow.top() - lineH - 2, topName.width(), lineH);
    const QRect leftName(m, m, w / 2 - m, lineH);
    const QRect rightName(w / 2, h - m - lineH, w / 2 - m, lineH);
    const QRect leftColumn(m, m + lineH + 2, sideW, h - 2 * m - 2 * lineH - 4);
    const QRect rightColumn(w - m - sideW, m + lineH + 2, sideW, h - 2 * m - 2 * lineH - 4);
    drawRow(cardsOf(s, Hand3), topRow);
    drawRow(cardsOf(s, Hand1), bottomRow);
    drawColumn(cardsOf(s, Hand2), leftColumn);
    drawColumn(cardsOf(s, Hand4), rightColumn);
    // Seat 2's name shares the top line with seat 3's, which moves right of it where both are long.
    const QRect leftBox = drawName(2, leftName, Qt::AlignLeft);
    drawName(3, topName, Qt::AlignHCenter, leftBox);
    drawName(1, bottomName, Qt::AlignHCenter);
    drawName(4, rightName, Qt::AlignRight);

    // The middle: the deck, the reference card, and the cards of the turn beside it.
    const QRect middle(leftColumn.right() + m, topRow.bottom() + m, rightColumn.left() - leftColumn.right() - 2 * m,
                       bottomName.top() - topRow.bottom() - 2 * m);
    const int midY = middle.top() + std::max(0, (middle.height() - cardH - lineH) / 2);
    const QRect deck(middle.left() + m, midY, cardW, cardH);
    if (s.deckCount() > 0) {
        const QPixmap& back = picture("back.jpg", false, deck.size());
        if (back.isNull()) painter.fillRect(deck, QColor(120, 20, 20));
        else painter.drawPixmap(deck.topLeft(), back);
    } else {
        painter.setPen(QPen(QColor(255, 255, 255, 120), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(deck.adjusted(0, 0, -1, -1));
    }
    painter.setPen(Qt::white);
    //: Under the deck of the replayed table: %n the cards left in it.
    painter.drawText(QRect(deck.left() - m, deck.bottom() + 2, cardW + 4 * m, lineH), Qt::AlignLeft | Qt::AlignVCenter,
                     tr("Deck %n", nullptr, s.deckCount()));
    const QRect reference(deck.right() + 2 * m, midY, cardW, cardH);
    if (const Card c = s.showCaseCard(); c != 0) {
        drawCard(c, reference, false);
        painter.setPen(QPen(QColor(255, 230, 80), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(reference.adjusted(-2, -2, 1, 1));
    }
    std::vector<Card> turn = cardsOf(s, PassiveTempSC);
    for (Card c : cardsOf(s, ActiveTempSC)) turn.push_back(c);
    drawRow(turn, QRect(reference.right() + 2 * m, midY, middle.right() - reference.right() - 2 * m, cardH));

    QStringList notes;
    //: The direction of play on the replayed table.
    notes << (s.direction == 2 ? tr("Anticlockwise") : tr("Clockwise"));
    //: The cards the next player must take unless a draw card answers: %n of them.
    if (s.drawPenalty > 0) notes << tr("Penalty %n", nullptr, s.drawPenalty);
    //: The game has ended, on the replayed table.
    if (s.gameOver) notes << tr("Game over");
    painter.setPen(Qt::white);
    // Under the reference card, wrapped rather than cut where the middle is narrow.
    painter.drawText(QRect(reference.left(), reference.bottom() + 2, middle.right() - reference.left(), 2 * lineH),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, notes.join(QStringLiteral(" · ")));
}

}  // namespace kez::ui
