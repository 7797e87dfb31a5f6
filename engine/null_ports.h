#pragma once
// Ports that draw nothing, never wait and store nothing: for whole games played without a
// window, as the self-play tool and the replay of a record play them.
#include <array>
#include <coroutine>
#include <string>

#include "ports.h"

namespace kez {

// Not final: a window that wants one thing of a game played unseen (the banners) overrides
// that alone.
class NullTable : public Table {
public:
    void showCard() override {}
    void showDirection() override {}
    void highlightTurn() override {}
    void setVisible(Element, int, bool) override {}
    void setEnabled(Element, int, bool) override {}
    void setCaption(Element, int, const Phrase&) override {}
    void setPicture(Element, int, const std::string&) override {}
    void setBackColour(Element, int, Rgb) override {}
    void setTransparent(Element, int, bool) override {}
    void setTableEnabled(bool) override {}
    void bringToFront() override {}
    void focusPut() override {}
};

class NullPacer final : public Pacer {
public:
    bool schedule(double, std::coroutine_handle<>) override { return false; }
};

// Ratings start from nothing and nothing is kept, so the tallies at a game's end hold that
// game alone.
class NullResults final : public Results {
public:
    void saveNewGameSettings(const NewGameSettings&) override {}
    std::array<RatingRecord, kSeatCount + 1> loadRatedTally(const std::string&) override { return {}; }
    void storeRatedResult(const std::string&, const std::array<RatingRecord, kSeatCount + 1>&) override {}
    void showScoreboard() override {}
};

}  // namespace kez
