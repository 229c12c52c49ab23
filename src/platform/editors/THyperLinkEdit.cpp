/*
 * Dresses a frameless, read-only line edit as a link; its text is both what is shown and what a
 * click opens. A click counts on release, with the left button and inside the field, so pressing
 * and then dragging off the field cancels it.
 */
#include "platform/editors/THyperLinkEdit.h"

#include "platform/system/TShell.h"

#include <QMouseEvent>

THyperLinkEdit::THyperLinkEdit(const QString &name, const QString &address, QWidget *parent)
    : QLineEdit(address, parent)
{
    setObjectName(name);
    setReadOnly(true);
    setFrame(false);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setCursor(Qt::PointingHandCursor);
    setToolTip(address);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setStyleSheet(QStringLiteral("QLineEdit{color:#2b579a;text-decoration:underline;background:transparent}"));
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
}

QSize THyperLinkEdit::sizeHint() const
{
    // Wide enough for the whole address, so it is never cut short.
    const QSize base = QLineEdit::sizeHint();
    return {fontMetrics().horizontalAdvance(text()) + 12, base.height()};
}

QSize THyperLinkEdit::minimumSizeHint() const
{
    // The minimum equals the preferred size, so a layout that respects it cannot squeeze the
    // address.
    return sizeHint();
}

void THyperLinkEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    ShellOpen(text());
    emit Clicked();
}
