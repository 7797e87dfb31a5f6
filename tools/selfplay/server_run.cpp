/*
 * Reads the options that follow argv[2], the server address, into the bot run options, refuses any
 * address that is not on this machine, then runs the bots on one io_context until they finish.
 * Each reported problem goes to stderr and the summary line to stdout. The exit code is 2 for bad
 * arguments, 1 when any game was lost, and 0 otherwise.
 */
#include "server_run.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include <boost/asio/io_context.hpp>

#include "client/bot_run.h"

namespace kez::selfplay {

int playAgainstServer(int argc, char** argv) {
    client::BotRunOptions options;
    // The speed stays 0 unless --speed gives another.
    options.table.speedIndex = 0;
    if (argc < 3) return 2;
    options.url = argv[2];
    for (int k = 3; k < argc; ++k) {
        const bool hasValue = k + 1 < argc;
        // Consumes the next argument by advancing k, so the loop skips it, and accepts only whole
        // decimal text within low to high: "--tables 12x" fails because end stops at 'x'.
        const auto number = [&](long low, long high, long& out) {
            char* end = nullptr;
            out = std::strtol(argv[++k], &end, 10);
            return end != nullptr && *end == '\0' && out >= low && out <= high;
        };
        long n = 0;
        // A value option given last, with nothing after it, falls through to the unknown-option
        // error.
        if (std::strcmp(argv[k], "--tables") == 0 && hasValue) {
            if (!number(1, 5000, n)) return 2;
            options.tables = static_cast<int>(n);
        } else if (std::strcmp(argv[k], "--games") == 0 && hasValue) {
            if (!number(1, 100000, n)) return 2;
            options.games = static_cast<int>(n);
        } else if (std::strcmp(argv[k], "--time-limit") == 0 && hasValue) {
            if (!number(1, 24 * 3600, n)) return 2;
            options.timeLimit = std::chrono::seconds(n);
        } else if (std::strcmp(argv[k], "--speed") == 0 && hasValue) {
            if (!number(0, 4, n)) return 2;
            options.table.speedIndex = static_cast<int>(n);
        } else if (std::strcmp(argv[k], "--think-ms") == 0 && hasValue) {
            if (!number(0, 60'000, n)) return 2;
            options.think = std::chrono::milliseconds(n);
        } else if (std::strcmp(argv[k], "--strong") == 0) {
            options.strong = true;
        } else {
            std::cerr << "kez-selfplay: unknown option " << argv[k] << "\n";
            return 2;
        }
    }
    if (!client::loopbackUrl(options.url)) {
        std::cerr << "kez-selfplay: the bots play against this machine only (ws://127.0.0.1:P or ws://[::1]:P)\n";
        return 2;
    }
    boost::asio::io_context io;
    const client::BotRunResult result = client::runBots(io, options);
    for (const std::string& problem : result.problems) std::cerr << "kez-selfplay: " << problem << "\n";
    std::cout << client::summaryLine(result) << "\n";
    return result.lost == 0 ? 0 : 1;
}

}  // namespace kez::selfplay
