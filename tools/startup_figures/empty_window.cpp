// The yardstick of kez-startup-figures: an empty Qt main window and nothing else, built with
// the same Qt as the game, so that the figures compare the game with what Qt itself costs.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.show();
    return QApplication::exec();
}
