#include "ui/base/move_words.h"

#include <QCoreApplication>

#include "engine/cards.h"
#include "ui/base/language.h"

namespace kez::ui {

// The words keep the screen-reader adapter's translation context: they were first written for
// it, and both the table and the replay say them alike.

namespace {

QString cardText(Card card) { return translated(cardPhrase(card)); }

bool onTable(int location) {
    return location == ActiveTempSC || location == PassiveTempSC || location == ShowCase || location == Played;
}

QString playerName(const GameState& s, int seat) { return QString::fromStdString(s.playerName[seat]); }

}  // namespace

TableMoment TableMoment::of(const GameState& s) {
    TableMoment m;
    m.gameId = s.gameId;
    for (int c = 1; c <= kCardCount; ++c) m.cardLoc[c] = s.cardLoc[c];
    m.placing = s.placing;
    m.whoseTurn = s.whoseTurn;
    m.gameOver = s.gameOver;
    m.phase = s.phase;
    return m;
}

QString placingWords(int placing) {
    // Words of their own rather than the labels' captions: they are spoken within a sentence
    // ("Marco goes out: 2nd"), where a label may show a bare number.
    switch (placing) {
        //: Where a player finished: first out of cards.
        case 1: return QCoreApplication::translate("kez::ui::TableAccess", "Winner");
        //: Where a player finished: second out of cards.
        case 2: return QCoreApplication::translate("kez::ui::TableAccess", "2nd");
        //: Where a player finished: third out of cards.
        case 3: return QCoreApplication::translate("kez::ui::TableAccess", "3rd");
        //: Where a player finished: the one left holding cards.
        case 4: return QCoreApplication::translate("kez::ui::TableAccess", "Loser");
        default: return {};
    }
}

QString listWords(const QStringList& items) {
    if (items.isEmpty()) return {};
    QString text = items.front();
    for (qsizetype i = 1; i + 1 < items.size(); ++i)
        //: Builds a list of cards or events: %1 the items so far, %2 the next one.
        text = QCoreApplication::translate("kez::ui::TableAccess", "%1, %2").arg(text, items[i]);
    //: Ends a list of cards: %1 the items before the last, %2 the last one.
    if (items.size() > 1) text = QCoreApplication::translate("kez::ui::TableAccess", "%1 and %2").arg(text, items.back());
    return text;
}

QStringList changeSentences(const TableMoment& before, const TableMoment& now, const GameState& s,
                            QStringList effects) {
    QStringList said;
    if (now.gameId != before.gameId && now.whoseTurn != 0) {
        // A new deal: what the person holds, what lies on the table, who starts.
        //: Said when a game is dealt: %n the cards you hold, %1 the card that lies face up.
        said << QCoreApplication::translate("kez::ui::TableAccess",
                                            "New game. You hold %n card(s); the reference card is %1", nullptr,
                                            s.countCards(Hand1))
                    .arg(cardText(s.showCaseCard()));
        //: %1 the player who takes the first turn.
        if (now.whoseTurn != 1)
            said << QCoreApplication::translate("kez::ui::TableAccess", "%1 starts").arg(playerName(s, now.whoseTurn));
        return said;
    }
    if (now.gameId != before.gameId || now.whoseTurn == 0) return said;

    for (int seat = 1; seat <= kSeatCount; ++seat) {
        QStringList put, taken;
        for (int c = 1; c <= kCardCount; ++c) {
            if (before.cardLoc[c] == seat && onTable(now.cardLoc[c])) put << cardText(static_cast<Card>(c));
            if (before.cardLoc[c] != seat && !(before.cardLoc[c] >= Hand1 && before.cardLoc[c] <= Hand4) &&
                now.cardLoc[c] == seat)
                taken << cardText(static_cast<Card>(c));
        }
        if (!put.isEmpty()) {
            QString sentence =
                seat == 1
                    //: %1 the cards you laid, as a list.
                    ? QCoreApplication::translate("kez::ui::TableAccess", "You put %1").arg(listWords(put))
                    //: %1 a player, %2 the cards the player laid, as a list.
                    : QCoreApplication::translate("kez::ui::TableAccess", "%1 puts %2")
                          .arg(playerName(s, seat), listWords(put));
            if (!effects.isEmpty()) {
                QString shown = effects.front();
                for (qsizetype i = 1; i < effects.size(); ++i)
                    shown = QCoreApplication::translate("kez::ui::TableAccess", "%1, %2").arg(shown, effects[i]);
                //: %1 who laid which cards, %2 what the cards did, as the table's banner showed it.
                sentence = QCoreApplication::translate("kez::ui::TableAccess", "%1: %2").arg(sentence, shown);
            }
            effects.clear();
            said << sentence;
        }
        if (!taken.isEmpty()) {
            const int takenCount = static_cast<int>(taken.size());
            said << (seat == 1
                         //: %1 the cards you took from the deck, as a list.
                         ? QCoreApplication::translate("kez::ui::TableAccess", "You take %1").arg(listWords(taken))
                         //: %1 a player, %n the cards the player took from the deck (unnamed: they are hidden).
                         : QCoreApplication::translate("kez::ui::TableAccess", "%1 takes %n card(s)", nullptr, takenCount)
                               .arg(playerName(s, seat)));
        }
    }
    said << effects;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        if (before.placing[seat] == 0 && now.placing[seat] != 0 && now.placing[seat] != 4) {
            const QString placing = placingWords(now.placing[seat]);
            said << (seat == 1
                         //: You have no cards left: %1 where you finished ("Winner", "2nd", ...).
                         ? QCoreApplication::translate("kez::ui::TableAccess", "You go out: %1").arg(placing)
                         //: %1 a player with no cards left, %2 where the player finished ("Winner", "2nd", ...).
                         : QCoreApplication::translate("kez::ui::TableAccess", "%1 goes out: %2")
                               .arg(playerName(s, seat), placing));
        }
    }
    if (now.gameOver && !before.gameOver) {
        int winner = 0;
        for (int seat = 1; seat <= kSeatCount; ++seat)
            if (now.placing[seat] == 1) winner = seat;
        if (winner == 1) said << QCoreApplication::translate("kez::ui::TableAccess", "Game over: you win");
        else
            //: %1 the player who won, %2 where you finished ("2nd", "3rd", "Loser").
            said << QCoreApplication::translate("kez::ui::TableAccess", "Game over: %1 wins; you are %2")
                        .arg(playerName(s, winner), placingWords(now.placing[1]));
    }
    return said;
}

QString joinSentences(const QStringList& said) {
    // One sentence after another; a banner's own '!' ends its sentence already.
    QString text;
    for (const QString& part : said) {
        if (part.isEmpty()) continue;
        if (text.isEmpty()) text = part;
        //: Joins two sentences that a screen reader says in one go; %1 ends with '!'.
        else if (text.endsWith(QLatin1Char('!')))
            text = QCoreApplication::translate("kez::ui::TableAccess", "%1 %2", "after an exclamation").arg(text, part);
        //: Joins two sentences that a screen reader says in one go.
        else
            text = QCoreApplication::translate("kez::ui::TableAccess", "%1. %2", "one sentence after another")
                       .arg(text, part);
    }
    //: Ends the last of the sentences a screen reader says in one go.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('!')))
        text = QCoreApplication::translate("kez::ui::TableAccess", "%1.", "the last sentence").arg(text);
    return text;
}

}  // namespace kez::ui
