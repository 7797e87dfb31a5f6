#include "ui/history/statistics_window.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "ui/base/language.h"
#include "ui/history/statistics_charts.h"

namespace kez::ui {

namespace {

// Numbers and dates as the language in use writes them, whatever the system's locale.
QLocale shownLocale() { return QLocale(currentLanguage()); }

enum FigureIndex { Games, Wins, WinShare, AverageCardPoints, CurrentStreak, BestStreak, VsNormal, VsStrong, FigureCount };

QString percent(double share) {
    //: A share in percent; %1 the number.
    return QCoreApplication::translate("kez::ui::StatisticsWindow", "%1 %").arg(shownLocale().toString(share * 100.0, 'f', 1));
}

QString dateOf(std::int64_t secondsSince1970) {
    return shownLocale().toString(QDateTime::fromSecsSinceEpoch(secondsSince1970).date(), QLocale::ShortFormat);
}

QString placeName(int place) {
    switch (place) {
        //: A placing in the bar chart and its table.
        case 1: return QCoreApplication::translate("kez::ui::StatisticsWindow", "Winner");
        //: A placing in the bar chart and its table: second place.
        case 2: return QCoreApplication::translate("kez::ui::StatisticsWindow", "2nd");
        //: A placing in the bar chart and its table: third place.
        case 3: return QCoreApplication::translate("kez::ui::StatisticsWindow", "3rd");
        //: A placing in the bar chart and its table: last place.
        default: return QCoreApplication::translate("kez::ui::StatisticsWindow", "Loser");
    }
}

void name(QWidget* w, const char* objectName, const QString& accessibleName) {
    w->setObjectName(QString::fromLatin1(objectName));
    w->setAccessibleName(accessibleName);
}

}  // namespace

// The rating after each game, as rows a table reads without copying them: a long rated
// history has thousands.
class RatingTableModel final : public QAbstractTableModel {
public:
    explicit RatingTableModel(QObject* parent) : QAbstractTableModel(parent) {}
    void setPoints(std::vector<history::RatingPoint> points) {
        beginResetModel();
        points_ = std::move(points);
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(points_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::TextAlignmentRole)
            return index.column() == 1 ? QVariant() : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
        if (role != Qt::DisplayRole) return {};
        const history::RatingPoint& p = points_[static_cast<std::size_t>(index.row())];
        switch (index.column()) {
            case 0: return index.row() + 1;
            case 1: return dateOf(p.at);
            default: return shownLocale().toString(p.rating, 'f', 0);
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
        switch (section) {
            //: A column of the rating table: the game's number in the list.
            case 0: return StatisticsWindow::tr("Game");
            //: A column of the rating table: the day the game was played.
            case 1: return StatisticsWindow::tr("Date");
            //: A column of the rating table: the rating after the game.
            default: return StatisticsWindow::tr("Rating");
        }
    }

private:
    std::vector<history::RatingPoint> points_;
};

StatisticsWindow::StatisticsWindow(history::History& history, const std::vector<std::string>& screenNames,
                                   const std::string& preferredName, QWidget* parent)
    : QDialog(parent), reader_(history.file(), history::Options{.readOnly = true}), names_(screenNames) {
    setObjectName(QStringLiteral("frmStatistics"));
    setWindowTitle(tr("Statistics"));
    setAccessibleName(tr("Statistics"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    //: The list that chooses whose games the window shows.
    auto* lblShow = new QLabel(tr("&Games of:"), this);
    name(lblShow, "lblShow", tr("Games of"));
    cmbShow_ = new QComboBox(this);
    name(cmbShow_, "cmbShow", tr("Games of"));
    //: The entry of the list for every game played without rating.
    cmbShow_->addItem(tr("Unrated play"));
    int start = 0;
    for (std::size_t k = 0; k < names_.size(); ++k) {
        //: An entry of the list: %1 a screen name.
        cmbShow_->addItem(tr("Rated play of %1").arg(QString::fromStdString(names_[k])));
        if (!preferredName.empty() && names_[k] == preferredName) start = static_cast<int>(k + 1);
    }
    lblShow->setBuddy(cmbShow_);
    top->addWidget(lblShow);
    top->addWidget(cmbShow_, 1);
    layout->addLayout(top);

    tabs_ = new QTabWidget(this);
    name(tabs_, "tabStatistics", tr("Statistics"));
    layout->addWidget(tabs_, 1);

    // The figures.
    auto* pageSummary = new QWidget(tabs_);
    name(pageSummary, "pageSummary", tr("Summary"));
    auto* grid = new QGridLayout(pageSummary);
    static const std::array<const char*, FigureCount> kCaptions{
        QT_TR_NOOP("Games:"),
        QT_TR_NOOP("Wins:"),
        QT_TR_NOOP("Win share:"),
        QT_TR_NOOP("Average card points:"),
        QT_TR_NOOP("Current winning streak:"),
        QT_TR_NOOP("Best winning streak:"),
        QT_TR_NOOP("Win share against Normal computers:"),
        QT_TR_NOOP("Win share against Strong computers:")};
    static const std::array<const char*, FigureCount> kNames{"Games", "Wins", "WinShare", "AverageCardPoints",
                                                              "CurrentStreak", "BestStreak", "VsNormal", "VsStrong"};
    for (int k = 0; k < FigureCount; ++k) {
        Figure f;
        const QString caption = tr(kCaptions[static_cast<std::size_t>(k)]);
        QString bare = caption;
        bare.chop(1);
        f.caption = new QLabel(caption, pageSummary);
        f.value = new QLabel(pageSummary);
        const QByteArray id = kNames[static_cast<std::size_t>(k)];
        name(f.caption, ("cap" + id).constData(), bare);
        name(f.value, ("val" + id).constData(), bare);
        f.value->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        f.value->setFocusPolicy(Qt::StrongFocus);
        f.caption->setBuddy(f.value);
        grid->addWidget(f.caption, k, 0);
        grid->addWidget(f.value, k, 1);
        figures_.push_back(f);
    }
    lblSummary_ = new QLabel(pageSummary);
    name(lblSummary_, "lblSummary", tr("Summary"));
    lblSummary_->setWordWrap(true);
    lblSummary_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    lblSummary_->setFocusPolicy(Qt::StrongFocus);
    // A line's gap between the figures and the same in sentences.
    grid->setRowMinimumHeight(FigureCount, fontMetrics().height());
    grid->addWidget(lblSummary_, FigureCount + 1, 0, 1, 2);
    grid->setRowStretch(FigureCount + 2, 1);
    grid->setColumnStretch(1, 1);
    //: A page of the window: the figures in words.
    tabs_->addTab(pageSummary, tr("&Summary"));

    // The placings: a bar chart and the same numbers as a table.
    auto* pagePlacings = new QWidget(tabs_);
    name(pagePlacings, "pagePlacings", tr("Placings"));
    auto* placingsLayout = new QHBoxLayout(pagePlacings);
    placingsChart_ = new PlacingsChart(pagePlacings);
    name(placingsChart_, "chartPlacings", tr("Bar chart of placings"));
    tblPlacings_ = new QTableWidget(4, 2, pagePlacings);
    name(tblPlacings_, "tblPlacings", tr("Placings"));
    //: The columns of the table of placings.
    tblPlacings_->setHorizontalHeaderLabels({tr("Placing"), tr("Games")});
    tblPlacings_->verticalHeader()->hide();
    tblPlacings_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblPlacings_->setTabKeyNavigation(false);
    tblPlacings_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tblPlacings_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    placingsLayout->addWidget(placingsChart_, 1);
    placingsLayout->addWidget(tblPlacings_);
    //: A page of the window: how often each placing was reached.
    tabs_->addTab(pagePlacings, tr("&Placings"));

    // The rating over time (rated play only).
    pageRating_ = new QWidget(tabs_);
    name(pageRating_, "pageRating", tr("Rating over time"));
    auto* ratingLayout = new QHBoxLayout(pageRating_);
    ratingChart_ = new RatingChart(pageRating_);
    name(ratingChart_, "chartRating", tr("Line chart of the rating over time"));
    ratingModel_ = new RatingTableModel(this);
    tblRating_ = new QTableView(pageRating_);
    name(tblRating_, "tblRating", tr("Rating after each game"));
    tblRating_->setModel(ratingModel_);
    tblRating_->verticalHeader()->hide();
    tblRating_->setTabKeyNavigation(false);
    tblRating_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tblRating_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    ratingLayout->addWidget(ratingChart_, 1);
    ratingLayout->addWidget(tblRating_);
    //: A page of the window: the rating after each rated game.
    tabs_->addTab(pageRating_, tr("&Rating"));

    cmdClose_ = new QPushButton(tr("&Close"), this);
    name(cmdClose_, "cmdClose", tr("Close"));
    cmdClose_->setDefault(true);
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::accept);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdClose_);
    layout->addLayout(bottom);

    connect(cmbShow_, &QComboBox::currentIndexChanged, this, &StatisticsWindow::choose);
    cmbShow_->setCurrentIndex(start);
    if (start == 0) choose(0);
    resize(720, 520);
    cmbShow_->setFocus();
}

StatisticsWindow::~StatisticsWindow() = default;

void StatisticsWindow::choose(int index) {
    if (index < 0 || index > static_cast<int>(names_.size())) return;
    if (cmbShow_->currentIndex() != index) {
        cmbShow_->setCurrentIndex(index);  // runs this again through the signal
        return;
    }
    rated_ = index > 0;
    history::StatisticsQuery query;
    query.rated = rated_;
    if (rated_) query.screenName = names_[static_cast<std::size_t>(index - 1)];
    history::ReadResult<history::Statistics> read = reader_.statistics(query);
    if (read.error && read.error->kind != history::ReadError::Kind::Missing)
        notice_.tell(reader_.file(), read.error->kind == history::ReadError::Kind::Damaged, read.error->reason);
    statistics_ = std::move(read.value);
    fill();
}

void StatisticsWindow::fill() {
    const history::Statistics& st = statistics_;
    const QLocale locale = shownLocale();
    const std::array<QString, FigureCount> values{
        locale.toString(st.games),
        locale.toString(st.wins),
        percent(st.winShare),
        locale.toString(st.averageCardPoints, 'f', 1),
        locale.toString(st.currentStreak),
        locale.toString(st.bestStreak),
        //: %1 a share in percent, %n the number of games it was reached in.
        tr("%1 of %n game(s)", nullptr, st.gamesAgainstNormal).arg(percent(st.winShareAgainstNormal())),
        tr("%1 of %n game(s)", nullptr, st.gamesAgainstStrong).arg(percent(st.winShareAgainstStrong()))};
    for (int k = 0; k < FigureCount; ++k) {
        const bool shown = !rated_ || (k != VsNormal && k != VsStrong);
        figures_[static_cast<std::size_t>(k)].caption->setVisible(shown);
        figures_[static_cast<std::size_t>(k)].value->setVisible(shown);
        figures_[static_cast<std::size_t>(k)].value->setText(values[static_cast<std::size_t>(k)]);
    }
    fillPlacings();
    fillRating();
    const QString text = summary();
    lblSummary_->setText(text);
    lblSummary_->setAccessibleDescription(text);
    tabs_->setTabVisible(tabs_->indexOf(pageRating_), rated_);
}

QString StatisticsWindow::summary() const {
    const history::Statistics& st = statistics_;
    QStringList parts;
    const QString whose = rated_ ? tr("Rated play of %1").arg(cmbShow_->currentIndex() > 0
                                                                  ? QString::fromStdString(names_[static_cast<std::size_t>(cmbShow_->currentIndex() - 1)])
                                                                  : QString())
                                 : tr("Unrated play");
    //: The first sentence of the summary: %1 whose games ("Unrated play", "Rated play of Anna"), %n how many.
    parts << tr("%1: %n game(s) played.", nullptr, st.games).arg(whose);
    if (st.games == 0) return parts.join(QLatin1Char(' '));
    //: %1 the share of wins in percent.
    parts << tr("%n win(s), a win share of %1.", nullptr, st.wins).arg(percent(st.winShare));
    parts << placingsText();
    parts << tr("Average card points: %1.").arg(shownLocale().toString(st.averageCardPoints, 'f', 1));
    //: %1 the wins in a row up to the latest game, %2 the most wins in a row.
    parts << tr("Current winning streak %1, best %2.").arg(st.currentStreak).arg(st.bestStreak);
    if (rated_) {
        if (!st.ratingOverTime.empty()) {
            const auto [low, high] = std::minmax_element(st.ratingOverTime.begin(), st.ratingOverTime.end(),
                                                         [](const auto& a, const auto& b) { return a.rating < b.rating; });
            //: %1 the rating after the latest game, %2 the lowest, %3 the highest.
            parts << tr("Rating now %1, lowest %2, highest %3.")
                         .arg(shownLocale().toString(st.ratingOverTime.back().rating, 'f', 0),
                              shownLocale().toString(low->rating, 'f', 0), shownLocale().toString(high->rating, 'f', 0));
        }
    } else {
        //: %1 a share in percent, %n how many games were played against computers that all played Normal.
        parts << tr("Against Normal computers: %1 of %n game(s) won.", nullptr, st.gamesAgainstNormal)
                     .arg(percent(st.winShareAgainstNormal()));
        //: %1 a share in percent, %n how many games were played against computers that all played Strong.
        parts << tr("Against Strong computers: %1 of %n game(s) won.", nullptr, st.gamesAgainstStrong)
                     .arg(percent(st.winShareAgainstStrong()));
    }
    return parts.join(QLatin1Char(' '));
}

QString StatisticsWindow::placingsText() const {
    const history::Statistics& st = statistics_;
    //: The placings in words: %1 .. %4 how often each was reached.
    return tr("Placings: winner %1, 2nd %2, 3rd %3, loser %4.")
        .arg(st.placings[1])
        .arg(st.placings[2])
        .arg(st.placings[3])
        .arg(st.placings[4]);
}

void StatisticsWindow::fillPlacings() {
    const history::Statistics& st = statistics_;
    for (int place = 1; place <= 4; ++place) {
        const int n = st.placings[static_cast<std::size_t>(place)];
        auto* caption = new QTableWidgetItem(placeName(place));
        auto* count = new QTableWidgetItem(shownLocale().toString(n));
        count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tblPlacings_->setItem(place - 1, 0, caption);
        tblPlacings_->setItem(place - 1, 1, count);
    }
    std::array<int, 4> counts{};
    QStringList names;
    for (int place = 1; place <= 4; ++place) {
        counts[static_cast<std::size_t>(place - 1)] = st.placings[static_cast<std::size_t>(place)];
        names << placeName(place);
    }
    //: The title of the bar chart.
    placingsChart_->setPlacings(tr("Placings"), counts, names, shownLocale());
    placingsChart_->setAccessibleDescription(placingsText());
}

void StatisticsWindow::fillRating() {
    const std::vector<history::RatingPoint>& points = statistics_.ratingOverTime;
    ratingModel_->setPoints(rated_ ? points : std::vector<history::RatingPoint>{});
    const bool none = !rated_ || points.empty();
    QString description = tr("No rated games yet.");
    if (!none) {
        //: The accessible description of the line chart: %n games, %1 the first rating, %2 the latest.
        description = tr("The rating after each of %n rated game(s), from %1 to %2.", nullptr,
                         static_cast<int>(points.size()))
                          .arg(shownLocale().toString(points.front().rating, 'f', 0),
                               shownLocale().toString(points.back().rating, 'f', 0));
    }
    ratingChart_->setAccessibleDescription(description);
    QVector<QPointF> line;
    if (!none) {
        line.reserve(static_cast<qsizetype>(points.size()));
        for (const history::RatingPoint& p : points) line.append(QPointF(static_cast<double>(p.at), p.rating));
    }
    //: The title of the line chart.
    ratingChart_->setRatings(tr("Rating over time"), std::move(line), shownLocale());
}

}  // namespace kez::ui
