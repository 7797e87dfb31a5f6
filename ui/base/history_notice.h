#pragma once
// A history file that a window could not read, told once in a box over the window. The window
// shows nothing of the file then, and leaves it as it is: the game's own store sets a damaged
// file aside when it meets it, and says so. A missing file is no history yet, and not told.
#include <QCoreApplication>
#include <QString>

#include <filesystem>
#include <string>

class QWidget;

namespace kez::ui {

class HistoryNotice {
    Q_DECLARE_TR_FUNCTIONS(kez::ui::HistoryNotice)
public:
    explicit HistoryNotice(QWidget* over) : over_(over) {}

    // The first time: a box over the window, named "historyNotice" like the table's notices of
    // the history, not modal (the window stays usable beside it). Later calls do nothing.
    // `damaged`: SQLite found the file malformed; `reason`: SQLite's own words.
    void tell(const std::filesystem::path& file, bool damaged, const std::string& reason);
    bool told() const { return told_; }

    // The sentence the box shows.
    static QString text(const std::filesystem::path& file, bool damaged, const std::string& reason);

private:
    QWidget* over_;
    bool told_ = false;
};

}  // namespace kez::ui
