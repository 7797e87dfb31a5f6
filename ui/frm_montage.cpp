#include "ui/frm_montage.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/art_files.h"
#include "ui/session.h"
#include "ui/table_window.h"

namespace kez::ui {

namespace {

constexpr int kPictureWidth = 640;   // 9540 x 7170 twips
constexpr int kPictureHeight = 480;
constexpr int kShowMilliseconds = 3000;

const Message kTooSmall{"Kez Cards! is only compatible with 800x600 resolution or greater.", "Video Resolution",
                        Buttons::Ok, Icon::Exclamation};

// The table window and its prompter do not exist yet while the screen is checked.
void showMessage(const Message& m) {
    QMessageBox box(m.icon == Icon::Exclamation   ? QMessageBox::Warning
                    : m.icon == Icon::Information ? QMessageBox::Information
                                                  : QMessageBox::NoIcon,
                    QString::fromStdString(m.title), QString::fromStdString(m.text), QMessageBox::Ok);
    box.exec();
}

}  // namespace

std::vector<Message> screenMessages(QSize screen) {
    const int w = screen.width();
    const int h = screen.height();
    if (w < 800 && h < 600) return {kTooSmall};
    if (w != 1024 && h != 768)
        return {Message{"Current resolution is " + std::to_string(w) + "x" + std::to_string(h) +
                            ". For best graphics, please switch to 1024x768 resolution.",
                        "Graphic Resolution Recommendation", Buttons::Ok, Icon::Information}};
    return {};
}

FrmMontage::FrmMontage(Session& session, RandomSource& random, QSize screen, double timeScale, QWidget* parent)
    : QWidget(parent), session_(session), random_(random), screen_(screen), timeScale_(timeScale) {
    setObjectName("frmMontage");
    setWindowTitle("Kez Cards!");
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(kPictureWidth, kPictureHeight);
    picture_ = new QLabel(this);
    picture_->setObjectName("Image1");
    picture_->setScaledContents(true);
    picture_->setGeometry(0, 0, kPictureWidth, kPictureHeight);
    // A missing picture leaves the window plain, never a failed start.
    picture_->setPixmap(QPixmap(QString::fromStdString((session_.programFolder / art::kTitle).string())));

    // Centred on the measured screen; without a window manager it would sit in a corner.
    move(std::max(0, (screen.width() - kPictureWidth) / 2), std::max(0, (screen.height() - kPictureHeight) / 2));

    timer1_ = new QTimer(this);
    timer1_->setObjectName("Timer1");
    timer1_->setInterval(kShowMilliseconds);
    timer1_->setSingleShot(false);
    connect(timer1_, &QTimer::timeout, this, &FrmMontage::tick);
}

FrmMontage::~FrmMontage() = default;

bool FrmMontage::load() {
    for (const Message& m : screenMessages(screen_)) {
        showMessage(m);
        if (m.title == kTooSmall.title) return false;
    }
    GameState loaded;
    readDataFiles(session_, loaded);
    owned_ = std::make_unique<TableWindow>(session_, random_, loaded, timeScale_);
    table_ = owned_.get();
    table_->game().state.mayDraw = false;
    table_->game().state.gameOver = false;
    timer1_->start();
    return true;
}

std::unique_ptr<TableWindow> FrmMontage::takeTable() { return std::move(owned_); }

void FrmMontage::tick() {
    timer1_->stop();
    close();
}

void FrmMontage::handOver() {
    if (handedOver_ || !table_) return;
    handedOver_ = true;
    timer1_->stop();
    table_->layoutTable(screen_.width(), screen_.height());
    table_->show();
}

void FrmMontage::closeEvent(QCloseEvent* event) {
    // Closed by its timer or early by the user, the start-up window always leaves the table
    // on screen. The table is shown before this window goes, so that the program never has
    // no window open, which would end it.
    handOver();
    event->accept();
}

}  // namespace kez::ui
