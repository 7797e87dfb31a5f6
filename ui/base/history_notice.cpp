/*
 * Builds and shows a warning box about an unreadable history file, at most once per HistoryNotice.
 * text picks one of two sentences by `damaged` and fills in the file's name, its folder and
 * SQLite's reason. tell sets told_ before building the box, so every later call returns at once.
 */
#include "ui/base/history_notice.h"

#include <QMessageBox>

#include "ui/base/product.h"

namespace kez::ui {

namespace {

QString pathText(const std::filesystem::path& p) { return QString::fromStdU16String(p.u16string()); }

}  // namespace

QString HistoryNotice::text(const std::filesystem::path& file, bool damaged, const std::string& reason) {
    // The name and the folder are shown apart, taken from the path's last part and from its
    // parent.
    const QString name = pathText(file.filename()), folder = pathText(file.parent_path());
    const QString why = QString::fromStdString(reason);
    if (damaged)
        //: %1 the history file's name, %2 its folder, %3 SQLite's reason, in English.
        return tr("The history file \"%1\" in the folder \"%2\" is damaged and cannot be read (%3). It has been left "
                  "as it is.")
            .arg(name, folder, why);
    //: %1 the history file's name, %2 its folder, %3 SQLite's reason, in English.
    return tr("The history file \"%1\" in the folder \"%2\" cannot be read (%3). It has been left as it is.")
        .arg(name, folder, why);
}

void HistoryNotice::tell(const std::filesystem::path& file, bool damaged, const std::string& reason) {
    if (told_) return;
    told_ = true;
    auto* box = new QMessageBox(QMessageBox::Warning, productName(), text(file, damaged, reason), QMessageBox::Ok, over_);
    box->setObjectName(QStringLiteral("historyNotice"));
    // The box owns itself: no pointer to it is kept, and closing it deletes it. It is parented to
    // over_, so it also goes with the window.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

}  // namespace kez::ui
