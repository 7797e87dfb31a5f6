#pragma once
// The product's name and version, and the pictures of the program folder, as every window
// shows them.
#include <QPixmap>
#include <QString>

#include <filesystem>

namespace kez::ui {

// A picture of the program folder; a missing or unreadable file gives a null pixmap, which
// every user of it shows as nothing. Decoded past Qt's own pixmap cache, so a picture leaves
// memory with the window that showed it.
QPixmap loadPicture(const std::filesystem::path& folder, const char* file);

// The product's name, in the language loaded, and its version, as the window titles and the
// command line show them.
QString productName();
QString productVersion();

}  // namespace kez::ui
