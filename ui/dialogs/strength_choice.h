#pragma once
// How strongly the three computer seats play: the choice in the new-game dialog, where it is
// kept between runs, and the line of the status bar that shows it during a game.
#include <filesystem>

#include "ai/players.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QWidget;

namespace kez::ui {

class TableControl;

// The choice lives in a settings file of its own in the data folder ("options.ini"), so the
// game's own data files keep their shape. A missing or unreadable entry reads as Normal.
Strength savedStrength(const std::filesystem::path& dataFolder);
void saveStrength(const std::filesystem::path& dataFolder, Strength strength);

// cmbStrength with its caption, as a new row of the options grid of the new-game dialog.
QComboBox* addStrengthChoice(QWidget* parent, QGridLayout* grid, int row, const std::filesystem::path& dataFolder);
// A rated game is always played Normal: the list then shows Normal and cannot be changed;
// an unrated game offers the choice again, starting from the one kept.
void presentStrengthChoice(QComboBox* choice, bool rated, const std::filesystem::path& dataFolder);
Strength chosenStrength(const QComboBox* choice);

// At Start: the computer seats play as chosen (Normal in a rated game), an unrated choice is
// kept for the next run, and the status bar says which strength plays.
void applyStrengthAtStart(TableControl& table, const QComboBox* choice, bool rated);

// lblStrength: the permanent part of the status bar that names the computer seats' strength.
QLabel* addStrengthIndicator(QWidget* statusBar);
void showStrength(QLabel* indicator, Strength strength);

}  // namespace kez::ui
