#pragma once
// The small windows of the table: the rules watcher, the about box, the hidden debug view and
// the picture shown while the deck is refilled.
#include <QDialog>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <filesystem>

#include "engine/game_state.h"

class QLabel;
class QListWidget;

namespace kez::ui {

// frmWarn, "rules watcher": explains why a card was refused. Modal; Esc does not close it,
// its Close button and its close box do.
class FrmWarn final : public QDialog {
    Q_OBJECT
public:
    explicit FrmWarn(QWidget* parent = nullptr);
    void showMsg(const QString& strMsg);
    QString message() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* lblMsg_;
};

// frmAbout, "About Kez Cards!": product name and version, the web site and support links.
class FrmAbout final : public QDialog {
    Q_OBJECT
public:
    explicit FrmAbout(const std::filesystem::path& folder, QWidget* parent = nullptr);
};

// frmDebug: where every card lies, hidden hands included. Created on the table's first
// redraw and never shown by the program.
class FrmDebug final : public QWidget {
    Q_OBJECT
public:
    explicit FrmDebug(const GameState& state, QWidget* parent = nullptr);
    void updateList();

private:
    const GameState& state_;
    QListWidget* lstDebug_;
    QListWidget* lstSC_;
    QListWidget* lstDeck_;
};

// frmShuffle: the picture shown, without modality, while the deck is refilled.
class FrmShuffle final : public QWidget {
    Q_OBJECT
public:
    explicit FrmShuffle(const std::filesystem::path& folder, QWidget* parent = nullptr);

private:
    void paintEvent(QPaintEvent* event) override;
    // Centres the window over its parent each time it appears.
    void showEvent(QShowEvent* event) override;

    QPixmap picture_;  // null when the file is missing: the window then shows its plain background
};

}  // namespace kez::ui
