#pragma once
// `kez --self-test`: the program started as a person starts it, up to its first window, with
// a report of what it found. The package tests run it on an installed copy; a person whose
// cards show blank can run it too.
#include <QStringList>
#include <QTextStream>

#include "engine/ports.h"

namespace kez::ui {

struct Session;

// The files the build puts beside the program: every picture, cursor and the manual.
QStringList programFiles();

// Prints "program folder: ...", "data folder: ...", a "missing: <file>" line for each
// program file that is absent or does not decode, and a "message: <text>" line for any
// message box the start would have shown (answered at once, since no one is there). Returns
// the exit code: 0 when everything was found and the data folder took the settings file.
int runSelfTest(Session& session, RandomSource& random, QTextStream& out);

}  // namespace kez::ui
