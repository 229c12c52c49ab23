// Opening a context menu and choosing an entry of a menu the program popped up, as a user does: a
// mouse click on the entry of the shown menu, only when the entry is visible and enabled.
#pragma once

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>

// A right click as the window system delivers it: the mouse click, then the context-menu request at
// the same place.
inline void RightClick(QWidget *widget, const QPoint &at)
{
    QTest::mouseClick(widget, Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &request);
}

inline bool ClickMenuEntry(QMenu *menu, QAction *entry)
{
    if (!menu || !QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) {
        qWarning("%s is not shown", menu ? qPrintable(menu->objectName()) : "(no menu)");
        return false;
    }
    const QRect at = menu->actionGeometry(entry);
    if (!menu->actions().contains(entry) || !entry->isVisible() || !entry->isEnabled() || at.isEmpty()) {
        qWarning("%s cannot be chosen in %s", entry ? qPrintable(entry->objectName()) : "(none)",
                 qPrintable(menu->objectName()));
        menu->hide();
        return false;
    }
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at.center());
    return !menu->isVisible();
}
