#pragma once
// A dock panel: a QDockWidget whose caption is its window title. Closing it hides it; visibleChanged
// reports every change between shown and closed, whoever made it (program, close button, layout load).
#include <QDockWidget>

class TDockPanel : public QDockWidget
{
    Q_OBJECT
  public:
    TDockPanel(const QString &name, const QString &caption, QWidget *parent = nullptr);

    QString Caption() const { return windowTitle(); }
    // Shown or closed, as the user sees it (independent of whether the main window is on screen).
    bool Shown() const { return !isHidden(); }
    void Show() { setVisible(true); }
    void Close() { setVisible(false); }

    void setVisible(bool visible) override;

  signals:
    void visibleChanged(bool shown);
};
