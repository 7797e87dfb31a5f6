#pragma once
// kez-selfplay --server: tables of network bots against a running kez-server on this machine.

namespace kez::selfplay {

// Reads the options after "--server", runs the bots and prints the summary line; the exit code.
int playAgainstServer(int argc, char** argv);

}  // namespace kez::selfplay
