#include "ui/dialogs/small_windows.h"

#include <QFont>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "ai/debug_lists.h"
#include "ui/base/art_files.h"
#include "ui/base/language.h"
#include "ui/base/product.h"
#include "ui/base/twips.h"

namespace kez::ui {

namespace {

QFont namedFont(const char* family, qreal points, bool bold = false) {
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

constexpr int px(int twips) { return twips / kTwipsPerPixel; }

}  // namespace



// ---------------------------------------------------------------------------------------
// frmWarn

FrmWarn::FrmWarn(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmWarn"));
    //: The title of the window that tells why a card may not be put.
    setWindowTitle(tr("rules watcher"));
    setModal(true);

    lblMsg_ = new QLabel(this);
    lblMsg_->setObjectName(QStringLiteral("lblMsg"));
    lblMsg_->setFont(namedFont("MS Sans Serif", 9.75, true));
    // The messages are the game's own sentences, never markup.
    lblMsg_->setTextFormat(Qt::PlainText);
    lblMsg_->setWordWrap(true);
    lblMsg_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A fixed line length, with the height following the text, keeps the longest refusal
    // on three or four lines instead of one line as wide as the screen.
    lblMsg_->setFixedWidth(340);

    auto* command1 = new QPushButton(tr("Close"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setDefault(true);
    connect(command1, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command1);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(14);
    layout->addWidget(lblMsg_);
    layout->addLayout(buttons);
}

void FrmWarn::showMsg(const QString& strMsg) { lblMsg_->setText(strMsg); }

QString FrmWarn::message() const { return lblMsg_->text(); }

void FrmWarn::keyPressEvent(QKeyEvent* event) {
    // The window has no cancel button: the player must read the message and press Close.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------
// frmAbout

FrmAbout::FrmAbout(const std::filesystem::path& folder, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About Kez Cards!"));
    setModal(true);

    const QFont labelFont = namedFont("Verdana", 8.25);
    const QFont linkFont = namedFont("Tahoma", 8.25);
    auto label = [&](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(labelFont);
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    auto link = [&](const char* name, const QString& address, const QString& shown, const QString& tip) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(linkFont);
        l->setTextFormat(Qt::RichText);
        l->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), shown.toHtmlEscaped()));
        l->setTextInteractionFlags(Qt::TextBrowserInteraction);
        l->setOpenExternalLinks(true);
        l->setToolTip(tip);
        return l;
    };

    auto* image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setFixedSize(160, 160);
    image1->setScaledContents(true);
    image1->setPixmap(loadPicture(folder, art::kAbout));

    //: %1 is the version number, such as 1.0.7.
    QLabel* lblVersion = label("lblVersion", tr("Kez Cards!. Version %1").arg(productVersion()));
    lblVersion->setFont(namedFont("Verdana", 9.75, true));
    QLabel* label1 = label("Label1", tr("Kez Cards! Website:"));
    QLabel* hyperlink1 = link("Hyperlink1", QStringLiteral("https://kezcards.example.org/"),
                              QStringLiteral("https://kezcards.example.org/"),
                              tr("Click to go to Kez Cards! website"));
    QLabel* label2 = label("Label2", tr("Get technical support at:"));
    QLabel* hyperlink2 = link("Hyperlink2", QStringLiteral("mailto:support@kezcards.example.org"),
                              QStringLiteral("support@kezcards.example.org"), tr("Click to send email"));

    // QDialog rejects on Esc, which is what the Close button does.
    auto* cmdClose = new QPushButton(tr("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* text = new QVBoxLayout;
    text->setSpacing(4);
    text->addWidget(lblVersion);
    text->addSpacing(14);
    text->addWidget(label1);
    text->addWidget(hyperlink1);
    text->addSpacing(10);
    text->addWidget(label2);
    text->addWidget(hyperlink2);
    text->addStretch();

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(image1, 0, Qt::AlignTop);
    top->addLayout(text, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // The links come first in the focus chain, and a link label with the focus but no link
    // chosen shows nothing: the window opens on the button a keyboard user wants.
    cmdClose->setFocus();
}

// ---------------------------------------------------------------------------------------
// frmDebug

FrmDebug::FrmDebug(const GameState& state, QWidget* parent) : QWidget(parent, Qt::Window), state_(state) {
    setObjectName(QStringLiteral("frmDebug"));
    //: The title of a developer's window that lists where every card lies; players never see it.
    setWindowTitle(tr("Form1"));
    resize(px(11595), px(8700));

    auto list = [&](const char* name, int left) {
        auto* l = new QListWidget(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(px(left), px(120), px(3255), px(6300));
        return l;
    };
    lstDebug_ = list("lstDebug", 240);
    lstSC_ = list("lstSC", 3720);
    lstDeck_ = list("lstDeck", 7080);
    setTabOrder(lstDebug_, lstSC_);
    setTabOrder(lstSC_, lstDeck_);
}

namespace {

// The table redraws after every card, and most lines stay as they were between two redraws,
// so the items are kept and only their texts change.
void refill(QListWidget* list, const std::vector<std::string>& lines) {
    const int wanted = static_cast<int>(lines.size());
    while (list->count() > wanted) {
        delete list->takeItem(list->count() - 1);
    }
    for (int row = 0; row < wanted; ++row) {
        const QString text = QString::fromStdString(lines[static_cast<std::size_t>(row)]);
        if (row < list->count()) {
            QListWidgetItem* item = list->item(row);
            if (item->text() != text) {
                item->setText(text);
            }
        } else {
            list->addItem(text);
        }
    }
}

}  // namespace

void FrmDebug::updateList() {
    const DebugLists lists = debugLists(state_);
    setUpdatesEnabled(false);
    refill(lstDebug_, lists.lstDebug);
    refill(lstSC_, lists.lstSC);
    refill(lstDeck_, lists.lstDeck);
    setUpdatesEnabled(true);
}

// ---------------------------------------------------------------------------------------
// frmShuffle

FrmShuffle::FrmShuffle(const std::filesystem::path& folder, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      picture_(loadPicture(folder, art::kShuffle)) {
    setObjectName(QStringLiteral("frmShuffle"));
    //: The picture shown while the played cards are shuffled into a new deck, as a screen
    //: reader names it.
    setAccessibleName(tr("Shuffling the deck"));
    // The table keeps the keyboard while the deck is refilled; the player's next key
    // belongs to it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(320, 240);
}

void FrmShuffle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_.isNull()) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    painter.drawPixmap(rect(), picture_);
}

void FrmShuffle::showEvent(QShowEvent* event) {
    if (QWidget* over = parentWidget()) {
        const QPoint centre = over->mapToGlobal(over->rect().center());
        move(centre - QPoint(width() / 2, height() / 2));
    }
    QWidget::showEvent(event);
}

}  // namespace kez::ui
