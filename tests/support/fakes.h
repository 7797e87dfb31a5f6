#pragma once
// Recording fakes of the game's ports. Every call is written down as one line of text, so
// a test can compare the exact sequence the game flow showed.
#include <deque>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/random.h"

namespace kez::test {

std::string elementName(Element e);

class RecordingTable final : public Table {
public:
    void showCard() override { log("showCard"); }
    void showDirection() override { log("showDirection"); }
    void highlightTurn() override { log("highlightTurn"); }
    void setVisible(Element e, int i, bool v) override;
    void setEnabled(Element e, int i, bool v) override;
    void setCaption(Element e, int i, const Phrase& text) override;
    void setPicture(Element e, int i, const std::string& file) override;
    void setBackColour(Element e, int i, Rgb c) override;
    void setTransparent(Element e, int i, bool t) override;
    void setTableEnabled(bool enabled) override { log(enabled ? "tableEnabled 1" : "tableEnabled 0"); }
    void bringToFront() override { log("bringToFront"); }
    void focusPut() override { log("focusPut"); }

    bool recording = true;  // off for speed in long self-play runs
    std::vector<std::string> calls;
    void clear() { calls.clear(); }
    // Calls recorded since index `from` whose text starts with `prefix`.
    std::vector<std::string> matching(const std::string& prefix, std::size_t from = 0) const;

private:
    void log(std::string line) {
        if (recording) calls.push_back(std::move(line));
    }
};

// Never waits; remembers every wait it was asked for, in seconds after scaling.
class ImmediatePacer final : public Pacer {
public:
    bool schedule(double seconds, std::coroutine_handle<>) override {
        if (recording) waits.push_back(seconds);
        return false;
    }
    bool recording = true;
    std::vector<double> waits;
};

// Holds every pause until the test releases it, like the window's event loop would.
class ManualPacer final : public Pacer {
public:
    bool schedule(double seconds, std::coroutine_handle<> h) override {
        waits.push_back(seconds);
        pending.push_back(h);
        return true;
    }
    // Resumes the oldest waiting pause; false when none waits.
    bool releaseOne();
    std::vector<double> waits;
    std::deque<std::coroutine_handle<>> pending;
};

class ScriptedPrompter final : public Prompter {
public:
    Answer ask(const Message& m) override;
    void showRuleMessage(const Phrase& text) override { ruleMessages.push_back(text.english()); }
    std::deque<Answer> answers;  // answered in order; Ok (or Yes) when empty
    std::vector<Message> asked;
    std::vector<std::string> ruleMessages;
};

class RecordingResults final : public Results {
public:
    void saveNewGameSettings(const NewGameSettings& settings) override { savedSettings.push_back(settings); }
    std::array<RatingRecord, kSeatCount + 1> loadRatedTally(const std::string& name) override {
        loadedNames.push_back(name);
        return tallyToLoad;
    }
    std::vector<NewGameSettings> savedSettings;
    std::vector<std::string> loadedNames;
    std::array<RatingRecord, kSeatCount + 1> tallyToLoad{};
    void storeRatedResult(const std::string& name, const std::array<RatingRecord, kSeatCount + 1>& tally) override {
        stored.push_back({name, tally});
    }
    void showScoreboard() override { ++scoreboardShown; }
    struct Stored {
        std::string name;
        std::array<RatingRecord, kSeatCount + 1> tally;
    };
    std::vector<Stored> stored;
    int scoreboardShown = 0;
};

// A random source that replays given numbers, then repeats the last one.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<double> values) : values_(std::move(values)) {}
    double next() override {
        if (values_.empty()) return 0.0;
        double v = values_[pos_ < values_.size() ? pos_ : values_.size() - 1];
        ++pos_;
        return v;
    }

private:
    std::vector<double> values_;
    std::size_t pos_ = 0;
};

// A game wired to the fakes above.
struct FakeWorld {
    explicit FakeWorld(std::uint64_t seed = 1) : random(seed) {}
    RecordingTable table;
    ImmediatePacer pacer;
    ScriptedPrompter prompter;
    Mt19937Random random;
    RecordingResults results;
    Game game{GameState{}, table, pacer, prompter, random, results, {}};
    GameState& state() { return game.state; }
};

// A FakeWorld whose pauses wait until the test releases them, as the window's event loop
// would resume them.
struct ManualWorld {
    explicit ManualWorld(std::uint64_t seed = 7) : random(seed) {}
    RecordingTable table;
    ManualPacer pacer;
    ScriptedPrompter prompter;
    Mt19937Random random;
    RecordingResults results;
    Game game{GameState{}, table, pacer, prompter, random, results, {}};
    // Lets every waiting pause go, including the ones the released steps ask for.
    void releaseAll() {
        while (pacer.releaseOne()) {
        }
    }
};

}  // namespace kez::test
