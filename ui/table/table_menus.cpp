// The table window's menus: the menu bar it builds, each item kept by its name and index, and
// what the Surface, Speed and Sound menus change on the table and in the settings.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>

#include <array>

#include "ai/strong_player.h"
#include "engine/pauses.h"
#include "ui/assist/assist.h"
#include "ui/base/art_files.h"
#include "ui/help/help_viewer.h"
#include "ui/table/table_window.h"

namespace kez::ui {

namespace {

// Captions in English; the menus show them translated.
struct Surface {
    const char* caption;
    const char* picture;
};
constexpr std::array<Surface, 5> kSurfaces{{{QT_TRANSLATE_NOOP("kez::ui::TableWindow", "Green Carpet"), "carpet.jpg"},
                                            {QT_TRANSLATE_NOOP("kez::ui::TableWindow", "Wood Table"), "wood.jpg"},
                                            {QT_TRANSLATE_NOOP("kez::ui::TableWindow", "Glass Table"), "glassybig.jpg"},
                                            {QT_TRANSLATE_NOOP("kez::ui::TableWindow", "Tiles"), "bathtile1big.jpg"},
                                            {QT_TRANSLATE_NOOP("kez::ui::TableWindow", "Brick"), "brick.jpg"}}};

// The speeds by speedIndex 1..4; how fast each is, is the game's (pauses::kSpeedFactors).
constexpr std::array<const char*, 4> kSpeedCaptions{
    QT_TRANSLATE_NOOP("kez::ui::TableWindow", "Slower"), QT_TRANSLATE_NOOP("kez::ui::TableWindow", "Normal"),
    QT_TRANSLATE_NOOP("kez::ui::TableWindow", "Faster"), QT_TRANSLATE_NOOP("kez::ui::TableWindow", "Fastest")};
static_assert(kSpeedCaptions.size() == pauses::kSpeedFactors.size());
constexpr int kSpeedCount = static_cast<int>(kSpeedCaptions.size());
constexpr int kSurfaceCount = static_cast<int>(kSurfaces.size());

// The Sound menu's volumes by index 1..3, as the options file names them and as the menu
// shows them.
struct VolumeChoice {
    sound::Volume volume;
    const char* name;
    const char* caption;
};
constexpr std::array<VolumeChoice, 3> kVolumes{{
    //: How loud the sound effects play: the quietest of three.
    {sound::Volume::Low, "low", QT_TRANSLATE_NOOP("kez::ui::TableWindow", "&Low")},
    {sound::Volume::Medium, "medium", QT_TRANSLATE_NOOP("kez::ui::TableWindow", "&Medium")},
    {sound::Volume::High, "high", QT_TRANSLATE_NOOP("kez::ui::TableWindow", "&High")},
}};
constexpr int kVolumeCount = static_cast<int>(kVolumes.size());

// The game's own options beside its data files (the strength choice keeps its own there too).
constexpr const char* kOptionsFile = "options.ini";
constexpr const char* kSoundOnKey = "sound/on";
constexpr const char* kVolumeKey = "sound/volume";

QString optionsFile(const std::filesystem::path& dataFolder) {
    return QString::fromStdU16String((dataFolder / kOptionsFile).u16string());
}

// Medium for a name the file should not hold.
int volumeIndexNamed(const QString& name) {
    for (int k = 1; k <= kVolumeCount; ++k)
        if (name == QLatin1String(kVolumes[static_cast<std::size_t>(k - 1)].name)) return k;
    return 2;
}

}  // namespace

QAction* TableWindow::addMenuItem(QMenu* menu, const QString& name, int index, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    if (index != 0) action->setProperty("index", index);
    QVector<QAction*>& list = menus_[name];
    if (list.size() <= index) list.resize(index + 1);
    list[index] = action;
    return action;
}

QAction* TableWindow::menuItem(const QString& name, int index) const {
    const auto it = menus_.constFind(name);
    if (it == menus_.cend() || index < 0 || index >= it->size()) return nullptr;
    return it->at(index);
}

void TableWindow::buildMenus() {
    QMenu* gameMenu = menuBar()->addMenu(tr("&Game"));
    gameMenu->setObjectName(QStringLiteral("mnuGame"));
    QAction* item = addMenuItem(gameMenu, QStringLiteral("mnuNew"), 0, tr("&New Game"));
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(item, &QAction::triggered, this, &TableWindow::openNewGame);
    //: Ends the game in progress without a result.
    item = addMenuItem(gameMenu, QStringLiteral("mnuCancel"), 0, tr("&Cancel Game"));
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    item->setEnabled(false);
    connect(item, &QAction::triggered, this, [this] { exitOrCancel(2); });
    //: Goes on with the unrated game that was left unfinished when the program last closed.
    item = addMenuItem(gameMenu, QStringLiteral("mnuResume"), 0, tr("&Resume Game"));
    item->setEnabled(false);
    connect(item, &QAction::triggered, this, &TableWindow::resumeGame);
    gameMenu->addSeparator()->setObjectName(QStringLiteral("mnuIndex1"));
    //: Opens the window of the ratings of every screen name.
    item = addMenuItem(gameMenu, QStringLiteral("mnuSB"), 0, tr("Scoreboard.."));
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(item, &QAction::triggered, this, &TableWindow::openScoreboard);
    //: Opens the window of the statistics of the games played.
    item = addMenuItem(gameMenu, QStringLiteral("mnuStatistics"), 0, tr("S&tatistics..."));
    connect(item, &QAction::triggered, this, &TableWindow::openStatistics);
    //: Opens the list of the games played, each of which can be replayed step by step.
    item = addMenuItem(gameMenu, QStringLiteral("mnuPastGames"), 0, tr("&Past Games..."));
    connect(item, &QAction::triggered, this, &TableWindow::openPastGames);
    gameMenu->addSeparator()->setObjectName(QStringLiteral("mnuIndex2"));
    //: Ends the program.
    item = addMenuItem(gameMenu, QStringLiteral("mnuExit"), 0, tr("Exit Game"));
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(item, &QAction::triggered, this, [this] { exitOrCancel(1); });
    // The hint thinks as the Strong seats do, so whoever fixes their playouts fixes its too.
    assist_ = new Assist(*this, gameMenu,
                         [this](const GameState& s, Seat seat) { return strongestMove(s, seat, *players_.memory, players_.strong); });

    //: The menu of the pictures the table can be covered with.
    QMenu* surfaceMenu = menuBar()->addMenu(tr("Surface"));
    surfaceMenu->setObjectName(QStringLiteral("mnuSurface"));
    for (int k = 1; k <= kSurfaceCount; ++k) {
        item = addMenuItem(surfaceMenu, QStringLiteral("mnuSurfaceIndex"), k,
                           tr(kSurfaces[static_cast<std::size_t>(k - 1)].caption));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, k] { chooseSurface(k); });
    }

    //: The menu of how fast the computer players play.
    QMenu* speedMenu = menuBar()->addMenu(tr("Speed"));
    speedMenu->setObjectName(QStringLiteral("mnuSpeed"));
    for (int k = 1; k <= kSpeedCount; ++k) {
        item = addMenuItem(speedMenu, QStringLiteral("mnuSpeedIndex"), k,
                           tr(kSpeedCaptions[static_cast<std::size_t>(k - 1)]));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, k] { clickSpeed(k); });
    }
    speedMenu->addSeparator()->setObjectName(QStringLiteral("mnuIndex3"));
    //: When checked, the game plays at full speed once you have no cards left.
    item = addMenuItem(speedMenu, QStringLiteral("mnuSpeedMax"), 0, tr("Speed Max when Finish"));
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, &TableWindow::toggleSpeedMax);

    //: The menu of the manual and of the window about the program.
    QMenu* helpMenu = menuBar()->addMenu(tr("Help"));
    helpMenu->setObjectName(QStringLiteral("mnuHelp"));
    //: The item that opens the manual, which is in English in every language: say so.
    item = addMenuItem(helpMenu, QStringLiteral("mnuHelpTopic"), 0, tr("Help", "opens the manual"));
    item->setShortcut(QKeySequence(Qt::Key_F1));
    connect(item, &QAction::triggered, this, [this] { showManual(this, session_.programFolder / art::kManual); });
    //: Opens the window about the program.
    item = addMenuItem(helpMenu, QStringLiteral("mnuAbout"), 0, tr("About"));
    connect(item, &QAction::triggered, this, &TableWindow::openAbout);
}

void TableWindow::buildSoundMenu() {
    const QSettings settings(optionsFile(session_.dataFolder), QSettings::IniFormat);
    soundOn_ = settings.value(QLatin1String(kSoundOnKey), true).toBool();
    const int volumeIndex = volumeIndexNamed(settings.value(QLatin1String(kVolumeKey)).toString());
    volume_ = kVolumes[static_cast<std::size_t>(volumeIndex - 1)].volume;

    //: The submenu of the sound effects of the table, in the settings menu.
    QMenu* menu = settingsMenu()->addMenu(tr("&Sound"));
    menu->setObjectName(QStringLiteral("mnuSound"));
    //: When checked, the table plays its sound effects.
    QAction* item = addMenuItem(menu, QStringLiteral("mnuSoundOn"), 0, tr("Sound &On"));
    item->setCheckable(true);
    item->setChecked(soundOn_);
    connect(item, &QAction::triggered, this, &TableWindow::toggleSound);
    menu->addSeparator()->setObjectName(QStringLiteral("mnuSoundSeparator"));
    auto* volumes = new QActionGroup(menu);
    volumes->setExclusive(true);
    for (int k = 1; k <= kVolumeCount; ++k) {
        item = addMenuItem(menu, QStringLiteral("mnuVolumeIndex"), k, tr(kVolumes[static_cast<std::size_t>(k - 1)].caption));
        item->setCheckable(true);
        item->setChecked(k == volumeIndex);
        volumes->addAction(item);
        connect(item, &QAction::triggered, this, [this, k] { chooseVolume(k); });
    }
}

void TableWindow::setSoundPlayer(std::unique_ptr<sound::SoundPlayer> player) {
    if (!player) player = std::make_unique<sound::SilentPlayer>();
    player->setVolume(volume_);
    player->setMuted(!soundOn_);
    sounds_.setPlayer(player.get());
    player_ = std::move(player);
}

void TableWindow::toggleSound() {
    // The action toggled its own check mark before this runs.
    soundOn_ = menuItem(QStringLiteral("mnuSoundOn"))->isChecked();
    player_->setMuted(!soundOn_);
    saveSoundSettings();
}

void TableWindow::chooseVolume(int index) {
    if (index < 1 || index > kVolumeCount) return;
    volume_ = kVolumes[static_cast<std::size_t>(index - 1)].volume;
    player_->setVolume(volume_);
    saveSoundSettings();
}

void TableWindow::saveSoundSettings() {
    QSettings settings(optionsFile(session_.dataFolder), QSettings::IniFormat);
    settings.setValue(QLatin1String(kSoundOnKey), soundOn_);
    for (const VolumeChoice& v : kVolumes)
        if (v.volume == volume_) settings.setValue(QLatin1String(kVolumeKey), QLatin1String(v.name));
    settings.sync();
}

QMenu* TableWindow::settingsMenu() {
    if (settingsMenu_ == nullptr) {
        //: The menu of the game's own settings, after Help.
        settingsMenu_ = menuBar()->addMenu(tr("Se&ttings"));
        settingsMenu_->setObjectName(QStringLiteral("mnuSettings"));
    }
    return settingsMenu_;
}

void TableWindow::buildAnimationMenu() {
    //: The submenu of how the cards move over the table.
    QMenu* menu = settingsMenu()->addMenu(tr("&Animation"));
    menu->setObjectName(QStringLiteral("mnuAnimationMenu"));
    auto* group = new QActionGroup(menu);
    // By Animation, Off first.
    const std::array<QString, kAnimationChoices> captions{
        //: The cards jump to where they go, without moving.
        tr("&Off", "animation"),
        //: How fast the cards move over the table.
        tr("&Fast", "animation"), tr("&Normal", "animation"), tr("&Slow", "animation")};
    for (int k = 0; k < kAnimationChoices; ++k) {
        QAction* item =
            addMenuItem(menu, QStringLiteral("mnuAnimation"), k + 1, captions[static_cast<std::size_t>(k)]);
        item->setCheckable(true);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, k] { chooseAnimation(static_cast<Animation>(k)); });
    }
}

void TableWindow::chooseAnimation(Animation animation) {
    saveAnimation(session_.dataFolder, animation);
    showAnimation(animation);
}

void TableWindow::showAnimation(Animation animation) {
    port_->setAnimation(animation, pacer_.timeScale());
    for (int k = 0; k < kAnimationChoices; ++k)
        menuItem(QStringLiteral("mnuAnimation"), k + 1)->setChecked(k == static_cast<int>(animation));
}

void TableWindow::chooseSurface(int index) {
    GameState& s = game_.state;
    s.surfaceIndex = static_cast<std::int16_t>(index);
    saveSettings();
    for (int k = 1; k <= kSurfaceCount; ++k) menuItem(QStringLiteral("mnuSurfaceIndex"), k)->setChecked(k == index);
    if (index >= 1 && index <= kSurfaceCount)
        port_->showSurface(QString::fromLatin1(kSurfaces[static_cast<std::size_t>(index - 1)].picture));
}

void TableWindow::clickSpeed(int level) {
    GameState& s = game_.state;
    for (int k = 1; k <= kSpeedCount; ++k) element(QStringLiteral("imgSpeed"), k)->setVisible(k <= level);
    s.speedIndex = static_cast<std::int16_t>(level);
    saveSettings();
    for (int k = 1; k <= kSpeedCount; ++k) menuItem(QStringLiteral("mnuSpeedIndex"), k)->setChecked(k == level);
    if (level >= 1 && level <= kSpeedCount) s.speedFactor = pauses::speedFactorOf(level);
}

void TableWindow::toggleSpeedMax() {
    GameState& s = game_.state;
    // The action toggled its own check mark before this runs.
    s.speedMaxWhenFinish = menuItem(QStringLiteral("mnuSpeedMax"))->isChecked();
    saveSettings();
    if (!s.speedMaxWhenFinish && s.speedIndex >= 1 && s.speedIndex <= kSpeedCount)
        s.speedFactor = pauses::speedFactorOf(s.speedIndex);
}

}  // namespace kez::ui
