#include "ui/table/table_keeper.h"

#include <QLockFile>
#include <QTimer>

namespace kez::ui {

namespace {

QString pathText(const std::filesystem::path& p) { return QString::fromStdU16String(p.u16string()); }

}  // namespace

TableKeeper::TableKeeper(const std::filesystem::path& dataFolder, std::function<std::uint8_t()> strongSeats,
                       std::function<void(const QString&)> tell, QObject* parent)
    : QObject(parent), dataFolder_(dataFolder), tell_(std::move(tell)), pending_(new QTimer(this)) {
    pending_->setSingleShot(true);
    pending_->setInterval(0);
    history_ = std::make_unique<history::History>(dataFolder / kFileName);
    history::GameKeeper::Hooks hooks;
    hooks.schedule = [this] { pending_->start(); };
    hooks.heldElsewhere = [this](history::GameId id) { return playedElsewhere(id); };
    hooks.holding = [this](std::optional<history::GameId> id) { hold(id); };
    hooks.afterStore = [this] { tellNotices(); };
    hooks.strongSeats = std::move(strongSeats);
    keeper_ = std::make_unique<history::GameKeeper>(*history_, std::move(hooks));
    connect(pending_, &QTimer::timeout, this, [this] { keeper_->flush(); });
    // Told once the window that shows them exists: tellNotices() runs again at the first store.
}

TableKeeper::~TableKeeper() = default;

std::filesystem::path TableKeeper::lockFile(history::GameId id) const {
    return dataFolder_ / ("history-game-" + std::to_string(id) + ".lock");
}

void TableKeeper::hold(std::optional<history::GameId> id) {
    held_.reset();
    if (!id) return;
    held_ = std::make_unique<QLockFile>(pathText(lockFile(*id)));
    // Where no lock can be made (a read-only folder) the game is simply not guarded.
    if (!held_->tryLock(0)) held_.reset();
}

bool TableKeeper::playedElsewhere(history::GameId id) const {
    if (held_ != nullptr && held_->fileName() == pathText(lockFile(id))) return false;  // this copy's own
    QLockFile probe(pathText(lockFile(id)));
    if (probe.tryLock(0)) return false;  // released on leaving this scope
    return probe.error() == QLockFile::LockFailedError;
}

void TableKeeper::tellNotices() {
    if (!history_) return;  // still opening
    for (const history::Notice& notice : history_->takeNotices())
        if (tell_) tell_(noticeText(notice));
}

QString TableKeeper::noticeText(const history::Notice& notice) {
    const QString file = pathText(notice.file.filename());
    const QString folder = pathText(notice.file.parent_path());
    switch (notice.kind) {
        case history::Notice::Kind::FileSetAside:
            //: %1 the history file's name, %2 the name it was kept under, %3 their folder.
            return tr("The history file \"%1\" could not be used. It was kept as \"%2\" in the folder \"%3\" and a new "
                      "history was started.")
                .arg(file, pathText(notice.setAsideAs.filename()), folder);
        case history::Notice::Kind::CannotSave:
            //: %1 the history file's name, %2 its folder.
            return tr("The history of your games cannot be saved in the file \"%1\" in the folder \"%2\". You can "
                      "play on; the games are not remembered.")
                .arg(file, folder);
        case history::Notice::Kind::CannotRead:
            //: %1 the history file's name, %2 its folder.
            return tr("The history file \"%1\" in the folder \"%2\" could not be read.").arg(file, folder);
    }
    return {};
}

}  // namespace kez::ui
