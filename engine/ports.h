#pragma once
// How the game reaches the world. The window implements these ports; the tests implement
// them with recording fakes, so the game flow is the same code in both.
#include <coroutine>
#include <cstdint>
#include <string>

#include "game_state.h"
#include "text/phrase.h"

namespace kez {

// The switchable elements of the table. Indexes follow the table's own numbering: by seat,
// by slot, or seat - 1 for imgAiding and redLine; an element that exists once has index 0.
// The timer timRated runs while it is enabled (setEnabled), like the menu items.
enum class Element : std::uint8_t {
    imgCard1, imgCard2, imgCard3, imgCard4, imgShowCase, Shape1, imgDeck, lblDeckCount,
    imgSC, imgColek, lblName, imgArrow, imgDirection, lblHiLite, imgHilite, imgKez, imgEmo,
    imgAiding, lblBilColek, redLine, imgPrize, Label1, lblGameOver, lblRatedLit, shpRatedLit,
    cmdPut, cmdAction, statusBar, frmShuffle, timRated, mnuCancel, mnuNew,
};

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

class Table {
public:
    virtual ~Table() = default;
    // Drawing operations that read the game state.
    virtual void showCard() = 0;
    virtual void showDirection() = 0;
    virtual void highlightTurn() = 0;
    // Switching single elements. A picture is a file name of the program folder; an empty
    // name removes the picture.
    virtual void setVisible(Element element, int index, bool visible) = 0;
    virtual void setEnabled(Element element, int index, bool enabled) = 0;
    virtual void setCaption(Element element, int index, const Phrase& text) = 0;
    virtual void setPicture(Element element, int index, const std::string& file) = 0;
    virtual void setBackColour(Element element, int index, Rgb colour) = 0;
    // A label drawn without its background (the name labels once nobody's turn is marked).
    virtual void setTransparent(Element element, int index, bool transparent) = 0;
    // The whole table window: disabled during the deck refill, raised after a take.
    virtual void setTableEnabled(bool enabled) = 0;
    virtual void bringToFront() = 0;
    virtual void focusPut() = 0;
};

// Waiting. schedule() returns false when the caller need not suspend at all (the wait is
// already over); otherwise it resumes the handle later from the event loop.
class Pacer {
public:
    virtual ~Pacer() = default;
    virtual bool schedule(double seconds, std::coroutine_handle<> resume) = 0;
};

enum class Buttons : std::uint8_t { Ok, OkCancel, YesNo };
enum class Icon : std::uint8_t { None, Exclamation, Information };
enum class Answer : std::uint8_t { Ok, Cancel, Yes, No };

struct Message {
    Phrase text;
    Phrase title = KEZ_PHRASE("Game", "Kez Cards!");
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
};

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual Answer ask(const Message& message) = 0;
    // The rules watcher: explains why a card was refused.
    virtual void showRuleMessage(const Phrase& text) = 0;
};

// One uniform generator in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
    // The card a seat or the deal takes from the deck: a uniform pick among the deck's cards
    // in ascending number, 0 when the deck is empty. A replay answers with the recorded card
    // instead, which is why every draw of the game comes through here.
    virtual Card pickFromDeck(const GameState& state);
};

// Position 1..n picked uniformly: integer part of r * n, plus 1.
inline int pickPosition(RandomSource& random, int n) {
    int k = static_cast<int>(random.next() * n) + 1;
    return k > n ? n : k;  // guards a generator that returns exactly 1.0
}

inline Card RandomSource::pickFromDeck(const GameState& state) {
    const int inDeck = state.deckCount();
    if (inDeck == 0) return 0;
    return state.nthCardAt(Deck, pickPosition(*this, inDeck));
}

// Where games meet the data files. The window implements it with the storage layer; a
// failed store must be reported to the player there, never lost silently.
class Results {
public:
    virtual ~Results() = default;
    virtual void saveNewGameSettings(const NewGameSettings& settings) = 0;
    virtual std::array<RatingRecord, kSeatCount + 1> loadRatedTally(const std::string& screenName) = 0;
    virtual void storeRatedResult(const std::string& screenName,
                                  const std::array<RatingRecord, kSeatCount + 1>& seatTally) = 0;
    virtual void showScoreboard() = 0;
};

}  // namespace kez
