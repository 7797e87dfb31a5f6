#pragma once
// The modal windows the table window opens from its menus and at the end of a rated game.
namespace kez::ui {

class TableWindow;

// frmNewGame: opening it resets the table; its Start button starts a game.
void runNewGame(TableWindow& table);
// frmScore.
void runScoreboard(TableWindow& table);

}  // namespace kez::ui
