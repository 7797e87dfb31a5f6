#include "ui/dialogs/frm_new_game.h"

#include <QMainWindow>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "engine/start.h"
#include "storage/cp1252.h"
#include "storage/data_files.h"
#include "ui/dialogs/cp1252_validator.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/frm_manage_sn.h"
#include "ui/dialogs/keyboard_access.h"
#include "ui/dialogs/strength_choice.h"
#include "ui/base/table_view.h"

namespace kez::ui {

namespace {

constexpr int kComputerNameLength = 11;

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

int unratedNameLimit(const std::string& ratedName) {
    const auto bytes = storage::toCp1252(ratedName);
    const int rated = static_cast<int>(bytes ? bytes->size() : ratedName.size());
    const int limit = static_cast<int>(storage::kNGSetTextBytes) - 3 * kComputerNameLength - rated;
    return limit > 0 ? limit : 0;
}

FrmNewGame::FrmNewGame(TableControl& table, QWidget* parent) : QDialog(parent), table_(table) {
    setObjectName("frmNewGame");
    setWindowTitle(tr("New Game"));
    setModal(true);

    auto* players = new QGroupBox(tr("Players"), this);
    players->setObjectName("Frame1");
    // The boxes lie on a plain panel inside the frame: a box placed in the frame itself is
    // labelled by the frame's title for a screen reader, and all four would be "Players".
    auto* playersPanel = new QWidget(players);
    (new QVBoxLayout(players))->addWidget(playersPanel);
    auto* playersGrid = new QGridLayout(playersPanel);
    playersGrid->setContentsMargins(0, 0, 0, 0);
    auto* lblPlayer1 = new QLabel(tr("Player 1:"), playersPanel);
    lblPlayer1->setObjectName("Label1");
    playersGrid->addWidget(lblPlayer1, 0, 0);
    for (int seat = 1; seat <= 4; ++seat) {
        auto* box = new QLineEdit(playersPanel);
        box->setObjectName("txtPlayerName");
        box->setProperty("index", seat);
        //: A seat at the table; %1 is its number, 1 to 4. Names the seat's name box and, in
        //: "First Turn", the seat that begins.
        box->setAccessibleName(tr("Player %1").arg(seat));
        box->setValidator(new Cp1252Validator(box));
        if (seat > 1) box->setMaxLength(kComputerNameLength);
        txtPlayerName_[seat] = box;
        playersGrid->addWidget(box, seat - 1, 1);
    }

    auto* options = new QGroupBox(tr("Game Options"), this);
    options->setObjectName("Frame2");
    auto* optionsGrid = new QGridLayout(options);
    auto addList = [&](const char* name, const QString& label, int row) {
        auto* caption = new QLabel(label, options);
        auto* list = new QComboBox(options);
        list->setObjectName(name);
        caption->setBuddy(list);
        optionsGrid->addWidget(caption, row, 0);
        optionsGrid->addWidget(list, row, 1);
        return list;
    };
    cmbFirstTurn_ = addList("cmbFirstTurn", tr("First Turn:"), 0);
    cmbDeal_ = addList("cmbDeal", tr("Deal cards:"), 1);
    cmbDirection_ = addList("cmbDirection", tr("Direction:"), 2);
    cmbStrength_ = addStrengthChoice(options, optionsGrid, 3, table_.session().dataFolder);

    auto* rated = new QGroupBox(tr("Rated Player"), this);
    rated->setObjectName("Frame3");
    auto* ratedBox = new QVBoxLayout(rated);
    auto* lblSelect = new QLabel(tr("Select your screen name:"), rated);
    lstSN_ = new QListWidget(rated);
    lstSN_->setObjectName("lstSN");
    lstSN_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A list view takes no name from its label.
    lstSN_->setAccessibleName(tr("Select your screen name"));
    selectWithArrows(lstSN_);
    lblSelect->setBuddy(lstSN_);
    cmdManageRatedPlayer_ = new QPushButton(tr("Manage.."), rated);
    cmdManageRatedPlayer_->setObjectName("cmdManageRatedPlayer");
    cmdManageRatedPlayer_->setAutoDefault(false);
    ratedBox->addWidget(lblSelect);
    ratedBox->addWidget(lstSN_);
    ratedBox->addWidget(cmdManageRatedPlayer_, 0, Qt::AlignRight);

    optRated_ = new QRadioButton(tr("Rated Game"), this);
    optRated_->setObjectName("optRated");
    optUnrated_ = new QRadioButton(tr("Unrated Game"), this);
    optUnrated_->setObjectName("OptUnrated");
    optRated_->setChecked(true);

    cmdStart_ = new QPushButton(tr("Start"), this);
    cmdStart_->setObjectName("cmdStart");
    cmdStart_->setDefault(true);

    auto* left = new QVBoxLayout;
    left->addWidget(players);
    left->addWidget(options);
    auto* modes = new QHBoxLayout;
    modes->addWidget(optRated_);
    modes->addWidget(optUnrated_);
    modes->addStretch();
    modes->addWidget(cmdStart_);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(rated);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(top);
    whole->addLayout(modes);

    connect(optRated_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ratedChosen();
    });
    connect(optUnrated_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) unratedChosen();
    });
    connect(lstSN_, &QListWidget::itemSelectionChanged, this, &FrmNewGame::nameListChanged);
    connect(cmdManageRatedPlayer_, &QPushButton::clicked, this, &FrmNewGame::manageClicked);
    connect(cmdStart_, &QPushButton::clicked, this, &FrmNewGame::cmdStartClick);

    table_.resetTable();
    initCTRL();
    initRatedPLayerList();
    // In rated mode the Player 1 box is read-only and drawn without a frame, where a focus
    // could not be seen: the player picks a screen name first. Unrated, the name comes first.
    (lstSN_->isEnabled() ? static_cast<QWidget*>(lstSN_) : txtPlayerName_[1])->setFocus();
}

void FrmNewGame::initCTRL() {
    NewGameSettings& ng = table_.game().state.newGame;
    for (int seat = 1; seat <= 4; ++seat) txtPlayerName_[seat]->setText(qs(ng.setupName[seat]));

    cmbFirstTurn_->clear();
    // The items' order is the index kept in "NGSet.kez": the four seats, then Random.
    for (int seat = 1; seat <= 4; ++seat) cmbFirstTurn_->addItem(tr("Player %1").arg(seat));
    //: Who takes the first turn: a seat chosen by chance.
    cmbFirstTurn_->addItem(tr("Random"));
    cmbFirstTurn_->setCurrentIndex(ng.firstTurnIndex);
    cmbDeal_->clear();
    // The English source is the plural: a deal is never one card, so the items read right even
    // where the program's English file is missing (a copy of the program without it).
    for (const int cards : {3, 5, 7})
        //: How many cards each player is dealt: 3, 5 or 7.
        cmbDeal_->addItem(tr("%n cards", nullptr, cards));
    cmbDeal_->setCurrentIndex(ng.dealIndex);
    cmbDirection_->clear();
    //: The direction of play around the table.
    cmbDirection_->addItem(tr("Clock wise"));
    //: The direction of play around the table.
    cmbDirection_->addItem(tr("Anti Clock wise"));
    cmbDirection_->setCurrentIndex(ng.directionIndex);

    const QSignalBlocker blockRated(optRated_);
    const QSignalBlocker blockUnrated(optUnrated_);
    if (ng.ratedMode == storage::kUnratedMode) {
        optUnrated_->setChecked(true);
        applyUnratedPresentation();
        lstSN_->setEnabled(false);
        cmdManageRatedPlayer_->setEnabled(false);
    } else {
        // The zero record (no "NGSet.kez" yet) leaves "Rated Game" selected; the dialog then
        // is in rated mode in every respect, so that a rated game is only ever played under a
        // listed screen name and with the fixed rated options.
        ng.ratedMode = storage::kRatedMode;
        optRated_->setChecked(true);
        applyRatedPresentation();
        lstSN_->setEnabled(true);
        cmdManageRatedPlayer_->setEnabled(true);
    }
}

void FrmNewGame::initRatedPLayerList() {
    const NewGameSettings& ng = table_.game().state.newGame;
    {
        filling_ = true;
        lstSN_->clear();
        for (const std::string& name : table_.session().screenNames) {
            auto* item = new QListWidgetItem(qs(name), lstSN_);
            // The selected entry is the current one too, so that the keyboard starts from it.
            if (name == ng.ratedName) lstSN_->setCurrentItem(item);
        }
        filling_ = false;
    }
    if (ng.ratedMode == storage::kRatedMode) {
        const auto selected = lstSN_->selectedItems();
        txtPlayerName_[1]->setText(selected.isEmpty() ? QString() : selected.first()->text());
    } else {
        txtPlayerName_[1]->setText(qs(ng.setupName[1]));
    }
}

void FrmNewGame::ProgrammerWriteNGSet() {
    NewGameSettings& ng = table_.game().state.newGame;
    ng = NewGameSettings{};
    ng.ratedMode = 1;
    ng.ratedName = "Player 1";
    ng.firstTurnIndex = 1;
    ng.dealIndex = 1;
    ng.directionIndex = 1;
    ng.setupName = {"", "Player 1", "Marco", "Talia", "Omar"};
    table_.reportWrite(storage::writeNGSet(table_.session().dataFolder, ng));
}

void FrmNewGame::ratedChosen() {
    table_.game().state.newGame.ratedMode = storage::kRatedMode;
    applyRatedPresentation();
    lstSN_->setEnabled(true);
    cmdManageRatedPlayer_->setEnabled(true);
    initRatedPLayerList();
}

void FrmNewGame::unratedChosen() {
    NewGameSettings& ng = table_.game().state.newGame;
    ng.ratedMode = storage::kUnratedMode;
    applyUnratedPresentation();
    lstSN_->setEnabled(false);
    cmdManageRatedPlayer_->setEnabled(false);
    filling_ = true;
    lstSN_->clearSelection();
    filling_ = false;
    txtPlayerName_[1]->setText(qs(ng.setupName[1]));
}

void FrmNewGame::applyRatedPresentation() {
    cmbFirstTurn_->setCurrentIndex(storage::kRatedFirstTurnIndex);
    cmbDeal_->setCurrentIndex(storage::kRatedDealIndex);
    cmbDirection_->setCurrentIndex(storage::kRatedDirectionIndex);
    for (QComboBox* list : {cmbFirstTurn_, cmbDeal_, cmbDirection_}) list->setEnabled(false);
    presentStrengthChoice(cmbStrength_, true, table_.session().dataFolder);
    QLineEdit* box = txtPlayerName_[1];
    // The screen name comes from the list, whatever its length; only a typed name is limited.
    box->setMaxLength(32767);
    box->setReadOnly(true);
    box->setFrame(false);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    box->setPalette(palette);
}

void FrmNewGame::applyUnratedPresentation() {
    for (QComboBox* list : {cmbFirstTurn_, cmbDeal_, cmbDirection_}) list->setEnabled(true);
    presentStrengthChoice(cmbStrength_, false, table_.session().dataFolder);
    QLineEdit* box = txtPlayerName_[1];
    box->setReadOnly(false);
    box->setFrame(true);
    box->setPalette(QPalette());
    box->setMaxLength(unratedNameLimit(table_.game().state.newGame.ratedName));
}

void FrmNewGame::nameListChanged() {
    if (filling_) return;
    const auto selected = lstSN_->selectedItems();
    if (!selected.isEmpty()) txtPlayerName_[1]->setText(selected.first()->text());
}

void FrmNewGame::manageClicked() {
    FrmManageSN manager(table_, this, this);
    manager.exec();
}

void FrmNewGame::cmdStartClick() {
    StartOptions options;
    // The mode is the option button actually selected, not the record the dialog opened with.
    options.ratedMode = optRated_->isChecked() ? storage::kRatedMode : storage::kUnratedMode;
    for (int seat = 1; seat <= 4; ++seat) options.names[seat] = txtPlayerName_[seat]->text().toStdString();
    options.firstTurnIndex = static_cast<std::int16_t>(cmbFirstTurn_->currentIndex());
    options.dealIndex = static_cast<std::int16_t>(cmbDeal_->currentIndex());
    options.directionIndex = static_cast<std::int16_t>(cmbDirection_->currentIndex());

    // The name check comes before the reset: a refused Start must leave no seat marked as
    // playing, or leaving the program later would take it for a game in progress.
    const NameRefusal refusal = checkStartNames(options);
    if (refusal != NameRefusal::None) {
        table_.prompter().ask(nameRefusalMessage(refusal));
        if (refusal == NameRefusal::NameRequired) txtPlayerName_[1]->setFocus();
        return;
    }

    Game& game = table_.game();
    applyStrengthAtStart(table_, cmbStrength_, options.ratedMode == 1);
    resetGame(game);
    startGame(game, options);
    for (int seat = 2; seat <= 4; ++seat) txtPlayerName_[seat]->setText(qs(options.names[seat]));
    started_ = true;
    accept();
}

void runNewGame(TableControl& table) {
    FrmNewGame dialog(table, &table.mainWindow());
    dialog.exec();
}

}  // namespace kez::ui
