// The history file's figures: the time to store a game and a turn, the space a stored game
// takes, and the time the statistics of 100,000 stored games take to read.
//   build/bench/kez_history_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "history/history.h"
#include "record/recorder.h"
#include "selfplay/selfplay.h"

namespace {

namespace fs = std::filesystem;
using namespace kez;

struct StoredPair {
    history::GameStart start;
    history::GameEnd end;
};

// Self-play games as the tool stores them, played once for all benchmarks.
const std::vector<StoredPair>& games() {
    static const std::vector<StoredPair> all = [] {
        constexpr int kGames = 20000;
        record::Recorder recorder;
        selfplay::Options options;
        options.seed = 1;
        options.checkInvariants = false;
        options.chronicle = &recorder;
        selfplay::SelfPlay play(options);
        std::vector<StoredPair> out;
        out.reserve(kGames);
        for (int g = 1; g <= kGames; ++g) {
            play.play(g);
            if (!recorder.gameEnded()) continue;
            StoredPair p;
            const record::GameRecord& r = recorder.record();
            p.start.startedAt = 1'700'000'000 + g * 300;
            p.start.rated = r.ratedMode == 1;
            for (int seat = 1; seat <= kSeatCount; ++seat) p.start.names[seat] = r.names[seat];
            if (p.start.rated) p.start.ratingBefore = 1000 + g % 50;
            p.end.durationMs = 240'000;
            p.end.placing = recorder.results().placing;
            p.end.cardPoints = recorder.results().cardPoints;
            if (p.start.rated) p.end.ratingAfter = 1000 + (g + 1) % 50;
            p.end.record = record::encodeRecord(r);
            out.push_back(std::move(p));
        }
        return out;
    }();
    return all;
}

fs::path freshFile(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / ("kez-history-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / name;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
    return file;
}

std::uintmax_t fileBytes(const fs::path& file) {
    std::error_code ec;
    std::uintmax_t total = fs::file_size(file, ec);
    const auto wal = fs::file_size(file.string() + "-wal", ec);
    if (!ec) total += wal;
    return total;
}

// One whole finished game per iteration, each in its own transaction, as the table stores a
// game at its end; 20,000 different self-play games. The counters give the file's size per
// game once the log is folded into it, and the mean size of a record alone.
void BM_StoreGame(benchmark::State& state) {
    const auto& all = games();
    const fs::path file = freshFile("store.sqlite3");
    std::size_t k = 0, recordBytes = 0;
    {
        history::History h(file);
        for (auto _ : state) {
            const StoredPair& p = all[k % all.size()];
            recordBytes += p.end.record.size();
            if (!h.storeGame(p.start, p.end)) state.SkipWithError("a game could not be stored");
            ++k;
        }
    }  // closing folds the log into the file
    state.counters["bytes_per_game"] = static_cast<double>(fileBytes(file)) / static_cast<double>(k);
    state.counters["record_bytes"] = static_cast<double>(recordBytes) / static_cast<double>(k);
    state.counters["games"] = static_cast<double>(k);
}
BENCHMARK(BM_StoreGame)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// A game in progress, its record stored again after a turn.
void BM_StoreTurn(benchmark::State& state) {
    const auto& all = games();
    const fs::path file = freshFile("turn.sqlite3");
    history::History h(file);
    const auto id = h.startGame(all[0].start);
    std::size_t k = 0;
    for (auto _ : state) {
        const auto& record = all[k++ % all.size()].end.record;
        if (!id || !h.storeTurn(*id, record)) state.SkipWithError("a turn could not be stored");
    }
}
BENCHMARK(BM_StoreTurn)->Iterations(5000)->Unit(benchmark::kMicrosecond);

// The statistics window's reading with 100,000 games in the file: opening the file, then the
// rated player's and the unrated figures.
void BM_Statistics100k(benchmark::State& state) {
    const auto& all = games();
    static const fs::path file = [&] {
        const fs::path f = freshFile("stats.sqlite3");
        history::History h(f);
        for (std::size_t k = 0; k < 100000; ++k) {
            StoredPair p = all[k % all.size()];
            p.start.startedAt = 1'700'000'000 + static_cast<std::int64_t>(k) * 300;
            if (p.start.rated) p.start.names[1] = k % 3 == 0 ? "Ann" : "Bob";
            h.storeGame(p.start, p.end);
        }
        return f;
    }();
    int games = 0;
    for (auto _ : state) {
        history::History h(file);
        const history::ReadResult<history::Statistics> rated = h.statistics({true, "Ann"});
        const history::ReadResult<history::Statistics> unrated = h.statistics({false, ""});
        if (!rated.ok() || !unrated.ok()) state.SkipWithError("the statistics could not be read");
        games = rated.value.games + unrated.value.games;
        benchmark::DoNotOptimize(games);
    }
    state.counters["games_read"] = games;
}
BENCHMARK(BM_Statistics100k)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
