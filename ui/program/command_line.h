#pragma once
// The program's command line, read before any window exists so that --help and --version
// answer on a machine without a display too.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace kez::ui {

struct CommandLine {
    enum class Action { Play, SelfTest, Demo, Exit };
    Action action = Action::Play;
    std::optional<std::uint64_t> seed;  // deals a reported game again; the clock's when absent
    int demoGames = 0;                  // Demo: games played through the window, then exit
    QString language;                   // --language: a shipped code; empty for the system's
    int exitCode = 0;                   // when the action is Exit
    QString out;                        // for standard output: the help or the version
    QString err;                        // for standard error: what was wrong
};

// Where the program keeps its files, for the help text.
struct FolderNote {
    QString programFolder;
    QString userDataFolder;
};

// `arguments` as QCoreApplication::arguments() gives them, the program's name first. The
// window system's own options (-platform, -style ...) are accepted and left to QApplication.
// A mistake ends the program with exit code 2.
CommandLine parseCommandLine(const QStringList& arguments, const FolderNote& folders);

// The seed of the program's random source: the one given, or else the clock's.
std::uint64_t seedFor(const CommandLine& line);

}  // namespace kez::ui
