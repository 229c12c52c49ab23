/*
 * Runs a reading thread against a hidden receiver and gathers the messages it posts into one
 * LoadResult. LoadMission empties the global model, starts the thread and spins a local event loop
 * until the sink sees a final message or the timer fires. It then waits for the thread and
 * delivers what is still queued before it copies the result.
 */
#include "support/MissionLoader.h"

#include "datafile/uEvents.h"
#include "datafile/uGlobalSharedVariables.h"
#include "datafile/uMissionData.h"
#include "datafile/uOtherSensors.h"
#include "datafile/uReadFileThread.h"
#include "datafile/uWindowMessage.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace {

class MessageSink : public QObject
{
  public:
    LoadResult Result;
    QEventLoop *Loop = nullptr;

    bool event(QEvent *e) override
    {
        if (e->type() != TWindowMessage::EventType())
            return QObject::event(e);
        auto *m = static_cast<TWindowMessage *>(e);
        if (m->Msg == WM_FILE_LOADED) {
            Result.Messages.append({m->WParam, m->LParam});
            // 11 marks progress; every other word parameter counts as final and ends the wait.
            if (m->WParam == 11) {
                Result.Progress.append(m->LParam);
            } else {
                ++Result.FinalCount;
                Result.FinalWParam = m->WParam;
                Result.FinalLParam = m->LParam;
                if (Loop)
                    Loop->quit();
            }
        }
        return true;
    }
};

} // namespace

void ClearMissionModel()
{
    gEventList.Clear();
    gSensorList.Clear();
    gMissionData.bValid = false;
    gAccXPresent = false;
    gAccYPresent = false;
    gAccZPresent = false;
}

LoadResult LoadMission(const QString &FileName, const std::function<void(TReadFileThread *)> &OnStarted,
                       int TimeoutMs)
{
    ClearMissionModel();
    MessageSink sink;
    QEventLoop loop;
    sink.Loop = &loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, [&] {
        sink.Result.TimedOut = true;
        loop.quit();
    });
    timeout.start(TimeoutMs);

    QPointer<TReadFileThread> thread = new TReadFileThread(&sink, FileName);
    if (OnStarted)
        OnStarted(thread.data());
    // A quit() before exec() has no effect, so if OnStarted already let the final message through,
    // entering the loop would last until the timeout.
    if (sink.Result.FinalCount == 0)
        loop.exec();

    // Let the thread end and free itself, and collect anything it might still have posted.
    if (thread)
        thread->wait();
    // Deferred deletes are asked for by type, since processEvents alone may leave them queued
    // here. The QPointer turns null once the thread object is gone.
    for (int i = 0; i < 100 && thread; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(&sink);
    sink.Result.ThreadDeleted = thread.isNull();
    return sink.Result;
}
