#pragma once
// The modal windows the table window opens from its menus and at the end of a rated game.
namespace kez::ui {

class TableControl;

// frmNewGame: opening it resets the table; its Start button starts a game.
void runNewGame(TableControl& table);
// frmScore.
void runScoreboard(TableControl& table);

}  // namespace kez::ui
