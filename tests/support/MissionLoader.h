// Reads a mission file through TReadFileThread the way the main window does and collects the posted
// WM_FILE_LOADED messages.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>

class TReadFileThread;

struct LoadMessage
{
    quintptr WParam;
    qintptr LParam;
};

struct LoadResult
{
    QList<LoadMessage> Messages; // every message, in arrival order
    QList<qintptr> Progress;     // long parameters of the (11, n) messages
    int FinalCount = 0;          // messages with word parameter 1 or 2
    quintptr FinalWParam = 0;
    qintptr FinalLParam = 0;
    bool TimedOut = false;
    bool ThreadDeleted = false; // the thread object freed itself
};

// Empties the model as the start of a load does.
void ClearMissionModel();

// Clears the model, starts a reading thread on FileName and runs an event loop until its final
// message (or TimeoutMs). OnStarted runs right after the thread was created (e.g. to ask it to stop).
LoadResult LoadMission(const QString &FileName, const std::function<void(TReadFileThread *)> &OnStarted = {},
                       int TimeoutMs = 60000);
