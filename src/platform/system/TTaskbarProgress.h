#pragma once
// Progress shown on the program's taskbar button. The object keeps its state (on/off, position,
// maximum) for the window and the tests, and publishes it the way the Linux docks read it (KDE Plasma's
// task manager, Ubuntu's dock, Plank): the Unity launcher entry signal on the session bus, matched by
// the program's desktop file. Without a session bus nothing is published.
#include <QObject>

class TTaskbarProgress : public QObject
{
    Q_OBJECT
  public:
    explicit TTaskbarProgress(QObject *parent = nullptr) : QObject(parent) {}

    bool Active() const { return FActive; }
    void SetActive(bool on);
    int Position() const { return FPosition; }
    void SetPosition(int value);
    int Max() const { return FMax; }
    void SetMax(int value);

    // The launcher entry the docks match: "application://" + the desktop file's name.
    static QString LauncherEntryUri();
    static constexpr const char *kLauncherEntryInterface = "com.canonical.Unity.LauncherEntry";

  signals:
    void changed();

  private:
    void Publish();
    bool FActive = false;
    int FPosition = 0;
    int FMax = 100;
};
