// Small missions for the chart tests: shock events given by their samples and environmental channels
// given by their samples, written as a mission file and loaded into the main window.
#pragma once

#include "app/MainFormFixture.h"

#include "datafile/uEvents.h"
#include "platform/dialogs/TScriptedDialogs.h"
#include "support/MissionFileBuilder.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

class ChartsMission
{
  public:
    static constexpr double kStartDays = 9000.0; // recording start, days since 2000-01-01
    // The recording start as a chart date-time (days since 1899-12-30).
    static double StartDateTime() { return kStartDays + 36526.0; }

    explicit ChartsMission(const QStringList &SensorChannels = {}) : FSensors(SensorChannels) {}

    // An event whose first sample lies `Days` after the recording start: (ms after the first sample,
    // acceleration along X in g) per sample; Y and Z are 0, so X is the total.
    ChartsMission &Event(double Days, const std::vector<std::pair<double, float>> &Samples)
    {
        for (const auto &[ms, g] : Samples)
            FRecords.push_back({Days + ms / MissionFileBuilder::kMsPerDay, Row({g, 0.0f, 0.0f}, {})});
        const double last = Days + Samples.back().first / MissionFileBuilder::kMsPerDay;
        const quint32 sep = MissionFileBuilder::kSeparator;
        FRecords.push_back({last + 1e-9, RawRow({sep, sep, sep}, {})});
        return *this;
    }
    // A one-sample event of the given maximum.
    ChartsMission &Peak(double Days, float G) { return Event(Days, {{0.0, G}, {1.0, G * 0.5f}}); }

    ChartsMission &Sample(const QString &Channel, double Days, float Value)
    {
        FRecords.push_back({Days, Row({}, {{Channel, Value}})});
        return *this;
    }

    QString Save(const QString &FileName, bool WithRecord = false, float LevelOn = 6.0f) const
    {
        MissionFileBuilder b;
        b.Creator().RecordingStart(kStartDays).Channels(QStringList{"ACC x", "ACC y", "ACC z"} + FSensors);
        if (WithRecord)
            b.Mission(MissionFileBuilder::SampleMission(LevelOn, LevelOn));
        std::vector<std::pair<double, SampleRecord>> sorted = FRecords;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto &a, const auto &c) { return a.first < c.first; });
        std::vector<SampleRecord> records;
        for (auto &[days, r] : sorted) {
            r.Days = days;
            records.push_back(r);
        }
        const size_t perBlock = size_t(60000 / (8 + 4 * (3 + FSensors.size())));
        for (size_t i = 0; i < records.size(); i += perBlock)
            b.Records(std::vector<SampleRecord>(records.begin() + qsizetype(i),
                                                records.begin() +
                                                    qsizetype(std::min(records.size(), i + perBlock))));
        return b.Save(FileName);
    }

  private:
    SampleRecord Row(std::vector<float> Acc, const std::map<QString, float> &Values) const
    {
        std::vector<quint32> acc;
        for (float g : Acc)
            acc.push_back(MissionFileBuilder::Value(g));
        std::map<QString, quint32> raw;
        for (const auto &[k, v] : Values)
            raw[k] = MissionFileBuilder::Value(v);
        return RawRow(acc, raw);
    }
    SampleRecord RawRow(std::vector<quint32> Acc, const std::map<QString, quint32> &Values) const
    {
        SampleRecord r;
        r.Columns = Acc.empty() ? std::vector<quint32>(3, MissionFileBuilder::kMissing) : Acc;
        for (const QString &c : FSensors) {
            const auto it = Values.find(c);
            r.Columns.push_back(it == Values.end() ? MissionFileBuilder::kMissing : it->second);
        }
        return r;
    }

    QStringList FSensors;
    std::vector<std::pair<double, SampleRecord>> FRecords;
};

inline bool Near(double a, double b, double eps = 1e-9)
{
    return std::fabs(a - b) <= eps;
}

// Opens a file through the open dialog and waits for the load to end.
inline bool LoadThroughDialog(TQelMainForm &Form, TScriptedDialogs *Dlg, const QString &File)
{
    Dlg->AnswerOpenWith(File);
    Form.actFileOpen->trigger();
    return MainFormFixture::WaitForLoad(Form) && Dlg->Messages.isEmpty();
}
