// The help viewer: it opens the built manual, its contents reach every page, a click on a
// link or a contents entry shows that page, and a missing or damaged manual is reported in a
// message box without leaving a viewer behind.

#include "ui/help/help_viewer.h"

#include "a11y_checks.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using kez::ui::ContentsEntry;
using kez::ui::HelpViewer;
using kez::ui::parseContents;

namespace {

// The manual is looked for in the folder the KEZ_PROGRAM_DIR macro names. Every test here reads
// this one file, except the damaged-manual test, which builds its own.
const std::filesystem::path kManual = std::filesystem::path(KEZ_PROGRAM_DIR) / "kez_manual.chm";

// Where in the shown page the link to `href` is, in viewport coordinates.
std::optional<QPoint> linkPosition(QTextBrowser* browser, const QString& href) {
    QTextDocument* doc = browser->document();
    // Blocks and their fragments are walked in document order, so the first anchor whose href
    // equals `href` exactly wins. A link written "actions.html" does not match
    // "actions.html#reverse".
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isAnchor() && fragment.charFormat().anchorHref() == href) {
                QTextCursor cursor(doc);
                // Aiming at the middle of the fragment keeps the point inside the link rather than
                // on its edge. For example, position 40 with length 10 gives 45.
                cursor.setPosition(fragment.position() + fragment.length() / 2);
                browser->setTextCursor(cursor);
                // The cursor is scrolled into view before its rectangle is taken. Otherwise a link
                // below the visible part would give a point outside the viewport, and the click
                // would miss. cursorRect is in viewport coordinates, which matches a click sent to
                // browser->viewport().
                browser->ensureCursorVisible();
                return browser->cursorRect(cursor).center();
            }
        }
    }
    // This is reached when the page has no matching link, or the document is empty. The caller
    // then fails with the href as its message.
    return std::nullopt;
}

void collectPages(const QTreeWidgetItem* item, QStringList& pages) {
    // Depth first, each entry's page is appended before its children's. The page is the string
    // kept under Qt::UserRole in column 0, and entries that share a page are appended again.
    pages << item->data(0, Qt::UserRole).toString();
    for (int i = 0; i < item->childCount(); ++i) {
        collectPages(item->child(i), pages);
    }
}

// Answers the next message box and hands back its text.
QString answerMessageBox(const std::function<void()>& action) {
    QString text;
    // The answer is queued before the action runs. If the action opens a modal box, the box's exec
    // blocks action(), and this zero-delay timer fires inside the box's own event loop, where the
    // box is the active modal widget.
    QTimer::singleShot(0, [&] {
        // If no modal box is active when the timer fires, nothing is answered and `text` stays
        // empty, so a caller's contains check fails.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
    action();
    return text;
}

}  // namespace

class TestHelpViewer : public QObject {
    Q_OBJECT

private slots:
    // Opening must succeed and land on index.html. The viewer's object name is "frmHelp", the name
    // other tests use to find it under its parent.
    void opensTheManualAtItsFirstPage() {
        HelpViewer viewer;
        QString error;
        QVERIFY2(viewer.openManual(kManual, &error), qPrintable(error));
        QCOMPARE(viewer.objectName(), QStringLiteral("frmHelp"));
        QCOMPARE(viewer.currentPage(), QStringLiteral("index.html"));
        auto* browser = viewer.findChild<QTextBrowser*>(QStringLiteral("brwPage"));
        QVERIFY(browser != nullptr);
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Welcome to Kez Cards!")));
    }

    void everyContentsEntryOpensItsPage() {
        HelpViewer viewer;
        QVERIFY(viewer.openManual(kManual));
        auto* tree = viewer.findChild<QTreeWidget*>(QStringLiteral("tvwContents"));
        QVERIFY(tree != nullptr);
        QStringList pages;
        // Entries at every level are collected, not only the top-level ones, so nested topics are
        // checked too.
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            collectPages(tree->topLevelItem(i), pages);
        }
        // The manual's topics: how to play, the table, menus, rated games, files.
        for (const char* page : {"playing.html", "actions.html", "placings.html", "table.html", "menus.html",
                                 "keyboard.html", "ratings.html#formula", "files.html"}) {
            QVERIFY2(pages.contains(QString::fromLatin1(page)), page);
        }
        auto* browser = viewer.findChild<QTextBrowser*>(QStringLiteral("brwPage"));
        for (const QString& page : pages) {
            QVERIFY2(viewer.showPage(page), qPrintable(page));
            // A page may carry a fragment, as "ratings.html#formula" does. currentPage reports
            // only the part before '#', so section(u'#', 0, 0) strips the fragment before
            // comparing.
            QCOMPARE(viewer.currentPage(), page.section(u'#', 0, 0));
            QVERIFY2(!browser->toPlainText().trimmed().isEmpty(), qPrintable(page));
        }
        // A page the manual does not hold is refused with false.
        QVERIFY(!viewer.showPage(QStringLiteral("no-such-page.html")));
    }

    void clickingALinkFollowsIt_data() {
        // Each row gives the page to start on, the href of a link on it, the page expected after
        // the click, and text the new page must contain. The second row's href has a fragment
        // while its `to` has none.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("href");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("heading");
        QTest::newRow("to another page") << "index.html" << "actions.html" << "actions.html"
                                         << "Draw, Skip and Reverse";
        QTest::newRow("to a place on another page")
            << "cards.html" << "actions.html#reverse" << "actions.html" << "Draw, Skip and Reverse";
        QTest::newRow("to the ratings") << "placings.html" << "ratings.html" << "ratings.html"
                                           << "The rating formula";
    }

    void clickingALinkFollowsIt() {
        QFETCH(QString, from);
        QFETCH(QString, href);
        QFETCH(QString, to);
        QFETCH(QString, heading);
        HelpViewer viewer;
        QVERIFY(viewer.openManual(kManual));
        // The viewer is sized, shown and exposed so the viewport has real geometry. Without that,
        // link positions and clicks would have no meaning.
        viewer.resize(900, 700);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        QVERIFY(viewer.showPage(from));
        auto* browser = viewer.findChild<QTextBrowser*>(QStringLiteral("brwPage"));
        const std::optional<QPoint> at = linkPosition(browser, href);
        QVERIFY2(at.has_value(), qPrintable(href));
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, *at);
        // QTRY_COMPARE keeps processing events until the page matches or its timeout passes. The
        // check therefore does not depend on the click being handled at once.
        QTRY_COMPARE(viewer.currentPage(), to);
        QVERIFY(browser->toPlainText().contains(heading));
        // The contents follow the page shown.
        auto* tree = viewer.findChild<QTreeWidget*>(QStringLiteral("tvwContents"));
        QVERIFY(tree->currentItem() != nullptr);
        // The selected entry may carry a fragment, so only its page part is compared.
        QCOMPARE(tree->currentItem()->data(0, Qt::UserRole).toString().section(u'#', 0, 0), to);
    }

    void clickingAContentsEntryShowsItsPage() {
        HelpViewer viewer;
        QVERIFY(viewer.openManual(kManual));
        viewer.resize(900, 700);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        auto* tree = viewer.findChild<QTreeWidget*>(QStringLiteral("tvwContents"));
        const QList<QTreeWidgetItem*> found = tree->findItems(QStringLiteral("The table"), Qt::MatchExactly);
        // Exactly one entry with that title is required, so the click target is unambiguous.
        // visualItemRect is in viewport coordinates, hence the click goes to tree->viewport().
        QCOMPARE(found.size(), 1);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.front()).center());
        QTRY_COMPARE(viewer.currentPage(), QStringLiteral("table.html"));
    }

    // The sample mixes upper- and lower-case tags and attribute names, and gives Name and Local in
    // either order. It also holds a site-properties object that is no entry, and nests lists three
    // deep. Only the text/sitemap objects must come back, as two top-level entries, the first with
    // a chain of one child and one grandchild.
    void parsesContents() {
        const QString hhc = QStringLiteral(R"(<HTML><BODY>
            <OBJECT type="text/site properties"><param name="Window Styles" value="0x800025"></OBJECT>
            <UL>
              <LI><OBJECT type="text/sitemap"><param name="Name" value="One"><param name="Local" value="one.html"></OBJECT>
              <UL>
                <LI><OBJECT type="text/sitemap"><PARAM NAME="Local" VALUE="a.html#x"><PARAM NAME="Name" VALUE="One A"></OBJECT>
                <UL><LI><object type="text/sitemap"><param name="Name" value="Deep"><param name="Local" value="d.html"></object></UL>
              </UL>
              <LI><OBJECT type="text/sitemap"><param name="Name" value="Two"><param name="Local" value="two.html"></OBJECT>
            </UL></BODY></HTML>)");
        const std::vector<ContentsEntry> entries = parseContents(hhc);
        QCOMPARE(entries.size(), std::size_t{2});
        QCOMPARE(entries[0].title, QStringLiteral("One"));
        QCOMPARE(entries[0].page, QStringLiteral("one.html"));
        QCOMPARE(entries[0].children.size(), std::size_t{1});
        QCOMPARE(entries[0].children[0].title, QStringLiteral("One A"));
        QCOMPARE(entries[0].children[0].page, QStringLiteral("a.html#x"));
        QCOMPARE(entries[0].children[0].children.size(), std::size_t{1});
        QCOMPARE(entries[0].children[0].children[0].page, QStringLiteral("d.html"));
        QCOMPARE(entries[1].title, QStringLiteral("Two"));
        QVERIFY(entries[1].children.empty());
    }

    void theHelpItemOpensOneViewer() {
        QWidget table;
        table.show();
        // The table is the viewer's parent, which is how findChild locates it.
        kez::ui::showManual(&table, kManual);
        auto* viewer = table.findChild<HelpViewer*>(QStringLiteral("frmHelp"));
        QVERIFY(viewer != nullptr);
        QVERIFY(viewer->isVisible());
        viewer->showPage(QStringLiteral("menus.html"));
        // A second call must reuse the viewer, so the count stays at one. It must also bring the
        // viewer back to index.html, though menus.html was shown.
        kez::ui::showManual(&table, kManual);
        QCOMPARE(table.findChildren<HelpViewer*>().size(), 1);
        QCOMPARE(viewer->currentPage(), QStringLiteral("index.html"));
    }

    void opensAtTheGivenPage_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("heading");
        // The columns are the page asked for, the page expected to be shown, and that page's first
        // line. An empty page or one the manual lacks falls back to index.html.
        QTest::newRow("the keys") << "keyboard.html" << "keyboard.html" << "Playing from the keyboard";
        QTest::newRow("a place on a page") << "menus.html#speed" << "menus.html" << "Menus and speeds";
        QTest::newRow("no page") << "" << "index.html" << "Welcome to Kez Cards!";
        QTest::newRow("a page the manual lacks") << "nowhere.html" << "index.html" << "Welcome to Kez Cards!";
    }

    void opensAtTheGivenPage() {
        QFETCH(QString, page);
        QFETCH(QString, shown);
        QFETCH(QString, heading);
        QWidget table;
        table.show();
        // Already open at another page, as after an earlier F1.
        kez::ui::showManualPage(&table, kManual, QStringLiteral("cards.html"));
        // Since the viewer already shows cards.html, each row checks that the existing viewer is
        // moved to the asked page, not that a new one opens.
        kez::ui::showManualPage(&table, kManual, page);
        QCOMPARE(table.findChildren<HelpViewer*>().size(), 1);
        auto* viewer = table.findChild<HelpViewer*>(QStringLiteral("frmHelp"));
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->currentPage(), shown);
        auto* browser = viewer->findChild<QTextBrowser*>(QStringLiteral("brwPage"));
        // The document's first block holds the page's heading, trimmed of surrounding whitespace.
        QCOMPARE(browser->document()->firstBlock().text().trimmed(), heading);
    }

    void theKeysPageNamesEveryKey() {
        HelpViewer viewer;
        QVERIFY(viewer.openManual(kManual));
        QVERIFY(viewer.showPage(QStringLiteral("keyboard.html")));
        const QString text = viewer.findChild<QTextBrowser*>(QStringLiteral("brwPage"))->toPlainText();
        // Each key as the page's tables write it, in a cell of its own or listed with others.
        for (const char* key : {"Ctrl+N", "Ctrl+C", "Ctrl+S", "Ctrl+X", "Ctrl+Q", "F1", "Alt+G", "Left, Right",
                                "Home, End", "Enter or Space", "Tab", "Escape"}) {
            QVERIFY2(text.contains(QString::fromLatin1(key)), key);
        }
        for (const char* letter : {"N", "O", "G", "D", "H"}) {
            // A single letter would match almost anywhere, so it only counts when it stands alone
            // on a line. That is how a table cell of its own appears in the plain text, e.g.
            // "\nN\n".
            QVERIFY2(text.contains(QStringLiteral("\n%1\n").arg(QLatin1String(letter))), letter);
        }
    }

    void panesAreNamedAndEscapeCloses_data() {
        QTest::addColumn<QString>("pane");
        QTest::newRow("in the contents") << "tvwContents";
        QTest::newRow("in the page") << "brwPage";
    }

    void panesAreNamedAndEscapeCloses() {
        QFETCH(QString, pane);
        QWidget table;
        table.show();
        kez::ui::showManual(&table, kManual);
        // The viewer deletes itself on close. QPointer turns null then, where a raw pointer would
        // be left dangling.
        QPointer<HelpViewer> viewer = table.findChild<HelpViewer*>(QStringLiteral("frmHelp"));
        QVERIFY(viewer != nullptr);
        // The viewer must be the active window, or the focus and the Escape key below would not
        // reach the pane.
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        QCOMPARE(kez::test::accessibleName(viewer->findChild<QWidget*>(QStringLiteral("tvwContents"))),
                 QStringLiteral("Contents"));
        QCOMPARE(kez::test::accessibleName(viewer->findChild<QWidget*>(QStringLiteral("brwPage"))),
                 QStringLiteral("Help page"));
        QCOMPARE(kez::test::badlyNamedControls(*viewer), QStringList());

        auto* target = viewer->findChild<QWidget*>(pane);
        target->setFocus(Qt::TabFocusReason);
        // Focus is confirmed before the key is sent, so a failure here points at focus rather than
        // at Escape handling.
        QCOMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key_Escape);
        // The viewer deletes itself once closed.
        QTRY_VERIFY(viewer.isNull());
        // Closing the viewer must leave its parent table shown.
        QVERIFY(table.isVisible());
    }

    void aMissingOrDamagedManualIsReported_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("exists");
        // "missing" writes no file at all, "empty" a zero-byte file, and "not a manual" a file of
        // plain text.
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("not a manual") << QByteArray("this is not a compiled help file") << true;
        QTest::newRow("empty") << QByteArray() << true;
    }

    void aMissingOrDamagedManualIsReported() {
        QFETCH(QByteArray, contents);
        QFETCH(bool, exists);
        // The folder name contains a space, so the reported path must come through whole even with
        // a space in it.
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kez help XXXXXX"));
        const std::filesystem::path manual = std::filesystem::path(dir.path().toStdString()) / "kez_manual.chm";
        if (exists) {
            QFile f(QString::fromStdString(manual.string()));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The file is closed when `f` leaves scope at the end of this block, before showManual
            // reads it.
            f.write(contents);
        }
        QWidget table;
        table.show();
        // showManual is expected to raise a modal box. answerMessageBox accepts it and hands back
        // its text, so the test does not block.
        const QString text = answerMessageBox([&] { kez::ui::showManual(&table, manual); });
        QVERIFY2(text.contains(QStringLiteral("cannot be opened")), qPrintable(text));
        QVERIFY(text.contains(QString::fromStdString(manual.string())));
        // After the failure, no viewer may remain, the table must still be usable, and no modal
        // box may be left open.
        QVERIFY(table.findChildren<HelpViewer*>().isEmpty());
        QVERIFY(table.isEnabled());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
};

// QTEST_MAIN creates the application object that widgets need and runs each private slot in turn.
// Each `_data` slot supplies the rows for the test of the same name.
QTEST_MAIN(TestHelpViewer)
#include "tst_help_viewer.moc"
