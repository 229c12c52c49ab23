#pragma once
// Saves and loads the arrangement of a main window's dock panels (docking, sizes, tabbing, visibility)
// as an ini file. A file name without extension gets ".ini".
//
// A stored arrangement is checked before the window takes it: its version, a checksum written with
// it (files without one are read too), and its whole structure (CheckLayoutState). A file that fails
// any check is refused: the window keeps the arrangement it has, and LastError says why.
#include <QObject>
#include <QString>

class QMainWindow;

class TDockingManager : public QObject
{
    Q_OBJECT
  public:
    explicit TDockingManager(QMainWindow *window);

    static QString LayoutFileName(const QString &name);
    // False when the file cannot be written (LastError says why).
    bool SaveLayoutToIniFile(const QString &name);
    // False when the file is missing or holds no arrangement this window can take (LastError says
    // why); the window's arrangement is then unchanged.
    bool LoadLayoutFromIniFile(const QString &name);
    // Why the last save or load failed, naming the file; empty after one that succeeded.
    QString LastError() const { return FLastError; }

  private:
    bool Refuse(const QString &fileName, const QString &reason);
    QMainWindow *FWindow;
    QString FLastError;
};
