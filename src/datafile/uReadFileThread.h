// TReadFileThread: reads a mission file into gEventList, gSensorList and gMissionData on its own
// thread and posts WM_FILE_LOADED to the window: (11, n) as sample block n begins, then exactly one of
// (1, 0) when the read ends or (2, code) when it fails (code 1000: cannot open or check the file; 3:
// stopped by requestInterruption(); kQelMemoryLimit: the file needs more memory than a read may use;
// 0: anything else). The object deletes itself once it has finished.
//
// The thread reads into a model of its own: the window's model (gEventList, gSensorList, gMissionData,
// the acceleration flags, gLastReadEnd and gLastReadError) is taken over when the thread starts and
// handed back, filled, just before the final message. A window that no longer wants the read calls
// Abandon(): from then on the thread touches nothing but its own objects, so it may be left to finish
// (or stay blocked in a stalled read) on its own.
#pragma once

#include "datafile/uDataFile1V0.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <memory>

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
    // Starts the thread at once. MemoryBudget: the memory the read may take, in bytes; 0 for
    // ReadMemoryBudget().
    TReadFileThread(QObject *hWindow, const QString &InFile, qint64 MemoryBudget = 0);
    ~TReadFileThread() override;

    // The window lets the read go: the thread is asked to stop, posts nothing more and never hands
    // its model over. Returns at once, also when the thread is blocked in the system. Main thread only.
    void Abandon();

  protected:
    void run() override; // Execute

  private:
    struct TJob;
    void ReadQelFile();
    void Post(quintptr WParam, qintptr LParam);
    // Hands the model back to the window's globals and posts the final message, unless abandoned.
    void Deliver(bool Failed, qintptr Code, const QString &Error);

    std::unique_ptr<TJob> FJob;
    int FProgress = 0;
    QString FInFile;
    qint64 FMemoryBudget;
};
