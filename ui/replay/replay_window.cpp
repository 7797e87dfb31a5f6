#include "ui/replay/replay_window.h"

#include <QDateTime>
#include <QProgressBar>
#include <QThread>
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

#include "engine/cards.h"
#include "engine/game.h"
#include "engine/pauses.h"
#include "review/kept_review.h"
#include "ui/base/language.h"
#include "ui/base/move_words.h"
#include "ui/replay/chance_chart.h"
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
    const double seconds = pauseSeconds(s, pauses::kReplayStep);
    return seconds <= 0 ? pauses::kReplayFastestStepMs : static_cast<int>(std::lround(seconds * 1000.0));
}

QString moveText(const review::MoveChance& move) {
    //: A move the review names: taking from the deck (or the penalty) rather than laying a card.
    if (move.cards.empty()) return ReplayWindow::tr("taking from the deck");
    QStringList cards;
    for (Card c : move.cards) cards << translated(cardPhrase(c));
    return listWords(cards);
}

QString points(double value) { return QLocale(currentLanguage()).toString(value, 'f', 1); }

}  // namespace

ReplayWindow::ReplayWindow(history::History& history, const history::StoredGame& game,
                           std::filesystem::path programFolder, float speedFactor, QWidget* parent)
    : QDialog(parent),
      history_(history),
      reader_(history.file(), history::Options{.readOnly = true}),
      game_(game),
      track_(game.end.record) {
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

    auto* reviewRow = new QHBoxLayout;
    //: Starts the review of the person's decisions in this game.
    cmdReview_ = new QPushButton(tr("&Review my play"), this);
    name(cmdReview_, "cmdReview", tr("Review my play"));
    cmdReview_->setAutoDefault(false);
    prgReview_ = new QProgressBar(this);
    name(prgReview_, "prgReview", tr("Review progress"));
    prgReview_->setVisible(false);
    //: Stops the review that is running.
    cmdCancelReview_ = new QPushButton(tr("Ca&ncel"), this);
    name(cmdCancelReview_, "cmdCancelReview", tr("Cancel the review"));
    cmdCancelReview_->setAutoDefault(false);
    cmdCancelReview_->setVisible(false);
    reviewRow->addWidget(cmdReview_);
    reviewRow->addWidget(prgReview_, 1);
    reviewRow->addWidget(cmdCancelReview_);
    right->addLayout(reviewRow);
    //: How the review judges a move: %1 and %2 percentage points of the chance of winning.
    lblThresholds_ = new QLabel(tr("A move that costs at least %1 points of your winning chance is an inaccuracy, "
                                   "at least %2 points a mistake.")
                                    .arg(review::kInaccuracyPoints)
                                    .arg(review::kMistakePoints),
                                this);
    name(lblThresholds_, "lblThresholds", tr("How moves are marked"));
    lblThresholds_->setWordWrap(true);
    right->addWidget(lblThresholds_);
    chartView_ = new ChanceChart(this);
    name(chartView_, "chartChance", tr("Line chart of your winning chance"));
    chartView_->setVisible(false);
    right->addWidget(chartView_);
    lblReview_ = new QLabel(this);
    name(lblReview_, "lblReview", tr("Review summary"));
    lblReview_->setWordWrap(true);
    lblReview_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    lblReview_->setVisible(false);
    right->addWidget(lblReview_);
    connect(cmdReview_, &QPushButton::clicked, this, &ReplayWindow::startReview);
    connect(cmdCancelReview_, &QPushButton::clicked, this, &ReplayWindow::cancelReview);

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
    setTabOrder(lstMoves_, cmdReview_);
    setTabOrder(cmdReview_, cmdCancelReview_);
    setTabOrder(cmdCancelReview_, lblReview_);
    setTabOrder(lblReview_, cmdClose_);

    const bool any = track_.ok();
    for (QWidget* w : {static_cast<QWidget*>(sldStep_), static_cast<QWidget*>(cmdFirst_),
                       static_cast<QWidget*>(cmdBack_), static_cast<QWidget*>(cmdPlay_),
                       static_cast<QWidget*>(cmdForward_), static_cast<QWidget*>(cmdLast_)})
        w->setEnabled(any);
    if (any) goTo(0);
    else refresh();
    // A game the rules could not follow to its end has no whole review.
    cmdReview_->setEnabled(any && track_.steps().faithful());
    reviewOptions_.strongSeats = game_.start.strongSeats;
    if (cmdReview_->isEnabled()) {
        review_ = keptReview();
        if (review_) showReview();
    }

    const QScreen* screen = QGuiApplication::primaryScreen();
    resize(openingSize(screen != nullptr ? screen->availableGeometry().size() : QSize(1024, 768)));
    lstMoves_->setFocus();
}

QSize ReplayWindow::openingSize(QSize available) { return QSize(1000, 700).boundedTo(available - QSize(20, 40)); }

ReplayWindow::~ReplayWindow() {
    if (thread_ != nullptr) {
        job_->cancel = true;
        thread_->wait();
        delete thread_;
    }
}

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
    // The table, when it has the focus, is heard with the step's words at every step.
    //: The replayed table to a screen reader: %1 the step ("Step 3 of 120"), %2 what happened.
    view_->setAccessibleName(tr("Table, %1: %2").arg(position, track_.words(step_)));
    sldStep_->setAccessibleDescription(position);
    chartView_->setStep(step_);
    cmdFirst_->setEnabled(step_ > 0);
    cmdBack_->setEnabled(step_ > 0);
    cmdForward_->setEnabled(step_ < track_.lastStep());
    cmdLast_->setEnabled(step_ < track_.lastStep());
}

void ReplayWindow::startReview() {
    if (thread_ != nullptr || !cmdReview_->isEnabled()) return;
    // A review kept meanwhile (another window, another copy of the program) is shown as it is.
    review_ = keptReview();
    if (review_) {
        showReview();
        return;
    }
    job_ = std::make_shared<ReviewJob>();
    const std::shared_ptr<ReviewJob> job = job_;
    const record::GameRecord record = track_.record();
    const review::ReviewOptions options = reviewOptions_;
    // The evaluator runs on its own thread with its own copies; it reaches the window only
    // through queued calls, and the history only from this thread once it is done.
    thread_ = QThread::create([job, record, options, this] {
        job->result = review::reviewGame(
            record, options,
            [this](std::size_t done, std::size_t total) {
                QMetaObject::invokeMethod(this, [this, done, total] { showProgress(done, total); }, Qt::QueuedConnection);
            },
            &job->cancel);
    });
    thread_->setObjectName(QStringLiteral("reviewThread"));
    connect(thread_, &QThread::finished, this, &ReplayWindow::reviewThreadDone);
    cmdReview_->setEnabled(false);
    prgReview_->setRange(0, 0);
    prgReview_->setValue(0);
    prgReview_->setVisible(true);
    cmdCancelReview_->setVisible(true);
    cmdCancelReview_->setEnabled(true);
    thread_->start(QThread::LowPriority);
    cmdCancelReview_->setFocus();
}

std::optional<review::ReviewResult> ReplayWindow::keptReview() {
    history::ReadResult<std::optional<review::ReviewResult>> kept =
        review::loadKeptReview(reader_, game_.id, track_.record(), reviewOptions_);
    if (kept.error && kept.error->kind != history::ReadError::Kind::Missing)
        notice_.tell(reader_.file(), kept.error->kind == history::ReadError::Kind::Damaged, kept.error->reason);
    return std::move(kept.value);
}

void ReplayWindow::cancelReview() {
    if (thread_ == nullptr) return;
    job_->cancel = true;
    cmdCancelReview_->setEnabled(false);
}

void ReplayWindow::showProgress(std::size_t done, std::size_t total) {
    if (thread_ == nullptr) return;
    prgReview_->setRange(0, static_cast<int>(total));
    prgReview_->setValue(static_cast<int>(done));
    //: The review's progress: %1 decisions judged of %2.
    prgReview_->setAccessibleDescription(tr("%1 of %2 decisions judged").arg(done).arg(total));
}

void ReplayWindow::reviewThreadDone() {
    if (thread_ == nullptr) return;
    thread_->wait();
    thread_->deleteLater();
    thread_ = nullptr;
    const std::shared_ptr<ReviewJob> job = std::move(job_);
    prgReview_->setVisible(false);
    cmdCancelReview_->setVisible(false);
    // Only a completed review is kept; a cancelled one leaves nothing behind.
    if (job->result && !job->cancel) {
        review_ = std::move(job->result);
        review::keepReview(history_, game_.id, *review_);
        showReview();
        lblReview_->setFocus();
        return;
    }
    cmdReview_->setEnabled(true);
    cmdReview_->setFocus();
    emit reviewEnded(false);
}

QString ReplayWindow::reviewSummary() const {
    if (!review_) return {};
    const review::ReviewSummary sum = review_->summary();
    //: The review's summary: %1 decisions with a choice, %2 inaccuracies, %3 mistakes, %4 the average cost in
    //: percentage points of the winning chance per decision.
    return tr("Decisions: %1. Inaccuracies: %2. Mistakes: %3. Average cost: %4 points per decision.")
        .arg(sum.decisions)
        .arg(sum.inaccuracies)
        .arg(sum.mistakes)
        .arg(points(sum.averageCost));
}

void ReplayWindow::showReview() {
    cmdReview_->setEnabled(false);
    //: The review button once the game has been reviewed.
    cmdReview_->setText(tr("Reviewed"));
    lblReview_->setText(reviewSummary());
    lblReview_->setAccessibleDescription(reviewSummary());
    lblReview_->setFocusPolicy(Qt::StrongFocus);
    lblReview_->setVisible(true);
    markMoves();
    fillChart();
    chartView_->setVisible(true);
    emit reviewEnded(true);
}

void ReplayWindow::markMoves() {
    for (const review::Decision& d : review_->decisions) {
        const review::Verdict verdict = d.counts() ? d.verdict() : review::Verdict::Good;
        if (verdict == review::Verdict::Good) continue;
        QListWidgetItem* item = lstMoves_->item(static_cast<int>(d.firstAction) + 1);
        if (item == nullptr) continue;
        const QString kind = verdict == review::Verdict::Mistake
                                 //: A move the review marks: it cost at least the mistake threshold.
                                 ? tr("Mistake")
                                 //: A move the review marks: it cost at least the inaccuracy threshold.
                                 : tr("Inaccuracy");
        //: A marked move in the list: %1 the move's words, %2 "Mistake" or "Inaccuracy", %3 what it cost in
        //: percentage points, %4 the best move, %5 its winning chance in percent.
        item->setText(tr("%1 [%2: costs %3 points; best was %4, %5 %]")
                          .arg(item->text(), kind, points(d.costPoints()), moveText(d.moves[d.best()]),
                               points(100.0 * d.chanceBefore())));
        item->setBackground(verdict == review::Verdict::Mistake ? QColor(255, 200, 200) : QColor(255, 236, 179));
        item->setForeground(Qt::black);
        item->setData(Qt::UserRole + 1, static_cast<int>(verdict));
    }
}

void ReplayWindow::fillChart() {
    QVector<QPointF> line, marked;
    QString first, last;
    for (const review::Decision& d : review_->decisions) {
        const double before = 100.0 * d.chanceBefore(), after = 100.0 * d.chanceAfter();
        line.append(QPointF(static_cast<double>(d.firstAction), before));
        line.append(QPointF(static_cast<double>(d.lastAction + 1), after));
        if (d.counts() && d.verdict() != review::Verdict::Good) marked.append(QPointF(static_cast<double>(d.lastAction + 1), after));
        if (first.isEmpty()) first = points(before);
        last = points(after);
    }
    chartView_->setChances(std::move(line), std::move(marked), track_.lastStep());
    chartView_->setStep(step_);
    //: The chart's description to a screen reader: %1 the winning chance at your first decision, %2 after your
    //: last, in percent.
    chartView_->setAccessibleDescription(
        review_->decisions.empty() ? tr("You made no decisions in this game.")
                                   : tr("Your winning chance went from %1 % at your first decision to %2 % after your last.")
                                         .arg(first, last));
}

}  // namespace kez::ui
