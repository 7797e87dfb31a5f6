#include "ui/table/motion_settings.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>
#include <array>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#ifndef SPI_GETCLIENTAREAANIMATION
#define SPI_GETCLIENTAREAANIMATION 0x1042
#endif
#endif

#include "engine/pauses.h"

namespace kez::ui {

namespace {

constexpr const char* kOptionsFile = "options.ini";
constexpr const char* kAnimationKey = "table/animation";
// The names the options file keeps, in English whatever the language, by Animation.
constexpr std::array<const char*, kAnimationChoices> kAnimationNames{"off", "fast", "normal", "slow"};
// A move's length at each choice, in milliseconds.
constexpr std::array<int, kAnimationChoices> kMoveMs{0, 150, 200, 250};
// The part of the shortest following pause a move may take, so the card has come to rest
// before the pause ends even on a busy machine.
constexpr double kShareOfPause = 0.8;
// GNOME's answer takes a process; a desktop that does not answer at once is not waited for.
constexpr int kGsettingsWaitMs = 1000;

QString optionsFile(const std::filesystem::path& dataFolder) {
    return QString::fromStdU16String((dataFolder / kOptionsFile).u16string());
}

}  // namespace

int moveMilliseconds(Animation animation, float speedFactor) {
    const int own = kMoveMs[static_cast<std::size_t>(animation)];
    if (own == 0 || speedFactor < 0.0f) return 0;
    // After a card lands the table waits at least this long before anything else changes.
    const double shortest = std::min(pauses::kBetweenMultiCards, pauses::kTakePenaltyLead);
    const double pauseMs = 1000.0 * (speedFactor == 0.0f ? pauses::kFastestPause : shortest / speedFactor);
    return std::min(own, static_cast<int>(pauseMs * kShareOfPause));
}

DesktopMotion DesktopMotion::ofThisSystem() {
    DesktopMotion desktop;
    desktop.gsettingsProgram = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    desktop.configFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#ifdef Q_OS_WIN
    BOOL animate = TRUE;
    if (SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animate, 0))
        desktop.clientAreaAnimation = animate != FALSE;
#endif
    return desktop;
}

std::optional<bool> gnomeAnimationsEnabled(const QString& program) {
    if (program.isEmpty()) return std::nullopt;
    QProcess process;
    process.start(program, {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"),
                            QStringLiteral("enable-animations")});
    if (!process.waitForFinished(kGsettingsWaitMs)) {
        process.kill();
        process.waitForFinished(kGsettingsWaitMs);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return std::nullopt;
    const QString answer = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    if (answer == QLatin1String("true")) return true;
    if (answer == QLatin1String("false")) return false;
    return std::nullopt;
}

std::optional<double> kdeAnimationFactor(const QString& configFolder) {
    if (configFolder.isEmpty()) return std::nullopt;
    // Read by hand: kdeglobals is KDE's own format, whose group names QSettings would mangle.
    QFile file(configFolder + QStringLiteral("/kdeglobals"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    QTextStream in(&file);
    bool inKde = false;
    std::optional<double> factor;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inKde = line == QLatin1String("[KDE]");
            continue;
        }
        if (!inKde) continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0 || line.left(equals).trimmed() != QLatin1String("AnimationDurationFactor")) continue;
        bool ok = false;
        const double value = line.mid(equals + 1).trimmed().toDouble(&ok);
        if (ok) factor = value;
    }
    return factor;
}

bool desktopAsksLessMotion(const DesktopMotion& desktop) {
    if (desktop.clientAreaAnimation == false) return true;
    if (const auto factor = kdeAnimationFactor(desktop.configFolder); factor && *factor <= 0.0) return true;
    return gnomeAnimationsEnabled(desktop.gsettingsProgram) == false;
}

Animation savedAnimation(const std::filesystem::path& dataFolder, const DesktopMotion& desktop) {
    const QSettings settings(optionsFile(dataFolder), QSettings::IniFormat);
    const QString name = settings.value(kAnimationKey).toString();
    for (int k = 0; k < kAnimationChoices; ++k)
        if (name == QLatin1String(kAnimationNames[static_cast<std::size_t>(k)])) return static_cast<Animation>(k);
    return desktopAsksLessMotion(desktop) ? Animation::Off : Animation::Normal;
}

void saveAnimation(const std::filesystem::path& dataFolder, Animation animation) {
    QSettings settings(optionsFile(dataFolder), QSettings::IniFormat);
    settings.setValue(kAnimationKey, QLatin1String(kAnimationNames[static_cast<std::size_t>(animation)]));
    settings.sync();
}

}  // namespace kez::ui
