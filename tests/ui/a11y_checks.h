#pragma once
// What a screen reader hears of a window: each control's accessible name and the labels that
// label it, as Qt's accessibility layer reports them to the platform, and the controls that
// would be read with neither, or exactly like another control of the window.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QMultiHash>
#include <QStringList>
#include <QWidget>

namespace kez::test {

inline QString accessibleName(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface != nullptr ? iface->text(QAccessible::Name) : QString();
}

// The texts of what labels `w` (a buddy label, a frame around it). On Linux a drop-down
// list's name is its chosen entry, and its label comes this way.
inline QStringList labelledBy(QWidget* w) {
    QStringList out;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (iface == nullptr) return out;
    for (const auto& [label, relation] : iface->relations(QAccessible::Label)) out << label->text(QAccessible::Name);
    return out;
}

// Every widget of `window` that Tab reaches when enabled; disabled ones count too, since a
// screen reader reads them as well.
inline QList<QWidget*> tabbableControls(QWidget& window) {
    QList<QWidget*> out;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->isHidden()) out << w;
    }
    return out;
}

// The controls read with no label and no name, or read exactly like another control:
// "objectName (class): 'labels | name'" each.
inline QStringList badlyNamedControls(QWidget& window) {
    auto heard = [](QWidget* w) { return (labelledBy(w) << accessibleName(w)).join(QStringLiteral(" | ")); };
    QStringList bad;
    QMultiHash<QString, QWidget*> byHeard;
    const QList<QWidget*> controls = tabbableControls(window);
    for (QWidget* w : controls) byHeard.insert(heard(w), w);
    for (QWidget* w : controls) {
        const bool unnamed = labelledBy(w).join(QString()).trimmed().isEmpty() && accessibleName(w).trimmed().isEmpty();
        if (unnamed || byHeard.count(heard(w)) > 1)
            bad << QStringLiteral("%1 (%2): '%3'").arg(w->objectName(), w->metaObject()->className(), heard(w));
    }
    return bad;
}

}  // namespace kez::test
