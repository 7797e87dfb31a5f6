#pragma once
// The window side of the game's questions and of its data files.
#include <QPointer>
#include <QWidget>

#include "engine/ports.h"
#include "storage/data_files.h"

namespace kez::ui {

class TableControl;

// Message boxes with the program's texts, and the rules watcher.
class QtPrompter final : public Prompter {
public:
    explicit QtPrompter(QWidget* parent) : parent_(parent) {}
    Answer ask(const Message& message) override;
    void showRuleMessage(const Phrase& text) override;

private:
    QPointer<QWidget> parent_;
};

// The new-game record and the rated results in the data folder. A write that fails is
// told to the player, naming the file, and the game goes on.
class QtResults final : public Results {
public:
    explicit QtResults(TableControl& table) : table_(table) {}
    // Off while the demo starts its games: a game the person did not set up leaves the
    // new-game record as it was.
    void setStoring(bool storing) { storing_ = storing; }
    void saveNewGameSettings(const NewGameSettings& settings) override;
    std::array<RatingRecord, kSeatCount + 1> loadRatedTally(const std::string& screenName) override;
    void storeRatedResult(const std::string& screenName,
                          const std::array<RatingRecord, kSeatCount + 1>& seatTally) override;
    // Not after a store that failed: the scoreboard would show the old ratings as if the
    // game had counted.
    void showScoreboard() override;

private:
    TableControl& table_;
    bool lastStoreFailed_ = false;
    bool storing_ = true;
};

// The sentence that tells the player which file could not be written.
QString writeFailureText(const storage::WriteResult& result);

}  // namespace kez::ui
