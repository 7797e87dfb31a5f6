#pragma once
// frmMontage: the title picture shown for three seconds while the program checks the screen,
// reads its data files and prepares the table window, which then takes its place.
#include <QImage>
#include <QSize>
#include <QWidget>

#include <memory>
#include <vector>

#include "engine/ports.h"

class QTimer;

namespace kez::ui {

struct Session;
class TableWindow;

class FrmMontage final : public QWidget {
    Q_OBJECT
public:
    // `screen` is the display's size in pixels; `session` and `random` must outlive the table
    // window. `timeScale` is handed to the table window (tests play quickly through it).
    FrmMontage(Session& session, RandomSource& random, QSize screen, double timeScale = 1.0,
               QWidget* parent = nullptr);
    ~FrmMontage() override;

    // The load steps, all before the window is shown. False when the screen is too small and
    // the program must end; then nothing has been read and no table exists.
    bool load();
    // The program's own start: the screen checks, then this window on screen, and the rest of
    // the load steps (the data files, the table window, the timer) once it has been painted,
    // so the title shows at once. False as for load().
    bool start();
    // Nobody is there to answer (the demo games of the command line): the resolution
    // recommendation is not shown and the table takes over as soon as it is ready. A screen
    // too small still ends the program with its message.
    void setUnattended() {
        unattended_ = true;
        showMs_ = 0;
    }

    // The table window, created by load(). The start-up window keeps it until the caller
    // takes it; either way it lives on after the start-up window has closed.
    TableWindow* table() const { return table_; }
    std::unique_ptr<TableWindow> takeTable();

    QTimer* timer1() const { return timer1_; }
    // The title picture as drawn: read on the window's first paint, at the size it is shown
    // at, and let go at the hand-over. Null before, after, and when the file cannot be read.
    const QImage& title() const { return title_; }
    // True once the table window has been laid out and shown.
    bool handedOver() const { return handedOver_; }

signals:
    // The table window is on screen and the start-up window gone.
    void tableShown(kez::ui::TableWindow* table);

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool checkScreen();
    void prepareTable();
    void tick();
    void handOver();

    Session& session_;
    RandomSource& random_;
    QSize screen_;
    double timeScale_;
    QImage title_;
    bool titleRead_ = false;
    QTimer* timer1_ = nullptr;
    std::unique_ptr<TableWindow> owned_;
    TableWindow* table_ = nullptr;
    bool handedOver_ = false;
    bool prepareOnPaint_ = false;
    bool unattended_ = false;
    int showMs_;
};

// The message boxes of the load steps, for a screen of the given size, in the order shown.
// The first is the refusal of a screen too small, after which nothing else is shown.
std::vector<Message> screenMessages(QSize screen);

}  // namespace kez::ui
