/*
 * TableHost runs one shared game: it serves as the engine's Table, Pacer, Prompter and Chronicle,
 * passes each seat's requests from the network to the engine, and turns changes in the game state
 * into numbered events and views for each seat. Each seat has a holder with a name, a connection
 * and a reconnect token; settle() decides after each change whether a person or the computer plays
 * it. Engine steps run as coroutine Tasks wrapped by tracked, which counts `busy_`, so seats
 * change hands and turns are offered only between steps. flush sends every connected seat its new
 * events and view, arms the turn limit, and reports the game's end to the owner once.
 */
#include "table_host.h"

#include <algorithm>

#include "engine/human.h"
#include "engine/start.h"
#include "net/view.h"

namespace kez::server {

namespace {

// Hand locations form one range; put and noteChanges treat a hand's location as its seat's number.
bool isHand(int location) { return location >= Hand1 && location <= Hand4; }
// Places every seat sees. A card that moves from a hand to one of these is reported as laid.
bool isFaceUp(int location) {
    return location == ShowCase || location == Played || location == ActiveTempSC || location == PassiveTempSC;
}

}  // namespace

TableHost::TableHost(std::string code, net::TableOptions options, std::uint64_t seed, transport::Timers& timers, TableOwner& owner)
    : code_(std::move(code)),
      options_(options),
      timers_(timers),
      owner_(owner),
      random_(seed),
      game_{GameState{}, static_cast<Table&>(*this), static_cast<Pacer&>(*this), static_cast<Prompter&>(*this), random_, results_, {}} {
    game_.chronicle = static_cast<Chronicle*>(this);
    recorder_.followSeats(&game_.state);
    if (options_.computers == net::Strength::Strong)
        for (int seat = 1; seat <= kSeatCount; ++seat) players_.strength[static_cast<std::size_t>(seat)] = Strength::Strong;
    // A Strong thought runs beside the server's loop, which keeps serving the other tables;
    // a table without pauses has no loop turn to wait in, so it thinks in the driver's call.
    players_.thinkAside = options_.speedIndex != 0;
    // Every computer turn gets `players_`, so the chosen strength and thinkAside apply to it.
    game_.computerTurn = [this](Game& game, Seat seat) { return computerTurn(game, seat, nullptr, &players_); };
    // No seat counts as a person until start() copies the taken seats in.
    game_.state.personAt.fill(false);
}

TableHost::~TableHost() {
    *alive_ = false;
    for (auto& [serial, pause] : pauses_) {
        // Each pause's timer is cancelled and its waiting coroutine destroyed, because nothing
        // will resume it any more.
        timers_.cancel(pause.first);
        Task::destroyWaiting(pause.second);
    }
    for (transport::Timers::TimerId id : graceTimers_)
        if (id != 0) timers_.cancel(id);
    if (turnTimer_ != 0) timers_.cancel(turnTimer_);
}

// ---- seats ----

Seat TableHost::seatPerson(const std::string& name, ConnectionId connection, const std::string& token) {
    // Gives the lowest free seat, or 0 once the game has started or all seats are taken.
    if (started_) return 0;
    for (Seat seat = 1; seat <= kSeatCount; ++seat) {
        SeatHolder& h = holders_[static_cast<std::size_t>(seat)];
        if (h.taken) continue;
        h = SeatHolder{true, name, token, connection, false, false};
        return seat;
    }
    return 0;
}

bool TableHost::removePerson(Seat seat) {
    if (started_ || seat < 1 || seat > kSeatCount || !holders_[static_cast<std::size_t>(seat)].taken) return false;
    holders_[static_cast<std::size_t>(seat)] = SeatHolder{};
    // Flushed so the other seats see the seat free.
    flush();
    return true;
}

bool TableHost::resume(Seat seat, ConnectionId connection, std::int64_t lastEvent) {
    if (seat < 1 || seat > kSeatCount) return false;
    SeatHolder& h = holders_[static_cast<std::size_t>(seat)];
    // Refused while another connection holds the seat.
    if (!h.taken || h.connection != 0) return false;
    h.connection = connection;
    // Cancelling the grace timer keeps goAway from handing the seat to the computer now that its
    // person is back.
    if (graceTimers_[static_cast<std::size_t>(seat)] != 0) {
        timers_.cancel(graceTimers_[static_cast<std::size_t>(seat)]);
        graceTimers_[static_cast<std::size_t>(seat)] = 0;
    }
    if (h.away) {
        h.away = false;
        if (started_ && !over()) addEvent(net::EventKind::PlayerBack, seat);
    }
    settle();
    // The stored view is reset, so the new connection gets a full view even if nothing has
    // changed.
    sentViews_[static_cast<std::size_t>(seat)] = {};
    // The client names the last event it saw; events after it are sent, or a snapshot when older
    // events have already been dropped.
    flushTo(seat, std::max<std::int64_t>(0, lastEvent));
    // Sent again because the broadcast at the end of the game reached only the connections open at
    // the time.
    if (over() && endReported_) sendTo(seat, net::GameRecordMessage{record::encodeRecord(recorder_.record())});
    flush();
    return true;
}

void TableHost::connectionLost(Seat seat) {
    if (seat < 1 || seat > kSeatCount) return;
    SeatHolder& h = holders_[static_cast<std::size_t>(seat)];
    if (!h.taken || h.connection == 0) return;
    h.connection = 0;
    if (!started_) {
        // Before the start a seat is only a place in the list: it is simply free again.
        h = SeatHolder{};
        flush();
        return;
    }
    if (over()) return;
    const GameState& s = game_.state;
    // On their own turn the game would wait, so the seat goes to the computer at once; otherwise
    // it waits kReconnectGrace first.
    if (s.whoseTurn == seat) {
        goAway(seat);
        return;
    }
    graceTimers_[static_cast<std::size_t>(seat)] = timers_.after(kReconnectGrace, [this, seat, alive = alive_] {
        if (!*alive) return;
        graceTimers_[static_cast<std::size_t>(seat)] = 0;
        goAway(seat);
    });
    // The others see at once that the seat's person is not connected, while the seat waits.
    flush();
}

void TableHost::leave(Seat seat) {
    if (seat < 1 || seat > kSeatCount) return;
    SeatHolder& h = holders_[static_cast<std::size_t>(seat)];
    if (!h.taken) return;
    if (!started_) {
        h = SeatHolder{};
        flush();
        return;
    }
    h.connection = 0;
    // Because resume skips empty tokens, no token can match this seat again.
    h.token.clear();  // gone for good: the seat cannot be taken back
    goAway(seat);
}

void TableHost::goAway(Seat seat) {
    SeatHolder& h = holders_[static_cast<std::size_t>(seat)];
    // Nothing happens if the seat is already away or was resumed before the grace timer fired.
    if (h.away || h.connection != 0) return;
    h.away = true;
    if (!over()) addEvent(net::EventKind::PlayerLeft, seat);
    settle();
    flush();
}

bool TableHost::wantsPerson(Seat seat) const {
    const SeatHolder& h = holders_[static_cast<std::size_t>(seat)];
    // Untaken seats, away seats and a seat timed out on its current turn are all played by the
    // computer.
    return h.taken && !h.away && !timedOut_[static_cast<std::size_t>(seat)];
}

// Brings who plays each seat in line with who should. A seat changes hands only between
// moves: a computer's turn in progress is finished by the computer, and a person's laid or
// taken cards are confirmed as the person would before the computer plays on.
void TableHost::settle() {
    // `settling_` stops re-entry, since steps run here can reach highlightTurn, which calls
    // settle. The outer loop repeats until a pass changes nothing, because ending one seat's turn
    // moves whoseTurn, and the next seat may also need to change hands. Whatever is held back
    // while `busy_` is above zero is handled when tracked calls settle again at zero.
    if (settling_ || !started_) return;
    settling_ = true;
    GameState& s = game_.state;
    for (bool changed = true; changed && !s.gameOver;) {
        changed = false;
        for (Seat seat = 1; seat <= kSeatCount && !s.gameOver; ++seat) {
            const bool want = wantsPerson(seat);
            holders_[static_cast<std::size_t>(seat)].computerPlays = !want;
            if (want == s.personAt[static_cast<std::size_t>(seat)]) continue;
            const bool theirTurn = s.whoseTurn == seat;
            if (want) {
                if (theirTurn && busy_ > 0) continue;  // the computer finishes the turn it began
                s.personAt[static_cast<std::size_t>(seat)] = true;
                recorder_.playedBy(seat, true);
                changed = true;
                continue;
            }
            if (!theirTurn) {
                s.personAt[static_cast<std::size_t>(seat)] = false;
                recorder_.playedBy(seat, false);
                changed = true;
                continue;
            }
            if (busy_ > 0) continue;  // a take in progress ends first
            if (s.phase == TurnPhase::CardsLaid || s.phase == TurnPhase::CardsTaken) {
                // Ended as the person would have: "Next turn" or "OK".
                run(clickAction(game_));
                changed = true;
                continue;
            }
            // Cleared before the computer's turn runs, so the engine treats the seat as a computer
            // throughout it.
            s.personAt[static_cast<std::size_t>(seat)] = false;
            recorder_.playedBy(seat, false);
            run(computerTurn(game_, seat, nullptr, &players_));
            changed = true;
        }
    }
    settling_ = false;
}

// ---- the game ----

void TableHost::start() {
    if (started_) return;
    GameState& s = game_.state;
    for (Seat seat = 1; seat <= kSeatCount; ++seat) {
        const SeatHolder& h = holders_[static_cast<std::size_t>(seat)];
        // Seats nobody took are played by the computer from the start.
        s.personAt[static_cast<std::size_t>(seat)] = h.taken;
    }
    s.speedIndex = static_cast<std::int16_t>(options_.speedIndex == 0 ? 4 : options_.speedIndex);
    StartOptions o;
    o.ratedMode = storage::kUnratedMode;
    for (Seat seat = 1; seat <= kSeatCount; ++seat) o.names[seat] = holders_[static_cast<std::size_t>(seat)].name;
    o.firstTurnIndex = 4;
    o.dealIndex = static_cast<std::int16_t>(options_.dealIndex);
    o.directionIndex = static_cast<std::int16_t>(options_.directionIndex);
    resetGame(game_);
    startGame(game_, o);
    started_ = true;
    // Taken after the deal, so noteChanges reports only what happens from now on and not the cards
    // dealt.
    for (int c = 1; c <= kCardCount; ++c) seenLoc_[c] = s.cardLoc[c];
    seenPlacing_ = s.placing;
    for (int seat = 1; seat <= kSeatCount; ++seat) seenHands_[static_cast<std::size_t>(seat)] = s.cardLoc.at(seat);
    addEvent(net::EventKind::Started, 0);
    // Nobody in particular says "Go" at a shared table: the server lets the first computer
    // seat begin.
    if (s.phase == TurnPhase::WaitingGo) run(clickAction(game_));
    settle();
    flush();
}

void TableHost::act(Seat seat, const net::ClientMessage& message) {
    GameState& s = game_.state;
    if (!started_ || s.gameOver || busy_ > 0 || s.whoseTurn != seat || !s.isPerson(seat))
        return refuse(seat, net::Refusal::NotAllowed);
    if (const auto* p = std::get_if<net::PutCard>(&message)) {
        put(seat, p->card);
    } else if (std::holds_alternative<net::TakeCards>(message)) {
        if (!s.mayDraw) return refuse(seat, net::Refusal::NotAllowed);
        // `step_` goes into every view, so each accepted action gives clients a new step number.
        ++step_;
        run(clickDeck(game_));
    } else if (std::holds_alternative<net::EndTurn>(message)) {
        if (s.phase != TurnPhase::CardsLaid) return refuse(seat, net::Refusal::NotAllowed);
        ++step_;
        run(clickAction(game_));
    } else if (std::holds_alternative<net::ConfirmTake>(message)) {
        if (s.phase != TurnPhase::CardsTaken) return refuse(seat, net::Refusal::NotAllowed);
        ++step_;
        run(clickAction(game_));
    } else {
        return refuse(seat, net::Refusal::NotAllowed);
    }
    settle();
    flush();
}

void TableHost::put(Seat seat, Card card) {
    GameState& s = game_.state;
    if (!validCard(card) || s.cardLoc[card] != seat || !s.maySelect) return refuse(seat, net::Refusal::NotAllowed);
    int slot = 0;
    // The card's 1-based position among the seat's cards in card-number order: with cards 3, 7 and
    // 12 in hand, card 7 is slot 2.
    for (int c = 1; c <= card; ++c) slot += s.cardLoc[c] == seat ? 1 : 0;
    // Cleared so that only a rule message from this attempt, stored by showRuleMessage, is sent
    // back.
    refusal_ = {};
    s.raisedSlot = 0;
    clickHandCard(game_, slot);
    putCard(game_);
    // A card the rules accept ends up in ActiveTempSC.
    if (s.cardLoc[card] == ActiveTempSC) {
        ++step_;
        return;
    }
    // Refused by the rules: nothing changed, nothing stays raised.
    s.raisedSlot = 0;
    s.putVisible = false;
    sendTo(seat, net::Illegal{refusal_.empty() ? KEZ_PHRASE("Game", "You cannot put that card now.") : refusal_});
    flush();
}

void TableHost::refuse(Seat seat, net::Refusal reason) { sendTo(seat, net::Refused{reason, net::kProtocolVersion}); }

// Wraps any engine task, keeping `busy_` raised until it completes, however many pauses it waits
// through. When the last running task ends, settle and flush do what was held back while it ran.
Task TableHost::tracked(Task inner) {
    ++busy_;
    co_await inner;
    --busy_;
    if (busy_ == 0) {
        settle();
        flush();
    }
}

void TableHost::run(Task task) { std::move(tracked(std::move(task))).start(); }

// ---- ports ----

void TableHost::showCard() { noteChanges(); }

void TableHost::highlightTurn() {
    // The new serial makes armTurnLimit drop the old timer and makes any pending timer callback
    // return. A seat timed out on an earlier turn is cleared once the turn has moved on, so its
    // person plays again.
    ++turnSerial_;
    for (Seat seat = 1; seat <= kSeatCount; ++seat)
        if (timedOut_[static_cast<std::size_t>(seat)] && game_.state.whoseTurn != seat) timedOut_[static_cast<std::size_t>(seat)] = false;
    settle();
}

bool TableHost::schedule(double seconds, std::coroutine_handle<> resume) {
    // Returning false means no pause is scheduled: with speed index 0, or when the time asked is
    // negative.
    if (options_.speedIndex == 0 || seconds < 0) return false;
    // Flushed first, so players see the state that comes before the pause.
    flush();
    const std::uint64_t serial = ++pauseSerial_;
    const auto delay = std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0));
    const transport::Timers::TimerId id = timers_.after(delay, [this, serial, alive = alive_] {
        if (!*alive) return;
        const auto it = pauses_.find(serial);
        if (it == pauses_.end()) return;
        const std::coroutine_handle<> h = it->second.second;
        pauses_.erase(it);
        h.resume();
        // `alive` is read again here, since the host may be gone by the time the resumed step
        // returns.
        if (*alive) flush();
    });
    pauses_[serial] = {id, resume};
    return true;
}

// No one is asked at a shared table: a yes/no question gets Yes and any other gets Ok.
Answer TableHost::ask(const Message& message) { return message.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok; }

void TableHost::showRuleMessage(const Phrase& text) { refusal_ = text; }

void TableHost::started(const GameState& state) { recorder_.started(state); }

void TableHost::humanAction(HumanAction step, Card card) { recorder_.humanAction(step, card); }

void TableHost::computerMove(Seat seat, const ComputerMove& move) { recorder_.computerMove(seat, move); }

void TableHost::drawn(Card card) { recorder_.drawn(card); }

void TableHost::ended(const GameState& state) {
    recorder_.ended(state);
    // The last card moves are noted before the Ended event, so they come before it in the event
    // list.
    noteChanges();
    addEvent(net::EventKind::Ended, 0);
}

// ---- what the seats are sent ----

void TableHost::noteChanges() {
    // Each card's location is compared with `seenLoc_`. Hand to face-up counts as laid, deck to
    // hand as a take, deck to face-up as an overflow, and face-up back to deck as a refill,
    // reported once with the deck's count. Takes and overflows are added during the scan, then the
    // refill, then the laid cards, then the seats that went out.
    if (!started_) return;
    const GameState& s = game_.state;
    std::vector<Card> laid;
    bool refilled = false;
    for (int c = 1; c <= kCardCount; ++c) {
        const int from = seenLoc_[c], to = s.cardLoc[c];
        if (from == to) continue;
        seenLoc_[c] = static_cast<std::int16_t>(to);
        if (isHand(from) && isFaceUp(to)) laid.push_back(static_cast<Card>(c));
        else if (from == Deck && isHand(to)) addEvent(net::EventKind::Took, static_cast<Seat>(to), static_cast<Card>(c));
        else if (from == Deck && isFaceUp(to)) addEvent(net::EventKind::Overflow, 0, static_cast<Card>(c));
        else if (isFaceUp(from) && to == Deck) refilled = true;
    }
    if (refilled) addEvent(net::EventKind::Refill, 0, 0, s.deckCount());
    // In the order they were laid, which is the order of the turn's cards.
    const auto order = [&](Card c) {
        const auto it = std::find(s.putThisTurn.begin(), s.putThisTurn.end(), c);
        return it - s.putThisTurn.begin();
    };
    std::stable_sort(laid.begin(), laid.end(), [&](Card a, Card b) { return order(a) < order(b); });
    for (Card c : laid) {
        Seat by = 0;
        for (int seat = 1; seat <= kSeatCount; ++seat)
            if (seenHands_[static_cast<std::size_t>(seat)].contains(c)) by = static_cast<Seat>(seat);
        addEvent(net::EventKind::Laid, by, c);
    }
    for (int seat = 1; seat <= kSeatCount; ++seat) seenHands_[static_cast<std::size_t>(seat)] = s.cardLoc.at(seat);
    for (Seat seat = 1; seat <= kSeatCount; ++seat)
        if (seenPlacing_[static_cast<std::size_t>(seat)] == 0 && s.placing[static_cast<std::size_t>(seat)] != 0)
            addEvent(net::EventKind::Out, seat, 0, s.placing[static_cast<std::size_t>(seat)]);
    seenPlacing_ = s.placing;
    // Each change reaches the players as it happens, so a card named in an event is face up
    // (or the seat's own) at the moment it is sent.
    if (lastEvent_ > flushedEvent_) flush();
}

void TableHost::addEvent(net::EventKind kind, Seat seat, Card card, int value) {
    // Event numbers start at 1 and only grow. Only the last kKeptEvents are kept, and a seat that
    // is further behind gets a snapshot.
    events_.push_back(net::Event{++lastEvent_, kind, seat, card, value});
    while (events_.size() > kKeptEvents) events_.pop_front();
}

net::SeatView TableHost::viewOf(Seat seat) const {
    const GameState& s = game_.state;
    net::SeatView v;
    if (started_) v = net::viewFor(s, seat);
    v.seat = seat;
    v.started = started_;
    for (Seat other = 1; other <= kSeatCount; ++other) {
        const SeatHolder& h = holders_[static_cast<std::size_t>(other)];
        // Before the start, names come from the holders and an untaken seat shows as a computer;
        // after it, both come from the game state.
        v.players[static_cast<std::size_t>(other)] = {started_ ? s.playerName[static_cast<std::size_t>(other)] : h.name, h.taken,
                                                      h.connection != 0, started_ ? !s.personAt[static_cast<std::size_t>(other)] : !h.taken};
    }
    v.toAct = toAct(seat);
    v.step = step_;
    if (v.toAct && options_.turnLimitSeconds > 0 && turnTimer_ != 0) {
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(turnDeadline_ - std::chrono::steady_clock::now());
        // Rounded up and kept between 1 and the limit: with 4.6 s left, duration_cast gives 4 and
        // the view shows 5.
        v.secondsLeft = static_cast<int>(std::clamp<long long>(left.count() + 1, 1, options_.turnLimitSeconds));
    }
    if (s.gameOver && recorder_.gameEnded()) v.cardPoints = recorder_.results().cardPoints;
    return v;
}

bool TableHost::toAct(Seat seat) const {
    const GameState& s = game_.state;
    // True only on a person's own turn with no task running, when there is something to do:
    // confirm, select a card or draw.
    return started_ && !s.gameOver && busy_ == 0 && s.whoseTurn == seat && s.isPerson(seat) &&
           (s.phase == TurnPhase::CardsLaid || s.phase == TurnPhase::CardsTaken || s.maySelect || s.mayDraw);
}

void TableHost::sendTo(Seat seat, const net::ServerMessage& message) {
    const SeatHolder& h = holders_[static_cast<std::size_t>(seat)];
    if (h.connection != 0) owner_.send(h.connection, net::encode(message));
}

void TableHost::flushTo(Seat seat, std::int64_t after) {
    SeatHolder& h = holders_[static_cast<std::size_t>(seat)];
    if (!h.taken || h.connection == 0) return;
    net::Update u;
    const std::int64_t firstKept = events_.empty() ? lastEvent_ + 1 : events_.front().number;
    // A snapshot is sent when events after `after` have already been dropped. With `after` at 10
    // and kept events starting at 40, events 11 to 39 are gone, so it is true.
    u.snapshot = after + 1 < firstKept && after < lastEvent_;
    for (const net::Event& e : events_)
        if (e.number > after) u.events.push_back(net::eventFor(e, seat));
    u.view = viewOf(seat);
    net::SeatView& sent = sentViews_[static_cast<std::size_t>(seat)];
    // Nothing is sent when there are no new events, no snapshot and the view is unchanged.
    if (u.events.empty() && !u.snapshot && u.view == sent) return;
    sent = u.view;
    sentEvents_[static_cast<std::size_t>(seat)] = lastEvent_;
    owner_.send(h.connection, net::encode(u));
}

void TableHost::flush() {
    for (Seat seat = 1; seat <= kSeatCount; ++seat) flushTo(seat, sentEvents_[static_cast<std::size_t>(seat)]);
    flushedEvent_ = lastEvent_;
    armTurnLimit();
    // `endReported_` makes this happen once: every connected seat gets the record and the owner
    // hears the game finished.
    if (started_ && over() && !endReported_ && recorder_.gameEnded()) {
        endReported_ = true;
        const net::GameRecordMessage record{record::encodeRecord(recorder_.record())};
        for (Seat seat = 1; seat <= kSeatCount; ++seat) sendTo(seat, record);
        owner_.gameEnded(code_, recorder_.record(), true);
    }
}

void TableHost::armTurnLimit() {
    // There is no turn limit when the option is 0 or less.
    if (options_.turnLimitSeconds <= 0) return;
    const GameState& s = game_.state;
    const Seat seat = s.whoseTurn;
    const bool waiting = started_ && !s.gameOver && seat >= 1 && seat <= kSeatCount && s.isPerson(seat);
    // The old timer is dropped when no person is waiting on the turn or when the turn has moved on
    // since the timer was set.
    if (turnTimer_ != 0 && (!waiting || turnTimerSerial_ != turnSerial_)) {
        timers_.cancel(turnTimer_);
        turnTimer_ = 0;
    }
    // A new timer is set only when the seat can actually act, so time does not run while a task is
    // in progress.
    if (!waiting || turnTimer_ != 0 || !toAct(seat)) return;
    turnTimerSerial_ = turnSerial_;
    const auto limit = std::chrono::seconds(options_.turnLimitSeconds);
    turnDeadline_ = std::chrono::steady_clock::now() + limit;
    turnTimer_ = timers_.after(limit, [this, seat, serial = turnSerial_, alive = alive_] {
        if (!*alive) return;
        turnTimer_ = 0;
        // On expiry in the same turn, the seat is marked as timed out and settle hands the rest of
        // the turn to the computer.
        if (serial != turnSerial_ || game_.state.whoseTurn != seat || over()) return;
        timedOut_[static_cast<std::size_t>(seat)] = true;
        addEvent(net::EventKind::TimedOut, seat);
        settle();
        flush();
    });
    // The seat's view now says how long it has.
    sentViews_[static_cast<std::size_t>(seat)] = {};
    flushTo(seat, sentEvents_[static_cast<std::size_t>(seat)]);
}

// Before the start a view already lists every seat's holder, so a flush tells every seat who is at
// the table.
void TableHost::sendLobby() { flush(); }

void TableHost::close(const std::string& reason) {
    for (Seat seat = 1; seat <= kSeatCount; ++seat) sendTo(seat, net::Closing{reason});
    // A game still going on is reported once as unfinished. The connections themselves are closed
    // by the owner.
    if (started_ && !endReported_) {
        endReported_ = true;
        owner_.gameEnded(code_, recorder_.record(), false);
    }
}

}  // namespace kez::server
