#pragma once
// Texts a window cuts off: a caption wider than the room its widget gives it, or a wrapped
// text taller than its label. Each is measured with the widget's own font and style, the way
// it is painted, so a longer translation that would be clipped or elided is caught.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableWidget>
#include <QWidget>

namespace kez::test {

// The text as painted: without the '&' of a mnemonic ("&&" is one ampersand).
inline QString paintedText(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// The width of the ink, not of the advance: the blank side bearings of the first and last
// letter may run past the widget's edge without anything visible being lost.
inline int textWidth(const QWidget* w, const QString& text) {
    int widest = 0;
    for (const QString& line : paintedText(text).split(QLatin1Char('\n')))
        widest = std::max(widest, w->fontMetrics().boundingRect(line).width());
    return widest;
}

inline QString describe(const QWidget* w, const QString& text, int need, int room) {
    return QStringLiteral("%1 (%2) '%3': needs %4 px, has %5")
        .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()), text)
        .arg(need)
        .arg(room);
}

inline void checkLabel(const QLabel* label, QStringList& out) {
    const QString text = label->text();
    if (text.isEmpty() || label->textFormat() == Qt::RichText || Qt::mightBeRichText(text)) return;
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                      -label->margin());
    if (label->wordWrap()) {
        // A label shorter than one line still shows its one line whole; a text that wraps onto
        // more lines than the label holds loses the rest.
        const QFontMetrics metrics = label->fontMetrics();
        const int lines =
            metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, text).height() / metrics.lineSpacing();
        const int roomLines = std::max(1, room.height() / metrics.lineSpacing());
        if (lines > roomLines) out << describe(label, text, lines, roomLines) + QStringLiteral(" (lines)");
        return;
    }
    const int need = textWidth(label, text);
    if (need > room.width()) out << describe(label, text, need, room.width());
}

inline void checkButton(const QAbstractButton* button, QStringList& out) {
    const QString text = button->text();
    if (text.isEmpty()) return;
    int room = 0;
    if (auto* push = qobject_cast<const QPushButton*>(button)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = text;
        const QRect contents = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
        room = contents.width();
        if (!push->icon().isNull()) room -= push->iconSize().width() + 4;
    } else if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text;
        const QStyle::SubElement element = qobject_cast<const QCheckBox*>(button) ? QStyle::SE_CheckBoxContents
                                                                                  : QStyle::SE_RadioButtonContents;
        room = button->style()->subElementRect(element, &option, button).width();
    } else {
        return;
    }
    const int need = textWidth(button, text);
    if (need > room) out << describe(button, text, need, room);
}

inline void checkGroupBox(const QGroupBox* box, QStringList& out) {
    const QString title = box->title();
    if (title.isEmpty()) return;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = title;
    option.subControls = QStyle::SC_GroupBoxLabel;
    const int indent = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box).left();
    const int need = textWidth(box, title) + indent;
    if (need > box->width()) out << describe(box, title, need, box->width());
}

// A drop-down shows its chosen entry in its field, and every entry once chosen.
inline void checkComboBox(const QComboBox* combo, QStringList& out) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const int room =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
    for (int i = 0; i < combo->count(); ++i) {
        const QString text = combo->itemText(i);
        const int need = textWidth(combo, text);
        if (need > room) out << describe(combo, text, need, room);
    }
}

inline void checkHeaders(const QHeaderView* header, QStringList& out) {
    if (header->isHidden()) return;
    const QAbstractItemModel* model = header->model();
    if (model == nullptr) return;
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section)) continue;
        const QString text = model->headerData(section, header->orientation(), Qt::DisplayRole).toString();
        if (text.isEmpty()) continue;
        // A header section keeps a margin of the style's on either side of its text.
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const int room = (header->orientation() == Qt::Horizontal ? header->sectionSize(section) : header->width()) -
                         2 * margin;
        const int need = textWidth(header, text);
        if (need > room) out << describe(header, text, need, room);
    }
}

// Every cut-off text among the widgets of `root` that are shown.
inline QStringList cutOffTexts(QWidget* root) {
    QStringList out;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(root) && w != root) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) checkLabel(label, out);
        else if (auto* button = qobject_cast<QAbstractButton*>(w)) checkButton(button, out);
        else if (auto* box = qobject_cast<QGroupBox*>(w)) checkGroupBox(box, out);
        else if (auto* combo = qobject_cast<QComboBox*>(w)) checkComboBox(combo, out);
        else if (auto* header = qobject_cast<QHeaderView*>(w)) checkHeaders(header, out);
    }
    return out;
}

}  // namespace kez::test
