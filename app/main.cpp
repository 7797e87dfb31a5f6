// Kez Cards! The table window shows the chosen surface; its Help menu opens the manual.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>

#include "ui/art_files.h"
#include "ui/cursors.h"
#include "ui/help_viewer.h"
#include "ui/program_folder.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::filesystem::path folder = kez::ui::programFolder();

    QMainWindow table;
    table.setObjectName("frmTable");
    table.setWindowTitle("Kez Cards!");
    table.resize(1032, 746);

    // The surface stretched over the table's green, which shows when the picture is missing.
    auto* surface = new QLabel(&table);
    surface->setObjectName("imgSurface");
    surface->setScaledContents(true);
    surface->setAutoFillBackground(true);
    surface->setStyleSheet("background-color: rgb(0, 192, 0);");
    surface->setPixmap(QPixmap(QString::fromStdU16String((folder / "carpet.jpg").u16string())));
    table.setCentralWidget(surface);
    table.setCursor(kez::ui::loadCursor(folder / "point.cur"));

    QMenu* help = table.menuBar()->addMenu("Help");
    help->setObjectName("mnuHelp");
    QAction* topic = help->addAction("Help");
    topic->setObjectName("mnuHelpTopic");
    topic->setShortcut(QKeySequence(Qt::Key_F1));
    QObject::connect(topic, &QAction::triggered, &table,
                     [&table, folder] { kez::ui::showManual(&table, folder / kez::ui::art::kManual); });

    table.show();
    return QApplication::exec();
}
