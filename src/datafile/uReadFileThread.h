// TReadFileThread: reads a mission file into gEventList, gSensorList and gMissionData on its own
// thread and posts WM_FILE_LOADED to the window: (11, n) as sample block n begins, then exactly one of
// (1, 0) when the read ends or (2, code) when it fails (code 1000: cannot open or check the file; 3:
// stopped by requestInterruption(); 0: anything else). The object deletes itself once it has finished.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

class TReadFileThread : public QThread
{
    Q_OBJECT
  public:
    // Starts the thread at once.
    TReadFileThread(QObject *hWindow, const QString &InFile);
    ~TReadFileThread() override;

  protected:
    void run() override; // Execute

  private:
    void ReadQelFile();
    void Post(quintptr WParam, qintptr LParam);

    QPointer<QObject> FhWindow;
    int FProgress = 0;
    QString FInFile;
};
