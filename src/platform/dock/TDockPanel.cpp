/*
 * Compares the panel's hidden flag before and after the base class call, so visibleChanged goes
 * out only when the flag flipped and a repeated show or close stays silent.
 */
#include "platform/dock/TDockPanel.h"

TDockPanel::TDockPanel(const QString &name, const QString &caption, QWidget *parent)
    : QDockWidget(caption, parent)
{
    setObjectName(name);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
}

void TDockPanel::setVisible(bool visible)
{
    const bool wasShown = !isHidden();
    QDockWidget::setVisible(visible);
    const bool shown = !isHidden();
    if (shown != wasShown)
        emit visibleChanged(shown);
}
