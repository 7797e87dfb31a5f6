#pragma once
// How the table's cards move: the person's choice of Off, Fast, Normal or Slow, kept in the
// options file of the data folder, and when nothing is chosen yet, the desktop's own wish for
// less motion (GNOME, KDE, Windows), which turns it off.
#include <QString>

#include <filesystem>
#include <optional>

namespace kez::ui {

enum class Animation { Off = 0, Fast = 1, Normal = 2, Slow = 3 };
inline constexpr int kAnimationChoices = 4;

// How long one move lasts, in the table's milliseconds (the pacer's time scale still applies),
// at the given speed factor of the game state: the choice's own length, kept inside the
// shortest pause that follows a move at that speed; 0 where cards only jump.
int moveMilliseconds(Animation animation, float speedFactor);

// Where the desktop keeps its wish for less motion. An empty or missing source is not asked.
struct DesktopMotion {
    QString gsettingsProgram;                 // GNOME: org.gnome.desktop.interface enable-animations
    QString configFolder;                     // KDE: kdeglobals, [KDE] AnimationDurationFactor
    std::optional<bool> clientAreaAnimation;  // Windows: SPI_GETCLIENTAREAANIMATION

    // The sources of the system the program runs on.
    static DesktopMotion ofThisSystem();
};

// GNOME's enable-animations as `program` reports it; none when it cannot be asked.
std::optional<bool> gnomeAnimationsEnabled(const QString& program);
// KDE's AnimationDurationFactor in `configFolder`/kdeglobals; none when it is not set.
std::optional<double> kdeAnimationFactor(const QString& configFolder);
// Any source that says animations are off.
bool desktopAsksLessMotion(const DesktopMotion& desktop);

// The choice kept in the data folder's options file; without one, Off when the desktop asks
// for less motion and Normal otherwise.
Animation savedAnimation(const std::filesystem::path& dataFolder, const DesktopMotion& desktop);
void saveAnimation(const std::filesystem::path& dataFolder, Animation animation);

}  // namespace kez::ui
