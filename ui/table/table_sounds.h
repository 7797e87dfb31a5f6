#pragma once
// The table's sound: a Table and Prompter that pass every call on to the window's own and
// listen to what the game shows. It changes nothing the game calls, nor when: a sound is asked
// for after the call it follows has been passed on, and the player never makes it wait.
//
// What it hears, from the game state after each call: a card laid (a new card among the turn's
// laid cards), a card taken (cards from the deck in one seat's hand; a person's take of several
// cards is one sound), the deal (cards from the deck in every hand at once), a seat placed (the
// person's first place is the win), the person left holding cards when the game is over (the
// loss); and from the calls themselves: the deck filled again, a banner shown, the rules watcher.
#include <array>

#include "engine/card_set.h"
#include "engine/game_state.h"
#include "engine/ports.h"
#include "sound/sound_player.h"

namespace kez::ui {

class TableSounds final : public Table, public Prompter {
public:
    // `table` and `prompter` take every call first; both must outlive this.
    TableSounds(Table& table, Prompter& prompter);

    // The game it listens to, from now on; what the state holds already makes no sound.
    void listen(const GameState& state);
    // The player the sounds go to; none stays silent.
    void setPlayer(sound::SoundPlayer* player) { player_ = player; }

    // Table.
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

    // Prompter.
    Answer ask(const Message& message) override;
    void showRuleMessage(const Phrase& text) override;

private:
    // What the state held at the last call.
    struct Seen {
        std::uint64_t gameId = 0;
        std::array<CardSet, kSeatCount + 1> hands{};
        CardSet deck, laid;
        std::array<std::int16_t, kSeatCount + 1> placing{};
        bool taking = false;  // the person's taken strip holds cards
    };
    void play(sound::Effect effect);
    // Plays what changed in the state since the last call and remembers the state.
    void listenAfterCall();
    Seen snapshot() const;

    Table& table_;
    Prompter& prompter_;
    const GameState* state_ = nullptr;
    sound::SoundPlayer* player_ = nullptr;
    Seen seen_;
    // The game whose loss has been heard, before its placings were marked.
    std::uint64_t lossHeardIn_ = 0;
    bool lossHeard_ = false;
};

}  // namespace kez::ui
