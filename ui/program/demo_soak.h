#pragma once
// `kez --demo N`: N demo games one after another through the real window, then the program
// ends with figures on standard output. Between games it counts what a long evening of play
// could pile up: resident memory, live objects, decoded pictures and running timers.
#include <QElapsedTimer>
#include <QObject>

#include <vector>

namespace kez::ui {

class TableWindow;

// The program's footprint at one moment between two games.
struct Footprint {
    long residentKb = -1;  // -1 where the system does not tell
    int objects = 0;       // QObjects alive in every window
    int pictures = 0;      // pictures held decoded by the table
    int timers = 0;        // timers running, the pauses of the game flow included
};

Footprint measureFootprint(const TableWindow& table);

class DemoSoak final : public QObject {
    Q_OBJECT
public:
    DemoSoak(TableWindow& table, int games);
    // Starts the games; the application exits after the last with code 0 when every game
    // kept the invariants and the footprint stayed level, 1 otherwise.
    void start();
    // The footprint after each game so far, game 1 first.
    const std::vector<Footprint>& footprints() const { return footprints_; }

private:
    void gameEnded(int played);
    void finish();

    TableWindow& table_;
    int games_;
    QElapsedTimer clock_;
    std::vector<Footprint> footprints_;
};

}  // namespace kez::ui
