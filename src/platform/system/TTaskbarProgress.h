#pragma once
// Progress shown on the program's taskbar button. The desktops this runs on have no common way to
// show it, so the object keeps its state (on/off, position, maximum) for the window and the tests.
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

  signals:
    void changed();

  private:
    bool FActive = false;
    int FPosition = 0;
    int FMax = 100;
};
