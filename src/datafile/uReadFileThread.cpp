#include "datafile/uReadFileThread.h"

#include "datafile/uDataFile1V0.h"
#include "datafile/uEvents.h"
#include "datafile/uExceptions1V0.h"
#include "datafile/uGlobalSharedVariables.h"
#include "datafile/uMissionData.h"
#include "datafile/uOtherSensors.h"
#include "datafile/uWindowMessage.h"

#include <array>
#include <vector>

namespace {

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

const TChannelName *FindByFileName(const QString &Name)
{
    for (const TChannelName &c : kChannelNames)
        if (Name == QLatin1String(c.FileName))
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

constexpr quint32 kMissingBits = 0xFFFFFFFFu;

// Column layout of the sample records, as set by the channel-names blocks read so far.
struct TRecordLayout
{
    std::array<int, chCount> Column;
    int Width = 0;
    std::vector<int> Owner; // per column: the channel that takes its value, or -1
    struct TSensorChannel
    {
        TSensor *Sensor;
        TChannel Channel;
    };
    std::vector<TSensorChannel> Sensors;

    TRecordLayout() { Column.fill(-1); }

    void Rebuild()
    {
        Owner.assign(size_t(Width), -1);
        for (int ch = 0; ch < chCount; ++ch) {
            const int col = Column[size_t(ch)];
            if (col >= 0 && col < Width && Owner[size_t(col)] < 0)
                Owner[size_t(col)] = ch;
        }
        Sensors.clear();
        for (int i = 0; i < gSensorList.Count(); ++i) {
            TSensor *s = gSensorList.GetItem(i);
            if (const TChannelName *c = FindBySensorName(s->Name))
                Sensors.push_back({s, c->Channel});
        }
    }
};

} // namespace

TReadFileThread::TReadFileThread(QObject *hWindow, const QString &InFile) : FhWindow(hWindow), FInFile(InFile)
{
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    start();
}

TReadFileThread::~TReadFileThread()
{
    wait();
}

void TReadFileThread::Post(quintptr WParam, qintptr LParam)
{
    PostWindowMessage(FhWindow.data(), WM_FILE_LOADED, WParam, LParam);
}

void TReadFileThread::run()
{
    FProgress = 0;
    bool failed = true;
    qintptr code = 0;
    try {
        ReadQelFile();
        failed = false;
    } catch (const EQel &e) {
        gLastReadError = e.Message();
        code = e.iException;
    } catch (const Exception &e) {
        gLastReadError = e.Message();
    } catch (const std::exception &e) {
        gLastReadError = QString::fromLocal8Bit(e.what());
    } catch (...) {
        gLastReadError = QString();
    }
    if (failed)
        Post(2, code);
    else
        Post(1, 0);
}

void TReadFileThread::ReadQelFile()
{
    gMissionData.bValid = false;
    bool firstRecordBlock = true;
    gEventList.ValidCreator = false;
    TRecordLayout layout;

    std::unique_ptr<TDataFile> file;
    try {
        file = TDataFile::CreateLoad(FInFile);
        if (!file->IsLoadOk())
            return;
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
                gEventList.ValidCreator = true;
            break;
        }
        case 2: {
            const double d = file->ReadDouble();
            gEventList.StartTime = 36526.0 + d; // 2000-01-01 00:00 as a date-time
            break;
        }
        case 6: {
            int column = 0;
            while (file->BlockPos() + 1 < file->BlockSize()) {
                const QString name = file->ReadString();
                if (const TChannelName *c = FindByFileName(name)) {
                    layout.Column[size_t(c->Channel)] = column;
                    if (c->Channel == chAccX)
                        gAccXPresent = true;
                    else if (c->Channel == chAccY)
                        gAccYPresent = true;
                    else if (c->Channel == chAccZ)
                        gAccZPresent = true;
                    else {
                        auto sensor = std::make_unique<TSensor>();
                        sensor->ID = gSensorList.Count();
                        sensor->Name = QLatin1String(c->SensorName);
                        gSensorList.Add(std::move(sensor));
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
                gEventList.NewEvent();
            }
            const bool accX = layout.Column[chAccX] >= 0;
            const bool accY = layout.Column[chAccY] >= 0;
            const bool accZ = layout.Column[chAccZ] >= 0;
            while (file->BlockPos() + 1 < file->BlockSize()) {
                const double t = file->ReadDouble();
                if (!IsValidRecordTime(t))
                    break;
                const double time = double(static_cast<long double>(t) * 24 * 60 * 60 * 1000);
                // A channel that gets no value in this record (its column lies outside the record or
                // another channel takes it) counts as missing.
                values.fill(kMissingBits);
                for (int col = 0; col < layout.Width; ++col) {
                    const quint32 bits = quint32(file->ReadLongint());
                    const int owner = layout.Owner[size_t(col)];
                    if (owner >= 0)
                        values[size_t(owner)] = bits;
                }

                if (accX || accY || accZ) {
                    const bool separator = (accX && GetSampleCode(values[chAccX]) == 2) ||
                                           (accY && GetSampleCode(values[chAccY]) == 2) ||
                                           (accZ && GetSampleCode(values[chAccZ]) == 2);
                    if (separator)
                        gEventList.NewEvent();
                    else if (accX && accY && accZ && GetSampleCode(values[chAccX]) == 0 &&
                             GetSampleCode(values[chAccY]) == 0 && GetSampleCode(values[chAccZ]) == 0)
                        gEventList.AddValues(time, SingleFromBits(values[chAccX]),
                                             SingleFromBits(values[chAccY]), SingleFromBits(values[chAccZ]));
                }

                for (const auto &sc : layout.Sensors) {
                    const quint32 bits = values[size_t(sc.Channel)];
                    const bool analog = sc.Channel >= chA1 && sc.Channel <= chA4;
                    if (analog ? !IsNanSingle(bits) : GetSampleCode(bits) == 0)
                        sc.Sensor->AddValues(time, SingleFromBits(bits));
                }
            }
            break;
        }
        case 27:
            ReadMissionData(gMissionData, *file);
            break;
        default:
            break;
        }
    }
}
