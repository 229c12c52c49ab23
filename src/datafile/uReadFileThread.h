// TReadFileThread: reads a mission file into gEventList, gSensorList and gMissionData on its own
// thread and posts WM_FILE_LOADED to the window: (11, n) as sample block n begins, then exactly one of
// (1, 0) when the read ends or (2, code) when it fails (code 1000: cannot open or check the file; 3:
// stopped by requestInterruption(); kQelMemoryLimit: the file needs more memory than a read may use;
// 0: anything else). The object deletes itself once it has finished.
#pragma once

#include "datafile/uDataFile1V0.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

// The most samples one event may hold for the window to show the file. The read stops at the first
// event that grows past it: the window refuses such a file anyway, and the rest of it is not needed.
constexpr int kMaxEventSamples = 25000;

// EQel code of a read that would need more memory than the read memory budget.
constexpr int kQelMemoryLimit = 1001;

// The memory the model of one read may take, in bytes. Zero (the start value) stands for
// DefaultReadMemoryBudget(). The budget is read when a read starts.
void SetReadMemoryBudget(qint64 Bytes);
qint64 ReadMemoryBudget();
// A quarter of the physical memory.
qint64 DefaultReadMemoryBudget();

// How the last read ended, written by the reading thread before its final message and read by the
// window after it (like gLastReadError).
struct TReadEnd
{
    TContentEnd Content;        // where and why the file's content stopped
    int OversizedEvent = -1;    // index of the event that grew past kMaxEventSamples, or -1

    // True when the file ended before its intact end (cut, damaged, a cut or empty block, a checksum
    // that does not match): blocks after that point were not read.
    bool EndedEarly() const { return Content.EndedEarly(); }
    // One line for the status bar; empty when the file was read whole.
    QString Note() const;
};
extern TReadEnd gLastReadEnd;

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
