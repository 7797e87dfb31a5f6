#include "ui/replay/past_games_window.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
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

QStandardItem* cell(const QString& text, const QVariant& sortKey) {
    auto* item = new QStandardItem(text);
    item->setData(sortKey, Qt::UserRole);
    item->setEditable(false);
    return item;
}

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

PastGamesWindow::PastGamesWindow(history::History& history, std::filesystem::path programFolder, float speedFactor,
                                 QWidget* parent)
    : QDialog(parent), history_(history), folder_(std::move(programFolder)), speedFactor_(speedFactor) {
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

    model_ = new QStandardItemModel(0, ColumnCount, this);
    model_->setHorizontalHeaderLabels({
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
        tr("Card points")});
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

void PastGamesWindow::fill() {
    games_.clear();
    history_.forEachFinished([this](const history::StoredGame& g) {
        games_.push_back(g);
        return true;
    });
    const QLocale locale(currentLanguage());
    model_->removeRows(0, model_->rowCount());
    for (std::size_t k = 0; k < games_.size(); ++k) {
        const history::StoredGame& g = games_[k];
        QStringList opponents;
        for (int seat = 2; seat <= history::kSeats; ++seat) opponents << QString::fromStdString(g.start.names[seat]);
        const int placing = g.end.placing[1];
        // The date sorts by the moment, and games of one second by the order they were stored.
        const qlonglong when = static_cast<qlonglong>(g.start.startedAt) * 1000000 + static_cast<qlonglong>(g.id % 1000000);
        QList<QStandardItem*> row{
            cell(locale.toString(QDateTime::fromSecsSinceEpoch(g.start.startedAt), QLocale::ShortFormat), when),
            //: Whether a past game was rated.
            cell(g.start.rated ? tr("Rated") : tr("Unrated"), g.start.rated ? 1 : 0),
            cell(computersText(g.start.strongSeats), computersText(g.start.strongSeats)),
            cell(QString::fromStdString(g.start.names[1]), QString::fromStdString(g.start.names[1]).toLower()),
            cell(opponents.join(QStringLiteral(", ")), opponents.join(QStringLiteral(", ")).toLower()),
            cell(placingWords(placing), placing),
            cell(locale.toString(g.end.cardPoints[1]), g.end.cardPoints[1]),
        };
        row[PlacingColumn]->setTextAlignment(Qt::AlignCenter);
        row[PointsColumn]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row[DateColumn]->setData(static_cast<qlonglong>(k), kGameIdRole);
        model_->appendRow(row);
    }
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
        ids.push_back(games_[static_cast<std::size_t>(k)].id);
    }
    return ids;
}

bool PastGamesWindow::openChosen() {
    const QModelIndex current = tblGames_->currentIndex();
    if (!current.isValid()) return false;
    const auto k = proxy_->index(current.row(), DateColumn).data(kGameIdRole).toLongLong();
    openReplay(games_[static_cast<std::size_t>(k)]);
    return true;
}

}  // namespace kez::ui
