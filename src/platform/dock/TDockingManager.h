#pragma once
// Saves and loads the arrangement of a main window's dock panels (docking, sizes, tabbing, visibility)
// as an ini file. A file name without extension gets ".ini".
#include <QObject>
#include <QString>

class QMainWindow;

class TDockingManager : public QObject
{
    Q_OBJECT
  public:
    explicit TDockingManager(QMainWindow *window);

    static QString LayoutFileName(const QString &name);
    // False when the file cannot be written.
    bool SaveLayoutToIniFile(const QString &name) const;
    // False when the file is missing or holds no arrangement this window can take.
    bool LoadLayoutFromIniFile(const QString &name);

  private:
    QMainWindow *FWindow;
};
