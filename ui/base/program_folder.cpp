#include "ui/base/program_folder.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace kez::ui {

// Handed over as UTF-16: on Windows a path made from a narrow string reads it in the ANSI code
// page, not as UTF-8, and a folder name with a letter beyond ASCII would be garbled.
std::filesystem::path programFolder() {
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdU16String());
}

// The local folder, not the roaming one Windows copies between machines: the ratings belong to
// the game installed here. Elsewhere both are the same folder.
std::filesystem::path userDataFolder() {
    return std::filesystem::path(
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation).toStdU16String());
}

QString pathText(const std::filesystem::path& path) { return QString::fromStdU16String(path.u16string()); }

}  // namespace kez::ui
