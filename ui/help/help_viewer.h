#pragma once
// The help manual "kez_manual.chm": on Windows the system's HTML Help viewer shows it; elsewhere
// the program reads the compiled manual itself and shows it in `frmHelp`.

#include <QByteArray>
#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace kez::ui {

// A compiled HTML Help file opened for reading.
class ChmArchive {
public:
    static std::unique_ptr<ChmArchive> open(const std::filesystem::path& file);
    ~ChmArchive();
    ChmArchive(const ChmArchive&) = delete;
    ChmArchive& operator=(const ChmArchive&) = delete;

    // A file inside the archive by its absolute path, e.g. "/index.html".
    std::optional<QByteArray> read(const QString& path) const;
    std::vector<QString> files() const;
    // From the archive's system record: the first page and the contents file.
    QString defaultTopic() const;
    QString contentsFile() const;

private:
    struct Handle;
    explicit ChmArchive(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> handle_;
};

// One entry of the table of contents: its title, its page (empty for a heading without one)
// and the entries under it.
struct ContentsEntry {
    QString title;
    QString page;
    std::vector<ContentsEntry> children;
};

// Reads a contents file (.hhc): nested lists of sitemap objects.
std::vector<ContentsEntry> parseContents(const QString& hhc);

// Shows pages of the manual, loading them and what they refer to from the archive.
class ManualBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit ManualBrowser(QWidget* parent = nullptr);
    void setArchive(const ChmArchive* archive) { archive_ = archive; }
    QVariant loadResource(int type, const QUrl& name) override;

private:
    const ChmArchive* archive_ = nullptr;
};

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);
    ~HelpViewer() override;

    // Opens the manual and shows its first page; on failure returns false with a reason.
    bool openManual(const std::filesystem::path& file, QString* error = nullptr);
    // Shows a page of the manual, given relative to the manual's root ("rules.html#penalty").
    bool showPage(const QString& page);
    // The page shown, without the leading slash ("rules.html").
    QString currentPage() const;

private:
    void followLink(const QUrl& link);
    void selectContentsItem();

    std::unique_ptr<ChmArchive> archive_;
    QTreeWidget* contents_;
    ManualBrowser* browser_;
};

// The URL under which a page of the manual is shown.
QUrl manualUrl(const QString& page);

// The "Help" menu item. Starts the Windows help viewer with the manual's path as its single
// argument, or opens the program's own viewer; when the manual is missing or cannot be read
// the user is told in a message box and the table stays as it was.
void showManual(QWidget* parent, const std::filesystem::path& manual);

// The same, opening the manual at `page`, given relative to the manual's root
// ("keyboard.html" or "rules.html#penalty"); an empty page is the manual's first page.
void showManualPage(QWidget* parent, const std::filesystem::path& manual, const QString& page);

}  // namespace kez::ui
