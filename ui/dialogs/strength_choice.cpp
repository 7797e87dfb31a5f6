#include "ui/dialogs/strength_choice.h"

#include <QMainWindow>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QSettings>
#include <QSignalBlocker>
#include <QStatusBar>

#include "ui/base/table_view.h"

namespace kez::ui {

namespace {

constexpr const char* kOptionsFile = "options.ini";
constexpr const char* kStrengthKey = "computer/strength";

// The name as the settings file keeps it, in English whatever the language.
QString nameOf(Strength s) {
    const std::string_view name = strengthName(s);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// The name as the list and the status bar show it.
QString shownName(Strength s) {
    //: How strongly the computer players play: the usual way.
    if (s == Strength::Normal) return QCoreApplication::translate("StrengthChoice", "Normal");
    //: How strongly the computer players play: looking ahead for the best move.
    return QCoreApplication::translate("StrengthChoice", "Strong");
}

QString optionsFile(const std::filesystem::path& dataFolder) {
    return QString::fromStdU16String((dataFolder / kOptionsFile).u16string());
}

}  // namespace

Strength savedStrength(const std::filesystem::path& dataFolder) {
    const QSettings settings(optionsFile(dataFolder), QSettings::IniFormat);
    return settings.value(kStrengthKey).toString() == nameOf(Strength::Strong) ? Strength::Strong : Strength::Normal;
}

void saveStrength(const std::filesystem::path& dataFolder, Strength strength) {
    QSettings settings(optionsFile(dataFolder), QSettings::IniFormat);
    settings.setValue(kStrengthKey, nameOf(strength));
    settings.sync();
}

QComboBox* addStrengthChoice(QWidget* parent, QGridLayout* grid, int row, const std::filesystem::path& dataFolder) {
    //: Beside the list of strengths for the computer players, in the new-game window.
    auto* caption = new QLabel(QCoreApplication::translate("StrengthChoice", "Computer:"), parent);
    auto* choice = new QComboBox(parent);
    choice->setObjectName(QStringLiteral("cmbStrength"));
    choice->addItem(shownName(Strength::Normal));
    choice->addItem(shownName(Strength::Strong));
    choice->setToolTip(
        QCoreApplication::translate("StrengthChoice", "How strongly the three computer players play an unrated game"));
    caption->setBuddy(choice);
    grid->addWidget(caption, row, 0);
    grid->addWidget(choice, row, 1);
    choice->setCurrentIndex(static_cast<int>(savedStrength(dataFolder)));
    return choice;
}

void presentStrengthChoice(QComboBox* choice, bool rated, const std::filesystem::path& dataFolder) {
    const QSignalBlocker block(choice);
    choice->setCurrentIndex(static_cast<int>(rated ? Strength::Normal : savedStrength(dataFolder)));
    choice->setEnabled(!rated);
}

Strength chosenStrength(const QComboBox* choice) {
    return choice->currentIndex() == static_cast<int>(Strength::Strong) ? Strength::Strong : Strength::Normal;
}

void applyStrengthAtStart(TableControl& table, const QComboBox* choice, bool rated) {
    const Strength strength = rated ? Strength::Normal : chosenStrength(choice);
    if (!rated) saveStrength(table.session().dataFolder, strength);
    table.players().setComputerSeats(strength);
    table.showStrength(strength);
}

QLabel* addStrengthIndicator(QWidget* statusBar) {
    auto* label = new QLabel(statusBar);
    label->setObjectName(QStringLiteral("lblStrength"));
    if (auto* bar = qobject_cast<QStatusBar*>(statusBar)) bar->addPermanentWidget(label);
    showStrength(label, Strength::Normal);
    return label;
}

void showStrength(QLabel* indicator, Strength strength) {
    //: The status bar during a game: %1 how strongly the computer players play ("Normal", "Strong").
    indicator->setText(QCoreApplication::translate("StrengthChoice", "Computer: %1").arg(shownName(strength)));
}

}  // namespace kez::ui
