#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow table;
    table.setObjectName("frmTable");
    table.setWindowTitle("Kez Cards!");
    table.resize(1032, 746);
    table.show();
    return QApplication::exec();
}
