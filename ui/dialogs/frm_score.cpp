#include "ui/dialogs/frm_score.h"

#include <QMainWindow>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

#include "storage/data_files.h"
#include "storage/ratings.h"
#include "ui/dialogs/dialogs.h"
#include "ui/base/language.h"
#include "ui/base/twips.h"
#include "ui/base/table_view.h"

namespace kez::ui {

namespace {

struct Column {
    const char* heading;
    int twips;
};

// The headings are looked up in the language of the moment each time a view is laid out.
constexpr Column kSimple[] = {{QT_TRANSLATE_NOOP("kez::ui::FrmScore", "Rank"), 500},
                              {QT_TRANSLATE_NOOP("kez::ui::FrmScore", "Player name"), 2500},
                              {QT_TRANSLATE_NOOP("kez::ui::FrmScore", "Rating"), 1200}};
constexpr Column kAdvanced[] = {
    {QT_TRANSLATE_NOOP("kez::ui::FrmScore", "Rank"), 500},
    {QT_TRANSLATE_NOOP("kez::ui::FrmScore", "Player name"), 2500},
    //: A narrow column (four letters at most): how many games the player won.
    {QT_TRANSLATE_NOOP("kez::ui::FrmScore", "Win"), 500},
    //: A narrow column (four letters at most): how many games the player finished second.
    {QT_TRANSLATE_NOOP("kez::ui::FrmScore", "2nd"), 500},
    //: A narrow column (four letters at most): how many games the player finished third.
    {QT_TRANSLATE_NOOP("kez::ui::FrmScore", "3rd"), 500},
    //: A narrow column (four letters at most): how many games the player lost (finished last).
    {QT_TRANSLATE_NOOP("kez::ui::FrmScore", "Lose"), 500},
    //: Column: the points won over all games, one for each card still held by the others when the player went out.
    {QT_TRANSLATE_NOOP("kez::ui::FrmScore", "Card Point"), 1200},
    //: Column: how many rated games the player has played.
    {QT_TRANSLATE_NOOP("kez::ui::FrmScore", "Game Count"), 1200},
    {QT_TRANSLATE_NOOP("kez::ui::FrmScore", "Rating"), 1200}};

QTableWidgetItem* centred(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

FrmScore::FrmScore(TableControl& table, QWidget* parent) : QDialog(parent), table_(table) {
    setObjectName("frmScore");
    setWindowTitle(tr("Players' Ratings scoreboard"));
    setModal(true);

    tabView_ = new QTabBar(this);
    tabView_->setObjectName("tabView");
    tabView_->addTab(tr("Simple View"));
    tabView_->addTab(tr("Advanced View"));
    grd_ = new QTableWidget(this);
    grd_->setObjectName("grd");
    // The grid has no label to take a name from.
    grd_->setAccessibleName(tr("Players' ratings"));
    grd_->verticalHeader()->hide();
    grd_->setSortingEnabled(false);
    grd_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_->setSelectionBehavior(QAbstractItemView::SelectRows);
    cmdReset_ = new QPushButton(tr("Reset Score"), this);
    cmdReset_->setObjectName("cmdReset");
    cmdReset_->setAutoDefault(false);
    cmdClose_ = new QPushButton(tr("Close"), this);
    cmdClose_->setObjectName("cmdClose");
    cmdClose_->setAutoDefault(false);
    //: The computer seats' names in the list end with "*".
    label1_ = new QLabel(tr("* Denotes computer players"), this);
    label1_->setObjectName("Label1");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(label1_);
    buttons->addStretch();
    buttons->addWidget(cmdReset_);
    buttons->addWidget(cmdClose_);
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(tabView_);
    whole->addWidget(grd_);
    whole->addLayout(buttons);
    resize(1000 * 8 / kTwipsPerPixel + 60, 360);

    connect(cmdReset_, &QPushButton::clicked, this, &FrmScore::cmdResetClick);
    // Esc rejects the dialog, which is the same close.
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);

    // The Loser is still marked as playing while the end of a rated game shows this window,
    // so the reset is off there too.
    bool anyPlaying = false;
    for (int seat = 1; seat <= kSeatCount; ++seat) anyPlaying = anyPlaying || table_.state().stillPlaying[seat];
    cmdReset_->setEnabled(!anyPlaying);

    {
        const QSignalBlocker quiet(tabView_);
        tabView_->setCurrentIndex(table_.session().scoreView == 2 ? 1 : 0);
    }
    connect(tabView_, &QTabBar::currentChanged, this, &FrmScore::tabChanged);
    setTitle();
    calculateRating();
}

bool FrmScore::advanced() const { return tabView_->currentIndex() == 1; }

void FrmScore::setTitle() {
    grd_->clear();
    grd_->setRowCount(0);
    const Column* columns = advanced() ? kAdvanced : kSimple;
    const int count = advanced() ? static_cast<int>(std::size(kAdvanced)) : static_cast<int>(std::size(kSimple));
    grd_->setColumnCount(count);
    for (int c = 0; c < count; ++c) {
        grd_->setHorizontalHeaderItem(c, centred(tr(columns[c].heading)));
        grd_->setColumnWidth(c, static_cast<int>(std::lround(columns[c].twips / static_cast<double>(kTwipsPerPixel))));
    }
}

void FrmScore::addItem(const QString& strName, std::int16_t winCount, std::int16_t secCount,
                       std::int16_t thirdCount, std::int16_t loseCount, std::int32_t cardPoint, float ratingScore,
                       std::int16_t totalCount) {
    const int row = grd_->rowCount();
    grd_->insertRow(row);
    // A rating is always whole; written as an integer it never shows an exponent.
    const QString rating = QString::number(static_cast<qint64>(ratingScore));
    grd_->setItem(row, 0, centred(QString()));
    grd_->setItem(row, 1, centred(strName));
    if (!advanced()) {
        grd_->setItem(row, 2, centred(rating));
        return;
    }
    grd_->setItem(row, 2, centred(QString::number(winCount)));
    grd_->setItem(row, 3, centred(QString::number(secCount)));
    grd_->setItem(row, 4, centred(QString::number(thirdCount)));
    grd_->setItem(row, 5, centred(QString::number(loseCount)));
    grd_->setItem(row, 6, centred(QString::number(cardPoint)));
    grd_->setItem(row, 7, centred(QString::number(totalCount)));
    grd_->setItem(row, 8, centred(rating));
}

void FrmScore::clearGrid() { grd_->setRowCount(0); }

void FrmScore::calculateRating() {
    const Session& session = table_.session();
    std::vector<storage::ScoreRow> rows =
        storage::scoreboardRows(session.dataFolder, session.screenNames, table_.state().newGame.setupName);
    // Highest rating first by its number, not its text; equal ratings keep the list order.
    storage::rankRows(rows);
    for (const storage::ScoreRow& r : rows)
        addItem(QString::fromStdString(r.strName), r.record.winCount, r.record.secCount, r.record.thirdCount,
                r.record.loseCount, r.record.cardPoint, r.ratingScore, r.totalCount);
    for (int row = 0; row < grd_->rowCount(); ++row) grd_->item(row, 0)->setText(QString(" %1").arg(row + 1));
}

void FrmScore::tabChanged(int index) {
    table_.session().scoreView = static_cast<std::int16_t>(index + 1);
    table_.saveSettings();
    setTitle();
    calculateRating();
}

void FrmScore::cmdResetClick() {
    const Answer answer = table_.prompter().ask(
        Message{KEZ_PHRASE("FrmScore", "This will reset the scores of all players. Continue?"),
                KEZ_PHRASE("FrmScore", "Reset Score"), Buttons::OkCancel, Icon::None});
    if (answer != Answer::Ok) return;
    // The records held in memory for the seats are scores too; nothing from before the reset
    // may be written back later.
    table_.game().state.seatTally = {};
    table_.reportWrite(storage::resetAllRatings(table_.session().dataFolder, table_.session().screenNames));
    clearGrid();
    calculateRating();
}

void runScoreboard(TableControl& table) {
    FrmScore scoreboard(table, &table.mainWindow());
    scoreboard.exec();
}

}  // namespace kez::ui
