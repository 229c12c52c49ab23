// The last three steps of a load: the views updated for the mission, the report's events-chart
// picture, and the completion (status icons, ribbon states, axis combos and buttons, the navigator
// band on the event with the largest IoT, card filter, report summaries, the Report view).
#include "app/form/uMain.h"
#include "app/report/ReportDialogs.h"

#include "datafile/uEvents.h"
#include "datafile/uGlobalSharedVariables.h"
#include "datafile/uOtherSensors.h"
#include "platform/cardview/TCardLayoutView.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartGrid.h"
#include "platform/format/FormatNumber.h"
#include "platform/ribbon/TRibbon.h"
#include "platform/system/TTaskbarProgress.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QSignalBlocker>
#include <QStackedWidget>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace {
// Report status icons: indexes into ImageList1.
constexpr int kIconPresent = 0;
constexpr int kIconNotRecorded = 1;
constexpr int kIconAllZero = 8;
constexpr int kIconAlarm = 11;

bool AnyEnvironmentalSensorButBattery()
{
    return gSensorPresentTemp || gSensorPresentTempP || gSensorPresentTempRH || gSensorPresentLight ||
           gSensorPresentPressure || gSensorPresentRH || gSensorPresentA1 || gSensorPresentA2 ||
           gSensorPresentA3 || gSensorPresentA4;
}

bool AnyAnalogInput()
{
    return gSensorPresentA1 || gSensorPresentA2 || gSensorPresentA3 || gSensorPresentA4;
}

double SumOfAbsoluteValues(const TChartSeries *series)
{
    double sum = 0;
    for (double y : series->YValues())
        sum += std::fabs(y);
    return sum;
}

// The items of the axis combos: code, text, picture and whether the mission has the sensor.
struct AxisItem
{
    int code;
    const char *text;
    int image;
    bool present;
};

QList<AxisItem> AxisItems()
{
    return {{0, "None", 0, true},
            {1, "Temp.", 1, gSensorPresentTemp},
            {2, "Temp. P.", 1, gSensorPresentTempP},
            {3, "Tmp. RH", 1, gSensorPresentTempRH},
            {4, "Pressure", 2, gSensorPresentPressure},
            {5, "RH", 3, gSensorPresentRH},
            {6, "Light", 4, gSensorPresentLight},
            {7, "Battery", 5, gSensorPresentBattery},
            {8, "A1", 5, gSensorPresentA1},
            {9, "A2", 5, gSensorPresentA2},
            {10, "A3", 5, gSensorPresentA3},
            {11, "A4", 5, gSensorPresentA4}};
}
} // namespace

bool TQelMainForm::SensorsViewAllowed(const QStringList &SensorNames)
{
    const QString battery = QStringLiteral("Battery"), marker = QStringLiteral("Marker");
    switch (SensorNames.size()) {
    case 0:
        return false;
    case 1:
        return SensorNames[0] != battery && SensorNames[0] != marker;
    case 2:
        return !((SensorNames[0] == battery && SensorNames[1] == marker) ||
                 (SensorNames[0] == marker && SensorNames[1] == battery));
    default:
        return true;
    }
}

void TQelMainForm::UpdateQelUI()
{
    // 1. The navigator shows sensors exactly when there is more than a battery to show.
    if (AnyEnvironmentalSensorButBattery()) {
        btnNavSensors->setVisible(true);
        if (!actNavSensors->isChecked())
            actNavSensors->trigger();
    } else {
        if (actNavSensors->isChecked())
            actNavSensors->trigger();
        btnNavSensors->setVisible(false);
    }

    // 2. The band over the whole mission, as the navigator's axis spans it.
    ChartNavigator->Repaint();
    const double min = ChartNavigator->BottomAxis()->Minimum();
    const double max = ChartNavigator->BottomAxis()->Maximum();
    NavigatorBand->SetStartValue(min);
    NavigatorBand->SetEndValue(max);
    NavigatorBandLeft->SetStartValue(min);
    NavigatorBandRight->SetEndValue(max);

    UpdateQelUIGrids();
}

void TQelMainForm::UpdateReportEventsChartImage()
{
    // The report's picture shows no cursor indicator.
    const bool indicator = actShockEventsToolsIndicator->isChecked();
    actShockEventsToolsIndicator->setChecked(false);
    const QImage picture = GetEventsChartBitmap(Chart1);
    Image10->SetImage(picture);
    actShockEventsToolsIndicator->setChecked(indicator);
}

void TQelMainForm::FileLoadComplete()
{
    std::exception_ptr failure;
    try {
        FileLoadCompleteViews();
    } catch (...) {
        failure = std::current_exception();
    }
    // The rest runs in every case: the report's pictures and states belong to the new mission.
    try {
        FileLoadCompleteReport();
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    // Whatever failed, this load is over.
    FLoadRunning = false;
    if (failure)
        std::rethrow_exception(failure);
}

void TQelMainForm::FileLoadCompleteViews()
{
    // 1. to 5. Status icons.
    Image2->SetImageIndex(ImageList1, gNoShockData ? kIconNotRecorded : kIconPresent);
    imgReportCoverStatusAcc->SetImageIndex(ImageList1, gNoShockData ? kIconNotRecorded : kIconPresent);

    // 2. The events chart's marks and point-absorption hooks.
    Series1->SetMarksVisible(true);
    Chart1->SetOnBeforeDrawSeries([this](TChart *) { Chart1BeforeDrawSeries(); });
    Series1->SetOnGetPointerStyle([this](TChartSeries *s, int i) { return Series1GetPointerStyle(s, i); });
    Series1->SetOnGetMarkText(
        [this](TChartSeries *s, int i, const QString &text) { return Series1GetMarkText(s, i, text); });

    const struct
    {
        TImage *summary;
        TImage *cover;
        bool present;
        TChartSeries *zeroTest; // nullptr: no all-zero test
    } groups[] = {
        {Image3, imgReportCoverStatusT, gSensorPresentTemp, SeriesNavTemp},
        {Image6, imgReportCoverStatusTP, gSensorPresentTempP, SeriesNavTempP},
        {Image7, imgReportCoverStatusTRH, gSensorPresentTempRH, SeriesNavTempRH},
        {Image5, imgReportCoverStatusL, gSensorPresentLight, SeriesNavLight},
        {Image8, imgReportCoverStatusP, gSensorPresentPressure, SeriesNavPressure},
        {Image4, imgReportCoverStatusRH, gSensorPresentRH, SeriesNavRH},
        {Image13, imgReportCoverStatusAn, AnyAnalogInput(), nullptr},
    };
    for (const auto &g : groups) {
        g.summary->SetImageIndex(ImageList1, kIconNotRecorded);
        g.cover->SetImageIndex(ImageList1, kIconNotRecorded);
    }
    for (const auto &g : groups)
        if (g.present) {
            g.summary->SetImageIndex(ImageList1, kIconPresent);
            g.cover->SetImageIndex(ImageList1, kIconPresent);
        }
    // A channel that recorded only zeros; tested in the order pressure, humidity, temperatures, light.
    for (int index : {4, 5, 0, 1, 2, 3}) {
        const auto &g = groups[index];
        if (g.present && SumOfAbsoluteValues(g.zeroTest) == 0) {
            g.summary->SetImageIndex(ImageList1, kIconAllZero);
            g.cover->SetImageIndex(ImageList1, kIconAllZero);
        }
    }

    // 6. The selected-event table shows no header row.
    ChartGrid1->SetRowHeight(0, 0);

    // 7. The Overview view needs more than a battery or a marker channel.
    QStringList sensorNames;
    for (int i = 0; i < gSensorList.Count(); ++i)
        sensorNames << gSensorList.Items(i)->Name;
    const bool overviewAllowed = SensorsViewAllowed(sensorNames);

    // 8. to 10. Ribbon states, in one bulk update.
    {
        TBarUpdateGuard bulk(dxBarManager1);
        ResetViews();
        dxBarOverview->setEnabled(overviewAllowed);
        barbtnlrgPrint->setEnabled(true);
        barbtnlrgExport->setEnabled(true);
        dxBarLargeShockView->setEnabled(true);
        actNavEnable->setChecked(true);
    }

    // 11. The items of the four axis combos. Filling them changes no combo's chosen sensor: each
    // keeps its code where the new mission offers it, so that step 22 below sees a real change.
    {
        const QList<QComboBox *> combos = AxisCombos();
        QList<QVariant> codes;
        QList<std::shared_ptr<QSignalBlocker>> blockers;
        for (QComboBox *c : combos) {
            codes << c->currentData();
            blockers << std::make_shared<QSignalBlocker>(c);
            c->clear();
        }
        for (const AxisItem &item : AxisItems())
            if (item.present)
                for (QComboBox *c : combos)
                    c->addItem(SensorAxisItemImage(item.image), QLatin1String(item.text), item.code);
        for (int i = 0; i < combos.size(); ++i)
            combos[i]->setCurrentIndex(qMax(0, combos[i]->findData(codes[i])));
    }

    // 12. Axis buttons by the sensors present.
    for (int a = 0; a < 4; ++a) {
        const auto axis = TSensorsAxis(a);
        const struct
        {
            const char *word;
            bool present;
        } buttons[] = {{"Temp", gSensorPresentTemp},
                       {"TempP", gSensorPresentTempP},
                       {"TempRH", gSensorPresentTempRH},
                       {"Light", gSensorPresentLight},
                       {"Pressure", gSensorPresentPressure},
                       {"RH", gSensorPresentRH},
                       {"Battery", gSensorPresentBattery},
                       {"A1", gSensorPresentA1},
                       {"A2", gSensorPresentA2},
                       {"A3", gSensorPresentA3},
                       {"A4", gSensorPresentA4}};
        for (const auto &b : buttons)
            AxisButton(axis, QLatin1String(b.word))->setEnabled(b.present);
        AxisTemperatureMenu(axis)->menuAction()->setEnabled(gSensorPresentTemp || gSensorPresentTempP ||
                                                            gSensorPresentTempRH);
        AxisAnalogMenu(axis)->menuAction()->setEnabled(AnyAnalogInput());
    }

    // 13. to 15. The band: a quarter of the mission around the event with the largest IoT, cut at
    // the ends of the range; the whole range with fewer than two events.
    const int events = gEventList.Count();
    const double rangeMin = ChartNavigator->BottomAxis()->Minimum();
    const double rangeMax = ChartNavigator->BottomAxis()->Maximum();
    if (events >= 2) {
        FFileBeginTime = rangeMin;
        FFileEndTime = rangeMax;
        if (frmReportFiltering)
            frmReportFiltering->SetSpan(FFileBeginTime, FFileEndTime);
        const double w = (rangeMax - rangeMin) * 12.5 / 100;
        if (gMaxIoTEventIndex < 0 || gMaxIoTEventIndex >= SeriesNavShocks->Count())
            throw std::out_of_range("The event with the largest IoT is not on the navigator.");
        const double x = SeriesNavShocks->XValue(gMaxIoTEventIndex);
        NavigatorBand->SetStartValue(rangeMin > x - w ? rangeMin : x - w);
        NavigatorBand->SetEndValue(x + w > rangeMax ? rangeMax : x + w);
        btnNavShocks->setVisible(true);
        // The silver strip behind the shock points, with its dashed lower edge.
        const double shocksMin = ChartNavigator->LeftAxis()->Minimum();
        ChartNavShockBand->SetStartValue(shocksMin);
        ChartNavShockBand->SetEndValue(ChartNavigator->LeftAxis()->Maximum());
        ChartTool19->SetValue(shocksMin);
        ChartNavShockBand->SetActive(true);
        ChartTool19->SetActive(true);
        if (!actNavShocks->isChecked())
            actNavShocks->trigger();
    } else {
        if (actNavShocks->isChecked())
            actNavShocks->trigger();
        btnNavShocks->setVisible(false);
        ChartNavShockBand->SetActive(false);
        ChartTool19->SetActive(false);
    }
    if (events == 1) {
        NavigatorBand->SetStartValue(rangeMin);
        NavigatorBand->SetEndValue(rangeMax);
    }

    // 16. The working charts show the band; the dark bands cover the rest.
    const double bandStart = NavigatorBand->StartValue(), bandEnd = NavigatorBand->EndValue();
    for (TChart *c : {Chart1, ChartAllSensors, Chart20})
        c->BottomAxis()->SetMinMax(bandStart, bandEnd);
    NavigatorBandLeft->SetEndValue(bandStart);
    NavigatorBandRight->SetStartValue(bandEnd);
    for (TChart *c : {Chart1, ChartAllSensors, Chart20, ChartNavigator})
        c->Refresh();

    // 17. Mission details.
    UpdateMissionDetails();

    // 18. The navigator's legend lists the sensors present.
    const struct
    {
        TChartSeries *series;
        bool present;
    } legend[] = {{SeriesNavTemp, gSensorPresentTemp},
                  {SeriesNavTempP, gSensorPresentTempP},
                  {SeriesNavTempRH, gSensorPresentTempRH},
                  {SeriesNavRH, gSensorPresentRH},
                  {SeriesNavPressure, gSensorPresentPressure},
                  {SeriesNavLight, gSensorPresentLight},
                  {SeriesNavBattery, gSensorPresentBattery},
                  {SeriesNavA1, gSensorPresentA1},
                  {SeriesNavA2, gSensorPresentA2},
                  {SeriesNavA3, gSensorPresentA3},
                  {SeriesNavA4, gSensorPresentA4}};
    for (const auto &l : legend)
        l.series->SetShowInLegend(l.present);

    // 19. The card filter starts with the events at or above the alarm level.
    cxGrid2DBLayoutView1->BeginFilterUpdate();
    try {
        cxGrid2DBLayoutView1->ClearFilter();
        cxGrid2DBLayoutView1->AddFilterCondition(QStringLiteral("cxGrid2DBLayoutView1MaximumAcceleration"),
                                                 TFilterOperator::GreaterEqual, {double(AlarmLevel)},
                                                 {FloatToStr(double(AlarmLevel))});
    } catch (...) {
        cxGrid2DBLayoutView1->EndFilterUpdate();
        cxGrid2DBLayoutView1->SetFilterActive(true);
        throw;
    }
    // The change reaches the card filter's change handler here.
    cxGrid2DBLayoutView1->EndFilterUpdate();
    cxGrid2DBLayoutView1->SetFilterActive(true);

    // 20. and 21. The loading screen goes; the mission is shown.
    pnlLoading->setVisible(false);
    dxTaskbarProgress1->SetActive(false);
    BringToFront(MainPanel);
    btngrpView->setVisible(true);
    dxBarOpenNewFile->setEnabled(true);
    barbtnlrgOpenDemoFile->setEnabled(true);
    gBusy = false;

    // 22. Every axis shows "None"; a combo that changes runs its handler with gBusy clear.
    for (QComboBox *c : AxisCombos())
        c->setCurrentIndex(0);
}

void TQelMainForm::FileLoadCompleteReport()
{
    // 23. The summaries' pictures show neither the extra axes nor the indicator or the time line.
    QList<TChartAxis *> extraAxes = ChartAllSensors->CustomAxes().mid(0, 3);
    for (TChartAxis *a : extraAxes)
        a->SetVisible(false);
    const bool indicator = actSensorsToolsIndicator->isChecked();
    actSensorsToolsIndicator->setChecked(false);
    const bool timeLine = ChartLineOV->Active();
    ChartLineOV->SetActive(false);

    std::exception_ptr failure;
    try {
        // 24. An event above the acceleration maximum.
        const double alarmMax = dxBarSpinAlarmAccMax->Value();
        for (int i = 0; i < gEventList.Count(); ++i)
            if (double(gEventList.Items(i)->Max) > alarmMax) {
                Image2->SetImageIndex(ImageList1, kIconAlarm);
                imgReportCoverStatusAcc->SetImageIndex(ImageList1, kIconAlarm);
                break;
            }
        // 25. The report logo on the cover.
        imgReportCoverLogo->SetPicture(cxImageCollection1->Items[1]);
        // 26. The summaries over the whole mission.
        FillReportSummaryRH();
        FillReportSummaryTemp();
        FillReportSummaryTempP();
        FillReportSummaryTempRH();
        FillReportSummaryPressure();
        FillReportSummaryLight();
        FillReportSummaryA1();
        FillReportSummaryA2();
        FillReportSummaryA3();
        FillReportSummaryA4();
    } catch (...) {
        failure = std::current_exception();
    }
    // 27.
    for (TChartAxis *a : extraAxes)
        a->SetVisible(true);
    actSensorsToolsIndicator->setChecked(indicator);
    ChartLineOV->SetActive(timeLine);
    if (failure)
        std::rethrow_exception(failure);

    // 28. Filter mode off.
    if (actFilterActive->isChecked())
        actFilterActive->trigger();
    // 29. Alarm mode ends as it was, applied again to the new mission.
    barbtnlrgAlarm->click();
    barbtnlrgAlarm->click();
    // 30. Shock items by whether the mission has shock data.
    dxBarLargeShockView->setEnabled(!gNoShockData);
    dxBarShocksShowHide->setEnabled(!gNoShockData);
    dxLayoutGroup15->setVisible(!gNoShockData);
    // 31. The Report view; the first switch to the Shock view selects the event with the largest IoT.
    gShowMaxIoTEventPending = true;
    actSetViewReportExecute();
}
