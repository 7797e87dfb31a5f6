// Kez Cards!: the start-up window, then the table window for the rest of the run.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <chrono>
#include <memory>

#include "engine/random.h"
#include "ui/frm_montage.h"
#include "ui/program_folder.h"
#include "ui/session.h"
#include "ui/table_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    kez::Mt19937Random random(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    kez::ui::Session session;
    session.folder = kez::ui::programFolder();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(1024, 768);

    kez::ui::FrmMontage montage(session, random, screenSize);
    if (!montage.load()) return 0;
    // The table outlives the start-up window: main holds it for the whole run.
    const std::unique_ptr<kez::ui::TableWindow> table = montage.takeTable();
    montage.show();
    return QApplication::exec();
}
