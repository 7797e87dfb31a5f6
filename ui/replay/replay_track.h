#pragma once
// A stored game made ready to step through: every state of the table from the deal to the
// end, worked out once when the game is opened, so that any step shows at once, and what
// happened at each step in the words the screen reader says during play.
#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/game_state.h"
#include "record/game_record.h"
#include "record/replay_steps.h"

namespace kez::ui {

class ReplayTrack {
    Q_DECLARE_TR_FUNCTIONS(kez::ui::ReplayTrack)
public:
    // Decodes and replays `bytes`; a record that cannot be read gives a track that is not
    // ok(), with the reason in problem(). A record the rules part from midway keeps the steps
    // up to there.
    explicit ReplayTrack(std::span<const std::uint8_t> bytes);

    bool ok() const { return steps_ != nullptr; }
    const QString& problem() const { return problem_; }
    const record::GameRecord& record() const { return record_; }

    // Step 0 is the table as dealt, step k the table after the k-th action of the record.
    int stepCount() const { return steps_ ? static_cast<int>(steps_->count()) : 0; }
    int lastStep() const { return stepCount() - 1; }
    const GameState& state(int step) const { return steps_->state(static_cast<std::size_t>(step)); }
    const record::ReplaySteps& steps() const { return *steps_; }
    // What the step did: the deal for step 0, the k-th action's effect for step k.
    const QString& words(int step) const { return words_[static_cast<std::size_t>(step)]; }
    // The seat that acted to reach `step` (0 for the deal).
    int actor(int step) const;

private:
    record::GameRecord record_;
    std::unique_ptr<record::ReplaySteps> steps_;
    std::vector<QString> words_;
    QString problem_;
};

}  // namespace kez::ui
