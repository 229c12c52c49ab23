/*
 * Turns the widget tree of a window into a flat JSON array that scripts can search by name.
 * WidgetDumpJson runs AddWindow on the given window and then on each other visible top-level
 * dialog, all appending to one array. AddWindow lists widgets first and actions after them, with
 * Named deciding which are included and TextOf supplying a widget's text. Nothing is cached, so
 * the result describes the moment of the call, and layouts should have settled before it.
 */
#include "WidgetDump.h"

#include "platform/ribbon/TRibbon.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabBar>

namespace {
bool Named(const QObject *o)
{
    const QString n = o->objectName();
    return !n.isEmpty() && !n.startsWith(QLatin1String("qt_"));
}

// The text a user reads on the widget, or null where it shows none of its own.
QJsonValue TextOf(const QWidget *w)
{
    // The first matching cast decides. Base classes cover their descendants, so check boxes and
    // tool buttons are answered here too. A widget of a listed type with no text gives an empty
    // string, not null.
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    if (auto *s = qobject_cast<const QAbstractSpinBox *>(w))
        return s->text();
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return g->title();
    if (auto *d = qobject_cast<const QDockWidget *>(w))
        return d->windowTitle();
    if (auto *g = qobject_cast<const TRibbonGroup *>(w))
        return g->Caption();
    if (auto *s = qobject_cast<const TRibbonSpinEdit *>(w))
        return s->Caption();
    if (auto *t = qobject_cast<const TRibbonTab *>(w))
        return t->Caption();
    if (auto *p = qobject_cast<const QProgressBar *>(w))
        return p->text();
    // This comes after the specific types, so it catches plain windows and dialogs.
    if (w->isWindow())
        return w->windowTitle();
    return QJsonValue::Null;
}

void AddWindow(QWidget *window, QJsonArray &out)
{
    const QString windowName = window->objectName();
    // findChildren returns descendants only, so the window itself is put in front.
    QList<QWidget *> widgets{window};
    widgets += window->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        // A widget of another top-level window (a dialog owned by this one) is listed with that window.
        if (!Named(w) || w->window() != window)
            continue;
        // The position is converted to window coordinates through all parents: a button at (10,
        // 20) in a panel at (5, 40) is listed at (15, 60).
        const QPoint at = w->mapTo(window, QPoint(0, 0));
        QJsonObject o{{"name", w->objectName()},
                      {"class", QLatin1String(w->metaObject()->className())},
                      {"window", windowName},
                      {"visible", w->isVisible()},
                      {"shown", w->isVisible() && !w->visibleRegion().isEmpty()},
                      {"enabled", w->isEnabled()},
                      {"text", TextOf(w)},
                      {"rect", QJsonArray{at.x(), at.y(), w->width(), w->height()}},
                      // What the widget asks its layout for: a rect narrower than these cuts it.
                      {"hint", QJsonArray{w->sizeHint().width(), w->sizeHint().height()}},
                      {"least", QJsonArray{w->minimumSizeHint().width(), w->minimumSizeHint().height()}}};
        out.append(o);
    }
    for (QAction *a : window->findChildren<QAction *>()) {
        if (!Named(a))
            continue;
        // An action belongs to the window of the widget that owns it.
        auto *owner = qobject_cast<QWidget *>(a->parent());
        // An action whose parent is not a widget has no window to compare and is listed with the
        // window being searched.
        if (owner && owner->window() != window)
            continue;
        // An action has no geometry of its own, so "shown" and "rect" are null, and "hint" and
        // "least" are left out.
        QJsonObject o{{"name", a->objectName()},
                      {"class", QLatin1String(a->metaObject()->className())},
                      {"window", windowName},
                      {"visible", a->isVisible()},
                      {"shown", QJsonValue::Null},
                      {"enabled", a->isEnabled()},
                      {"text", a->text()},
                      {"rect", QJsonValue::Null}};
        out.append(o);
    }
}
} // namespace

QByteArray WidgetDumpJson(QWidget *Window)
{
    QJsonArray out;
    AddWindow(Window, out);
    // Window is skipped because it was added above. A dialog owned by it appears once, since
    // AddWindow passes over widgets belonging to another window.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top != Window && top->isVisible() && qobject_cast<QDialog *>(top))
            AddWindow(top, out);
    return QJsonDocument(out).toJson(QJsonDocument::Indented);
}
