#pragma once
// Cards on their way: pictures that glide over the table from where a card lay to where it
// comes to rest. The table is already drawn at rest underneath; only the element a card lands
// on holds its new picture back until the card arrives, so everything the window tells (what
// is shown, where, with which picture) is what it is at rest from the first moment. A press of
// a key or a mouse button anywhere finishes every move at once, before the press is handled,
// and so does closing the window.
#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace kez::ui {

class PictureBox;

class CardMotion final : public QWidget {
    Q_OBJECT
public:
    struct Flight {
        QPixmap picture;
        QRect from, to;  // on the table area
        int delayMs = 0;
        int durationMs = 0;
        QPointer<PictureBox> lands;  // held back until the card arrives; none where no element shows it
        QPixmap meanwhile;           // what `lands` shows until then
    };

    // Lies over the whole of `canvas`, above every element, and takes no pointer events.
    explicit CardMotion(QWidget* canvas);
    ~CardMotion() override;

    // Sends the cards on their way, after any still moving.
    void launch(std::vector<Flight> flights);
    // Every card where it comes to rest, at once.
    void finish();
    bool moving() const { return !flights_.empty(); }

    // Cards sent on their way since the table was made.
    int launchedCount() const { return launched_; }
    // Frames painted while cards moved and the longest time between two of them, since the
    // last reset (for the figures).
    struct Frames {
        int painted = 0;
        double longestGapMs = 0;
        double movingMs = 0;
    };
    Frames frames() const { return frames_; }
    void resetFrames() { frames_ = {}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tick();
    // Where a flight is drawn at `ms` after the launch; empty before it starts and once it lands.
    QRect placeAt(const Flight& flight, qint64 ms) const;
    void releaseLanded(qint64 ms);

    std::vector<Flight> flights_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 now_ = 0;  // the time the frame being shown belongs to
    QRegion drawn_;   // where the last frame drew cards
    int launched_ = 0;
    Frames frames_;
    QElapsedTimer sincePaint_;
};

}  // namespace kez::ui
