#pragma once
// The named widgets and actions of a window (and of the dialogs open over it) as a JSON array: what a
// user can see and reach in a view, for checking a layout without reading pictures.
#include <QByteArray>

class QWidget;

// One object per named widget and action of Window and of every open dialog: "name", "class",
// "window" (the objectName of its window), "visible" (isVisible()), "shown" (visible and not clipped
// away: false for a panel behind another tab of its dock or a field scrolled out of view; null for an
// action), "enabled", "text" (caption, title or current text where it has one, else null) and "rect" ([x, y, w, h] in its window's
// coordinates; null for an action). Qt's own helper widgets ("qt_..." names) are left out.
QByteArray WidgetDumpJson(QWidget *Window);
