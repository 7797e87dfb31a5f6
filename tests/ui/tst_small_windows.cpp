// The small windows: the rules watcher shows its message and only Close or the close box
// end it, the about box names the product and its links open, the debug view mirrors the
// debug listing after every update, and the pictures of the about box and the shuffle
// window may be missing without harm.

#include "ui/dialogs/small_windows.h"

#include <QApplication>
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <functional>
#include <string>
#include <vector>

#include "a11y_checks.h"
#include "ai/debug_lists.h"
#include "ui/base/art_files.h"

using kez::GameState;
using kez::ui::FrmAbout;
using kez::ui::FrmDebug;
using kez::ui::FrmShuffle;
using kez::ui::FrmWarn;

namespace {

// The refusals the human's turn puts in the rules watcher, the longest messages it shows.
const QStringList kRefusals = {
    QStringLiteral("Please put only a valid Draw card. If you don't have a draw card, please collect the draw "
                   "penalty."),
    QStringLiteral("Cannot put this card. Make sure it is the same color or symbol. If you don't have a valid "
                   "card, please collect ONE card from the deck."),
    QStringLiteral("Cannot put this card. Putting multiple cards need to have all the same symbol."),
};

// The ways a test may end a dialog. The rules watcher rows use CloseButton and CloseBox, and the
// about box rows use CloseButton and Escape.
enum class Ending { CloseButton, CloseBox, Escape };

}  // namespace

// At global scope, so QTest::addColumn and QFETCH can carry Ending values.
Q_DECLARE_METATYPE(Ending)

namespace {

// Runs the dialog modally as the game does; `act` runs inside its loop, after which the
// dialog is closed by force so that a failing test cannot hang.
int execWith(QDialog& dialog, const std::function<void()>& act) {
    // A zero timer runs act once exec has started its event loop. The dialog is still visible
    // afterwards when act failed to close it, and a second zero timer then ends it with -1, a
    // result none of the endings give.
    QTimer::singleShot(0, &dialog, [&] {
        act();
        if (dialog.isVisible()) {
            QTimer::singleShot(0, &dialog, [&] { dialog.done(-1); });
        }
    });
    // The lambdas capture by reference, which holds because exec blocks until the dialog is
    // finished.
    return dialog.exec();
}

// A folder holding a picture of one plain colour under `file`.
struct PictureFolder {
    // Removed with its contents when the struct is destroyed.
    QTemporaryDir dir;
    std::filesystem::path path() const { return std::filesystem::path(dir.path().toStdString()); }
    // Saves a 48×36 picture filled with one colour; the format follows the file name, and the
    // result is false when saving fails.
    bool write(const char* file, QColor colour) const {
        QImage image(48, 36, QImage::Format_RGB32);
        image.fill(colour);
        return image.save(QString::fromStdString((path() / file).string()));
    }
};

// Loose thresholds, so a red fill still counts after scaling or blending.
bool isRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60; }

// Both overloads return QStringList, so widget lists and computed debug lists compare directly
// with QCOMPARE.
QStringList texts(const QListWidget* list) {
    QStringList out;
    for (int row = 0; row < list->count(); ++row) {
        out << list->item(row)->text();
    }
    return out;
}

QStringList texts(const std::vector<std::string>& lines) {
    QStringList out;
    for (const std::string& line : lines) {
        out << QString::fromStdString(line);
    }
    return out;
}

// Seven cards to every seat, the rest in the deck, the last card the reference card.
GameState dealtGame() {
    // Cards are indexed from 1 to kCardCount, and every card starts in the deck.
    GameState s;
    s.groups.build();
    for (int c = 1; c <= kez::kCardCount; ++c) {
        s.cardLoc[c] = kez::Deck;
    }
    // Seat 1 gets cards 1–7, seat 2 8–14, seat 3 15–21 and seat 4 22–28; cards from 29 on stay in
    // the deck.
    int c = 1;
    for (int seat = 1; seat <= 4; ++seat) {
        for (int k = 0; k < 7; ++k) {
            s.cardLoc[c++] = static_cast<std::int16_t>(seat);
        }
    }
    s.cardLoc[88] = kez::ShowCase;
    return s;
}

}  // namespace

// Receives what QDesktopServices would hand to the system's browser or mail program.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // URLs in the order they were handed over.
    QList<QUrl> opened;
public slots:
    // A slot, because QDesktopServices calls the handler method by name.
    void open(const QUrl& url) { opened << url; }
};

class TestSmallWindows : public QObject {
    Q_OBJECT

private slots:
    void rulesWatcherShowsTheWholeMessage_data() {
        QTest::addColumn<QString>("message");
        QTest::newRow("draw penalty") << kRefusals[0];
        QTest::newRow("colour or symbol") << kRefusals[1];
        QTest::newRow("same symbol") << kRefusals[2];
    }

    void rulesWatcherShowsTheWholeMessage() {
        QFETCH(QString, message);
        FrmWarn warn;
        warn.showMsg(message);
        warn.show();
        // Waits for exposure, so the label has its final size before it is measured.
        QVERIFY(QTest::qWaitForWindowExposed(&warn));
        QCOMPARE(warn.windowTitle(), QStringLiteral("rules watcher"));
        QVERIFY(warn.isModal());
        QCOMPARE(warn.message(), message);
        auto* label = warn.findChild<QLabel*>(QStringLiteral("lblMsg"));
        QVERIFY(label != nullptr);
        QCOMPARE(label->text(), message);
        QVERIFY(label->font().bold());
        // Every wrapped line is inside the label and the label inside the window.
        QVERIFY(label->wordWrap());
        // The height the wrapped text needs at the label's width must fit in the height it was
        // given.
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(message));
        QVERIFY(warn.rect().contains(label->geometry()));
    }

    void rulesWatcherStaysOpenOnEsc_data() {
        QTest::addColumn<Ending>("ending");
        QTest::newRow("Close button") << Ending::CloseButton;
        QTest::newRow("close box") << Ending::CloseBox;
    }

    // Esc goes to the focused widget, or to the dialog when nothing has focus, and must leave the
    // window open. The chosen ending must then close it; close() stands for the close box. A
    // result of -1 would mean execWith forced the dialog shut.
    void rulesWatcherStaysOpenOnEsc() {
        QFETCH(Ending, ending);
        FrmWarn warn;
        warn.showMsg(kRefusals[2]);
        auto* command1 = warn.findChild<QPushButton*>(QStringLiteral("Command1"));
        QVERIFY(command1 != nullptr);
        QCOMPARE(command1->text(), QStringLiteral("Close"));
        bool openAfterEsc = false;
        bool closedByEnding = false;
        const int result = execWith(warn, [&] {
            QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &warn;
            QTest::keyClick(target, Qt::Key_Escape);
            openAfterEsc = warn.isVisible();
            if (ending == Ending::CloseButton) {
                QTest::mouseClick(command1, Qt::LeftButton);
            } else {
                warn.close();
            }
            closedByEnding = !warn.isVisible();
        });
        QVERIFY(openAfterEsc);
        QVERIFY(closedByEnding);
        QVERIFY(result != -1);
    }

    void aboutBoxNamesTheProduct() {
        // A folder that does not exist: the about box has to build without its picture.
        FrmAbout about(std::filesystem::path("no such folder"));
        QCOMPARE(about.objectName(), QStringLiteral("frmAbout"));
        QCOMPARE(about.windowTitle(), QStringLiteral("About Kez Cards!"));
        QVERIFY(about.isModal());
        auto* version = about.findChild<QLabel*>(QStringLiteral("lblVersion"));
        QVERIFY(version != nullptr);
        QCOMPARE(version->text(), QStringLiteral("Kez Cards!. Version 1.0.7"));
        QCOMPARE(about.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Kez Cards! Website:"));
        QCOMPARE(about.findChild<QLabel*>(QStringLiteral("Label2"))->text(),
                 QStringLiteral("Get technical support at:"));
    }

    void aboutBoxLinksOpen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("scheme");
        QTest::newRow("web site") << "Hyperlink1" << "Click to go to Kez Cards! website" << "https";
        QTest::newRow("support") << "Hyperlink2" << "Click to send email" << "mailto";
    }

    void aboutBoxLinksOpen() {
        QFETCH(QString, name);
        QFETCH(QString, tooltip);
        QFETCH(QString, scheme);
        // A missing folder again, since these links do not depend on the picture.
        FrmAbout about(std::filesystem::path("no such folder"));
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        auto* link = about.findChild<QLabel*>(name);
        QVERIFY(link != nullptr);
        QCOMPARE(link->toolTip(), tooltip);
        QVERIFY(link->openExternalLinks());

        UrlCatcher catcher;
        // Redirects this scheme to the catcher instead of the system, for the click below.
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");
        // The whole text is the link; its middle is on it whatever the font.
        QTextDocument doc;
        // The label holds HTML, so the width is measured on its plain text; clicking at half that
        // width lands on the link even when the label is wider than its text.
        doc.setHtml(link->text());
        const int textWidth = link->fontMetrics().horizontalAdvance(doc.toPlainText());
        const QPoint onText(link->contentsRect().left() + textWidth / 2, link->height() / 2);
        QTest::mouseClick(link, Qt::LeftButton, {}, onText);
        // Removed before any check can return early, so no handler outlives the catcher for later
        // tests.
        QDesktopServices::unsetUrlHandler(scheme);

        QCOMPARE(catcher.opened.size(), 1);
        const QUrl url = catcher.opened.front();
        QCOMPARE(url.scheme(), scheme);
        // Addresses stay in a reserved example domain: the product has no site of its own.
        const QString address = url.scheme() == QLatin1String("mailto") ? url.path() : url.host();
        QVERIFY2(address.endsWith(QLatin1String(".example.org")), qPrintable(url.toString()));
    }

    void aboutBoxOpensOnItsCloseButton() {
        FrmAbout about(std::filesystem::path("no such folder"));
        about.show();
        about.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        auto* cmdClose = about.findChild<QPushButton*>(QStringLiteral("cmdClose"));
        // The close button must hold focus when the window opens.
        QCOMPARE(QApplication::focusWidget(), cmdClose);
        QCOMPARE(kez::test::badlyNamedControls(about), QStringList());
        // The links stay within reach of Tab.
        QTest::keyClick(cmdClose, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Hyperlink1"));
    }

    void aboutBoxCloses_data() {
        QTest::addColumn<Ending>("ending");
        QTest::newRow("Close button") << Ending::CloseButton;
        QTest::newRow("Esc") << Ending::Escape;
    }

    void aboutBoxCloses() {
        QFETCH(Ending, ending);
        FrmAbout about(std::filesystem::path("no such folder"));
        auto* cmdClose = about.findChild<QPushButton*>(QStringLiteral("cmdClose"));
        QVERIFY(cmdClose != nullptr);
        const int result = execWith(about, [&] {
            if (ending == Ending::CloseButton) {
                QTest::mouseClick(cmdClose, Qt::LeftButton);
            } else {
                QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &about;
                QTest::keyClick(target, Qt::Key_Escape);
            }
        });
        // Both endings give Rejected and leave the dialog hidden.
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(!about.isVisible());
    }

    void picturesMayBeMissing_data() {
        QTest::addColumn<bool>("present");
        QTest::newRow("present") << true;
        QTest::newRow("missing") << false;
    }

    void picturesMayBeMissing() {
        QFETCH(bool, present);
        PictureFolder folder;
        QVERIFY(folder.dir.isValid());
        if (present) {
            // Only the present row writes the about and shuffle pictures; the missing row leaves
            // the folder empty.
            QVERIFY(folder.write(kez::ui::art::kAbout, Qt::red));
            QVERIFY(folder.write(kez::ui::art::kShuffle, Qt::red));
        }

        FrmAbout about(folder.path());
        auto* image1 = about.findChild<QLabel*>(QStringLiteral("Image1"));
        QVERIFY(image1 != nullptr);
        // The picture is checked while the dialog runs modally, and the close button then ends it
        // from inside the loop.
        const int result = execWith(about, [&] {
            const QImage shown = image1->grab().toImage();
            QCOMPARE(isRed(shown.pixel(shown.rect().center())), present);
            // With no file the label carries no pixmap at all.
            QCOMPARE(image1->pixmap().isNull(), !present);
            QTest::mouseClick(about.findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Rejected));

        // The same folder serves the shuffle window, which must show red over its whole area only
        // when the picture exists.
        FrmShuffle shuffle(folder.path());
        QCOMPARE(shuffle.objectName(), QStringLiteral("frmShuffle"));
        shuffle.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shuffle));
        const QImage shown = shuffle.grab().toImage();
        QVERIFY(!shown.isNull());
        // Stretched over the whole window, corners included.
        for (const QPoint at : {shown.rect().center(), QPoint(2, 2), shown.rect().bottomRight() - QPoint(2, 2)}) {
            QCOMPARE(isRed(shown.pixel(at)), present);
        }
        shuffle.hide();
    }

    void shuffleLeavesTheTableTheKeyboard() {
        QWidget table;
        // The table's geometry is fixed, so the centring check below has a known target.
        table.setGeometry(100, 80, 800, 600);
        auto* edit = new QLineEdit(&table);
        table.show();
        table.activateWindow();
        edit->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&table));
        QCOMPARE(QApplication::focusWidget(), edit);

        PictureFolder folder;
        // Parented to the table, yet a separate top-level window.
        FrmShuffle shuffle(folder.path(), &table);
        QVERIFY(shuffle.isWindow());
        shuffle.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shuffle));
        QVERIFY(shuffle.testAttribute(Qt::WA_ShowWithoutActivating));
        // The offscreen platform activates every window it maps, whatever the window asks;
        // so the table is made active again, and then the shuffle window is asked outright
        // to take the keyboard, which it must refuse.
        if (QApplication::activeWindow() != &table) {
            table.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&table));
        }
        // ignoreMessage fails the test unless a warning matching this text appears, so the
        // activation request must be refused with that warning.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("WindowDoesNotAcceptFocus")));
        shuffle.activateWindow();
        // Gives the activation request time to be processed before the active window is checked.
        QTest::qWait(20);
        QCOMPARE(QApplication::activeWindow(), &table);
        QCOMPARE(QApplication::focusWidget(), edit);
        // Typing reaches the edit, so the keyboard stayed with the table.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ok"));
        QCOMPARE(edit->text(), QStringLiteral("ok"));

        // Centred over the table.
        const QPoint tableCentre = table.mapToGlobal(table.rect().center());
        const QPoint shuffleCentre = shuffle.mapToGlobal(shuffle.rect().center());
        // Allows 2 pixels in all for rounding when halving odd sizes.
        QVERIFY2((tableCentre - shuffleCentre).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2 vs %3,%4")
                                .arg(tableCentre.x())
                                .arg(tableCentre.y())
                                .arg(shuffleCentre.x())
                                .arg(shuffleCentre.y())));
    }

    void debugViewPlacesItsLists_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        // Three lists side by side, each 217×420 and 8 pixels from the top.
        QTest::newRow("hands") << "lstDebug" << QRect(16, 8, 217, 420);
        QTest::newRow("showcases") << "lstSC" << QRect(248, 8, 217, 420);
        QTest::newRow("deck") << "lstDeck" << QRect(472, 8, 217, 420);
    }

    void debugViewPlacesItsLists() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        GameState state = dealtGame();
        QWidget table;
        // A top-level window of fixed size, although its parent is the table.
        FrmDebug debug(state, &table);
        QVERIFY(debug.isWindow());
        QCOMPARE(debug.windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(debug.size(), QSize(773, 580));
        auto* list = debug.findChild<QListWidget*>(name);
        QVERIFY(list != nullptr);
        QCOMPARE(list->geometry(), geometry);
    }

    void debugViewFollowsTheGame() {
        GameState state = dealtGame();
        QWidget table;
        table.show();
        FrmDebug debug(state, &table);
        auto* lstDebug = debug.findChild<QListWidget*>(QStringLiteral("lstDebug"));
        auto* lstSC = debug.findChild<QListWidget*>(QStringLiteral("lstSC"));
        auto* lstDeck = debug.findChild<QListWidget*>(QStringLiteral("lstDeck"));
        QVERIFY(lstDebug && lstSC && lstDeck);

        // Recomputes the expected lists from the current state on every call. A failing QCOMPARE
        // returns only from this lambda, so the loop checks currentTestFailed to stop the test and
        // name the step.
        auto matches = [&] {
            const kez::DebugLists expected = kez::debugLists(state);
            QCOMPARE(texts(lstDebug), texts(expected.lstDebug));
            QCOMPARE(texts(lstSC), texts(expected.lstSC));
            QCOMPARE(texts(lstDeck), texts(expected.lstDeck));
        };

        // Each step changes the game and redraws twice, as the table does; the lists grow,
        // shrink and change their lines in between.
        const std::vector<std::function<void()>> steps = {
            [] {},
            [&] {  // a multiple play of two cards from the deck's first cards, one taken
                state.cardLoc[29] = kez::PassiveTempSC;
                state.cardLoc[17] = kez::ActiveTempSC;
                // Card 30 goes to seat 3's hand, which then has eight cards.
                state.cardLoc[30] = kez::Hand3;
            },
            [&] {  // the turn committed: the old reference card and the first card played
                state.cardLoc[88] = kez::Played;
                state.cardLoc[29] = kez::Played;
                state.cardLoc[17] = kez::ShowCase;
            },
            [&] {  // seat 2 takes most of the deck
                // Cards 31–80 leave the deck for seat 2's hand.
                for (int c = 31; c <= 80; ++c) {
                    state.cardLoc[c] = kez::Hand2;
                }
            },
            [&] {  // the rest of the deck played out
                // Moves whatever is still in the deck, cards 81–87 among them, to Played.
                for (int c = 1; c <= kez::kCardCount; ++c) {
                    if (state.cardLoc[c] == kez::Deck) {
                        state.cardLoc[c] = kez::Played;
                    }
                }
            },
        };
        for (std::size_t i = 0; i < steps.size(); ++i) {
            steps[i]();
            // Two redraws in a row must not duplicate lines; the DECK count below catches a
            // repeated header.
            debug.updateList();
            debug.updateList();
            matches();
            if (QTest::currentTestFailed()) {
                QFAIL(qPrintable(QStringLiteral("after step %1").arg(i)));
            }
            QCOMPARE(texts(lstDeck).count(QStringLiteral("DECK")), 1);
        }
        // From its seventh line on, lstSC ends with the showcase header and card 17 as the only
        // card there.
        QCOMPARE(texts(lstSC).mid(6), QStringList({"SHOWCASE", "==============", "17  [6] [blue]"}));
        // With the deck empty, only the two header lines remain.
        QCOMPARE(texts(lstDeck), QStringList({"DECK", "========"}));
        // The program never shows it.
        QVERIFY(!debug.isVisible());
    }
};

QTEST_MAIN(TestSmallWindows)
#include "tst_small_windows.moc"
