// libFuzzer target over the mission reader: each input becomes a mission file that is read through
// the reading thread exactly as the main window reads it, then the shock and sensor metrics are
// computed over whatever the read delivered.
//
// Input: a first byte 'Z' means the rest is the file's bytes as stored (a zlib stream, so damage to
// the stream itself is tried); any other input is the file's decompressed content (blocks of type
// Word, size Word, payload), compressed here, so that mutations work on the block structure.
#include "datafile/uEvents.h"
#include "datafile/uGlobalSharedVariables.h"
#include "datafile/uOtherSensors.h"
#include "datafile/uShockMetrics.h"
#include "datafile/uReadFileThread.h"
#include "datafile/uWindowMessage.h"
#include "support/MissionFileBuilder.h"
#include "support/MissionLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <cstdint>
#include <cstdlib>

namespace {

QString gFile;

// Stands in for the window: counts the final messages of the read.
class Window : public QObject
{
  public:
    int Finals = 0;
    bool event(QEvent *e) override
    {
        if (e->type() != TWindowMessage::EventType())
            return QObject::event(e);
        const auto *m = static_cast<TWindowMessage *>(e);
        if (m->Msg == WM_FILE_LOADED && m->WParam != 11)
            ++Finals;
        return true;
    }
};

// Reads the file on a reading thread as the window does; waits for the thread instead of running an
// event loop (quicker per input), then delivers what it posted and lets it free itself.
void Read()
{
    ClearMissionModel();
    Window window;
    QPointer<TReadFileThread> thread = new TReadFileThread(&window, gFile);
    thread->wait();
    for (int i = 0; i < 100 && thread; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCoreApplication::sendPostedEvents(&window);
    if (thread || window.Finals != 1)
        std::abort(); // a read always ends, with exactly one final message, and frees its thread
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Never destroyed: the process ends without tearing down Qt under the fuzzer.
    new QCoreApplication(*argc, *argv);
    const QString dir = qEnvironmentVariable("QEL_FUZZ_TMP", QDir::tempPath());
    gFile = QStringLiteral("%1/qel-fuzz-mission-%2.kvibex").arg(dir).arg(QCoreApplication::applicationPid());
    std::atexit([] { QFile::remove(gFile); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QByteArray bytes = (size > 0 && data[0] == 'Z') ? input.mid(1) : MissionFileBuilder::Deflate(input);
    MissionFileBuilder::WriteFile(gFile, bytes);

    Read();

    // The figures the window computes from the model, over everything the read delivered.
    for (int e = 0; e < gEventList.Count() && e < 64; ++e) {
        double maxRun = 0;
        CalcEventToT(e, maxRun);
        CalcEventIoT(e, maxRun);
    }
    for (int s = 0; s < gSensorList.Count(); ++s) {
        const TSensor *sensor = gSensorList.Items(s);
        if (sensor->Count() > 0) {
            const double start = gEventList.StartTime;
            GetSensorValueAtTime(s, start + sensor->Items(0)->time / 86400000.0);
            GetSensorValueAtTime(s, start + sensor->Items(sensor->Count() - 1)->time / 86400000.0 + 1.0);
            CalcDewPoint(sensor->Items(0)->xvalue, sensor->Items(sensor->Count() - 1)->xvalue);
        }
    }
    return 0;
}
