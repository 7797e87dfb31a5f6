#include "ui/replay/past_games_window.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QAbstractTableModel>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/base/language.h"
#include "ui/base/move_words.h"
#include "ui/replay/replay_window.h"

namespace kez::ui {

namespace {

void name(QWidget* w, const char* objectName, const QString& accessibleName) {
    w->setObjectName(QString::fromLatin1(objectName));
    w->setAccessibleName(accessibleName);
}

constexpr int kGameIdRole = Qt::UserRole + 1;

QString computersText(std::uint8_t strongSeats) {
    int strong = 0;
    for (int seat = 2; seat <= history::kSeats; ++seat) strong += (strongSeats >> seat) & 1;
    //: The computer players' strength in a past game: all of them played Normal.
    if (strong == 0) return PastGamesWindow::tr("Normal");
    //: The computer players' strength in a past game: all of them played Strong.
    if (strong == history::kSeats - 1) return PastGamesWindow::tr("Strong");
    //: The computer players' strength in a past game: some Normal, some Strong.
    return PastGamesWindow::tr("Mixed");
}

}  // namespace

// The rows of the list over the games as read: a row's texts are made when the view asks for
// them, so that opening a list of thousands of games costs the rows on screen, not every cell.
// Qt::UserRole is a cell's sort key; kGameIdRole on the date is the row's place in the games.
class PastGamesModel final : public QAbstractTableModel {
public:
    PastGamesModel(QStringList headers, QObject* parent) : QAbstractTableModel(parent), headers_(std::move(headers)) {}

    void setGames(std::vector<history::GameSummary> games) {
        beginResetModel();
        games_ = std::move(games);
        names_.clear();
        names_.reserve(games_.size());
        for (const history::GameSummary& g : games_) {
            QStringList opponents;
            for (int seat = 2; seat <= history::kSeats; ++seat) opponents << QString::fromStdString(g.names[seat]);
            Names n;
            n.player = QString::fromStdString(g.names[1]);
            n.playerKey = n.player.toLower();
            n.opponents = opponents.join(QStringLiteral(", "));
            n.opponentsKey = n.opponents.toLower();
            names_.push_back(std::move(n));
        }
        locale_ = QLocale(currentLanguage());
        endResetModel();
    }
    const history::GameSummary& game(std::size_t k) const { return games_[k]; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(games_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : PastGamesWindow::ColumnCount;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headers_.size())
            return headers_[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= static_cast<int>(games_.size())) return {};
        const auto k = static_cast<std::size_t>(index.row());
        const history::GameSummary& g = games_[k];
        const Names& n = names_[k];
        const int column = index.column();
        switch (role) {
            case Qt::DisplayRole:
                switch (column) {
                    case PastGamesWindow::DateColumn:
                        return locale_.toString(QDateTime::fromSecsSinceEpoch(g.startedAt), QLocale::ShortFormat);
                    //: Whether a past game was rated.
                    case PastGamesWindow::PlayColumn: return g.rated ? PastGamesWindow::tr("Rated") : PastGamesWindow::tr("Unrated");
                    case PastGamesWindow::ComputersColumn: return computersText(g.strongSeats);
                    case PastGamesWindow::PlayerColumn: return n.player;
                    case PastGamesWindow::OpponentsColumn: return n.opponents;
                    case PastGamesWindow::PlacingColumn: return placingWords(g.placing);
                    case PastGamesWindow::PointsColumn: return locale_.toString(g.cardPoints);
                    default: return {};
                }
            case Qt::UserRole:
                switch (column) {
                    // The date sorts by the moment, and games of one second by the order they were stored.
                    case PastGamesWindow::DateColumn:
                        return static_cast<qlonglong>(g.startedAt) * 1000000 + static_cast<qlonglong>(g.id % 1000000);
                    case PastGamesWindow::PlayColumn: return g.rated ? 1 : 0;
                    case PastGamesWindow::ComputersColumn: return computersText(g.strongSeats);
                    case PastGamesWindow::PlayerColumn: return n.playerKey;
                    case PastGamesWindow::OpponentsColumn: return n.opponentsKey;
                    case PastGamesWindow::PlacingColumn: return static_cast<int>(g.placing);
                    case PastGamesWindow::PointsColumn: return static_cast<int>(g.cardPoints);
                    default: return {};
                }
            case kGameIdRole:
                return column == PastGamesWindow::DateColumn ? QVariant(static_cast<qlonglong>(k)) : QVariant();
            case Qt::TextAlignmentRole:
                if (column == PastGamesWindow::PlacingColumn) return static_cast<int>(Qt::AlignCenter);
                if (column == PastGamesWindow::PointsColumn) return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
                return {};
            default: return {};
        }
    }

private:
    struct Names {
        QString player, playerKey, opponents, opponentsKey;
    };
    QStringList headers_;
    std::vector<history::GameSummary> games_;
    std::vector<Names> names_;
    QLocale locale_;
};

PastGamesWindow::PastGamesWindow(history::History& history, std::filesystem::path programFolder, float speedFactor,
                                 QWidget* parent)
    : QDialog(parent),
      history_(history),
      reader_(history.file(), history::Options{.readOnly = true}),
      folder_(std::move(programFolder)),
      speedFactor_(speedFactor) {
    setObjectName(QStringLiteral("frmPastGames"));
    //: The title of the window of every game played.
    setWindowTitle(tr("Past Games"));
    setAccessibleName(tr("Past Games"));
    openReplay = [this](const history::StoredGame& game) {
        ReplayWindow window(history_, game, folder_, speedFactor_, this);
        window.exec();
    };

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    //: Filters the list to the games of one screen name.
    auto* lblFilter = new QLabel(tr("&Screen name:"), this);
    name(lblFilter, "lblFilter", tr("Screen name"));
    txtFilter_ = new QLineEdit(this);
    name(txtFilter_, "txtFilter", tr("Show the games of the screen name"));
    txtFilter_->setClearButtonEnabled(true);
    //: The empty filter's hint.
    txtFilter_->setPlaceholderText(tr("All players"));
    lblFilter->setBuddy(txtFilter_);
    top->addWidget(lblFilter);
    top->addWidget(txtFilter_, 1);
    layout->addLayout(top);

    model_ = new PastGamesModel({
        //: A column of the list of past games: when the game was played.
        tr("Date"),
        //: A column of the list of past games: rated or unrated.
        tr("Play"),
        //: A column of the list of past games: how strong the computer players were.
        tr("Computers"),
        //: A column of the list of past games: the person's screen name.
        tr("Player"),
        //: A column of the list of past games: the computer players' names.
        tr("Opponents"),
        //: A column of the list of past games: where the person finished.
        tr("Placing"),
        //: A column of the list of past games: the card points the person won.
        tr("Card points")}, this);
    proxy_ = new QSortFilterProxyModel(this);
    proxy_->setSourceModel(model_);
    proxy_->setSortRole(Qt::UserRole);
    proxy_->setFilterKeyColumn(PlayerColumn);
    proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);

    //: The list of past games.
    auto* lblGames = new QLabel(tr("&Games:"), this);
    name(lblGames, "lblGames", tr("Games"));
    tblGames_ = new QTableView(this);
    name(tblGames_, "tblGames", tr("Past games"));
    tblGames_->setModel(proxy_);
    tblGames_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblGames_->setSelectionMode(QAbstractItemView::SingleSelection);
    tblGames_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblGames_->setTabKeyNavigation(false);
    tblGames_->setSortingEnabled(true);
    tblGames_->verticalHeader()->hide();
    tblGames_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tblGames_->horizontalHeader()->setSectionResizeMode(OpponentsColumn, QHeaderView::Stretch);
    tblGames_->horizontalHeader()->setSortIndicatorShown(true);
    lblGames->setBuddy(tblGames_);
    layout->addWidget(lblGames);
    layout->addWidget(tblGames_, 1);

    auto* bottom = new QHBoxLayout;
    lblCount_ = new QLabel(this);
    name(lblCount_, "lblCount", tr("Games shown"));
    bottom->addWidget(lblCount_, 1);
    //: Opens the chosen game in the replay window.
    cmdOpen_ = new QPushButton(tr("&Replay"), this);
    name(cmdOpen_, "cmdOpen", tr("Replay the chosen game"));
    cmdOpen_->setDefault(true);
    cmdClose_ = new QPushButton(tr("&Close"), this);
    name(cmdClose_, "cmdClose", tr("Close"));
    cmdClose_->setAutoDefault(false);
    bottom->addWidget(cmdOpen_);
    bottom->addWidget(cmdClose_);
    layout->addLayout(bottom);

    connect(cmdOpen_, &QPushButton::clicked, this, &PastGamesWindow::openChosen);
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::accept);
    // Enter on the list reaches the default button, Replay; a double click opens the game too.
    connect(tblGames_, &QTableView::doubleClicked, this, &PastGamesWindow::openChosen);
    connect(txtFilter_, &QLineEdit::textChanged, this, &PastGamesWindow::setFilter);

    setTabOrder(txtFilter_, tblGames_);
    setTabOrder(tblGames_, cmdOpen_);
    setTabOrder(cmdOpen_, cmdClose_);

    fill();
    resize(760, 480);
    tblGames_->setFocus();
}

PastGamesWindow::~PastGamesWindow() = default;

bool PastGamesWindow::readable(const std::optional<history::ReadError>& error) {
    if (!error || error->kind == history::ReadError::Kind::Missing) return true;
    notice_.tell(reader_.file(), error->kind == history::ReadError::Kind::Damaged, error->reason);
    return false;
}

void PastGamesWindow::fill() {
    history::ReadResult<std::vector<history::GameSummary>> read = reader_.finishedGames();
    readable(read.error);
    model_->setGames(std::move(read.value));
    tblGames_->sortByColumn(DateColumn, Qt::DescendingOrder);
    setFilter(txtFilter_->text());
}

void PastGamesWindow::setFilter(const QString& text) {
    if (txtFilter_->text() != text) txtFilter_->setText(text);  // runs this again through the signal
    proxy_->setFilterFixedString(text);
    const int shown = proxy_->rowCount();
    //: Under the list of past games: %n the games it shows.
    lblCount_->setText(tr("%n game(s) shown", nullptr, shown));
    tblGames_->setAccessibleDescription(lblCount_->text());
    cmdOpen_->setEnabled(shown > 0);
    if (shown > 0 && !tblGames_->currentIndex().isValid()) tblGames_->setCurrentIndex(proxy_->index(0, 0));
}

std::vector<history::GameId> PastGamesWindow::shownGames() const {
    std::vector<history::GameId> ids;
    for (int row = 0; row < proxy_->rowCount(); ++row) {
        const auto k = proxy_->index(row, DateColumn).data(kGameIdRole).toLongLong();
        ids.push_back(model_->game(static_cast<std::size_t>(k)).id);
    }
    return ids;
}

bool PastGamesWindow::openChosen() {
    const QModelIndex current = tblGames_->currentIndex();
    if (!current.isValid()) return false;
    const auto k = proxy_->index(current.row(), DateColumn).data(kGameIdRole).toLongLong();
    history::ReadResult<std::optional<history::StoredGame>> read = reader_.loadGame(model_->game(static_cast<std::size_t>(k)).id);
    if (!readable(read.error) || !read.value) return false;
    openReplay(*read.value);
    return true;
}

}  // namespace kez::ui
