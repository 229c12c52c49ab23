// The loaded mission in the chart series: sensor samples on the sensors chart, one point per shock
// event on the events chart with its ToT/IoT label and alarm colour, the series bound to them on the
// strip chart, the sensors chart and the navigator, and the navigator's long series reduced.
#include "app/form/uMain.h"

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
#include <memory>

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
    explicit TFormattedValues(const QString &Pattern) : FPattern(Pattern) {}
    const QString &Text(double Value)
    {
        quint64 key;
        std::memcpy(&key, &Value, sizeof key);
        auto it = FTexts.constFind(key);
        if (it == FTexts.cend())
            it = FTexts.insert(key, FormatFloat(FPattern, Value));
        return *it;
    }

  private:
    QString FPattern;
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

    // 2. Sensor samples, matched by the sensor's exact name; other names reach no chart.
    const struct
    {
        const char *name;
        TLineSeries *series;
    } sensorSeries[] = {
        {"Temperature", SeriesOVTemp},
        {"Temperature p", SeriesOVTempP},
        {"Temperature RH", SeriesOVTempRH},
        {"L", SeriesOVLight},
        {"Pressure", SeriesOVPres},
        {"Battery", SeriesOVBattery},
        {"A1", SeriesOVA1},
        {"A2", SeriesOVA2},
        {"A3", SeriesOVA3},
        {"A4", SeriesOVA4},
        {"RH", SeriesOVHumidity},
    };
    const double start = gEventList.StartTime;
    for (int i = 0; i < gSensorList.Count(); ++i) {
        const TSensor *sensor = gSensorList.Items(i);
        TLineSeries *series = nullptr;
        for (const auto &s : sensorSeries)
            if (sensor->Name == QLatin1String(s.name)) {
                series = s.series;
                break;
            }
        if (!series)
            continue;
        // The samples go in as one block: a series tells its bound series once instead of per point.
        QVector<double> xs = series->XValues();
        QVector<double> ys = series->YValues();
        xs.reserve(xs.size() + sensor->Count());
        ys.reserve(ys.size() + sensor->Count());
        for (int k = 0; k < sensor->Count(); ++k) {
            const TSensorValue *v = sensor->Items(k);
            // A sample that is no number (or at no time) is a gap: the chart draws none.
            const double x = v->time / kMsPerDay + start, y = double(v->xvalue);
            if (!std::isfinite(x) || !std::isfinite(y))
                continue;
            xs.append(x);
            ys.append(y);
        }
        series->ReplaceData(std::move(xs), std::move(ys));
    }

    // 3. One point per shock event with its ToT/IoT label and alarm colour.
    const qel::AccAlarm alarm{actAlarmSet->isChecked(), alarmMin, alarmMax};
    TFormattedValues totTexts(cmbSettingsDBCDec->currentText());
    TFormattedValues iotTexts(cmbSettingsIntDec->currentText());
    for (int i = 0; i < gEventList.Count(); ++i) {
        const TEvent *event = gEventList.Items(i);
        // Point i stays event i: an event time or maximum that is no number is a missing value.
        const auto missingIfInfinite = [](double v) { return std::isinf(v) ? qQNaN() : v; };
        Series1->Add(missingIfInfinite(event->GetStartTime() / kMsPerDay + start),
                     missingIfInfinite(double(event->Max)));
        // The table fill of this load computed them already.
        const TEventShockTimes t =
            size_t(i) < FEventShockTimes.size() ? FEventShockTimes[size_t(i)] : CalcEventShockTimes(i);
        Series1->SetXLabel(i, EventPointLabel(t.ToT, t.ToTMax, t.IoT, t.IoTMax, totTexts, iotTexts));
        Series1->SetValueColor(i, EventPointColor(event->Max, alarm));
    }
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

    // 7. The navigator's long sensor series are reduced once; the sensors chart keeps every sample.
    for (TLineSeries *s :
         {SeriesNavTemp, SeriesNavTempP, SeriesNavTempRH, SeriesNavLight, SeriesNavPressure, SeriesNavBattery,
          SeriesNavRH, SeriesNavA1, SeriesNavA2, SeriesNavA3, SeriesNavA4}) {
        const int count = s->Count();
        if (count <= kNavigatorPointLimit)
            continue;
        const auto reduce = std::make_unique<TDownSamplingFunction>();
        reduce->SetTolerance(count / 10000.0);
        reduce->SetMethod(TDownSamplingFunction::Method::Douglas);
        reduce->Apply(s);
    }
}
