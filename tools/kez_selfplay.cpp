// kez-selfplay: plays whole games without a window and checks the engine's invariants
// after every turn. A developer tool, not part of the game.
//   kez-selfplay --games N --seed S [--trace FILE] [--computer-human] [--strong SEATS] [--rollouts R]
//                [--budget-ms B] [--sees-all | --no-history] [--history FILE] [--jobs J] [--first K]
//   kez-selfplay --replay FILE
//   kez-selfplay --review FILE [--games K] [--seed S] [--deals D]
//   kez-selfplay --server ws://127.0.0.1:P --tables T [--games G] [--speed K] [--think-ms M] [--strong] [--time-limit S]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>

#include "record/recorder.h"
#include "record/replay.h"
#include "record/replay_steps.h"
#include "selfplay/selfplay.h"
#include "selfplay/server_run.h"
#ifdef KEZ_HAVE_HISTORY
#include "history/history.h"
#include "review/review.h"
#endif

namespace {

// Every rejected argument ends the run here with exit status 2, which main also uses for a trace
// or history that cannot be used; a run whose games go wrong ends with 1 instead.
int usage() {
    std::cerr << "usage: kez-selfplay --games N --seed S [--trace FILE] [--computer-human] [--strong SEATS]\n"
                 "                   [--rollouts R] [--budget-ms B] [--sees-all | --no-history]\n"
                 "                   [--history FILE] [--jobs J] [--first K]\n"
                 "       kez-selfplay --replay FILE\n"
                 "       kez-selfplay --review FILE [--games K] [--seed S] [--deals D]\n"
                 "       kez-selfplay --server ws://127.0.0.1:P --tables T [--games G] [--speed K] [--think-ms M] [--strong] [--time-limit S]\n"
                 "  --trace FILE       one JSON line per computer move, written before the move\n"
                 "  --computer-human   seat 1 always plays the card choice (no random actions)\n"
                 "  --strong SEATS     a tournament: the listed seats (such as 2 or 2,4) play Strong,\n"
                 "                     the others Normal, in unrated games; prints a line per strength.\n"
                 "                     \"none\": the same games with every seat Normal\n"
                 "  --rollouts R       playouts per Strong decision (fewer think faster and play weaker)\n"
                 "  --budget-ms B      time limit per Strong decision in ms (default 120); 0 for none,\n"
                 "                     so that the games do not depend on the machine's load\n"
                 "  --sees-all         the Strong seats are shown the other hands: the bound of what\n"
                 "                     reading the game can win, for measuring only\n"
                 "  --no-history       the Strong seats deal the unseen cards by the counts alone\n"
                 "  --history FILE     store every finished game in the history file FILE\n"
                 "  --jobs J           play the games on J threads (1 to 8); the same results as one,\n"
                 "                     without --trace or --history\n"
                 "  --first K          begin with game K of the run (default 1): a long run in parts\n"
                 "                     whose tallies add up to those of the whole\n"
                 "  --replay FILE      replay every finished game stored in FILE and print how many\n"
                 "                     ended otherwise than stored\n"
                 "  --review FILE      review seat 1's decisions in the first K finished games of FILE\n"
                 "                     (all without --games), with D deals per decision (default 1000)\n"
                 "  --server URL       T tables at once on a running kez-server on this machine, four\n"
                 "                     network bots each (the card choice; --strong the Strong player),\n"
                 "                     G games a table (default 1), each record checked by a replay here;\n"
                 "                     the tables' speed K: 1 (slower) to 4 (fastest), 0 without pauses\n"
                 "                     (the default); each bot waits M ms before each action (default 0);\n"
                 "                     the run ends after S seconds at most (default 600)\n";
    return 2;
}

#ifdef KEZ_HAVE_HISTORY
// Prints what happened to the file; returns how many things did.
std::size_t printNotices(kez::history::History& history) {
    // One line per notice on standard error, each naming its file; the returned count lets
    // unreadable() know whether the file's trouble has been told already.
    const std::vector<kez::history::Notice> notices = history.takeNotices();
    for (const kez::history::Notice& n : notices) {
        std::cerr << "kez-selfplay: " << n.file.string() << ": ";
        switch (n.kind) {
            case kez::history::Notice::Kind::FileSetAside:
                std::cerr << "could not be used (" << n.detail << "), kept as " << n.setAsideAs.string() << "\n";
                break;
            case kez::history::Notice::Kind::CannotSave: std::cerr << "cannot be written: " << n.detail << "\n"; break;
            case kez::history::Notice::Kind::CannotRead: std::cerr << "cannot be read: " << n.detail << "\n"; break;
        }
    }
    return notices.size();
}

// Says why the file could not be read, unless its notices said so already: a file that cannot
// be read fails the run, never reads as one without games. True when it could not.
bool unreadable(kez::history::History& history, const std::optional<kez::history::ReadError>& error) {
    // Notices are printed before the read error, so a failure already described by a notice is not
    // described twice; either one alone makes the result true and the run fail.
    const bool told = printNotices(history) > 0;
    if (error && !told)
        std::cerr << "kez-selfplay: " << history.file().string() << ": cannot be read: " << error->reason << "\n";
    return told || error.has_value();
}

// Every finished game of the file through the engine again, from its record alone.
int replayHistory(const char* file) {
    kez::history::Options options;
    options.readOnly = true;
    kez::history::History history(file, options);
    unsigned long long replayed = 0, differ = 0;
    // Returning true from the callback goes on to the next game. A record that does not decode
    // counts as differing, is reported with the byte offset where decoding stopped, and is not
    // replayed.
    const auto read = history.forEachFinished([&](const kez::history::StoredGame& game) {
        ++replayed;
        const kez::record::DecodedRecord decoded = kez::record::decodeRecord(game.end.record);
        if (!decoded.ok()) {
            ++differ;
            std::cerr << "game " << game.id << ": " << kez::record::recordErrorText(decoded.error) << " at byte "
                      << decoded.offset << "\n";
            return true;
        }
        const kez::record::ReplayResult r = kez::record::replayRecord(decoded.record);
        // A game matches only when the replay kept to the record, reached its end and gives each
        // seat 1..kSeatCount the stored placing and card points.
        bool same = r.faithful && r.ended;
        for (int seat = 1; seat <= kez::kSeatCount; ++seat)
            same = same && r.results.placing[seat] == game.end.placing[seat] &&
                   r.results.cardPoints[seat] == game.end.cardPoints[seat];
        if (!same) {
            ++differ;
            // An unfaithful replay reports its own problem text; a faithful one that only ends
            // with other results gets the fixed wording.
            std::cerr << "game " << game.id << ": " << (r.faithful ? "other placings or card points" : r.problem) << "\n";
        }
        return true;
    });
    const bool cannotRead = unreadable(history, read.error);
    std::printf("%llu games replayed, %llu differ\n", replayed, differ);
    // Exit status 1 when any game differs or the file could not be read, even if every game that
    // was read replayed alike.
    return differ == 0 && !cannotRead ? 0 : 1;
}

// One core's processor time of this thread, in seconds: the review's cost without the other
// programs sharing the machine.
double threadSeconds() {
    // CLOCK_THREAD_CPUTIME_ID counts only the processor time of the calling thread, so waiting and
    // other threads are left out; seconds and nanoseconds are joined into one number, 2 s and
    // 500000000 ns giving 2.5.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The first `limit` finished games of the file, seat 1's decisions reviewed, read only.
int reviewHistory(const char* file, unsigned long long limit, std::uint64_t seed, int deals) {
    kez::history::Options options;
    options.readOnly = true;
    kez::history::History history(file, options);
    unsigned long long reviewed = 0, failed = 0;
    // Per game: its decisions and their total cost, for the average per decision and for an
    // interval that takes the games as the units drawn (decisions of one game are not
    // independent of each other).
    std::vector<std::pair<int, double>> perGame;
    std::vector<double> seconds, stepSeconds;
    std::size_t stepCount = 0;
    const auto read = history.forEachFinished([&](const kez::history::StoredGame& game) {
        // A limit of 0 reviews every game; otherwise returning false stops the walk once reviewed
        // plus failed games reach the limit, so a game that does not replay also uses up one of
        // the K.
        if (limit != 0 && reviewed + failed >= limit) return false;
        const kez::record::DecodedRecord decoded = kez::record::decodeRecord(game.end.record);
        kez::review::ReviewOptions review;
        review.seed = seed;
        review.deals = deals;
        // The review is told which seats played Strong in this game, as stored at its start.
        review.strongSeats = game.start.strongSeats;
        if (decoded.ok()) {
            // What opening the game in the replay window costs: every step laid out at once.
            const double laying = threadSeconds();
            const kez::record::ReplaySteps steps(decoded.record);
            stepSeconds.push_back(threadSeconds() - laying);
            stepCount += steps.count();
        }
        // Every game is timed, also one whose record does not decode, so the review time per game
        // printed at the end averages over failed games too.
        const double started = threadSeconds();
        const std::optional<kez::review::ReviewResult> result =
            decoded.ok() ? kez::review::reviewGame(decoded.record, review) : std::nullopt;
        seconds.push_back(threadSeconds() - started);
        if (!result) {
            ++failed;
            std::cerr << "game " << game.id << ": does not replay\n";
            return true;
        }
        ++reviewed;
        const kez::review::ReviewSummary s = result->summary();
        std::printf("game %lld: decisions %d, inaccuracies %d, mistakes %d, average cost %.1f points\n",
                    static_cast<long long>(game.id), s.decisions, s.inaccuracies, s.mistakes, s.averageCost);
        perGame.emplace_back(s.decisions, s.totalCost);
        return true;
    });
    const bool cannotRead = unreadable(history, read.error);
    double cost = 0;
    long long decisions = 0;
    for (const auto& [n, total] : perGame) {
        decisions += n;
        cost += total;
    }
    // The ratio of all cost to all decisions, which weights long games more than the mean of game
    // averages does: 10 decisions costing 20 and 2 costing 10 give 30 / 12 = 2.5 here but (2 + 5)
    // / 2 = 3.5 per game.
    const double mean = decisions > 0 ? cost / static_cast<double>(decisions) : 0.0;
    std::printf("%llu games reviewed, average cost %.1f points per decision\n", reviewed, mean);
    // The average per decision is a ratio over games; its standard error with the games as
    // clusters. And the plain mean of the games' own averages beside it.
    const double g = static_cast<double>(perGame.size());
    double spread = 0, gameMean = 0, gameSpread = 0;
    int gamesWithDecisions = 0;
    for (const auto& [n, total] : perGame) {
        // Each game's residual from the ratio is its total minus mean times its decisions; the
        // squared sum, scaled by g / (g - 1), rooted and divided by all decisions, gives the
        // cluster standard error. A game without decisions still counts in g.
        spread += (total - mean * n) * (total - mean * n);
        if (n > 0) {
            gameMean += total / n;
            ++gamesWithDecisions;
        }
    }
    // Games without decisions are left out of the per-game mean and its spread, as their own
    // average has no value.
    if (gamesWithDecisions > 0) gameMean /= gamesWithDecisions;
    for (const auto& [n, total] : perGame)
        if (n > 0) gameSpread += (total / n - gameMean) * (total / n - gameMean);
    const double z = 1.959963984540054;
    // With one game or no decisions the standard error stays 0, so the interval printed is just
    // the mean.
    const double se = g > 1 && decisions > 0 ? std::sqrt(spread * g / (g - 1)) / static_cast<double>(decisions) : 0.0;
    // The sample standard deviation of the game averages over the square root of their number; 0
    // for fewer than two games with decisions.
    const double gameSe = gamesWithDecisions > 1 ? std::sqrt(gameSpread / (gamesWithDecisions - 1) / gamesWithDecisions) : 0.0;
    double total = 0, longest = 0;
    for (double t : seconds) {
        total += t;
        longest = std::max(longest, t);
    }
    std::printf("per decision %.2f points, 95 %% interval [%.2f, %.2f] over %lld decisions (games as clusters); "
                "per game %.2f [%.2f, %.2f] over %d games\n",
                mean, mean - z * se, mean + z * se, decisions, gameMean, gameMean - z * gameSe, gameMean + z * gameSe,
                gamesWithDecisions);
    std::printf("review time per game: mean %.2f s, longest %.2f s of one core, %d deals per decision\n",
                seconds.empty() ? 0.0 : total / static_cast<double>(seconds.size()), longest, deals);
    double laying = 0, longestLaying = 0;
    for (double t : stepSeconds) {
        laying += t;
        longestLaying = std::max(longestLaying, t);
    }
    // Seconds are printed as milliseconds, averaged over the decoded games whose steps were laid
    // out.
    std::printf("replay steps: %.2f ms per game on average, longest %.2f ms, %zu steps in all\n",
                stepSeconds.empty() ? 0.0 : 1000 * laying / static_cast<double>(stepSeconds.size()), 1000 * longestLaying,
                stepCount);
    // Exit status 1 when any game did not replay or the file could not be read.
    return failed == 0 && !cannotRead ? 0 : 1;
}
#endif

// "2,4" -> seats 2 and 4 Strong. Refuses anything but seats 1..4 separated by commas.
bool readSeats(const char* text, kez::SeatPlayers& players) {
    // Items are taken between commas, and the loop runs while at <= size so that a trailing comma
    // yields an empty item and is refused. For "2,4": the item "2", then at 2, no comma so the end
    // is 3, the item "4", at 4 and the loop ends. "24" and "5" are refused, "2,2" is accepted;
    // unlisted seats keep their strength.
    std::string list(text);
    if (list.empty()) return false;
    std::size_t at = 0;
    while (at <= list.size()) {
        const std::size_t comma = std::min(list.find(',', at), list.size());
        const std::string item = list.substr(at, comma - at);
        if (item.size() != 1 || item[0] < '1' || item[0] > '4') return false;
        players.strength[static_cast<std::size_t>(item[0] - '0')] = kez::Strength::Strong;
        at = comma + 1;
    }
    return true;
}

// Wins of one strength over its seat-games, with a 95 % Wilson interval.
struct Tally {
    // The mean placing is placingSum / seatGames; print ends no line, leaving the caller to add to
    // it, and with no seat-games every figure prints as 0.
    unsigned long long seatGames = 0, wins = 0, placingSum = 0;
    void print(const char* name) const {
        const double n = static_cast<double>(seatGames);
        const double p = n > 0 ? static_cast<double>(wins) / n : 0.0;
        const double z = 1.959963984540054;
        double low = 0.0, high = 0.0;
        if (n > 0) {
            // Wilson score interval: for 50 wins of 100, p = 0.5 and z² ≈ 3.84, the centre stays
            // 0.5 and the half-width is about 0.096, giving [40.4, 59.6] %. With 0 wins the
            // half-width equals the centre, so the low end is 0.
            const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
            const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
            low = centre - half;
            high = centre + half;
        }
        std::printf("%s: win share %.1f %% [%.1f, %.1f], mean placing %.2f", name, 100 * p, 100 * low, 100 * high,
                    n > 0 ? static_cast<double>(placingSum) / n : 0.0);
    }
};

// Nearest-rank percentile: k = ceil(q · n) - 1, so q = 0.5 over 4 values gives k = 1, the second
// smallest. nth_element reorders the values; an empty list gives 0. Callers pass 0.5 and 0.99.
double percentile(std::vector<double>& values, double q) {
    if (values.empty()) return 0.0;
    const auto k = static_cast<std::size_t>(std::ceil(q * static_cast<double>(values.size()))) - 1;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

// Base 10, and true only when at least one character was read and nothing follows the number, so
// "" and "12x" are refused.
bool readNumber(const char* text, unsigned long long& out) {
    char* end = nullptr;
    out = std::strtoull(text, &end, 10);
    return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    // --server must come first; the whole argument list then goes to the server run, and none of
    // the options below apply.
    if (argc >= 2 && std::strcmp(argv[1], "--server") == 0) return kez::selfplay::playAgainstServer(argc, argv);
    // Defaults: 1000 games from game 1 with seed 1.
    unsigned long long games = 1000, seed = 1, firstGame = 1;
    // For --review the file is argv[2] and the options after it come in name-value pairs; a lone
    // "--review" falls through to the loop below and is refused there.
    if (argc >= 3 && std::strcmp(argv[1], "--review") == 0) {
#ifdef KEZ_HAVE_HISTORY
        unsigned long long limit = 0, reviewSeed = 1, deals = 1000;
        // A name without its value, an unknown name or a value that is not a number returns usage;
        // limit 0 means every finished game.
        for (int k = 3; k < argc; k += 2) {
            if (k + 1 >= argc) return usage();
            unsigned long long* into = std::strcmp(argv[k], "--games") == 0   ? &limit
                                       : std::strcmp(argv[k], "--seed") == 0  ? &reviewSeed
                                       : std::strcmp(argv[k], "--deals") == 0 ? &deals
                                                                              : nullptr;
            if (into == nullptr || !readNumber(argv[k + 1], *into)) return usage();
        }
        // Deals from 1 to 100000, so the cast to int below is exact.
        if (deals == 0 || deals > 100000) return usage();
        return reviewHistory(argv[2], limit, reviewSeed, static_cast<int>(deals));
#else
        // Built without the history library, --review cannot run at all; status 2 as for a bad
        // argument.
        std::cerr << "kez-selfplay: this build has no history (it was built without SQLite)\n";
        return 2;
#endif
    }
    kez::selfplay::Options options;
    std::ofstream trace;
    const char* historyFile = nullptr;
    int jobs = 1;
    // A value option given last has no value, so it fails its hasValue test, reaches the final
    // else and returns usage.
    for (int k = 1; k < argc; ++k) {
        const bool hasValue = k + 1 < argc;
        if (std::strcmp(argv[k], "--games") == 0 && hasValue) {
            if (!readNumber(argv[++k], games)) return usage();
        } else if (std::strcmp(argv[k], "--seed") == 0 && hasValue) {
            if (!readNumber(argv[++k], seed)) return usage();
        } else if (std::strcmp(argv[k], "--trace") == 0 && hasValue) {
            // The trace is opened while reading the options, so an unwritable path stops the run
            // before any game is played.
            trace.open(argv[++k]);
            if (!trace) {
                std::cerr << "kez-selfplay: cannot write " << argv[k] << "\n";
                return 2;
            }
            options.trace = &trace;
        } else if (std::strcmp(argv[k], "--strong") == 0 && hasValue) {
            // "none" only sets options.tournament and changes no seat's strength; a seat list only
            // makes seats Strong and leaves tournament as it was.
            if (std::strcmp(argv[k + 1], "none") == 0) {
                ++k;
                options.tournament = true;
            } else if (!readSeats(argv[++k], options.players)) {
                return usage();
            }
        } else if (std::strcmp(argv[k], "--rollouts") == 0 && hasValue) {
            unsigned long long rollouts = 0;
            // Rollouts from 1 to 1000000 and budgets up to 60000 ms, so both fit the int casts; a
            // budget of 0 is allowed.
            if (!readNumber(argv[++k], rollouts) || rollouts == 0 || rollouts > 1000000) return usage();
            options.players.strong.rollouts = static_cast<int>(rollouts);
        } else if (std::strcmp(argv[k], "--budget-ms") == 0 && hasValue) {
            unsigned long long budget = 0;
            if (!readNumber(argv[++k], budget) || budget > 60000) return usage();
            options.players.strong.timeBudgetMs = static_cast<int>(budget);
        } else if (std::strcmp(argv[k], "--first") == 0 && hasValue) {
            if (!readNumber(argv[++k], firstGame) || firstGame == 0 || firstGame > 1000000000) return usage();
        } else if (std::strcmp(argv[k], "--jobs") == 0 && hasValue) {
            unsigned long long j = 0;
            // One to eight threads.
            if (!readNumber(argv[++k], j) || j == 0 || j > 8) return usage();
            jobs = static_cast<int>(j);
        } else if (std::strcmp(argv[k], "--sees-all") == 0) {
            options.players.seesAll = true;
        } else if (std::strcmp(argv[k], "--no-history") == 0) {
            options.players.strong.readHistory = false;
        } else if ((std::strcmp(argv[k], "--history") == 0 || std::strcmp(argv[k], "--replay") == 0) && hasValue) {
#ifdef KEZ_HAVE_HISTORY
            // --replay must stand alone: argc 3 means the program, the flag and the file; with any
            // other option present the run is refused.
            if (std::strcmp(argv[k], "--replay") == 0) return argc == 3 ? replayHistory(argv[k + 1]) : usage();
            historyFile = argv[++k];
#else
            std::cerr << "kez-selfplay: this build has no history (it was built without SQLite)\n";
            return 2;
#endif
        } else if (std::strcmp(argv[k], "--computer-human") == 0) {
            options.policy = kez::selfplay::HumanPolicy::CardChoice;
        } else {
            return usage();
        }
    }
    options.seed = seed;
    // The trace and the history follow the games one at a time.
    if (jobs > 1 && (options.trace != nullptr || historyFile != nullptr)) return usage();

    kez::record::Recorder recorder;
#ifdef KEZ_HAVE_HISTORY
    std::optional<kez::history::History> history;
    // The recorder becomes the games' chronicle only when a history file is named, and its record
    // is read back after each game below.
    if (historyFile != nullptr) {
        history.emplace(historyFile);
        options.chronicle = &recorder;
    }
    // One bit per Strong seat, bit 0 unused: seats 2 and 4 give 1 << 2 | 1 << 4 = 20.
    std::uint8_t strongSeats = 0;
    for (int seat = 1; seat <= kez::kSeatCount; ++seat)
        if (options.players.strength[static_cast<std::size_t>(seat)] == kez::Strength::Strong)
            strongSeats = static_cast<std::uint8_t>(strongSeats | 1 << seat);
    unsigned long long storeFailures = 0;
#else
    (void)historyFile;
#endif
    // Plays the games one at a time when jobs is 1; with jobs, playGames receives the options
    // instead.
    kez::selfplay::SelfPlay selfPlay(options);
    unsigned long long violations = 0, turns = 0;
    Tally strong, normal;
    std::vector<double> thinkMs;
    long long deals = 0, partialDeals = 0, plainDeals = 0;
    const auto started = std::chrono::steady_clock::now();
    // With jobs, the games are played in blocks, each shared among the threads, and counted in order.
    std::vector<kez::selfplay::GameResult> block;
    // With jobs, a block of up to 256 games is played when at returns to 0, the last block holding
    // only what is left: 600 games from game 1 are played as 256, 256 and 88. Without jobs each
    // game is played as its turn comes.
    const unsigned long long blockSize = jobs > 1 ? 256 : 1;
    for (unsigned long long g = firstGame; g < firstGame + games; ++g) {
        const auto gameStarted = std::chrono::steady_clock::now();
        const unsigned long long at = (g - firstGame) % blockSize;
        if (jobs > 1 && at == 0)
            block = kez::selfplay::playGames(options, static_cast<int>(g),
                                             static_cast<int>(std::min(blockSize, firstGame + games - g)), jobs);
        const kez::selfplay::GameResult result = jobs > 1 ? std::move(block[at]) : selfPlay.play(static_cast<int>(g));
#ifdef KEZ_HAVE_HISTORY
        // Only runs with one job get here with a history, as checked above; a game is stored only
        // when the recorder reports that it ended.
        if (history && recorder.gameEnded()) {
            const kez::record::GameRecord& record = recorder.record();
            kez::history::GameStart start;
            // startedAt is the wall-clock time of storing, in whole seconds since the epoch, while
            // durationMs is steady-clock time since just before the game was played.
            start.startedAt = std::chrono::duration_cast<std::chrono::seconds>(
                                  std::chrono::system_clock::now().time_since_epoch()).count();
            // A game is stored as rated only when its record's ratedMode is 1.
            start.rated = record.ratedMode == 1;
            start.strongSeats = strongSeats;
            for (int seat = 1; seat <= kez::kSeatCount; ++seat) start.names[seat] = record.names[seat];
            kez::history::GameEnd end;
            end.durationMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - gameStarted).count();
            end.placing = recorder.results().placing;
            end.cardPoints = recorder.results().cardPoints;
            end.record = kez::record::encodeRecord(record);
            // A failed store is counted and the run goes on; the count turns the exit status to 1
            // at the end, and notices are printed after every store.
            if (!history->storeGame(start, end)) ++storeFailures;
            printNotices(*history);
        }
#else
        (void)gameStarted;
#endif
        violations += static_cast<unsigned long long>(result.violationCount);
        turns += static_cast<unsigned long long>(result.turns);
        for (const std::string& line : result.violations) std::cerr << line << "\n";
        thinkMs.insert(thinkMs.end(), result.thinkMs.begin(), result.thinkMs.end());
        deals += result.deals;
        partialDeals += result.partialDeals;
        plainDeals += result.plainDeals;
        // Each game adds one seat-game per seat to the strong or the normal tally, by the seat's
        // strength in the options, and a win when the seat placed first.
        for (int seat = 1; seat <= kez::kSeatCount; ++seat) {
            Tally& t = options.players.strength[static_cast<std::size_t>(seat)] == kez::Strength::Strong ? strong : normal;
            ++t.seatGames;
            t.wins += result.placing[static_cast<std::size_t>(seat)] == 1 ? 1 : 0;
            t.placingSum += static_cast<unsigned long long>(result.placing[static_cast<std::size_t>(seat)]);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Flushing lets a late write error show in the stream's state; the run then fails with status
    // 2 although every game was played.
    if (trace.is_open()) {
        trace.flush();
        if (!trace) {
            std::cerr << "kez-selfplay: writing the trace failed\n";
            return 2;
        }
    }
    // The strength lines are printed only when some seat played Strong.
    if (strong.seatGames > 0) {
        const auto share = [&](long long n) { return deals > 0 ? 100.0 * static_cast<double>(n) / static_cast<double>(deals) : 0.0; };
        std::printf("deals: %lld, history met in part %lld (%.2f %%), counts alone %lld (%.2f %%)%s\n", deals,
                    partialDeals, share(partialDeals), plainDeals, share(plainDeals),
                    options.players.seesAll                 ? ", the true hands shown"
                    : !options.players.strong.readHistory ? ", the history not read"
                                                          : "");
        // Think times of every game together; the median and the 99th percentile by nearest rank.
        const std::size_t decisions = thinkMs.size();
        const double median = percentile(thinkMs, 0.5);
        const double p99 = percentile(thinkMs, 0.99);
        strong.print("strong");
        std::printf(", decisions %zu, think median %.1f ms, p99 %.1f ms\n", decisions, median, p99);
        normal.print("normal");
        std::printf("\n");
    }
    std::printf("%llu games, %llu invariant violations, %llu turns, %.0f games/s\n", games, violations, turns,
                seconds > 0 ? static_cast<double>(games) / seconds : 0.0);
    // The counts themselves, so that the parts of a run (--first) add up to the whole.
    if (strong.seatGames > 0)
        std::printf("games %llu to %llu: strong %llu wins of %llu, placings %llu; normal %llu wins of %llu, placings %llu\n",
                    firstGame, firstGame + games - 1, strong.wins, strong.seatGames, strong.placingSum, normal.wins,
                    normal.seatGames, normal.placingSum);
#ifdef KEZ_HAVE_HISTORY
    // Store failures fail the run with 1 before invariant violations are looked at.
    if (storeFailures > 0) {
        std::cerr << "kez-selfplay: " << storeFailures << " games could not be stored\n";
        return 1;
    }
#endif
    // Status 0 only when no game broke an invariant.
    return violations == 0 ? 0 : 1;
}
