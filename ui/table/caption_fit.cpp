#include "ui/table/caption_fit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVariant>

#include <algorithm>

namespace kez::ui {

namespace {

constexpr const char* kDesigned = "designedPixels";

QString paintedText(const QWidget* w) {
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(w)) text = label->text();
    else if (auto* button = qobject_cast<const QPushButton*>(w)) text = button->text();
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

int room(const QWidget* w) {
    if (auto* button = qobject_cast<const QPushButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    }
    return w->contentsRect().width();
}

// The ink of the text, not its advance: blank side bearings may run past the edge unseen.
int inkWidth(const QFont& font, const QString& text) { return QFontMetrics(font).boundingRect(text).width(); }

}  // namespace

void setDesignedFontSize(QWidget* w, int pixels) {
    w->setProperty(kDesigned, pixels);
    fitCaption(w);
}

void fitCaption(QWidget* w) {
    const QVariant designed = w->property(kDesigned);
    if (!designed.isValid()) return;
    const int full = designed.toInt();
    const QString text = paintedText(w);
    const int width = room(w);
    QFont font = w->font();
    font.setPixelSize(full);
    const int smallest = std::max(1, (full * 2 + 2) / 3);
    // A label the layout sizes to its text (no width of its own yet) has nothing to fit to.
    if (!text.isEmpty() && width > 0) {
        while (font.pixelSize() > smallest && inkWidth(font, text) > width) font.setPixelSize(font.pixelSize() - 1);
    }
    if (font != w->font()) w->setFont(font);
}

}  // namespace kez::ui
