#include "ui/program/frm_montage.h"

#include <QCloseEvent>
#include <QImageReader>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>

#include <algorithm>

#include "ui/base/art_files.h"
#include "ui/base/language.h"
#include "ui/base/program_folder.h"
#include "ui/base/session.h"
#include "ui/base/product.h"
#include "ui/table/table_window.h"

namespace kez::ui {

namespace {

constexpr int kPictureWidth = 640;   // 9540 x 7170 twips
constexpr int kPictureHeight = 480;
constexpr int kShowMilliseconds = 3000;

const Message kTooSmall{KEZ_PHRASE("FrmMontage", "Kez Cards! is only compatible with 800x600 resolution or greater."),
                        KEZ_PHRASE("FrmMontage", "Video Resolution"), Buttons::Ok, Icon::Exclamation};

// The table window and its prompter do not exist yet while the screen is checked.
void showMessage(const Message& m) {
    QMessageBox box(m.icon == Icon::Exclamation   ? QMessageBox::Warning
                    : m.icon == Icon::Information ? QMessageBox::Information
                                                  : QMessageBox::NoIcon,
                    translated(m.title), translated(m.text), QMessageBox::Ok);
    box.exec();
}

}  // namespace

std::vector<Message> screenMessages(QSize screen) {
    const int w = screen.width();
    const int h = screen.height();
    if (w < 800 && h < 600) return {kTooSmall};
    if (w != 1024 && h != 768)
        //: %1 and %2 are the width and height of the screen in pixels.
        return {Message{KEZ_PHRASE("FrmMontage", "Current resolution is %1x%2. For best graphics, please switch to "
                                                 "1024x768 resolution.")
                            .arg(std::to_string(w))
                            .arg(std::to_string(h)),
                        KEZ_PHRASE("FrmMontage", "Graphic Resolution Recommendation"), Buttons::Ok, Icon::Information}};
    return {};
}

FrmMontage::FrmMontage(Session& session, RandomSource& random, QSize screen, double timeScale, QWidget* parent)
    : QWidget(parent), session_(session), random_(random), screen_(screen), timeScale_(timeScale),
      showMs_(kShowMilliseconds) {
    setObjectName("frmMontage");
    setWindowTitle(productName());
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(kPictureWidth, kPictureHeight);
    // The window has no child widget and reads no picture yet: all of that would come before
    // it is mapped (a child shown first even wakes the accessibility bridge), so the title
    // is read on the first paint instead.

    // Centred on the measured screen; without a window manager it would sit in a corner.
    move(std::max(0, (screen.width() - kPictureWidth) / 2), std::max(0, (screen.height() - kPictureHeight) / 2));

    timer1_ = new QTimer(this);
    timer1_->setObjectName("Timer1");
    timer1_->setInterval(showMs_);
    timer1_->setSingleShot(false);
    connect(timer1_, &QTimer::timeout, this, &FrmMontage::tick);
}

FrmMontage::~FrmMontage() = default;

bool FrmMontage::checkScreen() {
    for (const Message& m : screenMessages(screen_)) {
        if (unattended_ && m.title != kTooSmall.title) continue;
        showMessage(m);
        if (m.title == kTooSmall.title) return false;
    }
    return true;
}

void FrmMontage::prepareTable() {
    if (table_ != nullptr) return;
    for (QTimer* unpainted : findChildren<QTimer*>())
        if (unpainted != timer1_) unpainted->stop();
    GameState loaded;
    readDataFiles(session_, loaded);
    owned_ = std::make_unique<TableWindow>(session_, random_, loaded, timeScale_);
    table_ = owned_.get();
    table_->game().state.mayDraw = false;
    table_->game().state.gameOver = false;
    timer1_->setInterval(showMs_);
    timer1_->start();
}

bool FrmMontage::load() {
    if (!checkScreen()) return false;
    prepareTable();
    return true;
}

bool FrmMontage::start() {
    if (!checkScreen()) return false;
    prepareOnPaint_ = true;
    show();
    // Where the window is never painted (a display that does not expose it), the load goes
    // on all the same well inside the title's three seconds.
    auto* unpainted = new QTimer(this);
    unpainted->setSingleShot(true);
    connect(unpainted, &QTimer::timeout, this, [this] {
        prepareOnPaint_ = false;
        prepareTable();
    });
    unpainted->start(500);
    return true;
}

void FrmMontage::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!titleRead_) {
        titleRead_ = true;
        // Decoded straight to the pixels it fills; a missing picture leaves the window plain,
        // never a failed start.
        const QString file = pathText(session_.programFolder / art::kTitle);
        QImageReader reader(file);
        const qreal ratio = devicePixelRatio();
        const QSize shown = (QSizeF(size()) * ratio).toSize();
        if (reader.size().isValid() && reader.size() != shown) reader.setScaledSize(shown);
        title_ = reader.read();
        title_.setDevicePixelRatio(ratio);
    }
    if (!title_.isNull()) QPainter(this).drawImage(rect(), title_);
    if (!prepareOnPaint_) return;
    prepareOnPaint_ = false;
    // After this paint has reached the screen, not inside it.
    QTimer::singleShot(0, this, &FrmMontage::prepareTable);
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
    // The title is not shown again: its picture need not stay in memory for the whole run.
    title_ = QImage();
    emit tableShown(table_);
}

void FrmMontage::closeEvent(QCloseEvent* event) {
    // Closed by its timer or early by the user, the start-up window always leaves the table
    // on screen. The table is shown before this window goes, so that the program never has
    // no window open, which would end it.
    prepareTable();
    handOver();
    event->accept();
}

}  // namespace kez::ui
