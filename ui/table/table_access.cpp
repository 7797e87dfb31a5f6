#include "ui/table/table_access.h"

#include <QMainWindow>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include "engine/cards.h"
#include "ui/base/language.h"
#include "ui/base/move_words.h"
#include "ui/base/table_view.h"

namespace kez::ui {

namespace {

QString cardText(Card card) { return translated(cardPhrase(card)); }

// The card of a strip's slot (1-based), 0 past its cards.
Card nthOf(const std::vector<Card>& strip, int slot) {
    return slot <= static_cast<int>(strip.size()) ? strip[static_cast<std::size_t>(slot - 1)] : Card{0};
}

}  // namespace

// ---- The hand ----------------------------------------------------------------------------

// Stands for the hand in the focus chain and to assistive technology; the cards themselves are
// drawn by the picture slots, so this widget paints nothing and takes no clicks.
class HandList final : public QWidget {
public:
    HandList(TableView& table, QWidget* parent) : QWidget(parent), table_(table) {
        setObjectName(QStringLiteral("lstHand"));
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 1, 1);
    }
    TableView& table() const { return table_; }
    const GameState& state() const { return table_.state(); }
    int count() const { return state().countCards(Hand1); }
    Card card(int slot) const { return state().nthCardAt(Hand1, slot); }
    // The item that is current: the raised card, when there is one.
    int current() const {
        const int raised = state().raisedSlot;
        return raised >= 1 && raised <= count() ? raised : 0;
    }
    QRect slotRect(int slot) const {
        QWidget* w = table_.element(Element::imgCard1, slot);
        return w != nullptr ? QRect(w->mapToGlobal(QPoint(0, 0)), w->size()) : QRect();
    }

    // Names last told, per item, so that only real changes are told.
    QVector<QString> toldItems;
    QString toldName;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QWidget::focusInEvent(event);
        // The list itself was announced by Qt; the raised card is what the person is on.
        if (current() != 0) {
            QAccessibleEvent focus(this, QAccessible::Focus);
            focus.setChild(current() - 1);
            QAccessible::updateAccessibility(&focus);
        }
    }

private:
    TableView& table_;
};

class HandItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    HandItemAccessible(HandList* list, int slot) : list_(list), slot_(slot) {}
    bool isValid() const override { return list_ != nullptr && slot_ <= list_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (!isValid() || t != QAccessible::Name) return {};
        return cardText(list_->card(slot_));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return list_ ? list_->slotRect(slot_) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        const bool current = list_->current() == slot_;
        s.selected = current;
        s.focused = current && list_->hasFocus();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    // Pressing an entry is the click on its card: raise it, or lower it again.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && isValid()) list_->table().handCardClicked(slot_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<HandList> list_;
    int slot_;
};

class HandAccessible final : public QAccessibleWidget {
public:
    explicit HandAccessible(HandList* list) : QAccessibleWidget(list, QAccessible::List), list_(list) {
        for (int slot = 1; slot <= kHumanHandLimit; ++slot) {
            auto* item = new HandItemAccessible(list, slot);
            ids_.push_back(QAccessible::registerAccessibleInterface(item));
        }
    }
    ~HandAccessible() override {
        for (QAccessible::Id id : ids_)
            if (QAccessible::accessibleInterface(id) != nullptr) QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override { return std::min(list_->count(), kHumanHandLimit); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        return QAccessible::accessibleInterface(ids_[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessible::accessibleInterface(ids_[i]) == child) return i;
        return -1;
    }
    QAccessibleInterface* focusChild() const override {
        return list_->hasFocus() && list_->current() != 0 ? child(list_->current() - 1) : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return TableAccess::handName(list_->count());
        return QAccessibleWidget::text(t);
    }
    QRect rect() const override {
        QRect all;
        for (int slot = 1; slot <= childCount(); ++slot) all |= list_->slotRect(slot);
        return all.isEmpty() ? QAccessibleWidget::rect() : all;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // The focus is on the raised card within the list, as in any list.
        if (focusChild() != nullptr) s.focused = false;
        return s;
    }

private:
    HandList* list_;
    QVector<QAccessible::Id> ids_;
};

// ---- The status object ---------------------------------------------------------------------

// Says what happened. It paints nothing and lies on a corner of the bare table; to assistive
// technology it is a notification whose name is the last thing said.
class Announcer final : public QWidget {
public:
    explicit Announcer(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("announcer"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
    }
    QString text;
};

class AnnouncerAccessible final : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification), announcer_(announcer) {}
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? announcer_->text : QString();
    }

private:
    Announcer* announcer_;
};

namespace {

QAccessibleInterface* tableAccessFactory(const QString&, QObject* object) {
    if (auto* w = qobject_cast<QWidget*>(object)) {
        if (w->objectName() == QLatin1String("lstHand"))
            if (auto* list = dynamic_cast<HandList*>(w)) return new HandAccessible(list);
        if (w->objectName() == QLatin1String("announcer"))
            if (auto* announcer = dynamic_cast<Announcer*>(w)) return new AnnouncerAccessible(announcer);
    }
    return nullptr;
}

// ---- Quiet elements ------------------------------------------------------------------------

// The rated lamp goes on and off every second; a screen reader would hear each blink. Its
// showing and hiding are kept from assistive technology; everything else passes on, to the
// handler that was there before, or to the platform as it would without this one.
constexpr const char* kQuiet = "kezQuietToAssistiveTechnology";
QAccessible::UpdateHandler previousHandler = nullptr;

void quietUpdates(QAccessibleEvent* event) {
    if (!TableAccess::reachesAssistiveTechnology(event)) return;
    if (previousHandler != nullptr) {
        previousHandler(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(quietUpdates);
}

void installOnce() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(tableAccessFactory);
    previousHandler = QAccessible::installUpdateHandler(quietUpdates);
}

}  // namespace

TableAccess::TableAccess(TableView& table) : QObject(&table.mainWindow()), table_(table) {
    setObjectName(QStringLiteral("tableAccess"));
    installOnce();
    hand_ = new HandList(table, table.canvas());
    hand_->lower();
    for (Announcer*& announcer : announcers_) {
        announcer = new Announcer(table.canvas());
        announcer->lower();
    }
    for (Element lamp : {Element::lblRatedLit, Element::shpRatedLit})
        if (QWidget* w = table.element(lamp)) w->setProperty(kQuiet, true);
    //: The name of the table area to a screen reader, before any game is dealt.
    table.canvas()->setAccessibleName(tr("Card table"));
    narrateTimer_.setSingleShot(true);
    narrateTimer_.setInterval(0);
    connect(&narrateTimer_, &QTimer::timeout, this, &TableAccess::narrate);
    last_ = snapshot();
}

TableAccess::~TableAccess() = default;

QWidget* TableAccess::hand() const { return hand_; }
QWidget* TableAccess::announcer() const { return announcers_[static_cast<std::size_t>(lastAnnouncer_)]; }

QVector<QWidget*> TableAccess::announcers() const {
    QVector<QWidget*> out;
    for (Announcer* announcer : announcers_) out << announcer;
    return out;
}

QString TableAccess::lastAnnouncement() const { return announcers_[static_cast<std::size_t>(lastAnnouncer_)]->text; }

void TableAccess::nameWidget(QWidget* widget, const QString& name) {
    if (widget == nullptr || widget->accessibleName() == name) return;
    widget->setAccessibleName(name);
    emit told(widget, -1, QAccessible::NameChanged);
}

bool TableAccess::reachesAssistiveTechnology(QAccessibleEvent* event) {
    const QAccessible::Event type = event->type();
    if (type != QAccessible::ObjectShow && type != QAccessible::ObjectHide) return true;
    QObject* object = event->object();
    if (object == nullptr) return true;
    if (object->property(kQuiet).toBool()) return false;
    // The announcer shows with the table, before it has words: a notification shown empty
    // is read out as the bare word "notification".
    if (auto* announcer = dynamic_cast<Announcer*>(object)) return !announcer->text.isEmpty();
    return true;
}

void TableAccess::tell(QAccessibleEvent& event) {
    QAccessible::updateAccessibility(&event);
    emit told(event.object(), event.child(), event.type());
}

QString TableAccess::seatText(const GameState& s, int seat) {
    // The name stays as the person typed it; only the words around it are translated.
    const QString name = QString::fromStdString(s.playerName[seat]);
    const int held = s.countCards(seat);
    QString text;
    if (held == 1 && s.stillPlaying[seat])
        //: A seat to a screen reader: %1 the player's name.
        text = tr("%1, has one card left").arg(name);
    else
        //: A seat to a screen reader: %1 the player's name, %n the cards in the player's hand.
        text = tr("%1, %n card(s)", nullptr, held).arg(name);
    if (s.whoseTurn == seat && !s.gameOver)
        //: %1 a seat's name and cards, as above; the player is taking a turn now.
        text = tr("%1, playing").arg(text);
    if (s.placing[seat] != 0)
        //: %1 a seat's name and cards, as above; %2 where the player finished ("Winner", "2nd", ...).
        text = tr("%1, %2", "a seat and its placing").arg(text, placingText(s.placing[seat]));
    return text;
}

QString TableAccess::placingText(int placing) { return placingWords(placing); }

QString TableAccess::handName(int cards) {
    //: The list of your cards to a screen reader: %n how many you hold.
    return tr("Your hand, %n card(s)", nullptr, cards);
}

QString TableAccess::listText(const QStringList& items) { return listWords(items); }

QString TableAccess::keyHint(const GameState& s, bool actionShown) {
    if (s.gameOver) return {};
    if (actionShown) {
        switch (s.phase) {
            case TurnPhase::WaitingGo:
                //: G is the key of the "Go" button; the keys stay the same in every language.
                return tr("Press G or Enter to start");
            case TurnPhase::CardsTaken:
                //: O is the key of the "OK" button; the keys stay the same in every language.
                return tr("Press O or Enter to end your turn");
            case TurnPhase::CardsLaid:
                //: N is the key of the "Next turn" button; the keys stay the same in every language.
                return tr("Press N or Enter for the next turn, or put another card of the same symbol");
            case TurnPhase::Idle: break;
        }
        return {};
    }
    if (s.whoseTurn != 1 || !s.stillPlaying[1]) return {};
    if (s.drawPenalty > 0)
        //: D is the key that takes from the deck; %n the penalty cards to take.
        return tr("Your turn: put a draw card or press D to take %n card(s)", nullptr, s.drawPenalty);
    //: D is the key that takes a card from the deck.
    return tr("Your turn: put a card or press D to take one");
}

void TableAccess::tableChanged() {
    syncNames();
    narrateTimer_.start();
}

void TableAccess::captionSet(Element element, const QString& text) {
    if (element == Element::lblHiLite && !text.isEmpty()) effects_ << text;
}

void TableAccess::raisedMoved() {
    syncNames();
    const int current = hand_->current();
    if (current == 0 || !hand_->hasFocus()) return;
    QAccessibleEvent focus(hand_, QAccessible::Focus);
    focus.setChild(current - 1);
    tell(focus);
    QAccessible::State selected;
    selected.selected = true;
    QAccessibleStateChangeEvent change(hand_, selected);
    change.setChild(current - 1);
    tell(change);
}

void TableAccess::syncNames() {
    const GameState& s = table_.state();
    for (int seat = 1; seat <= kSeatCount; ++seat)
        nameWidget(table_.element(Element::lblName, seat), seatText(s, seat));
    //: The deck to a screen reader: %n the cards left in it.
    nameWidget(table_.element(Element::imgDeck), tr("Deck, %n card(s)", nullptr, s.deckCount()));

    // Each card slot is named by the card the game state puts there, as the table draws it;
    // `pattern` puts the card's name where its %1 stands. A slot with no card keeps the name it
    // had: it is hidden, and nobody hears it.
    auto nameSlot = [this](Element element, int slot, Card card, const QString& pattern) {
        if (card != 0) nameWidget(table_.element(element, slot), pattern.arg(cardText(card)));
    };
    for (int k = 1; k <= kHumanHandLimit; ++k) nameSlot(Element::imgCard1, k, s.nthCardAt(Hand1, k), QStringLiteral("%1"));
    //: The top card of the played pile to a screen reader: %1 the card.
    nameSlot(Element::imgShowCase, 0, s.showCaseCard(), tr("Reference card, %1"));
    //: A card laid in the turn now being played: %1 the card.
    const QString put = tr("Put this turn, %1");
    for (int k = 1; k <= kShowcaseStripSlots; ++k) nameSlot(Element::imgSC, k, nthOf(s.putThisTurn, k), put);
    //: A card just taken from the deck, shown until the turn ends: %1 the card.
    const QString taken = tr("Taken, %1");
    for (int k = 1; k <= kTakenStripSlots; ++k) nameSlot(Element::imgColek, k, nthOf(s.takenThisTurn, k), taken);

    // The hand list: its name and each entry's, told only when they change.
    const QString listName = handName(hand_->count());
    if (hand_->toldName != listName) {
        const bool first = hand_->toldName.isEmpty();
        hand_->toldName = listName;
        if (!first) {
            QAccessibleEvent event(hand_, QAccessible::NameChanged);
            tell(event);
        }
    }
    const int held = std::min(hand_->count(), kHumanHandLimit);
    hand_->toldItems.resize(kHumanHandLimit);
    for (int slot = 1; slot <= held; ++slot) {
        const QString name = cardText(hand_->card(slot));
        QString& told = hand_->toldItems[slot - 1];
        if (told == name) continue;
        const bool first = told.isEmpty();
        told = name;
        if (!first) {
            QAccessibleEvent event(hand_, QAccessible::NameChanged);
            event.setChild(slot - 1);
            tell(event);
        }
    }
    for (int slot = held + 1; slot <= kHumanHandLimit; ++slot) hand_->toldItems[slot - 1].clear();
}

TableMoment TableAccess::snapshot() const { return TableMoment::of(table_.state()); }

void TableAccess::narrate() {
    const GameState& s = table_.state();
    const TableMoment now = snapshot();
    const TableMoment before = last_;
    last_ = now;
    QStringList effects;
    effects.swap(effects_);
    const bool actionShown = table_.element(Element::cmdAction)->isVisible();
    QStringList said = changeSentences(before, now, s, effects);

    const bool newAction = actionShown && (now.phase != before.phase || now.gameId != before.gameId);
    const bool turnCame = now.whoseTurn == 1 && (before.whoseTurn != 1 || now.gameId != before.gameId);
    if (!now.gameOver && (newAction || (turnCame && !actionShown))) {
        const QString hint = keyHint(s, actionShown);
        if (!hint.isEmpty()) said << hint;
    }
    if (said.isEmpty()) return;
    say(joinSentences(said));
}

void TableAccess::say(const QString& text) {
    if (text.isEmpty()) return;
    // The first words go to the first status object; later ones each to the next in turn.
    if (!announcers_[static_cast<std::size_t>(lastAnnouncer_)]->text.isEmpty())
        lastAnnouncer_ = (lastAnnouncer_ + 1) % kAnnouncerCount;
    Announcer* announcer = announcers_[static_cast<std::size_t>(lastAnnouncer_)];
    announcer->text = text;
    QAccessibleEvent name(announcer, QAccessible::NameChanged);
    tell(name);
    // Screen readers on AT-SPI speak a notification when it shows; Qt 6.4's bridge passes no
    // alert or announcement event on.
    QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
    tell(shown);
    emit announced(text);
}

}  // namespace kez::ui
