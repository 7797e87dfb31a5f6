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

std::vector<Card> cardsOf(const GameState& s, int location) { return s.cardsAt(location); }

}  // namespace

QRect nameBox(QRect line, int width, int height, Qt::Alignment align, const QRect& clearOf, int gap) {
    const auto place = [&](const QRect& room) {
        const int w = std::max(0, std::min(room.width(), width));
        QRect box(room.topLeft(), QSize(w, height));
        if (align & Qt::AlignHCenter) box.moveLeft(room.left() + (room.width() - w) / 2);
        else if (align & Qt::AlignRight) box.moveRight(room.right());
        return box;
    };
    const QRect box = place(line);
    if (!clearOf.isValid() || box.left() > clearOf.right() + gap || box.right() < clearOf.left() - gap) return box;
    // Too near the name beside it: this one takes what the other leaves of the line.
    if (clearOf.center().x() < line.center().x()) line.setLeft(std::max(line.left(), clearOf.right() + gap + 1));
    else line.setRight(std::min(line.right(), clearOf.left() - gap - 1));
    return place(line);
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
        parts << (cards.isEmpty() ? seatCaption(s, seat) : tr("%1: %2").arg(seatCaption(s, seat), listWords(cards)));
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

QString ReplayView::seatCaption(const GameState& s, int seat) {
    const QString name = QString::fromStdString(s.playerName[seat]);
    //: A seat on the replayed table: %1 the player's name, %n the cards held.
    QString text = tr("%1: %n card(s)", nullptr, s.countCards(seat)).arg(name);
    if (s.placing[seat] != 0)
        //: %1 a seat's name and cards, as above; %2 where the player finished ("Winner", "2nd", ...).
        text = tr("%1, %2").arg(text, placingWords(s.placing[seat]));
    return text;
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

namespace {

constexpr int kMargin = 6;

// A row of n cards, overlapped as much as the room needs, centred.
std::vector<QRect> rowOf(int n, const QRect& area, QSize card) {
    std::vector<QRect> cards;
    if (n == 0) return cards;
    const int step = n > 1 ? std::min(card.width() + 4, (area.width() - card.width()) / (n - 1)) : 0;
    const int used = card.width() + step * (n - 1);
    int x = area.left() + std::max(0, (area.width() - used) / 2);
    for (int i = 0; i < n; ++i, x += step) cards.emplace_back(QPoint(x, area.top()), card);
    return cards;
}

// A column of n turned cards (`card` wide and high as they lie), overlapped as the room needs.
std::vector<QRect> columnOf(int n, const QRect& area, QSize card) {
    std::vector<QRect> cards;
    if (n == 0) return cards;
    const int step = n > 1 ? std::min(card.height() + 4, (area.height() - card.height()) / (n - 1)) : 0;
    const int used = card.height() + step * (n - 1);
    int y = area.top() + std::max(0, (area.height() - used) / 2);
    for (int i = 0; i < n; ++i, y += step) cards.emplace_back(QPoint(area.left(), y), card);
    return cards;
}

}  // namespace

ReplayLayout ReplayView::layOut() const {
    ReplayLayout out;
    if (state_ == nullptr) return out;
    const GameState& s = *state_;
    const QFontMetrics metrics = fontMetrics();
    const int m = kMargin;
    const int lineH = metrics.height() + 4;
    const int w = width(), h = height();
    // Cards as large as four rows of them (two hands, the middle and the names) allow, and no
    // larger than leaves the middle room for the deck, the reference card and a card of the turn
    // between the hands at the sides.
    const int cardH = std::clamp(std::min((h - 4 * lineH - 4 * m) / 4, 4 * (w - 9 * m + 1) / 17), 30, 120);
    const int cardW = cardH * 3 / 4;
    const int sideW = cardH;  // a turned card lies as wide as a card stands high
    const QSize standing(cardW, cardH), lying(sideW, cardW);

    // Returns the box, so that a name beside it on the same line can keep clear of it.
    const auto name = [&](int seat, const QRect& line, Qt::Alignment align, const QRect& clearOf = {}) {
        const QString text = seatCaption(s, seat);
        const QRect box = nameBox(line, metrics.horizontalAdvance(text) + 12, lineH - 2, align, clearOf, m);
        out.nameBoxes[seat] = box;
        out.names[seat] = metrics.elidedText(text, Qt::ElideRight, box.width() - 8);
        return box;
    };

    // Seat 3 across the top, seat 1 along the bottom, seat 2 on the left and seat 4 on the
    // right, as at the table. The names stand on a line of their own above the top hand and
    // below the bottom one, which the side hands stop short of: seat 2's above its hand at the
    // left end of the top line, seat 4's below its hand at the right end of the bottom line. A
    // name on a line no card reaches can run as long as the line, whatever the hands hold.
    const QRect topLine(m, m, w - 2 * m, lineH);
    const QRect bottomLine(m, h - m - lineH, w - 2 * m, lineH);
    const int rowLeft = m + sideW + m, rowWidth = w - 2 * (sideW + 2 * m);
    const QRect topRow(rowLeft, topLine.bottom() + 2, rowWidth, cardH);
    const QRect bottomRow(rowLeft, bottomLine.top() - 2 - cardH, rowWidth, cardH);
    const QRect leftColumn(m, topLine.bottom() + 2, sideW, bottomLine.top() - topLine.bottom() - 4);
    const QRect rightColumn(w - m - sideW, leftColumn.top(), sideW, leftColumn.height());
    out.hands[3] = rowOf(s.countCards(Hand3), topRow, standing);
    out.hands[1] = rowOf(s.countCards(Hand1), bottomRow, standing);
    out.hands[2] = columnOf(s.countCards(Hand2), leftColumn, lying);
    out.hands[4] = columnOf(s.countCards(Hand4), rightColumn, lying);
    // Each line's centred name moves aside for the side seat's where both are long.
    const QRect leftBox = name(2, QRect(topLine.topLeft(), QSize(w / 2 - m, lineH)), Qt::AlignLeft);
    name(3, topLine, Qt::AlignHCenter, leftBox);
    const QRect rightBox = name(4, QRect(QPoint(w / 2, bottomLine.top()), bottomLine.bottomRight()), Qt::AlignRight);
    name(1, bottomLine, Qt::AlignHCenter, rightBox);

    // The middle: the deck, the reference card, and the cards of the turn beside it, with the
    // notes under the reference card, wrapped rather than cut where the middle is narrow.
    const QRect middle(leftColumn.right() + m, topRow.bottom() + m, rightColumn.left() - leftColumn.right() - 2 * m,
                       bottomRow.top() - topRow.bottom() - 2 * m);
    QStringList notes;
    //: The direction of play on the replayed table.
    notes << (s.direction == 2 ? tr("Anticlockwise") : tr("Clockwise"));
    //: The cards the next player must take unless a draw card answers: %n of them.
    if (s.drawPenalty > 0) notes << tr("Penalty %n", nullptr, s.drawPenalty);
    //: The game has ended, on the replayed table.
    if (s.gameOver) notes << tr("Game over");
    out.notesText = notes.join(QStringLiteral(" · "));
    QRect deck(middle.left() + m, 0, cardW, cardH);
    QRect reference(deck.right() + 2 * m, 0, cardW, cardH);
    const int notesFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    QRect notesRoom(reference.left(), 0, middle.right() - reference.left() + 1, 1 << 20);
    // The cards and the words under them, centred in the middle's height.
    const int below = std::max(lineH, metrics.boundingRect(notesRoom, notesFlags, out.notesText).height());
    const int midY = middle.top() + std::max(0, (middle.height() - cardH - 2 - below) / 2);
    deck.moveTop(midY);
    reference.moveTop(midY);
    notesRoom.moveTop(reference.bottom() + 2);
    out.deck = deck;
    //: Under the deck of the replayed table: %n the cards left in it.
    out.deckText = tr("Deck %n", nullptr, s.deckCount());
    out.deckCaption = metrics.boundingRect(QRect(deck.left() - m, deck.bottom() + 2, cardW + 4 * m, lineH),
                                           Qt::AlignLeft | Qt::AlignVCenter, out.deckText);
    if (s.showCaseCard() != 0) out.reference = reference;
    const int turnCards = s.countCards(PassiveTempSC) + s.countCards(ActiveTempSC);
    const QRect turnRow(reference.right() + 2 * m, midY, middle.right() - reference.right() - 2 * m, cardH);
    out.turn = rowOf(turnCards, turnRow, standing);
    out.notes = metrics.boundingRect(notesRoom, notesFlags, out.notesText);
    return out;
}

void ReplayView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0, 100, 48));
    if (state_ == nullptr) return;
    const GameState& s = *state_;
    const ReplayLayout layout = layOut();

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
    const auto drawCards = [&](const std::vector<Card>& cards, const std::vector<QRect>& places, bool turned) {
        for (std::size_t i = 0; i < cards.size() && i < places.size(); ++i) drawCard(cards[i], places[i], turned);
    };
    for (int seat = 1; seat <= kSeatCount; ++seat) drawCards(cardsOf(s, seat), layout.hands[seat], seat % 2 == 0);
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        const bool turn = s.whoseTurn == seat && !s.gameOver;
        const QRect& box = layout.nameBoxes[seat];
        painter.setPen(Qt::NoPen);
        painter.setBrush(turn ? QColor(255, 230, 80) : QColor(0, 60, 28));
        painter.drawRoundedRect(box, 4, 4);
        painter.setPen(turn ? Qt::black : Qt::white);
        painter.drawText(box, Qt::AlignCenter, layout.names[seat]);
    }

    const QRect& deck = layout.deck;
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
    painter.drawText(layout.deckCaption, Qt::AlignLeft | Qt::AlignVCenter, layout.deckText);
    if (const Card c = s.showCaseCard(); c != 0) {
        drawCard(c, layout.reference, false);
        painter.setPen(QPen(QColor(255, 230, 80), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(layout.reference.adjusted(-2, -2, 1, 1));
    }
    std::vector<Card> turn = cardsOf(s, PassiveTempSC);
    for (Card c : cardsOf(s, ActiveTempSC)) turn.push_back(c);
    drawCards(turn, layout.turn, false);
    painter.setPen(Qt::white);
    painter.drawText(layout.notes, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, layout.notesText);
}

}  // namespace kez::ui
