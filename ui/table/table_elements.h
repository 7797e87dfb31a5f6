#pragma once
// The kinds of element the table is made of, besides labels and buttons: a picture stretched
// to its element, a rectangle or circle, and a line.
#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <filesystem>

namespace kez::ui {

// Pictures of the program folder, decoded once for each size they are shown at, so that the
// slots showing the same card share one copy no larger than the screen needs. A file that is
// missing or unreadable gives an empty picture, remembered too, so a redraw never goes back to
// the disk for it.
class PictureCache {
public:
    explicit PictureCache(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // At `devicePixels`, or at the file's own size where that is smaller or no size is given.
    const QPixmap& get(const QString& file, QSize devicePixels = {});
    // Forgets every picture no element holds any more.
    void trim();
    int size() const { return static_cast<int>(pictures_.size()); }

private:
    std::filesystem::path folder_;
    QHash<QString, QPixmap> pictures_;  // by file name and size
};

class PictureBox final : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent) : QWidget(parent) {}
    // The file name shown, empty when none.
    const QString& file() const { return file_; }
    void setPicture(const QString& file, const QPixmap& pixmap);
    // The size in device pixels a picture needs to fill the element.
    QSize devicePixels() const;
    bool hasPicture() const { return !pixmap_.isNull(); }
    const QPixmap& picture() const { return pixmap_; }
    // While a card is on its way here, the element goes on showing `meanwhile` (nothing, for an
    // empty one); its own picture, file and place are already those at rest.
    void holdBack(const QPixmap& meanwhile);
    void release();
    bool heldBack() const { return held_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString file_;
    QPixmap pixmap_;
    bool held_ = false;
    QPixmap meanwhile_;
};

class ShapeBox final : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Rectangle, Circle };
    ShapeBox(Kind kind, QColor fill, QColor border, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    QColor fill_;
    QColor border_;
};

// A line from one point of the table to another; it takes no clicks, like the shapes.
class LineBox final : public QWidget {
    Q_OBJECT
public:
    LineBox(QColor colour, QWidget* parent);
    void setEnds(QPoint from, QPoint to);  // in the parent's coordinates

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
    QPoint from_, to_;  // in own coordinates
};

}  // namespace kez::ui
