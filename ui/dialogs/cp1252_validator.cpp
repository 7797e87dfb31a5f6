/*
 * Refuses any edit whose whole text does not convert to Windows-1252; the cursor position is
 * ignored.
 */
#include "ui/dialogs/cp1252_validator.h"

#include "storage/cp1252.h"

namespace kez::ui {

QValidator::State Cp1252Validator::validate(QString& input, int&) const {
    return storage::toCp1252(input.toStdString()) ? Acceptable : Invalid;
}

}  // namespace kez::ui
