// The loaded mission in the chart series: sensor samples on the sensors chart, one point per shock
// event on the events chart with its ToT/IoT label and alarm colour, the series bound to them on the
// strip chart, the sensors chart and the navigator, and the navigator's long series reduced.
#include "app/form/uMain.h"

#include "app/load/ParallelLoad.h"
#include "charts/PointAbsorption.h"
#include "datafile/uEvents.h"
#include "datafile/uOtherSensors.h"
#include "datafile/uShockMetrics.h"
#include "platform/chart/DownSampling.h"
#include "platform/chart/TChart.h"
#include "platform/format/FormatNumber.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QComboBox>
#include <QHash>

#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace {
constexpr double kMsPerDay = 86400000.0;
// The navigator shows the whole mission at once: series longer than this are reduced.
constexpr int kNavigatorPointLimit = 1000;

QColor EventPointColor(double maxAcc, const qel::AccAlarm &alarm)
{
    return QColor::fromRgb(QRgb(qel::EventPointRgb(maxAcc, alarm)));
}

// The texts of values in one number pattern, each value formatted once: the events of a mission share
// many of their ToT and IoT values. Values are told apart by their bits, so every value gets exactly
// the text FormatFloat gives it.
class TFormattedValues
{
  public:
    explicit TFormattedValues(const TFloatFormat &Format) : FFormat(Format) {}
    const QString &Text(double Value)
    {
        quint64 key;
        std::memcpy(&key, &Value, sizeof key);
        auto it = FTexts.constFind(key);
        if (it == FTexts.cend())
            it = FTexts.insert(key, FFormat.Text(Value));
        return *it;
    }

  private:
    const TFloatFormat &FFormat;
    QHash<quint64, QString> FTexts;
};


// "ToT total (longest ToT run) - IoT total (largest IoT run)", built in one string; an event of one
// run has its total and its run the same, formatted once.
QString EventPointLabel(double totTotal, double totMax, double iotTotal, double iotMax, TFormattedValues &totTexts,
                        TFormattedValues &iotTexts)
{
    // Copies (shared, not deep): a new text may move the texts already in the table.
    const QString totTotalText = totTexts.Text(totTotal);
    const QString totMaxText = totMax == totTotal ? totTotalText : totTexts.Text(totMax);
    const QString iotTotalText = iotTexts.Text(iotTotal);
    const QString iotMaxText = iotMax == iotTotal ? iotTotalText : iotTexts.Text(iotMax);
    QString label;
    label.reserve(totTotalText.size() + totMaxText.size() + iotTotalText.size() + iotMaxText.size() + 10);
    label += totTotalText;
    label += QLatin1String(" (");
    label += totMaxText;
    label += QLatin1String(") - ");
    label += iotTotalText;
    label += QLatin1String(" (");
    label += iotMaxText;
    label += QLatin1Char(')');
    return label;
}
} // namespace

// A sensor series of the sensors chart and the navigator series bound to it.
struct TSensorSeriesPair
{
    const char *SensorName;
    TLineSeries *Series;
    TLineSeries *Navigator;
};

// One sensor series: the sensors that feed it in list order, its points (those it had, then the
// sensors' samples), and the navigator's reduction of them.
struct TSeriesWork
{
    std::vector<const TSensor *> Sensors;
    QVector<double> X, Y;
    QVector<double> NavX, NavY;
    bool Reduced = false;
};

// The work of all sensor series, started on another thread; it holds the series' points as they were
// when it started, so that a change since is noticed.
struct TSensorSeriesWork
{
    std::vector<TSeriesWork> Work;
    std::vector<const double *> StartX, StartY;
    std::vector<qsizetype> StartCount;
    std::unique_ptr<qel::load::TBackgroundWork> Task;
    bool Unchanged(const std::vector<TSensorSeriesPair> &Pairs) const
    {
        for (size_t p = 0; p < Pairs.size(); ++p)
            if (Pairs[p].Series->XValues().constData() != StartX[p] ||
                Pairs[p].Series->YValues().constData() != StartY[p] ||
                Pairs[p].Series->XValues().size() != StartCount[p] || Pairs[p].Series->YValues().size() != StartCount[p])
                return false;
        return true;
    }
};

namespace {
std::vector<TSensorSeriesPair> SensorSeriesPairs(const TQelMainForm &F)
{
    return {
        {"Temperature", F.SeriesOVTemp, F.SeriesNavTemp},
        {"Temperature p", F.SeriesOVTempP, F.SeriesNavTempP},
        {"Temperature RH", F.SeriesOVTempRH, F.SeriesNavTempRH},
        {"L", F.SeriesOVLight, F.SeriesNavLight},
        {"Pressure", F.SeriesOVPres, F.SeriesNavPressure},
        {"Battery", F.SeriesOVBattery, F.SeriesNavBattery},
        {"A1", F.SeriesOVA1, F.SeriesNavA1},
        {"A2", F.SeriesOVA2, F.SeriesNavA2},
        {"A3", F.SeriesOVA3, F.SeriesNavA3},
        {"A4", F.SeriesOVA4, F.SeriesNavA4},
        {"RH", F.SeriesOVHumidity, F.SeriesNavRH},
    };
}

// The sensors of each series (on this thread: the series are read here) and the series' points now.
std::shared_ptr<TSensorSeriesWork> PrepareSensorSeries(const std::vector<TSensorSeriesPair> &Pairs)
{
    auto prepared = std::make_shared<TSensorSeriesWork>();
    prepared->Work.resize(Pairs.size());
    for (int i = 0; i < gSensorList.Count(); ++i) {
        const TSensor *sensor = gSensorList.Items(i);
        for (size_t p = 0; p < Pairs.size(); ++p)
            if (sensor->Name == QLatin1String(Pairs[p].SensorName)) {
                prepared->Work[p].Sensors.push_back(sensor);
                break;
            }
    }
    for (size_t p = 0; p < Pairs.size(); ++p) {
        TSeriesWork &w = prepared->Work[p];
        w.X = Pairs[p].Series->XValues();
        w.Y = Pairs[p].Series->YValues();
        prepared->StartX.push_back(w.X.constData());
        prepared->StartY.push_back(w.Y.constData());
        prepared->StartCount.push_back(w.X.size() == w.Y.size() ? w.X.size() : -1);
    }
    return prepared;
}

// The points of each series and the navigator's reduction, series by series on the worker threads
// (they read the model and plain vectors only).
void BuildSensorSeries(std::vector<TSeriesWork> &Work)
{
    const double start = gEventList.StartTime;
    qel::load::ForEachItem(Work.size(), 1, [&](size_t p) {
        TSeriesWork &w = Work[p];
        for (const TSensor *sensor : w.Sensors) {
            w.X.reserve(w.X.size() + sensor->Count());
            w.Y.reserve(w.Y.size() + sensor->Count());
            for (int k = 0; k < sensor->Count(); ++k) {
                const TSensorValue *v = sensor->Items(k);
                // A sample that is no number (or at no time) is a gap: the chart draws none.
                const double x = v->time / kMsPerDay + start, y = double(v->xvalue);
                if (!std::isfinite(x) || !std::isfinite(y))
                    continue;
                w.X.append(x);
                w.Y.append(y);
            }
        }
        // The navigator's long sensor series are reduced once; the sensors chart keeps every sample.
        const int count = int(w.X.size());
        if (count <= kNavigatorPointLimit)
            return;
        const QVector<int> kept = DouglasPeucker(w.X, w.Y, count / 10000.0);
        w.NavX.reserve(qsizetype(kept.size()));
        w.NavY.reserve(qsizetype(kept.size()));
        for (int i : kept) {
            w.NavX.append(w.X[i]);
            w.NavY.append(w.Y[i]);
        }
        w.Reduced = true;
    });
}
} // namespace

void TQelMainForm::StartSensorSeriesWork()
{
    FSensorSeriesWork.reset(); // waits for the work of an earlier load
    std::shared_ptr<TSensorSeriesWork> prepared = PrepareSensorSeries(SensorSeriesPairs(*this));
    TSensorSeriesWork *work = prepared.get();
    prepared->Task = std::make_unique<qel::load::TBackgroundWork>([work] { BuildSensorSeries(work->Work); });
    FSensorSeriesWork = std::move(prepared);
}

void TQelMainForm::ClearMissionViews()
{
    // The absorption hooks and marks belong to the mission shown; load completion attaches them again.
    gEventsPointSeries->SetMarksVisible(false);
    gEventsChart->SetOnBeforeDrawSeries(nullptr);
    gEventsPointSeries->SetOnGetPointerStyle(nullptr);
    gEventsPointSeries->SetOnGetMarkText(nullptr);

    Series1->Clear();
    Chart1->BottomAxis()->SetAutomatic(true);
    for (TChartSeries *s : std::initializer_list<TChartSeries *>{
             Series2, Series3, Series4, SeriesOVTemp, SeriesOVTempP, SeriesOVTempRH, SeriesOVShocks, Series23,
             SeriesOVHumidity, SeriesOVLight, SeriesOVPres, SeriesOVA1, SeriesOVA2, SeriesOVA3, SeriesOVA4,
             Series17})
        s->Clear();
    // The battery series too, so that a mission without a battery channel does not show the last one's.
    SeriesOVBattery->Clear();

    // Every sensor series waits on the hidden axis until a sensor is put on an axis.
    for (TLineSeries *s : {SeriesOVLight, SeriesOVHumidity, SeriesOVTemp, SeriesOVTempP, SeriesOVTempRH,
                           SeriesOVBattery, SeriesOVPres, SeriesOVA1, SeriesOVA2, SeriesOVA3, SeriesOVA4})
        s->SetVertAxis(ParkingAxis());
}

void TQelMainForm::PopulateChartSeries()
{
    const double alarmMin = dxBarSpinAlarmAccMin->Value();
    const double alarmMax = dxBarSpinAlarmAccMax->Value();

    // 1. Alarm lines.
    ChartToolLineEventsAlarmMin->SetValue(alarmMin);
    ChartToolLineEventsAlarmMax->SetValue(alarmMax);
    ChartToolLineSelEventAlarmMin->SetValue(alarmMin);
    ChartToolLineSelEventAlarmMax->SetValue(alarmMax);

    // 2. Sensor samples, matched by the sensor's exact name; other names reach no chart. The samples
    // go in as one block per series: a series tells its bound series once instead of per point.
    const std::vector<TSensorSeriesPair> sensorSeries = SensorSeriesPairs(*this);
    const size_t kPairs = sensorSeries.size();
    std::shared_ptr<TSensorSeriesWork> prepared = std::exchange(FSensorSeriesWork, nullptr);
    if (prepared) {
        prepared->Task->Wait();
        if (!prepared->Unchanged(sensorSeries))
            prepared = nullptr;
    }
    if (!prepared) {
        prepared = PrepareSensorSeries(sensorSeries);
        BuildSensorSeries(prepared->Work);
    }
    std::vector<TSeriesWork> &work = prepared->Work;
    const double start = gEventList.StartTime;
    // The points are handed over, not shared: a series given shared points copies them.
    std::vector<qsizetype> pointCounts(kPairs);
    for (size_t p = 0; p < kPairs; ++p) {
        pointCounts[p] = work[p].X.size();
        if (!work[p].Sensors.empty())
            sensorSeries[p].Series->ReplaceData(std::move(work[p].X), std::move(work[p].Y));
    }

    // 3. One point per shock event with its ToT/IoT label and alarm colour. Point i stays event i: an
    // event time or maximum that is no number is a missing value. The labels are made on the worker
    // threads, each with its own memory of texts.
    const qel::AccAlarm alarm{actAlarmSet->isChecked(), alarmMin, alarmMax};
    const TFloatFormat totFormat(cmbSettingsDBCDec->currentText());
    const TFloatFormat iotFormat(cmbSettingsIntDec->currentText());
    const int events = gEventList.Count();
    QVector<double> eventX(events), eventY(events);
    std::vector<QString> labels(static_cast<size_t>(events));
    // The table fill of this load computed the ToT and IoT already.
    const bool timesKnown = FEventShockTimes.size() >= size_t(events);
    qel::load::ForEachRange(size_t(events), 4096, [&](size_t Begin, size_t End) {
        TFormattedValues totTexts(totFormat);
        TFormattedValues iotTexts(iotFormat);
        const auto missingIfInfinite = [](double v) { return std::isinf(v) ? qQNaN() : v; };
        for (size_t i = Begin; i < End; ++i) {
            const TEvent *event = gEventList.Items(int(i));
            eventX[qsizetype(i)] = missingIfInfinite(event->GetStartTime() / kMsPerDay + start);
            eventY[qsizetype(i)] = missingIfInfinite(double(event->Max));
            const TEventShockTimes t = timesKnown ? FEventShockTimes[i] : CalcEventShockTimes(int(i));
            labels[i] = EventPointLabel(t.ToT, t.ToTMax, t.IoT, t.IoTMax, totTexts, iotTexts);
        }
    });
    Series1->ReplaceData(std::move(eventX), std::move(eventY));
    for (int i = 0; i < events; ++i) {
        Series1->SetXLabel(i, labels[size_t(i)]);
        Series1->SetValueColor(i, EventPointColor(gEventList.Items(i)->Max, alarm));
    }
    labels = {};
    FEventShockTimes.clear();
    FEventShockTimes.shrink_to_fit();

    // 4. to 6. The bound series show copies of their sources.
    SeriesOVShocks->SetDataSource(Series1);
    Series23->SetDataSource(Series1);
    SeriesNavTemp->SetDataSource(SeriesOVTemp);
    SeriesNavTempP->SetDataSource(SeriesOVTempP);
    SeriesNavTempRH->SetDataSource(SeriesOVTempRH);
    SeriesNavShocks->SetDataSource(Series1);
    for (int i = 0; i < gEventList.Count(); ++i)
        SeriesNavShocks->SetValueColor(i, EventPointColor(gEventList.Items(i)->Max, alarm));
    SeriesNavHidden->SetDataSource(Series1);
    SeriesNavRH->SetDataSource(SeriesOVHumidity);
    SeriesNavLight->SetDataSource(SeriesOVLight);
    SeriesNavPressure->SetDataSource(SeriesOVPres);
    SeriesNavBattery->SetDataSource(SeriesOVBattery);
    SeriesNavA1->SetDataSource(SeriesOVA1);
    SeriesNavA2->SetDataSource(SeriesOVA2);
    SeriesNavA3->SetDataSource(SeriesOVA3);
    SeriesNavA4->SetDataSource(SeriesOVA4);

    // 7. The navigator's long sensor series, reduced above.
    for (size_t p = 0; p < kPairs; ++p)
        if (work[p].Reduced && sensorSeries[p].Navigator->Count() == pointCounts[p])
            sensorSeries[p].Navigator->ReplaceData(std::move(work[p].NavX), std::move(work[p].NavY));
}
