#pragma once
#include <filesystem>

namespace kez::ui {

// The folder of the executable: pictures, cursors, manual and data files all live there.
std::filesystem::path programFolder();

}  // namespace kez::ui
