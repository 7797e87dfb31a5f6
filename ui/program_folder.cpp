#include "program_folder.h"

#include <QCoreApplication>

namespace kez::ui {

std::filesystem::path programFolder() {
    // Handed over as UTF-16: on Windows a path made from a narrow string reads it in the ANSI
    // code page, not as UTF-8, and a folder name with a letter beyond ASCII would be garbled.
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdU16String());
}

}  // namespace kez::ui
