/*
 * Reads a compiled HTML Help manual and shows it, either by handing it to the Windows help viewer
 * or, elsewhere, in a window of the program's own. ChmArchive wraps chmlib when the build has it;
 * without chmlib, open always fails. parseContents turns the archive's .hhc file into a tree of
 * entries. ManualBrowser loads each page, stylesheet and image straight from the archive under
 * kezhelp URLs. HelpViewer owns the archive, fills the tree from it and keeps the tree's selection
 * on the page shown. The browser holds a plain pointer to the archive, so that pointer is cleared
 * before the archive is replaced or destroyed.
 */
#include "ui/help/help_viewer.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QShortcut>
#include <QSplitter>
#include <QTextDocument>
#include <QTreeWidget>

#include <functional>

#include "ui/base/product.h"

#if KEZ_HAVE_CHMLIB
#include <chm_lib.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace kez::ui {

namespace {
// Every page of the manual is addressed under this scheme, and ManualBrowser serves no other
// scheme from the archive.
const QString kScheme = QStringLiteral("kezhelp");
// Each tree item keeps its page, as written in the contents file, under this role of column 0.
constexpr int kPageRole = Qt::UserRole;
}  // namespace

// Splits at the first '#' and gives the path a leading slash. For example, "rules.html#penalty"
// becomes path "/rules.html" with fragment "penalty", while "/a.html" keeps its path and gets no
// fragment. An empty page gives path "/".
QUrl manualUrl(const QString& page) {
    QUrl url;
    url.setScheme(kScheme);
    const qsizetype hash = page.indexOf(u'#');
    QString path = hash < 0 ? page : page.left(hash);
    if (!path.startsWith(u'/')) {
        path.prepend(u'/');
    }
    url.setPath(path);
    if (hash >= 0) {
        url.setFragment(page.mid(hash + 1));
    }
    return url;
}

// ---------------------------------------------------------------------------------------
// The archive

#if KEZ_HAVE_CHMLIB

struct ChmArchive::Handle {
    // Owns the chmlib handle: the destructor closes it, so a handle released on any return path
    // after chm_open is closed.
    chmFile* file = nullptr;
    ~Handle() {
        if (file != nullptr) {
            chm_close(file);
        }
    }
};

ChmArchive::ChmArchive(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
ChmArchive::~ChmArchive() = default;

// The constructor is private, so open() is the only way to get an archive, and it returns nullptr
// when the path is not a regular file or chmlib cannot open it.
std::unique_ptr<ChmArchive> ChmArchive::open(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return nullptr;
    }
    auto handle = std::make_unique<Handle>();
    handle->file = chm_open(file.c_str());
    if (handle->file == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<ChmArchive>(new ChmArchive(std::move(handle)));
}

// Entries are named by their UTF-8 path. An unknown name, an entry over 16 MiB (16 << 20 =
// 16,777,216 bytes) or a short read all give nullopt. An entry of length zero skips the retrieve
// call and returns an empty array.
std::optional<QByteArray> ChmArchive::read(const QString& path) const {
    const QByteArray name = path.toUtf8();
    chmUnitInfo unit{};
    if (chm_resolve_object(handle_->file, name.constData(), &unit) != CHM_RESOLVE_SUCCESS) {
        return std::nullopt;
    }
    // The manual is a few hundred kilobytes; a larger entry means a damaged archive.
    if (unit.length > (16u << 20)) {
        return std::nullopt;
    }
    QByteArray data(static_cast<qsizetype>(unit.length), Qt::Uninitialized);
    if (unit.length > 0 &&
        chm_retrieve_object(handle_->file, &unit, reinterpret_cast<unsigned char*>(data.data()), 0,
                            static_cast<LONGINT64>(unit.length)) != static_cast<LONGINT64>(unit.length)) {
        return std::nullopt;
    }
    return data;
}

namespace {
// chmlib calls this once per entry; the context is the vector passed by files(), and returning
// CONTINUE walks the whole archive.
int collectFile(chmFile*, chmUnitInfo* unit, void* context) {
    static_cast<std::vector<QString>*>(context)->push_back(QString::fromUtf8(unit->path));
    return CHM_ENUMERATOR_CONTINUE;
}
}  // namespace

std::vector<QString> ChmArchive::files() const {
    std::vector<QString> out;
    // Only normal files are listed, not special or meta entries.
    chm_enumerate(handle_->file, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collectFile, &out);
    return out;
}

namespace {
// The system record is a version word followed by (code, length, text) entries.
QString systemEntry(const ChmArchive& archive, int wanted) {
    // Returns an empty string when the record is missing or holds no entry with the wanted code.
    // Entries start at offset 4, after the version word. Each entry is a little-endian code word
    // and length word, then `length` bytes of text, cut at the first NUL. For example, bytes 02 00
    // 0b 00 followed by "index.html" and a NUL give code 2 and text "index.html". An entry running
    // past the end stops the scan.
    const std::optional<QByteArray> system = archive.read(QStringLiteral("/#SYSTEM"));
    if (!system) {
        return {};
    }
    const QByteArray& s = *system;
    auto word = [&](qsizetype at) {
        return static_cast<int>(static_cast<std::uint8_t>(s[at]) | (static_cast<std::uint8_t>(s[at + 1]) << 8));
    };
    qsizetype at = 4;
    while (at + 4 <= s.size()) {
        const int code = word(at);
        const int length = word(at + 2);
        at += 4;
        if (at + length > s.size()) {
            break;
        }
        if (code == wanted) {
            QByteArray text = s.mid(at, length);
            const qsizetype nul = text.indexOf('\0');
            return QString::fromUtf8(nul < 0 ? text : text.left(nul));
        }
        at += length;
    }
    return {};
}
}  // namespace

// Code 2 in the system record holds the default topic.
QString ChmArchive::defaultTopic() const { return systemEntry(*this, 2); }

QString ChmArchive::contentsFile() const {
    // Code 0 names the contents file. It is used only when it can actually be read with a leading
    // slash; otherwise the first enumerated file ending in ".hhc", in any case, is used. Returns
    // empty when there is neither.
    QString name = systemEntry(*this, 0);
    if (!name.isEmpty() && read(u'/' + name)) {
        return u'/' + name;
    }
    for (const QString& file : files()) {
        if (file.endsWith(QLatin1String(".hhc"), Qt::CaseInsensitive)) {
            return file;
        }
    }
    return {};
}

#else

struct ChmArchive::Handle {};
ChmArchive::ChmArchive(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
ChmArchive::~ChmArchive() = default;
// With no chmlib, opening always fails, so the viewer reports the file as missing or not a manual.
std::unique_ptr<ChmArchive> ChmArchive::open(const std::filesystem::path&) { return nullptr; }
std::optional<QByteArray> ChmArchive::read(const QString&) const { return std::nullopt; }
std::vector<QString> ChmArchive::files() const { return {}; }
QString ChmArchive::defaultTopic() const { return {}; }
QString ChmArchive::contentsFile() const { return {}; }

#endif

// ---------------------------------------------------------------------------------------
// The table of contents

std::vector<ContentsEntry> parseContents(const QString& hhc) {
    // Captures the closing slash, the tag name (ul, object or param) and the rest of the tag,
    // where the attributes are. Any other tag is skipped.
    static const QRegularExpression tag(QStringLiteral(R"(<\s*(/?)\s*(ul|object|param)\b([^>]*)>)"),
                                        QRegularExpression::CaseInsensitiveOption);
    // Reads name="..." and value="..." attributes, in any order, from a param tag.
    static const QRegularExpression attribute(QStringLiteral(R"re((name|value)\s*=\s*"([^"]*)")re"),
                                              QRegularExpression::CaseInsensitiveOption);
    std::vector<ContentsEntry> root;
    // The lists being filled, innermost last; a nested list belongs to the entry before it.
    std::vector<std::vector<ContentsEntry>*> lists;
    // Counts the open <ul> tags. The outermost list fills root directly, so `lists` only gets an
    // entry from depth 2 on.
    int depth = 0;
    bool inObject = false;
    ContentsEntry pending;
    // The list new entries go to: the innermost open nested list, or root.
    auto current = [&]() -> std::vector<ContentsEntry>& { return lists.empty() ? root : *lists.back(); };

    auto it = tag.globalMatch(hhc);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const bool closing = !m.captured(1).isEmpty();
        const QString name = m.captured(2).toLower();
        if (name == QLatin1String("ul")) {
            if (!closing) {
                ++depth;
                // A nested list belongs to the last entry of the list around it, so its entries
                // become that entry's children.
                if (depth > 1) {
                    std::vector<ContentsEntry>& list = current();
                    if (list.empty()) {
                        list.push_back({});  // a nested list with no entry before it
                    }
                    lists.push_back(&list.back().children);
                }
            } else if (depth > 0) {
                // A </ul> with no open list is ignored, so stray closing tags cannot make depth
                // negative.
                if (depth > 1 && !lists.empty()) {
                    lists.pop_back();
                }
                --depth;
            }
        } else if (name == QLatin1String("object")) {
            if (!closing) {
                inObject = true;
                // Each object starts a fresh entry. It is kept at </object> only if it got a title
                // or a page, and a </object> with no open object is ignored.
                pending = {};
            } else if (inObject) {
                inObject = false;
                if (!pending.title.isEmpty() || !pending.page.isEmpty()) {
                    current().push_back(pending);
                }
            }
        } else if (inObject) {
            QString key;
            QString value;
            auto attrs = attribute.globalMatch(m.captured(3));
            while (attrs.hasNext()) {
                const auto a = attrs.next();
                (a.captured(1).compare(QLatin1String("name"), Qt::CaseInsensitive) == 0 ? key : value) =
                    a.captured(2);
            }
            if (key.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) {
                pending.title = value;
            } else if (key.compare(QLatin1String("Local"), Qt::CaseInsensitive) == 0) {
                pending.page = value;
            }
        }
    }
    return root;
}

// ---------------------------------------------------------------------------------------
// The browser

ManualBrowser::ManualBrowser(QWidget* parent) : QTextBrowser(parent) {
    // Links are followed by the viewer: pages inside the manual here, web addresses outside.
    setOpenLinks(false);
    // Without this, the browser would follow links itself; instead anchorClicked reaches
    // HelpViewer::followLink.
    setOpenExternalLinks(false);
}

QVariant ManualBrowser::loadResource(int type, const QUrl& name) {
    if (archive_ == nullptr) {
        return {};
    }
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (url.scheme() != kScheme) {
        return {};
    }
    const std::optional<QByteArray> data = archive_->read(url.path());
    if (!data) {
        return {};
    }
    if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource) {
        return QString::fromUtf8(*data);
    }
    return *data;
}

// ---------------------------------------------------------------------------------------
// The viewer window

HelpViewer::HelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Window), contents_(new QTreeWidget), browser_(new ManualBrowser) {
    // showManualPage finds an open viewer by this object name, so it must stay the same.
    setObjectName(QStringLiteral("frmHelp"));
    //: The manual is written in English only: where the game speaks another language, this title
    //: says so, e.g. "Kez Cards! Help (manual in English)".
    setWindowTitle(tr("Kez Cards! Help"));
    contents_->setObjectName(QStringLiteral("tvwContents"));
    contents_->setHeaderHidden(true);
    browser_->setObjectName(QStringLiteral("brwPage"));
    // Neither pane has a label to take a name from.
    //: The manual's table of contents.
    contents_->setAccessibleName(tr("Contents"));
    browser_->setAccessibleName(tr("Help page"));

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(contents_);
    splitter->addWidget(browser_);
    // Gives the page pane three times the contents' share of any change in size; setSizes fixes
    // the starting widths.
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({240, 720});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    resize(980, 700);

    // A window of its own rather than a dialog, so Escape is not built in: it closes the
    // manual as it closes the dialogs.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape is added here because a plain window has no built-in Escape handling.
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpViewer::followLink);
    // A click and an activation (Enter or a double click) both open the entry's page, while a
    // heading with no page does nothing.
    connect(contents_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const QString page = item->data(0, kPageRole).toString();
        if (!page.isEmpty()) {
            showPage(page);
        }
    });
    connect(contents_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const QString page = item->data(0, kPageRole).toString();
        if (!page.isEmpty()) {
            showPage(page);
        }
    });
}

// The archive_ member is destroyed before QWidget deletes the child browser, so the pointer is
// cleared here to keep a late loadResource from reading a destroyed archive.
HelpViewer::~HelpViewer() {
    // The browser refers to the archive until the end.
    browser_->setArchive(nullptr);
}

// The new archive replaces the shown one only once its first page can be read. On any failure the
// viewer keeps the manual it had. The first page is the archive's default topic, or else the page
// of the first contents entry.
bool HelpViewer::openManual(const std::filesystem::path& file, QString* error) {
    auto fail = [&](const QString& reason) {
        if (error != nullptr) {
            *error = reason;
        }
        return false;
    };
    std::unique_ptr<ChmArchive> archive = ChmArchive::open(file);
    if (!archive) {
        return fail(tr("The file is missing or is not a help manual."));
    }
    std::vector<ContentsEntry> entries;
    if (const QString hhc = archive->contentsFile(); !hhc.isEmpty()) {
        if (const auto text = archive->read(hhc)) {
            entries = parseContents(QString::fromUtf8(*text));
        }
    }
    QString first = archive->defaultTopic();
    if (first.isEmpty() && !entries.empty()) {
        first = entries.front().page;
    }
    if (first.isEmpty() || !archive->read(manualUrl(first).path())) {
        return fail(tr("The manual has no pages."));
    }

    // The browser is detached before the old archive is freed by the move and given the new one
    // only after it is owned.
    browser_->setArchive(nullptr);
    archive_ = std::move(archive);
    browser_->setArchive(archive_.get());
    contents_->clear();
    // A std::function, because the lambda calls itself for each entry's children. A null parent
    // puts the items at the tree's top level.
    std::function<void(QTreeWidgetItem*, const std::vector<ContentsEntry>&)> fill =
        [&](QTreeWidgetItem* parent, const std::vector<ContentsEntry>& list) {
            for (const ContentsEntry& entry : list) {
                auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(contents_);
                item->setText(0, entry.title);
                item->setData(0, kPageRole, entry.page);
                fill(item, entry.children);
            }
        };
    fill(nullptr, entries);
    contents_->expandAll();
    // Clears the history so Back cannot lead to pages of the archive just replaced.
    browser_->clearHistory();
    return showPage(first);
}

// Checks that the page exists before setSource, so a missing page leaves the shown page and the
// history as they were and returns false.
bool HelpViewer::showPage(const QString& page) {
    if (!archive_) {
        return false;
    }
    const QUrl url = manualUrl(page);
    if (!archive_->read(url.path())) {
        return false;
    }
    browser_->setSource(url, QTextDocument::HtmlResource);
    selectContentsItem();
    return true;
}

// Drops the leading slash of the path; any fragment is not included.
QString HelpViewer::currentPage() const { return browser_->source().path().mid(1); }

void HelpViewer::followLink(const QUrl& link) {
    const QUrl target = link.isRelative() ? browser_->source().resolved(link) : link;
    if (target.scheme() == kScheme) {
        // The path keeps its leading slash, which manualUrl leaves as it is; the fragment is put
        // back so the browser scrolls to it.
        showPage(target.path() + (target.hasFragment() ? u'#' + target.fragment() : QString()));
    } else if (target.scheme() == QLatin1String("http") || target.scheme() == QLatin1String("https") ||
               target.scheme() == QLatin1String("mailto")) {
        QDesktopServices::openUrl(target);
    }
}

// Each item's page is normalized through manualUrl, so "rules.html#penalty" matches the page
// "rules.html". The first match is chosen, and with no match the selection stays as it was.
void HelpViewer::selectContentsItem() {
    const QString page = currentPage();
    for (QTreeWidgetItemIterator it(contents_); *it != nullptr; ++it) {
        if (manualUrl((*it)->data(0, kPageRole).toString()).path().mid(1) == page) {
            // Blocks the tree's signals while the selection changes.
            const QSignalBlocker block(contents_);
            contents_->setCurrentItem(*it);
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------
// The Help menu item

namespace {
void tellCannotOpen(QWidget* parent, const std::filesystem::path& manual, const QString& reason) {
    QMessageBox::warning(parent, productName(),
                         //: %1 is the manual's file with its folder, %2 the reason.
                         HelpViewer::tr("The help manual cannot be opened:\n%1\n\n%2")
                             .arg(QString::fromStdU16String(manual.u16string()), reason));
}
}  // namespace

// Both platforms check first that the file exists.
void showManualPage(QWidget* parent, const std::filesystem::path& manual, const QString& page) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(manual, ec)) {
        tellCannotOpen(parent, manual, HelpViewer::tr("The file is missing."));
        return;
    }
#ifdef Q_OS_WIN
    // The manual's path is one argument of its own, never pasted into a command line, so a
    // folder name with spaces or quotes reaches the viewer whole: Qt's startDetached() quotes
    // each argument that holds a blank when it builds the command line.
    QProcess viewer;
    // "hh" is the Windows HTML Help viewer; it is looked up by name, not by a full path.
    viewer.setProgram(QStringLiteral("hh"));
    // "file::/page" is how the viewer is told a topic inside the file.
    QString target = QString::fromStdU16String(manual.u16string());
    if (!page.isEmpty()) {
        // For example, "manual.chm" with page "rules.html" becomes the single argument
        // "manual.chm::/rules.html".
        target += QStringLiteral("::/") + page;
    }
    viewer.setArguments({target});
    // Asks Windows through the startup information to show the viewer's window maximized.
    viewer.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
        args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        args->startupInfo->wShowWindow = SW_SHOWMAXIMIZED;
    });
    if (!viewer.startDetached()) {
        tellCannotOpen(parent, manual, HelpViewer::tr("The Windows help viewer could not be started."));
    }
#else
    // Reuses a viewer already open under `parent`, searching all of its descendants. A null parent
    // always gets a new viewer.
    HelpViewer* viewer = parent != nullptr ? parent->findChild<HelpViewer*>(QStringLiteral("frmHelp")) : nullptr;
    const bool fresh = viewer == nullptr;
    if (fresh) {
        viewer = new HelpViewer(parent);
        // A new viewer deletes itself when closed, so each Help call does not add another hidden
        // window.
        viewer->setAttribute(Qt::WA_DeleteOnClose);
    }
    QString reason;
    if (!viewer->openManual(manual, &reason)) {
        if (fresh) {
            // Only a viewer made here is deleted. A reused viewer keeps the manual it showed,
            // since openManual replaces it only on success.
            delete viewer;
        }
        tellCannotOpen(parent, manual, reason);
        return;
    }
    // A page the manual lacks leaves the viewer on the first page: still the manual, and the
    // tests of the manual catch a page that is missing.
    if (!page.isEmpty()) {
        viewer->showPage(page);
    }
    // Brings the viewer to the front even when it was already open behind the main window.
    viewer->showMaximized();
    viewer->raise();
    viewer->activateWindow();
#endif
}

// The same as showManualPage with an empty page, so the manual opens at its first page.
void showManual(QWidget* parent, const std::filesystem::path& manual) { showManualPage(parent, manual, QString()); }

}  // namespace kez::ui
