// make-mission: writes a realistic mission file (shock events of varied shapes and environmental
// channels) through TDataFile's write side. Developer tool for fixtures, benchmarks and the demo file.
#include "datafile/uDataFile1V0.h"
#include "datafile/uMissionData.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

namespace {

// Both codes are NaN bit patterns, so no finite reading can be mistaken for them. They are kept
// and written as integers to preserve the exact bits.
constexpr quint32 kSeparator = 0xFFFFFFFEu;
constexpr quint32 kMissing = 0xFFFFFFFFu;
constexpr double kSecondsPerDay = 86400.0;
// A record of 16 columns takes 8 + 64 = 72 bytes, so 910 records make 65520 bytes and the block
// size still fits 16 bits.
constexpr int kMaxRecordsPerBlock = 65535 / (8 + 4 * 16); // room for up to 16 columns
const QStringList kAllChannels = {"ACC x", "ACC y", "ACC z", "T",  "T(p)", "T(RH)", "RH",    "p",
                                  "L",     "BAT",   "A1",    "A2", "A3",   "A4",    "Marker"};
const QStringList kDemoChannels = {"ACC x", "ACC y", "ACC z", "T",   "T(p)", "T(RH)",
                                   "RH",    "p",     "L",     "BAT", "A1",   "Marker"};

// The defaults describe the demo mission; main lays a preset over them first and then the single
// options.
struct Options
{
    double Days = 14;
    int Events = 300;
    int SamplesPerEvent = 256; // average; each event varies around it
    double FastRateHz = 1600;  // shock sampling rate
    double MeasPeriodS = 600;  // environmental measurement period
    QStringList Channels = kDemoChannels;
    quint32 Seed = 1;
    QString Creator = QStringLiteral("qel407_reader.exe");
    bool Mission = true;
};

struct Record
{
    double Days; // since the recording start
    std::vector<quint32> Columns;
};

quint32 Bits(float v)
{
    return SingleBits(v);
}

// One random engine feeds every draw, so the same seed and options repeat the same data with the
// same standard library. The order of the draws is part of that: an added or moved draw changes
// the values after it. A second call of Records would go on from the advanced state and give other
// data.
class Generator
{
  public:
    explicit Generator(const Options &o) : O(o), Rng(o.Seed) {}

    // Hands every record to Emit in time order: the environmental records and the events' records
    // merged. Records are made one event at a time, so a large mission never sits in memory whole.
    template <typename F> void Records(F &&Emit)
    {
        std::vector<Record> env = Environment();
        std::vector<double> starts = EventStarts();
        std::vector<Record> event;
        size_t e = 0;
        for (double start : starts) {
            // Only records before the event's start go out first. One that falls at the start or
            // within the event waits until after its last sample, so the event's records stay
            // unbroken.
            while (e < env.size() && env[e].Days < start)
                Emit(env[e++]);
            event.clear();
            AppendEvent(event, start);
            for (const Record &r : event)
                Emit(r);
        }
        while (e < env.size())
            Emit(env[e++]);
    }

  private:
    // Gives -1 for a channel the mission does not have; the match is exact, including case.
    int Column(const char *name) const { return int(O.Channels.indexOf(QLatin1String(name))); }
    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(Rng); }
    double Normal(double s) { return std::normal_distribution<double>(0, s)(Rng); }

    // Gives every record one value per channel, as the record block stores no column count.
    // Whatever is not set afterwards stays marked as missing.
    Record Blank(double days) const
    {
        return Record{days, std::vector<quint32>(size_t(O.Channels.size()), kMissing)};
    }

    // A channel that is not in the mission is skipped, so callers need not check. Their random
    // values are drawn all the same, so leaving out one environmental channel does not change the
    // others.
    void Set(Record &r, const char *name, float v) const
    {
        const int c = Column(name);
        if (c >= 0)
            r.Columns[size_t(c)] = Bits(v);
    }

    std::vector<Record> Environment()
    {
        std::vector<Record> out;
        const double step = O.MeasPeriodS / kSecondsPerDay;
        // The extra one is the record at time 0: with a period of 21600 s the step is 0.25 days,
        // and 14 days give 56 + 1 = 57 records, from day 0 to day 14.
        const int count = int(O.Days / step) + 1;
        double pressure = 1005;
        for (int i = 0; i < count; ++i) {
            const double d = i * step;
            const double daily = std::sin(2 * M_PI * (d - 0.375)); // warmest mid-afternoon
            Record r = Blank(d);
            const double t = 19 + 5 * daily + 2 * std::sin(2 * M_PI * d / 5) + Normal(0.2);
            // A random walk: each pressure starts from the one before and is held within 960 to
            // 1040. The other channels are worked out afresh from d.
            pressure = std::clamp(pressure + Normal(0.4), 960.0, 1040.0);
            Set(r, "T", float(t));
            Set(r, "T(p)", float(t + 0.4 + Normal(0.1)));
            Set(r, "T(RH)", float(t - 0.3 + Normal(0.1)));
            // Humidity runs against temperature: before noise it is 43 at the daily peak and 67 at
            // the low.
            Set(r, "RH", float(std::clamp(55 - 12 * daily + Normal(1.5), 5.0, 99.0)));
            Set(r, "p", float(pressure));
            // The negative half of the daily wave is cut to 0, which gives dark nights.
            Set(r, "L", float(std::max(0.0, 900 * daily + Normal(20))));
            // Falls from 3.62 to 3.44 over the whole mission, whatever its length.
            Set(r, "BAT", float(3.62 - 0.18 * d / O.Days + Normal(0.003)));
            // a[1] is the digit's character code, used as a phase in radians, so the four curves
            // are shifted by 1 radian from one to the next.
            for (const char *a : {"A1", "A2", "A3", "A4"})
                Set(r, a, float(5 + 4 * std::sin(2 * M_PI * d * 3 + a[1]) + Normal(0.1)));
            Set(r, "Marker", (i % 97 == 0) ? 1.0f : 0.0f);
            out.push_back(std::move(r));
        }
        return out;
    }

    std::vector<double> EventStarts()
    {
        std::vector<double> starts;
        for (int i = 0; i < O.Events; ++i)
            starts.push_back(Uniform(0.001, O.Days * 0.999));
        // Both the spacing below and the merge in Records need ascending starts.
        std::sort(starts.begin(), starts.end());
        // Keep events apart so that one ends before the next begins.
        const double gap = (4.0 * O.SamplesPerEvent / O.FastRateHz) / kSecondsPerDay;
        // Each start is compared with the already moved one before it, so a push carries on
        // through a dense group and can take the last starts beyond the mission's end. With the
        // defaults the gap is 4 * 256 / 1600 = 0.64 s, while the longest event has 435 samples,
        // about 0.27 s.
        for (size_t i = 1; i < starts.size(); ++i)
            starts[i] = std::max(starts[i], starts[i - 1] + gap);
        return starts;
    }

    void AppendEvent(std::vector<Record> &out, double start)
    {
        const bool hasAcc = Column("ACC x") >= 0 || Column("ACC y") >= 0 || Column("ACC z") >= 0;
        // Without an acceleration channel there is nothing to record, and events are left out
        // altogether.
        if (!hasAcc)
            return;
        // An event opens with a record that holds the separator code in its acceleration columns
        // and no readings. It has the same time as the first sample.
        Record sep = Blank(start);
        for (const char *a : {"ACC x", "ACC y", "ACC z"})
            if (Column(a) >= 0)
                sep.Columns[size_t(Column(a))] = kSeparator;
        out.push_back(std::move(sep));

        // An average of 256 gives 76 to 435 samples; the bounds of 8 and 24000 matter for very
        // small or large averages.
        const int n = int(std::clamp(O.SamplesPerEvent * Uniform(0.3, 1.7), 8.0, 24000.0));
        const double dt = 1.0 / O.FastRateHz;
        // A few large shocks, many small ones.
        const double peak = 0.8 + std::pow(Uniform(0, 1), 3) * 25;
        // Cuts to 0 to 3; 3 is handled by the default case.
        const int shape = int(Uniform(0, 4));
        const double dir[3] = {Normal(1), Normal(1), Normal(0.6) + (shape == 2 ? 1.0 : 0.0)};
        // Dividing by the length makes the direction a unit vector, so peak sets the size of the
        // shock whatever its direction. The small addend keeps the division from meeting zero.
        const double len = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]) + 1e-9;
        const double freq = Uniform(20, 200);
        // 10 to 50 % of the event's duration: 256 samples at 1600 Hz last 0.16 s, so the pulse
        // takes 0.016 to 0.08 s.
        const double pulse = n * dt * Uniform(0.1, 0.5);
        for (int i = 0; i < n; ++i) {
            const double s = i * dt;
            double a = 0;
            switch (shape) {
            case 0: // half-sine drop
                a = s < pulse ? std::sin(M_PI * s / pulse) : 0;
                break;
            case 1: // damped ring-down
                a = std::exp(-s / pulse) * std::sin(2 * M_PI * freq * s);
                break;
            case 2: // square-ish push
                a = (s > pulse * 0.2 && s < pulse * 1.2) ? 1 : 0;
                break;
            default: // rough-road burst
                // Noise under a bell curve centred at s = pulse; at s = 0 and s = 2 * pulse the
                // curve is down to 1/e.
                a = std::exp(-std::pow((s - pulse) / pulse, 2)) * Normal(0.6);
                break;
            }
            Record r = Blank(start + s / kSecondsPerDay);
            const char *names[3] = {"ACC x", "ACC y", "ACC z"};
            // The three axes share one waveform, scaled by direction, with their own noise. The z
            // axis rests at 1 instead of 0.
            for (int k = 0; k < 3; ++k)
                Set(r, names[k], float(peak * a * dir[k] / len + Normal(0.02) + (k == 2 ? 1.0 : 0.0)));
            out.push_back(std::move(r));
        }
    }

    Options O;
    std::mt19937 Rng;
};

TMissionData MissionRecord(const Options &o, double startDateTime)
{
    TMissionData m;
    m.fileVersion = 3;
    m.version = 2;
    m.sQelType = QStringLiteral("QEL407");
    m.sQelVersion = QStringLiteral("2.14");
    // Pads the seed to four digits: 1 gives DEMO-0001, while a longer seed is kept whole.
    m.sID = QStringLiteral("DEMO-%1").arg(o.Seed, 4, 10, QLatin1Char('0'));
    m.sTitle = QStringLiteral("Road transport, demo mission");
    m.sOperator = QStringLiteral("Quality lab");
    m.rec_starttime = startDateTime;
    m.rec_endtime = startDateTime + o.Days;
    m.rec_ctrl = 0x0080;
    m.options = 0x0005;
    m.rec_startmode = 2;
    m.rec_stopmode = 3;
    m.rtc_starttime = startDateTime;
    m.rtc_stoptime = startDateTime + o.Days;
    m.adxl_level_on = 2.0f;
    m.adxl_level_off = 1.5f;
    // Stored as the time between samples, not as a frequency: 1600 Hz gives 0.000625 s.
    m.rec_fast_rate = 1.0 / o.FastRateHz;
    m.buffer_pre_cnts = 64;
    m.buffer_post_cnts = 512;
    // One bit per kind of measurement, with A1 to A4 sharing one. The demo channels give 0x0001 +
    // 0x0020 + 0x0080 + 0x0100 + 0x0200 = 0x03A1.
    quint16 mask = 0;
    auto has = [&](const char *c) { return o.Channels.contains(QLatin1String(c)); };
    if (has("p"))
        mask |= 0x0001;
    if (has("RH"))
        mask |= 0x0020;
    if (has("T"))
        mask |= 0x0080;
    if (has("L"))
        mask |= 0x0100;
    if (has("A1") || has("A2") || has("A3") || has("A4"))
        mask |= 0x0200;
    m.rec_std_mask = mask;
    m.tb_meas_rate = o.MeasPeriodS;
    return m;
}

void Write(const QString &path, const Options &o)
{
    // Recording start: 2026-03-02 08:00, as days since 2000-01-01.
    const double sinceY2k = double(QDate(2000, 1, 1).daysTo(QDate(2026, 3, 2))) + 8.0 / 24.0;
    // 36526 is 2000-01-01 counted in days from 1899-12-30. The start is day 9557.33 since 2000 and
    // so 46083.33 on this scale, which the mission record uses.
    const double startDateTime = 36526.0 + sinceY2k;

    auto f = TDataFile::CreateSave(path);
    f->NewBlock(1);
    f->WriteString(o.Creator);
    f->WriteBlock();
    f->NewBlock(2);
    f->WriteDouble(sinceY2k);
    f->WriteBlock();
    if (o.Mission) {
        f->NewBlock(27);
        WriteMissionData(MissionRecord(o, startDateTime), *f);
        f->WriteBlock();
    }
    // The names come before the records, whose columns follow the same order.
    f->NewBlock(6);
    for (const QString &c : o.Channels)
        f->WriteString(c);
    f->WriteBlock();

    // 12 channels would allow 65535 / 56 = 1170 records, so the cap of 910 holds; 20 channels take
    // 88 bytes a record and lower it to 744.
    const int perBlock = std::max(1, std::min(kMaxRecordsPerBlock, 65535 / (8 + 4 * int(o.Channels.size()))));
    int inBlock = 0;
    Generator(o).Records([&](const Record &r) {
        // A block is opened only when a record is there to go in, so a count that fills the last
        // block exactly leaves no empty one behind. A partly filled block is written after the
        // loop.
        if (inBlock == 0)
            f->NewBlock(8);
        f->WriteDouble(r.Days);
        for (quint32 bits : r.Columns)
            f->WriteLongint(qint32(bits));
        if (++inBlock == perBlock) {
            f->WriteBlock();
            inBlock = 0;
        }
    });
    if (inBlock > 0)
        f->WriteBlock();
    f->Close();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Writes a mission file with shock events and environmental data."));
    p.addHelpOption();
    const QCommandLineOption out({"o", "out"}, "Output file.", "file");
    const QCommandLineOption demo("demo", "The demo mission (the defaults below).");
    const QCommandLineOption days("days", "Mission duration in days (default 14).", "days");
    const QCommandLineOption events("events", "Number of shock events (default 300).", "n");
    const QCommandLineOption samples("samples", "Average samples per event (default 256).", "n");
    const QCommandLineOption fast("fast-rate", "Shock sampling rate in Hz (default 1600).", "hz");
    const QCommandLineOption meas("meas-period", "Environmental measurement period in s (default 600).", "s");
    const QCommandLineOption channels("channels",
                                      "Comma-separated channel names, from: " + kAllChannels.join(',') +
                                          " (default: " + kDemoChannels.join(',') + ").",
                                      "list");
    const QCommandLineOption seed("seed", "Random seed (default 1).", "n");
    const QCommandLineOption creator("creator", "Creator name (default qel407_reader.exe).", "name");
    const QCommandLineOption noMission("no-mission", "Leave the mission record out.");
    const QCommandLineOption preset("preset",
                                    "A benchmark mission: m1 (10000 events, about 4.1 M event samples, "
                                    "100000 environmental records), m4 (four times m1) or e100k (100000 "
                                    "events of about 41 samples, 100000 environmental records). Options "
                                    "given as well override it.",
                                    "name");
    p.addOptions({out, demo, days, events, samples, fast, meas, channels, seed, creator, noMission, preset});
    p.process(app);

    if (!p.isSet(out)) {
        std::fprintf(stderr, "make-mission: --out is required\n");
        return 2;
    }
    Options o;
    bool ok = true;
    // Comes before the single options are read, so that those override it. A preset fixes the
    // period, not the record count: m1 measures every 12.096 s, and with --days 7 it gives about
    // 50000 environmental records.
    if (p.isSet(preset)) {
        // 14 days; the measurement period gives the number of environmental records.
        const QString name = p.value(preset);
        if (name == QLatin1String("m1")) {
            o.Events = 10000;
            o.SamplesPerEvent = 410;
            o.MeasPeriodS = 14 * kSecondsPerDay / 100000;
        } else if (name == QLatin1String("m4")) {
            o.Events = 40000;
            o.SamplesPerEvent = 410;
            o.MeasPeriodS = 14 * kSecondsPerDay / 400000;
        } else if (name == QLatin1String("e100k")) {
            o.Events = 100000;
            o.SamplesPerEvent = 41;
            o.MeasPeriodS = 14 * kSecondsPerDay / 100000;
        } else {
            std::fprintf(stderr, "make-mission: unknown preset\n");
            return 2;
        }
    }
    // Reads a numeric option into target; zero is allowed only where it makes sense.
    auto number = [&](const QCommandLineOption &opt, auto &target, bool zeroAllowed) {
        // An option that is not given keeps the default or the preset's value.
        if (!p.isSet(opt))
            return;
        bool good = false;
        // The test below is written as !(v >= 0) because that also refuses NaN, which v < 0 would
        // let pass. For whole-number targets a fraction is cut off: 2.7 events become 2.
        const double v = p.value(opt).toDouble(&good);
        using T = std::remove_reference_t<decltype(target)>;
        // Out of the target's range is refused rather than converted (which would be undefined).
        if (!good || !(v >= 0) || (v == 0 && !zeroAllowed) || v > double(std::numeric_limits<T>::max()))
            ok = false;
        else
            target = static_cast<T>(v);
    };
    number(days, o.Days, false);
    number(events, o.Events, true);
    number(samples, o.SamplesPerEvent, false);
    number(fast, o.FastRateHz, false);
    number(meas, o.MeasPeriodS, false);
    number(seed, o.Seed, true);
    // Names are not checked against the known list; an unknown one becomes a column that holds
    // only the missing code.
    if (p.isSet(channels))
        o.Channels = p.value(channels).split(',', Qt::SkipEmptyParts);
    if (p.isSet(creator))
        o.Creator = p.value(creator);
    o.Mission = !p.isSet(noMission);
    // The limit of 1e9 periods keeps the record count in Environment within an int. Bad options
    // are gathered in ok and reported once, here.
    if (!ok || o.Days > 36000 || o.Days * kSecondsPerDay / o.MeasPeriodS > 1e9) {
        std::fprintf(stderr, "make-mission: bad numeric option\n");
        return 2;
    }
    try {
        // Exit code 1 stands for a failed write, 2 for a wrong command line.
        Write(p.value(out), o);
    } catch (const Exception &e) {
        std::fprintf(stderr, "make-mission: %s\n", e.what());
        return 1;
    }
    return 0;
}
