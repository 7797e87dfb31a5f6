#pragma once
// The table as a screen reader meets it: the human's hand as one list of named cards, each
// seat's name label telling its cards, turn and placing, the reference card, the deck and the
// cards of the turn named by what they show, and a status object that says in words what just
// happened. The window tells it after every redraw; it sets a name only when it changes, and
// words reach assistive technology through accessibility events alone.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <array>
#include <cstdint>
#include <string>

#include "engine/game_state.h"
#include "engine/ports.h"
#include "ui/base/move_words.h"

class QAccessibleEvent;
class QWidget;

namespace kez::ui {

class TableView;
class HandList;
class Announcer;

class TableAccess final : public QObject {
    Q_OBJECT
public:
    explicit TableAccess(TableView& table);
    ~TableAccess() override;

    // Screen readers read a status object's name when they come to its showing, which may be
    // after later words, and pass over a showing of an object whose next showing is already
    // waiting: each announcement goes to the next of a few status objects in turn, so that a
    // reader falling behind by fewer than this many still finds every one with its own words.
    static constexpr int kAnnouncerCount = 8;

    // The focusable list of the human's cards ("lstHand") and the status object ("announcer")
    // that spoke last (the first before any words).
    QWidget* hand() const;
    QWidget* announcer() const;
    // Every status object, in the order they take turns.
    QVector<QWidget*> announcers() const;
    // What the status objects said last.
    QString lastAnnouncement() const;

    // Something on the table changed: names are brought up to date at once; what happened is
    // put into words once the game flow has finished its step.
    void tableChanged();
    // A caption was set through the game's port (the effect banner is the one that speaks).
    void captionSet(Element element, const QString& text);
    // The raised card moved: said at once, as the hand's focused entry.
    void raisedMoved();

    // "AI buddy 2, 8 cards, playing", "Ann, has one card left", "AI buddy 3, 0 cards, Winner".
    static QString seatText(const GameState& s, int seat);
    // "Winner", "2nd", "3rd", "Loser" for placings 1..4; empty for none.
    static QString placingText(int placing);
    // The name of the hand list: "Your hand, 7 cards".
    static QString handName(int cards);
    // "A", "A and B", "A, B and C".
    static QString listText(const QStringList& items);
    // What a person may do now, in keys; empty when nothing is theirs to do.
    static QString keyHint(const GameState& s, bool actionShown);
    // Sets the accessible name of `widget` unless it already has it.
    void nameWidget(QWidget* widget, const QString& name);
    // False for the events kept from assistive technology: the showing and hiding of the
    // blinking rated lamp.
    static bool reachesAssistiveTechnology(QAccessibleEvent* event);

signals:
    void announced(const QString& text);
    // Every accessibility event the adapter sends and every name it sets, as it happens:
    // `child` is -1 for the object itself.
    void told(QObject* object, int child, int event);

private:
    void syncNames();
    void narrate();
    void say(const QString& text);
    void tell(QAccessibleEvent& event);
    TableMoment snapshot() const;

    TableView& table_;
    HandList* hand_ = nullptr;
    std::array<Announcer*, kAnnouncerCount> announcers_{};
    int lastAnnouncer_ = 0;  // the index of the one that spoke last
    QTimer narrateTimer_;
    TableMoment last_;
    QStringList effects_;  // banners shown since the last words
};

}  // namespace kez::ui
