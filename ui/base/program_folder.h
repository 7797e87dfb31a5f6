#pragma once
#include <QString>

#include <filesystem>

namespace kez::ui {

// The folder of the executable: the pictures, cursors and manual live there, and so do the
// data files when the folder can be written.
std::filesystem::path programFolder();

// The user's own data folder, where the data files go when the program folder cannot take
// them (an installed program that only the administrator may change). Named after the
// application name, which main sets before anything asks.
std::filesystem::path userDataFolder();

// A path as text for the person reading it, letters beyond ASCII intact on every system.
QString pathText(const std::filesystem::path& path);

}  // namespace kez::ui
