#include "datafile/uReadFileThread.h"

#include "datafile/uDataFile1V0.h"
#include "datafile/uEvents.h"
#include "datafile/uExceptions1V0.h"
#include "datafile/uGlobalSharedVariables.h"
#include "datafile/uMissionData.h"
#include "datafile/uOtherSensors.h"
#include "datafile/uWindowMessage.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <mutex>
#include <new>
#include <span>
#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif
#include <vector>

TReadEnd gLastReadEnd;

namespace {

std::atomic<qint64> gReadMemoryBudget{0};

// The channels a record column can belong to, in the order that decides which channel takes a column
// claimed by two of them.
enum TChannel {
    chAccX,
    chAccY,
    chAccZ,
    chA1,
    chA2,
    chA3,
    chA4,
    chRH,
    chL,
    chP,
    chBAT,
    chMarker,
    chTp,
    chTRH,
    chT,
    chCount
};

struct TChannelName
{
    const char *FileName;
    TChannel Channel;
    const char *SensorName; // nullptr for the acceleration channels
};

constexpr TChannelName kChannelNames[] = {
    {"ACC x", chAccX, nullptr},
    {"ACC y", chAccY, nullptr},
    {"ACC z", chAccZ, nullptr},
    {"T", chT, "Temperature"},
    {"T(RH)", chTRH, "Temperature RH"},
    {"T(p)", chTp, "Temperature p"},
    {"RH", chRH, "RH"},
    {"L", chL, "L"},
    {"p", chP, "Pressure"},
    {"BAT", chBAT, "Battery"},
    {"Marker", chMarker, "Marker"},
    {"A1", chA1, "A1"},
    {"A2", chA2, "A2"},
    {"A3", chA3, "A3"},
    {"A4", chA4, "A4"},
};

// The channel of a name as the file holds it (8-bit text). The known names are plain ASCII, which
// the code page maps to itself, so comparing bytes is comparing the converted text.
const TChannelName *FindByFileName(const char *Name, qsizetype Size)
{
    for (const TChannelName &c : kChannelNames)
        if (qsizetype(std::strlen(c.FileName)) == Size && std::memcmp(c.FileName, Name, size_t(Size)) == 0)
            return &c;
    return nullptr;
}

const TChannelName *FindBySensorName(const QString &Name)
{
    for (const TChannelName &c : kChannelNames)
        if (c.SensorName && Name == QLatin1String(c.SensorName))
            return &c;
    return nullptr;
}

// Sensor names shared by every sensor of a channel instead of one copy each.
const QString &SensorName(TChannel Channel)
{
    static const std::array<QString, chCount> names = [] {
        std::array<QString, chCount> n;
        for (const TChannelName &c : kChannelNames)
            if (c.SensorName)
                n[size_t(c.Channel)] = QLatin1String(c.SensorName);
        return n;
    }();
    return names[size_t(Channel)];
}

constexpr quint32 kMissingBits = 0xFFFFFFFFu;

quint32 Load32(const char *p)
{
    quint32 v;
    std::memcpy(&v, p, 4);
    return qFromLittleEndian(v);
}

double LoadDouble(const char *p)
{
    quint64 v;
    std::memcpy(&v, p, 8);
    return std::bit_cast<double>(qFromLittleEndian(v));
}

// Column layout of the sample records, as set by the channel-names blocks read so far, and the
// sensors that take each channel's values.
struct TRecordLayout
{
    std::array<int, chCount> Column;
    int Width = 0;
    struct TOwned
    {
        int Column;
        TChannel Channel;
    };
    std::vector<TOwned> Owned; // the columns some channel takes, in column order
    std::array<std::vector<TSensor *>, chCount> Sensors;

    TRecordLayout() { Column.fill(-1); }

    // Which channel takes which column: cheap, it depends on the channels only, never on the sensors.
    void Rebuild()
    {
        Owned.clear();
        for (int ch = 0; ch < chCount; ++ch) {
            const int col = Column[size_t(ch)];
            if (col < 0 || col >= Width)
                continue;
            bool taken = false;
            for (const TOwned &o : Owned)
                taken = taken || o.Column == col;
            if (!taken)
                Owned.push_back({col, TChannel(ch)});
        }
        std::sort(Owned.begin(), Owned.end(), [](const TOwned &a, const TOwned &b) { return a.Column < b.Column; });
    }
};

// Memory the read has given the model so far, against the budget.
class TMemoryBudget
{
  public:
    TMemoryBudget(const TEventList &Events, qint64 Limit) : FEvents(Events), FLimit(Limit) {}

    void AddSensorBytes(qint64 Bytes) { FSensorBytes += Bytes; }
    void Check() const { Reserve(0); }
    // Raises before something of Bytes more would pass the limit.
    void Reserve(qint64 Bytes) const
    {
        if (FEvents.MemoryUsed() + FSensorBytes + Bytes > FLimit)
            Fail();
    }

  private:
    [[noreturn]] void Fail() const
    {
        throw EQel(kQelMemoryLimit, QStringLiteral("The file needs more memory than the limit for reading a "
                                                   "mission file (%1 MB).")
                                        .arg(QLocale::c().toString(FLimit / (1024 * 1024))));
    }

    const TEventList &FEvents;
    qint64 FLimit;
    qint64 FSensorBytes = 0;
};

} // namespace

qint64 DefaultReadMemoryBudget()
{
    const qint64 fallback = qint64(2) * 1024 * 1024 * 1024; // when the system does not say
#if defined(Q_OS_UNIX)
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return fallback;
    return qint64(pages) * qint64(pageSize) / 4;
#else
    return fallback;
#endif
}

void SetReadMemoryBudget(qint64 Bytes)
{
    gReadMemoryBudget = Bytes > 0 ? Bytes : 0;
}

qint64 ReadMemoryBudget()
{
    const qint64 b = gReadMemoryBudget;
    return b > 0 ? b : DefaultReadMemoryBudget();
}

QString TReadEnd::Note() const
{
    const QLocale c = QLocale::c();
    switch (Content.Kind) {
    case TContentEnd::ceCut:
        return QStringLiteral("The file ended early: it is cut off at byte %1; the data before was read.")
            .arg(c.toString(Content.FileOffset));
    case TContentEnd::ceDamaged:
        return QStringLiteral("The file ended early: its data is damaged at about byte %1 of %2; the data "
                              "before was read.")
            .arg(c.toString(Content.FileOffset), c.toString(Content.FileSize));
    case TContentEnd::ceBadChecksum:
        return QStringLiteral("The file's checksum does not match its data: the file may be damaged.");
    case TContentEnd::ceBlockCut:
        return QStringLiteral("The file ended early: its data stops inside a block at offset %1; the data "
                              "before was read.")
            .arg(c.toString(Content.ContentOffset));
    case TContentEnd::ceEmptyBlock:
        return QStringLiteral("The file ended early: an empty block at data offset %1 ends the reading.")
            .arg(c.toString(Content.ContentOffset));
    default:
        return QString();
    }
}

// What the thread works on: the model it fills and the window it reports to. Only the thread touches
// the model between the start and the hand-over; Lock guards the window and the hand-over.
struct TReadFileThread::TJob
{
    std::mutex Lock;
    QPointer<QObject> Window; // null once the window has abandoned the read
    TEventList Events;
    TSensorList Sensors;
    TMissionData Mission;
    bool AccX = false, AccY = false, AccZ = false;
    TReadEnd End;
};

TReadFileThread::TReadFileThread(QObject *hWindow, const QString &InFile, qint64 MemoryBudget)
    : FJob(std::make_unique<TJob>()), FInFile(InFile),
      FMemoryBudget(MemoryBudget > 0 ? MemoryBudget : ReadMemoryBudget())
{
    FJob->Window = hWindow;
    // The window's model (emptied by the window, or prepared by a caller) becomes the thread's own.
    FJob->Events.Swap(gEventList);
    std::swap(FJob->Sensors, gSensorList);
    FJob->Mission = gMissionData;
    FJob->AccX = gAccXPresent;
    FJob->AccY = gAccYPresent;
    FJob->AccZ = gAccZPresent;
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    start();
}

TReadFileThread::~TReadFileThread()
{
    wait();
}

void TReadFileThread::Abandon()
{
    requestInterruption();
    const std::lock_guard<std::mutex> lock(FJob->Lock);
    FJob->Window = nullptr;
}

void TReadFileThread::Post(quintptr WParam, qintptr LParam)
{
    const std::lock_guard<std::mutex> lock(FJob->Lock);
    if (FJob->Window)
        PostWindowMessage(FJob->Window.data(), WM_FILE_LOADED, WParam, LParam);
}

void TReadFileThread::Deliver(bool Failed, qintptr Code, const QString &Error)
{
    const std::lock_guard<std::mutex> lock(FJob->Lock);
    // An abandoned read keeps its model to itself; it is freed with the thread.
    if (!FJob->Window)
        return;
    gEventList.Swap(FJob->Events);
    std::swap(gSensorList, FJob->Sensors);
    gMissionData = FJob->Mission;
    gAccXPresent = FJob->AccX;
    gAccYPresent = FJob->AccY;
    gAccZPresent = FJob->AccZ;
    gLastReadEnd = FJob->End;
    if (Failed)
        gLastReadError = Error;
    PostWindowMessage(FJob->Window.data(), WM_FILE_LOADED, Failed ? 2 : 1, Failed ? Code : 0);
}

void TReadFileThread::run()
{
    FProgress = 0;
    QString error;
    bool failed = true;
    qintptr code = 0;
    try {
        ReadQelFile();
        failed = false;
    } catch (const EQel &e) {
        error = e.Message();
        code = e.iException;
    } catch (const Exception &e) {
        error = e.Message();
    } catch (const std::bad_alloc &) {
        error = QStringLiteral("There is not enough memory to read the file.");
        code = kQelMemoryLimit;
    } catch (const std::exception &e) {
        error = QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    Deliver(failed, code, error);
}

void TReadFileThread::ReadQelFile()
{
    TEventList &events = FJob->Events;
    TSensorList &sensors = FJob->Sensors;
    TMissionData &mission = FJob->Mission;
    TReadEnd &end = FJob->End;
    mission.bValid = false;
    bool firstRecordBlock = true;
    events.ValidCreator = false;
    TRecordLayout layout;
    TMemoryBudget budget(events, FMemoryBudget);
    // Sensors already in the list (the window empties it first) take their channels' values too.
    for (int i = 0; i < sensors.Count(); ++i) {
        TSensor *s = sensors.GetItem(i);
        if (const TChannelName *c = FindBySensorName(s->Name))
            layout.Sensors[size_t(c->Channel)].push_back(s);
        budget.AddSensorBytes(TSensorList::kSensorBytes + qint64(s->Capacity()) * qint64(sizeof(TSensorValue)));
    }

    std::unique_ptr<TDataFile> file;
    try {
        file = TDataFile::CreateLoad(FInFile);
        if (!file->IsLoadOk()) {
            end.Content = file->ContentEnd();
            return;
        }
    } catch (...) {
        throw EQel(1000);
    }

    std::array<quint32, chCount> values;
    while (file->ReadBlock()) {
        if (isInterruptionRequested())
            throw EQel(3);
        switch (file->BlockType()) {
        case 1: {
            const QString creator = file->ReadString();
            if (creator == QLatin1String("qel_createShockFile.exe") ||
                creator == QLatin1String("qel407_reader.exe") ||
                creator == QLatin1String("qelCARD_reader.exe (kvibex)"))
                events.ValidCreator = true;
            break;
        }
        case 2: {
            const double d = file->ReadDouble();
            events.StartTime = 36526.0 + d; // 2000-01-01 00:00 as a date-time
            break;
        }
        case 6: {
            // Names are matched in place; only a known name makes anything.
            const char *data = file->BlockData();
            int column = 0;
            while (file->BlockPos() + 1 < file->BlockSize()) {
                const quint16 n = file->ReadWord();
                const qsizetype at = file->BlockPos();
                file->SkipBytes(n); // raises when the name runs past the payload, as ReadString does
                const TChannelName *c = FindByFileName(data + at, n);
                if (c) {
                    layout.Column[size_t(c->Channel)] = column;
                    if (c->Channel == chAccX)
                        FJob->AccX = true;
                    else if (c->Channel == chAccY)
                        FJob->AccY = true;
                    else if (c->Channel == chAccZ)
                        FJob->AccZ = true;
                    else {
                        budget.AddSensorBytes(TSensorList::kSensorBytes);
                        budget.Check();
                        auto sensor = std::make_unique<TSensor>();
                        sensor->ID = sensors.Count();
                        sensor->Name = SensorName(c->Channel);
                        layout.Sensors[size_t(c->Channel)].push_back(sensors.Add(std::move(sensor)));
                    }
                }
                ++column;
            }
            layout.Width = column;
            layout.Rebuild();
            break;
        }
        case 8: {
            ++FProgress;
            Post(11, FProgress);
            if (firstRecordBlock) {
                firstRecordBlock = false;
                events.NewEvent();
            }
            const bool accX = layout.Column[chAccX] >= 0;
            const bool accY = layout.Column[chAccY] >= 0;
            const bool accZ = layout.Column[chAccZ] >= 0;
            const bool anyAcc = accX || accY || accZ;
            const bool allAcc = accX && accY && accZ;
            // The channels that have sensors, and how a value of each is accepted.
            struct TSensorGroup
            {
                TChannel Channel;
                bool Analog; // A1 to A4 take any value but a NaN; the others any but the two codes
                std::vector<TSensor *> *Sensors;
            };
            std::array<TSensorGroup, chCount> groupStore;
            size_t groupCount = 0;
            for (int ch = 0; ch < chCount; ++ch)
                if (!layout.Sensors[size_t(ch)].empty())
                    groupStore[groupCount++] = {TChannel(ch), ch >= chA1 && ch <= chA4, &layout.Sensors[size_t(ch)]};
            const std::span<const TSensorGroup> groups(groupStore.data(), groupCount);
            // Records are decoded in place; a record is checked against the payload's end once.
            const char *data = file->BlockData();
            const qsizetype size = file->BlockSize();
            const qsizetype recordBytes = 8 + 4 * qsizetype(layout.Width);
            qsizetype pos = 0;
            while (pos + 1 < size) {
                if (size - pos < 8)
                    file->RaiseReadError();
                const double t = LoadDouble(data + pos);
                if (!IsValidRecordTime(t))
                    break;
                if (size - pos < recordBytes)
                    file->RaiseReadError();
                const char *columns = data + pos + 8;
                pos += recordBytes;
                // t × 24 × 60 × 60 × 1000 in extended precision: the first three products are exact,
                // so one product by 86400000 rounds the same way.
                const double time = double(static_cast<long double>(t) * 86400000.0L);
                // A channel that gets no value in this record (its column lies outside the record or
                // another channel takes it) counts as missing.
                values.fill(kMissingBits);
                for (const TRecordLayout::TOwned &o : layout.Owned)
                    values[size_t(o.Channel)] = Load32(columns + 4 * qsizetype(o.Column));

                if (anyAcc) {
                    const bool separator = (accX && GetSampleCode(values[chAccX]) == 2) ||
                                           (accY && GetSampleCode(values[chAccY]) == 2) ||
                                           (accZ && GetSampleCode(values[chAccZ]) == 2);
                    if (separator)
                        events.NewEvent();
                    else if (allAcc && GetSampleCode(values[chAccX]) == 0 && GetSampleCode(values[chAccY]) == 0 &&
                             GetSampleCode(values[chAccZ]) == 0) {
                        events.AddValues(time, SingleFromBits(values[chAccX]), SingleFromBits(values[chAccY]),
                                             SingleFromBits(values[chAccZ]));
                        if (events.LastCount() > kMaxEventSamples) {
                            // The window refuses the file for this event: nothing after it is needed.
                            end.OversizedEvent = events.Count() - 1;
                            return;
                        }
                    }
                }

                for (const TSensorGroup &g : groups) {
                    const quint32 bits = values[size_t(g.Channel)];
                    if (!(g.Analog ? !IsNanSingle(bits) : GetSampleCode(bits) == 0))
                        continue;
                    if (g.Sensors->size() > 1)
                        budget.Reserve(qint64(g.Sensors->size()) * qint64(sizeof(TSensorValue)));
                    const float v = SingleFromBits(bits);
                    for (TSensor *sensor : *g.Sensors) {
                        const qsizetype before = sensor->Capacity();
                        sensor->AddValues(time, v);
                        if (sensor->Capacity() != before)
                            budget.AddSensorBytes(qint64(sensor->Capacity() - before) * qint64(sizeof(TSensorValue)));
                    }
                }
                budget.Check();
            }
            break;
        }
        case 27:
            ReadMissionData(mission, *file);
            break;
        default:
            break;
        }
    }
    end.Content = file->ContentEnd();
}
