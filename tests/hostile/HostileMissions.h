// Mission files a damaged card, a faulty sensor or a hostile sender can produce, made with the fixture
// builder: non-finite and extreme values in every channel, in record times, in the recording start and
// in the mission record, a relative humidity of 0 %, many channel blocks, and damaged streams. The
// GUI test opens each through the window; the mission-reader fuzzer starts from them.
#pragma once

#include "support/MissionFileBuilder.h"

#include <QByteArray>
#include <QString>
#include <cmath>
#include <limits>
#include <vector>

namespace hostile {

struct Mission
{
    QString Name;
    QByteArray FileBytes;
};

inline constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();

// The channels of a full mission, in record order.
inline const QStringList &Channels()
{
    static const QStringList c = {"ACC x", "ACC y", "ACC z", "T", "RH", "p", "L", "BAT", "A1"};
    return c;
}

// A plain record: accelerations and plausible sensor values.
inline std::vector<float> PlainValues(int i)
{
    return {0.5f + 0.01f * float(i), -1.0f, 2.0f, 21.5f, 45.0f, 1013.0f, 120.0f, 3.6f, 1.25f};
}

// Three events of eight samples with the sensors alongside; `edit` may change any record's values
// (as floats) or time before it is written.
template <class Edit>
MissionFileBuilder Build(double recordingStart, Edit edit, bool withRecord = true,
                         TMissionData record = MissionFileBuilder::SampleMission())
{
    MissionFileBuilder b;
    b.Creator().RecordingStart(recordingStart).Channels(Channels());
    if (withRecord)
        b.Mission(record);
    std::vector<SampleRecord> records;
    double t = 0.0;
    int n = 0;
    for (int e = 0; e < 3; ++e) {
        for (int s = 0; s < 8; ++s, ++n) {
            std::vector<float> v = PlainValues(n);
            double time = t;
            edit(n, v, time);
            SampleRecord r;
            r.Days = time;
            for (float x : v)
                r.Columns.push_back(MissionFileBuilder::Value(x));
            records.push_back(r);
            t += 1e-7;
        }
        SampleRecord sep;
        sep.Days = t;
        for (size_t c = 0; c < 3; ++c)
            sep.Columns.push_back(MissionFileBuilder::kSeparator);
        for (float x : std::vector<float>{21.5f, 45.0f, 1013.0f, 120.0f, 3.6f, 1.25f})
            sep.Columns.push_back(MissionFileBuilder::Value(x));
        records.push_back(sep);
        t += 1e-4;
    }
    b.Records(records);
    return b;
}

inline std::vector<Mission> Missions()
{
    std::vector<Mission> out;
    auto add = [&](const QString &name, const MissionFileBuilder &b) { out.push_back({name, b.FileBytes()}); };
    add("plain", Build(6000.0, [](int, std::vector<float> &, double &) {}));

    // Each channel gets NaN, +Inf, -Inf and the extremes of a single in one record.
    const struct
    {
        const char *name;
        float value;
    } odd[] = {{"nan", std::numeric_limits<float>::quiet_NaN()},
               {"inf", std::numeric_limits<float>::infinity()},
               {"-inf", -std::numeric_limits<float>::infinity()},
               {"max", std::numeric_limits<float>::max()},
               {"-max", -std::numeric_limits<float>::max()},
               {"denormal", std::numeric_limits<float>::denorm_min()}};
    for (int c = 0; c < Channels().size(); ++c)
        for (const auto &o : odd)
            add(QStringLiteral("%1=%2").arg(Channels()[c], QLatin1String(o.name)),
                Build(6000.0, [&](int n, std::vector<float> &v, double &) {
                    if (n == 5)
                        v[size_t(c)] = o.value;
                }));
    // Every sample of a channel odd at once.
    for (int c = 0; c < Channels().size(); ++c)
        add(QStringLiteral("%1=all-inf").arg(Channels()[c]), Build(6000.0, [&](int, std::vector<float> &v, double &) {
                v[size_t(c)] = std::numeric_limits<float>::infinity();
            }));
    // Relative humidity of 0 % and below: no dew point.
    for (float rh : {0.0f, -5.0f, 100.0f, 1e30f})
        add(QStringLiteral("RH=%1").arg(rh),
            Build(6000.0, [&](int, std::vector<float> &v, double &) { v[4] = rh; }));

    // Record times: non-finite, huge, negative, at and beyond the valid end.
    for (double t : {kNan, kInf, -kInf, 1e308, -1.0, 36500.0, 36500.5, 1e-300})
        add(QStringLiteral("record-time=%1").arg(t), Build(6000.0, [&](int n, std::vector<float> &, double &time) {
                if (n == 10)
                    time = t;
            }));
    // The recording start: non-finite and huge.
    for (double start : {kNan, kInf, -kInf, 1e308, -1e308, 1e15, -6000.0})
        add(QStringLiteral("recording-start=%1").arg(start),
            Build(start, [](int, std::vector<float> &, double &) {}));
    // The mission record: odd alarm levels and times.
    for (float level : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0.0f,
                        -1.0f, std::numeric_limits<float>::max()}) {
        TMissionData m = MissionFileBuilder::SampleMission(level, level);
        add(QStringLiteral("alarm-level=%1").arg(level),
            Build(6000.0, [](int, std::vector<float> &, double &) {}, true, m));
    }
    {
        TMissionData m = MissionFileBuilder::SampleMission();
        m.rec_starttime = kNan;
        m.rec_endtime = kInf;
        m.rtc_starttime = 1e308;
        m.rtc_stoptime = -1e308;
        m.rec_fast_rate = 0.0;
        m.tb_meas_rate = kNan;
        add("mission-record-times", Build(6000.0, [](int, std::vector<float> &, double &) {}, true, m));
    }
    // A mission without any record and one without acceleration.
    add("no-mission-record", Build(6000.0, [](int, std::vector<float> &, double &) {}, false));

    // Many channel-names blocks in a row.
    {
        MissionFileBuilder b = Build(6000.0, [](int, std::vector<float> &, double &) {});
        for (int i = 0; i < 200; ++i)
            b.Channels(Channels());
        add("many-channel-blocks", b);
    }

    // Damaged streams: cut in half, a flipped byte mid-stream, a wrong checksum trailer.
    const QByteArray plain = out.front().FileBytes;
    out.push_back({"cut-in-half", plain.left(plain.size() / 2)});
    QByteArray flipped = plain;
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x5a);
    out.push_back({"flipped-byte", flipped});
    QByteArray trailer = plain;
    trailer[trailer.size() - 1] = char(trailer[trailer.size() - 1] ^ 0x01);
    out.push_back({"wrong-adler32", trailer});
    return out;
}

} // namespace hostile
