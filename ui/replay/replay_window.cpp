#include "ui/replay/replay_window.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "engine/game.h"
#include "ui/base/language.h"
#include "ui/replay/replay_view.h"

namespace kez::ui {

namespace {

void name(QWidget* w, const char* objectName, const QString& accessibleName) {
    w->setObjectName(QString::fromLatin1(objectName));
    w->setAccessibleName(accessibleName);
}

// Play shows each step as long as a computer seat pauses between its steps at this speed.
int intervalFor(float speedFactor) {
    GameState s;
    s.speedFactor = speedFactor;
    s.stillPlaying[1] = true;
    const double seconds = pauseSeconds(s, 1.5);
    return seconds <= 0 ? 100 : static_cast<int>(std::lround(seconds * 1000.0));
}

}  // namespace

ReplayWindow::ReplayWindow(history::History& history, const history::StoredGame& game,
                           std::filesystem::path programFolder, float speedFactor, QWidget* parent)
    : QDialog(parent), history_(history), game_(game), track_(game.end.record) {
    setObjectName(QStringLiteral("frmReplay"));
    const QString when = QLocale(currentLanguage())
                             .toString(QDateTime::fromSecsSinceEpoch(game.start.startedAt), QLocale::ShortFormat);
    //: The title of the replay window: %1 the date and time the game was played.
    setWindowTitle(tr("Replay of the game of %1").arg(when));
    setAccessibleName(windowTitle());

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    layout->addLayout(left, 3);

    view_ = new ReplayView(std::move(programFolder), this);
    left->addWidget(view_, 1);

    auto* stepRow = new QHBoxLayout;
    //: The slider over every step of the replayed game.
    auto* lblStep = new QLabel(tr("&Step:"), this);
    name(lblStep, "lblStep", tr("Step"));
    sldStep_ = new QSlider(Qt::Horizontal, this);
    name(sldStep_, "sldStep", tr("Step"));
    sldStep_->setRange(0, std::max(0, track_.lastStep()));
    sldStep_->setPageStep(10);
    lblStep->setBuddy(sldStep_);
    lblPosition_ = new QLabel(this);
    name(lblPosition_, "lblPosition", tr("Step"));
    lblPosition_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000 / 0000")));
    stepRow->addWidget(lblStep);
    stepRow->addWidget(sldStep_, 1);
    stepRow->addWidget(lblPosition_);
    left->addLayout(stepRow);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* objectName, const QString& caption, const QString& accessible,
                            const QString& tip) {
        auto* b = new QPushButton(caption, this);
        name(b, objectName, accessible);
        b->setToolTip(tip);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    //: Goes to the deal of the replayed game.
    cmdFirst_ = button("cmdFirst", tr("&First"), tr("First step"), tr("The deal (Home)"));
    //: Goes one step back.
    cmdBack_ = button("cmdBack", tr("&Back"), tr("Step back"), tr("One step back (Left)"));
    //: Steps on by itself, one step after another.
    cmdPlay_ = button("cmdPlay", tr("&Play"), tr("Play"), tr("Step on by itself at the game's speed"));
    //: Goes one step on.
    cmdForward_ = button("cmdForward", tr("For&ward"), tr("Step forward"), tr("One step on (Right)"));
    //: Goes to the end of the replayed game.
    cmdLast_ = button("cmdLast", tr("&Last"), tr("Last step"), tr("The end of the game (End)"));
    left->addLayout(buttons);

    auto* right = new QVBoxLayout;
    layout->addLayout(right, 2);
    //: The list of every step of the replayed game, in words.
    auto* lblMoves = new QLabel(tr("&Moves:"), this);
    name(lblMoves, "lblMoves", tr("Moves"));
    lstMoves_ = new QListWidget(this);
    name(lstMoves_, "lstMoves", tr("Moves"));
    lstMoves_->setWordWrap(true);
    lstMoves_->setUniformItemSizes(false);
    lstMoves_->setTextElideMode(Qt::ElideNone);
    lstMoves_->setMinimumWidth(220);
    lblMoves->setBuddy(lstMoves_);
    for (int k = 0; k < track_.stepCount(); ++k) {
        //: An entry of the list of moves: %1 the step's number, %2 what happened, in sentences.
        auto* item = new QListWidgetItem(k == 0 ? tr("Deal: %1").arg(track_.words(0))
                                                : tr("%1. %2").arg(k).arg(track_.words(k)),
                                         lstMoves_);
        item->setData(Qt::UserRole, k);
    }
    right->addWidget(lblMoves);
    right->addWidget(lstMoves_, 1);
    if (!track_.problem().isEmpty()) {
        auto* lblProblem = new QLabel(track_.problem(), this);
        name(lblProblem, "lblProblem", tr("Problem"));
        lblProblem->setWordWrap(true);
        right->addWidget(lblProblem);
    }

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    cmdClose_ = new QPushButton(tr("&Close"), this);
    name(cmdClose_, "cmdClose", tr("Close"));
    cmdClose_->setAutoDefault(false);
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addWidget(cmdClose_);
    right->addLayout(bottom);

    connect(cmdFirst_, &QPushButton::clicked, this, [this] { goTo(0); });
    connect(cmdBack_, &QPushButton::clicked, this, [this] { goTo(step_ - 1); });
    connect(cmdForward_, &QPushButton::clicked, this, [this] { goTo(step_ + 1); });
    connect(cmdLast_, &QPushButton::clicked, this, [this] { goTo(track_.lastStep()); });
    connect(cmdPlay_, &QPushButton::clicked, this, [this] { setPlaying(!playing()); });
    connect(sldStep_, &QSlider::valueChanged, this, [this](int value) { goTo(value); });
    connect(lstMoves_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) goTo(row);
    });
    // The arrow keys step wherever the focus is in the window, as the buttons' tips say.
    const auto key = [this](int k, auto slot) {
        auto* shortcut = new QShortcut(QKeySequence(k), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, slot);
    };
    key(Qt::Key_Left, [this] { goTo(step_ - 1); });
    key(Qt::Key_Right, [this] { goTo(step_ + 1); });
    key(Qt::Key_Home, [this] { goTo(0); });
    key(Qt::Key_End, [this] { goTo(track_.lastStep()); });

    playTimer_.setInterval(intervalFor(speedFactor));
    connect(&playTimer_, &QTimer::timeout, this, [this] {
        if (step_ >= track_.lastStep()) setPlaying(false);
        else goTo(step_ + 1);
    });

    setTabOrder(view_, sldStep_);
    setTabOrder(sldStep_, cmdFirst_);
    setTabOrder(cmdFirst_, cmdBack_);
    setTabOrder(cmdBack_, cmdPlay_);
    setTabOrder(cmdPlay_, cmdForward_);
    setTabOrder(cmdForward_, cmdLast_);
    setTabOrder(cmdLast_, lstMoves_);
    setTabOrder(lstMoves_, cmdClose_);

    const bool any = track_.ok();
    for (QWidget* w : {static_cast<QWidget*>(sldStep_), static_cast<QWidget*>(cmdFirst_),
                       static_cast<QWidget*>(cmdBack_), static_cast<QWidget*>(cmdPlay_),
                       static_cast<QWidget*>(cmdForward_), static_cast<QWidget*>(cmdLast_)})
        w->setEnabled(any);
    if (any) goTo(0);
    else refresh();

    // As large as the screen allows, up to a roomy default.
    QSize size(1000, 700);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(20, 40));
    resize(size);
    lstMoves_->setFocus();
}

ReplayWindow::~ReplayWindow() = default;

void ReplayWindow::goTo(int step) {
    if (!track_.ok()) return;
    step = std::clamp(step, 0, track_.lastStep());
    if (step == step_) return;
    step_ = step;
    refresh();
}

void ReplayWindow::setPlaying(bool on) {
    if (on && track_.ok()) {
        if (step_ >= track_.lastStep()) goTo(0);
        playTimer_.start();
    } else {
        playTimer_.stop();
    }
    //: The Play button while the replay steps on by itself: stops it.
    cmdPlay_->setText(playing() ? tr("&Pause") : tr("&Play"));
    cmdPlay_->setAccessibleName(playing() ? tr("Pause") : tr("Play"));
}

void ReplayWindow::refresh() {
    if (!track_.ok()) {
        view_->setState(nullptr);
        lblPosition_->setText(QString());
        return;
    }
    view_->setState(&track_.state(step_));
    {
        const QSignalBlocker blockSlider(sldStep_);
        sldStep_->setValue(step_);
    }
    {
        const QSignalBlocker blockList(lstMoves_);
        lstMoves_->setCurrentRow(step_);
    }
    lstMoves_->scrollToItem(lstMoves_->item(step_));
    //: Where the replay stands: %1 the step shown, %2 the last step.
    lblPosition_->setText(tr("%1 / %2").arg(step_).arg(track_.lastStep()));
    //: The same for a screen reader.
    const QString position = tr("Step %1 of %2").arg(step_).arg(track_.lastStep());
    lblPosition_->setAccessibleName(position);
    sldStep_->setAccessibleDescription(position);
    cmdFirst_->setEnabled(step_ > 0);
    cmdBack_->setEnabled(step_ > 0);
    cmdForward_->setEnabled(step_ < track_.lastStep());
    cmdLast_->setEnabled(step_ < track_.lastStep());
}

}  // namespace kez::ui
