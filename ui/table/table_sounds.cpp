#include "ui/table/table_sounds.h"

namespace kez::ui {

using sound::Effect;

TableSounds::TableSounds(Table& table, Prompter& prompter) : table_(table), prompter_(prompter) {}

void TableSounds::listen(const GameState& state) {
    state_ = &state;
    seen_ = snapshot();
}

void TableSounds::play(Effect effect) {
    if (player_ != nullptr) player_->play(effect);
}

TableSounds::Seen TableSounds::snapshot() const {
    const GameState& s = *state_;
    Seen seen;
    seen.gameId = s.gameId;
    for (int seat = 1; seat <= kSeatCount; ++seat) seen.hands[static_cast<std::size_t>(seat)] = s.cardLoc.at(seat);
    seen.deck = s.cardLoc.at(Deck);
    seen.laid = s.cardLoc.at(ActiveTempSC) | s.cardLoc.at(PassiveTempSC);
    seen.placing = s.placing;
    seen.taking = !s.takenThisTurn.empty();
    return seen;
}

void TableSounds::listenAfterCall() {
    if (state_ == nullptr) return;
    const GameState& s = *state_;
    const Seen now = snapshot();
    const Seen before = seen_;
    seen_ = now;
    // Another game, or the same game rebuilt from its record: nothing of it happened now.
    if (now.gameId != before.gameId) return;

    if (!(now.laid - before.laid).empty()) play(Effect::CardLaid);

    int seatsGiven = 0;
    bool taken = false;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        const auto k = static_cast<std::size_t>(seat);
        if ((now.hands[k] & before.deck).empty()) continue;
        ++seatsGiven;
        // A person's take shows its cards one by one: the first is the sound of them all.
        if (!s.isPerson(seat) || !before.taking) taken = true;
    }
    // Only the deal gives to several hands at once.
    if (seatsGiven > 1) play(Effect::Shuffle);
    else if (taken) play(Effect::CardTaken);

    for (int seat = 1; seat <= kSeatCount; ++seat) {
        const auto k = static_cast<std::size_t>(seat);
        if (before.placing[k] != 0 || now.placing[k] == 0) continue;
        const bool person = s.isPerson(seat);
        if (now.placing[k] == 1 && person) play(Effect::Win);
        else if (now.placing[k] < 4) play(Effect::SeatOut);
        else if (person && !(lossHeard_ && lossHeardIn_ == now.gameId)) play(Effect::Lose);
    }
}

void TableSounds::showCard() {
    table_.showCard();
    listenAfterCall();
}

void TableSounds::showDirection() {
    table_.showDirection();
    listenAfterCall();
}

void TableSounds::highlightTurn() {
    table_.highlightTurn();
    listenAfterCall();
}

void TableSounds::setVisible(Element element, int index, bool visible) {
    table_.setVisible(element, index, visible);
    listenAfterCall();
    if (!visible) return;
    switch (element) {
        case Element::frmShuffle: play(Effect::Shuffle); break;
        case Element::lblHiLite: play(Effect::Banner); break;
        case Element::lblGameOver:
            // The seats still holding cards lose, but are marked so only after the rated
            // result is stored and the scoreboard closed: the person hears it now.
            if (state_ == nullptr) break;
            for (int seat = 1; seat <= kSeatCount; ++seat) {
                if (!state_->isPerson(seat) || state_->placing[static_cast<std::size_t>(seat)] != 0) continue;
                lossHeard_ = true;
                lossHeardIn_ = state_->gameId;
                play(Effect::Lose);
                break;  // one person's table: one loss to hear
            }
            break;
        default: break;
    }
}

void TableSounds::setEnabled(Element element, int index, bool enabled) {
    table_.setEnabled(element, index, enabled);
    listenAfterCall();
}

void TableSounds::setCaption(Element element, int index, const Phrase& text) {
    table_.setCaption(element, index, text);
    listenAfterCall();
}

void TableSounds::setPicture(Element element, int index, const std::string& file) {
    table_.setPicture(element, index, file);
    listenAfterCall();
}

void TableSounds::setBackColour(Element element, int index, Rgb colour) {
    table_.setBackColour(element, index, colour);
    listenAfterCall();
}

void TableSounds::setTransparent(Element element, int index, bool transparent) {
    table_.setTransparent(element, index, transparent);
    listenAfterCall();
}

void TableSounds::setTableEnabled(bool enabled) {
    table_.setTableEnabled(enabled);
    listenAfterCall();
}

void TableSounds::bringToFront() {
    table_.bringToFront();
    listenAfterCall();
}

void TableSounds::focusPut() {
    table_.focusPut();
    listenAfterCall();
}

Answer TableSounds::ask(const Message& message) { return prompter_.ask(message); }

void TableSounds::showRuleMessage(const Phrase& text) {
    // Before the watcher's window, which waits for the person.
    play(Effect::Refused);
    prompter_.showRuleMessage(text);
}

}  // namespace kez::ui
