// Prints how long the list of past games takes to open with 10,000 finished games in the
// history file: the query the list reads its rows with, and the whole window (the query, its
// model filled, sorted and laid out, and shown).
//
//   QT_QPA_PLATFORM=offscreen build/tools/past_games_figures/kez-past-games-figures [--games N] [--runs R]
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "history/history.h"
#include "record/game_record.h"
#include "record/recorder.h"
#include "selfplay/selfplay.h"
#include "ui/replay/past_games_window.h"

namespace {

using namespace kez;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// `count` finished games in `file`, as the table keeps them: a few hundred different
// self-play games stored again and again under other dates and names, in one transaction
// each like the table's own.
void storeGames(const std::filesystem::path& file, int count) {
    record::Recorder recorder;
    selfplay::Options options;
    options.seed = 1;
    options.checkInvariants = false;
    options.chronicle = &recorder;
    selfplay::SelfPlay play(options);
    std::vector<std::pair<history::GameStart, history::GameEnd>> played;
    for (int g = 1; static_cast<int>(played.size()) < 500; ++g) {
        play.play(g);
        if (!recorder.gameEnded()) continue;
        const record::GameRecord& r = recorder.record();
        history::GameStart start;
        start.rated = r.ratedMode == 1;
        for (int seat = 1; seat <= kSeatCount; ++seat) start.names[seat] = r.names[seat];
        history::GameEnd end;
        end.durationMs = 240'000;
        end.placing = recorder.results().placing;
        end.cardPoints = recorder.results().cardPoints;
        end.record = record::encodeRecord(r);
        start.record = end.record;
        played.emplace_back(std::move(start), std::move(end));
    }
    history::History h(file);
    for (int k = 0; k < count; ++k) {
        auto [start, end] = played[static_cast<std::size_t>(k) % played.size()];
        start.startedAt = 1'700'000'000 + static_cast<std::int64_t>(k) * 300;
        start.names[1] = k % 3 == 0 ? "Ann" : k % 3 == 1 ? "Bob" : "Cleo";
        if (!h.storeGame(start, end)) {
            std::fprintf(stderr, "the history file took no game\n");
            std::exit(1);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int games = 10000, runs = 7;
    for (int k = 1; k + 1 < argc; k += 2) {
        if (std::strcmp(argv[k], "--games") == 0) games = std::atoi(argv[k + 1]);
        else if (std::strcmp(argv[k], "--runs") == 0) runs = std::atoi(argv[k + 1]);
    }
    QTemporaryDir dir;
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "history.sqlite3";
    storeGames(file, games);
    history::History h(file);

    std::vector<double> queryMs, windowMs;
    std::size_t rows = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        const history::ReadResult<std::vector<history::GameSummary>> listed = h.finishedGames();
        queryMs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        if (!listed.ok()) {
            std::fprintf(stderr, "the history file cannot be read: %s\n", listed.error->reason.c_str());
            return 1;
        }
        rows = listed.value.size();

        clock.start();
        {
            ui::PastGamesWindow window(h, dir.path().toStdString(), 2.0f);
            window.show();
            QApplication::processEvents();
            windowMs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
            rows = std::min(rows, window.shownGames().size());
        }
    }
    std::printf("past games: %zu games listed, list query median %.1f ms, window opened median %.1f ms (%d runs)\n",
                rows, median(queryMs), median(windowMs), runs);
    return rows == static_cast<std::size_t>(games) ? 0 : 1;
}
