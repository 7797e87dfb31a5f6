#include "ui/base/product.h"

#include <QImage>

#include "ui/base/language.h"

namespace kez::ui {

QPixmap loadPicture(const std::filesystem::path& folder, const char* file) {
    const std::filesystem::path path = folder / file;
    return QPixmap::fromImage(QImage(QString::fromStdU16String(path.u16string())));
}

// The name as the game's own messages carry it in their titles, so that a language that
// writes it differently does so everywhere at once.
QString productName() { return translated(KEZ_PHRASE("Game", "Kez Cards!")); }

QString productVersion() { return QStringLiteral(KEZ_VERSION); }

}  // namespace kez::ui
