#include "program_folder.h"

#include <QCoreApplication>

namespace kez::ui {

std::filesystem::path programFolder() {
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
}

}  // namespace kez::ui
