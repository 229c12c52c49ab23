// Alarm mode: the limit spins shown for the channels the mission has, the alarm lines of every chart
// at the spin values, the shock points red or green by their largest acceleration, and the change
// handlers of the spins.
#include "app/form/uMain.h"

#include "datafile/uEvents.h"
#include "datafile/uGlobalSharedVariables.h"
#include "platform/chart/TChart.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QTableView>

namespace {
// Red stands for a largest acceleration on or beyond either limit, green for one strictly between
// them.
const QColor kAlarmRed(255, 0, 0);
const QColor kAlarmGreen(0, 128, 0);
// Colour of each shock point while alarm mode is off, whatever its acceleration.
const QColor kNoAlarmColor(130, 155, 254);

// One pair of limits with the lines that display it. The pointers are borrowed from the form, and
// Shown is a snapshot of the sensor flags, so a pair is built when needed and not kept across a
// change of mission.
struct TAlarmPair
{
    TRibbonSpinEdit *Min;
    TRibbonSpinEdit *Max;
    bool Shown; // in alarm mode
    // Lists, because one limit can drive several lines: acceleration has a line in two charts, and
    // temperature has one for each of its three sensors.
    QList<TColorLineTool *> MinLines, MaxLines;
};

// The pairs in the order their lines are set: acceleration, battery, light, pressure, humidity,
// temperature, A1 to A4.
QList<TAlarmPair> AlarmPairs(const TQelMainForm *f)
{
    // Acceleration has to stay first, since dxBarSpinAlarmAccEditValueChanged takes the first pair
    // without searching for it.
    return {
        {f->dxBarSpinAlarmAccMin,
         f->dxBarSpinAlarmAccMax,
         true,
         {f->ChartToolLineEventsAlarmMin, f->ChartToolLineSelEventAlarmMin},
         {f->ChartToolLineEventsAlarmMax, f->ChartToolLineSelEventAlarmMax}},
        {f->dxBarSpinAlarmBatMin,
         f->dxBarSpinAlarmBatMax,
         gSensorPresentBattery,
         {f->ChartToolLineSensorsAlarmBMin},
         {f->ChartToolLineSensorsAlarmBMax}},
        {f->dxBarSpinAlarmLiMin,
         f->dxBarSpinAlarmLiMax,
         gSensorPresentLight,
         {f->ChartToolLineSensorsAlarmLMin},
         {f->ChartToolLineSensorsAlarmLMax}},
        {f->dxBarSpinAlarmPresMin,
         f->dxBarSpinAlarmPresMax,
         gSensorPresentPressure,
         {f->ChartToolLineSensorsAlarmPMin},
         {f->ChartToolLineSensorsAlarmPMax}},
        {f->dxBarSpinAlarmRHMin,
         f->dxBarSpinAlarmRHMax,
         gSensorPresentRH,
         {f->ChartToolLineSensorsAlarmRHMin},
         {f->ChartToolLineSensorsAlarmRHMax}},
        {f->dxBarSpinAlarmTempMin,
         f->dxBarSpinAlarmTempMax,
         gSensorPresentTemp || gSensorPresentTempP || gSensorPresentTempRH,
         {f->ChartToolLineSensorsAlarmTMin, f->ChartToolLineSensorsAlarmTPMin,
          f->ChartToolLineSensorsAlarmTRHMin},
         {f->ChartToolLineSensorsAlarmTMax, f->ChartToolLineSensorsAlarmTPMax,
          f->ChartToolLineSensorsAlarmTRHMax}},
        {f->dxBarSpinAlarmA1Min,
         f->dxBarSpinAlarmA1Max,
         gSensorPresentA1,
         {f->ChartToolLineSensorsAlarmA1Min},
         {f->ChartToolLineSensorsAlarmA1Max}},
        {f->dxBarSpinAlarmA2Min,
         f->dxBarSpinAlarmA2Max,
         gSensorPresentA2,
         {f->ChartToolLineSensorsAlarmA2Min},
         {f->ChartToolLineSensorsAlarmA2Max}},
        {f->dxBarSpinAlarmA3Min,
         f->dxBarSpinAlarmA3Max,
         gSensorPresentA3,
         {f->ChartToolLineSensorsAlarmA3Min},
         {f->ChartToolLineSensorsAlarmA3Max}},
        {f->dxBarSpinAlarmA4Min,
         f->dxBarSpinAlarmA4Max,
         gSensorPresentA4,
         {f->ChartToolLineSensorsAlarmA4Min},
         {f->ChartToolLineSensorsAlarmA4Max}},
    };
}

// Copies the spin values to the lines only. Whether a line is drawn is decided separately, by
// SetActive in actAlarmSetExecute.
void SetLines(const TAlarmPair &pair)
{
    for (TColorLineTool *l : pair.MinLines)
        l->SetValue(pair.Min->Value());
    for (TColorLineTool *l : pair.MaxLines)
        l->SetValue(pair.Max->Value());
}

// The pair whose Min spin is `min`.
TAlarmPair PairOf(const TQelMainForm *f, const TRibbonSpinEdit *min)
{
    for (const TAlarmPair &p : AlarmPairs(f))
        if (p.Min == min)
            return p;
    // An empty pair has null spins but also empty line lists, so the loops of SetLines run zero
    // times and never touch the null pointers.
    return {};
}
} // namespace

void TQelMainForm::actAlarmSetExecute()
{
    // The action's trigger has already switched its check state.
    const bool on = actAlarmSet->isChecked();
    const QList<TAlarmPair> pairs = AlarmPairs(this);
    {
        // The inner braces end the guard before the lines are handled, so it spans just the
        // visibility changes of the spins.
        TBarUpdateGuard bulk(dxBarManager1);
        for (const TAlarmPair &p : pairs) {
            // A spin needs both the mode and its channel. The acceleration pair is shown in every
            // mission because its flag is fixed to true.
            p.Min->setVisible(on && p.Shown);
            p.Max->setVisible(on && p.Shown);
        }
    }
    // Lines are switched for absent channels too, so leaving the mode cannot strand an active
    // line.
    for (const TAlarmPair &p : pairs)
        for (TColorLineTool *l : p.MinLines + p.MaxLines)
            l->SetActive(on);
    // Needed on entry because the acceleration handler leaves its lines alone while the mode is
    // off, so they may hold old limits.
    if (on)
        for (const TAlarmPair &p : pairs)
            SetLines(p);
    // Also runs on switching off, which returns the points to the neutral colour.
    ColourEventPointsByAlarm();
    RepaintAlarmGrids();
}

void TQelMainForm::ColourEventPointsByAlarm()
{
    const bool on = actAlarmSet->isChecked();
    const double min = dxBarSpinAlarmAccMin->Value();
    const double max = dxBarSpinAlarmAccMax->Value();
    for (int i = 0; i < gEventList.Count(); ++i) {
        const double m = double(gEventList.Items(i)->Max);
        // Both limits count as alarms. With limits -5 and 10, a value of 10 is red, 4 is green and
        // -5 is red.
        const QColor c = !on ? kNoAlarmColor : m >= max ? kAlarmRed : m > min ? kAlarmGreen : kAlarmRed;
        // Point i belongs to event i in both series. The count is checked because a series may
        // hold fewer points than the list has events.
        for (TPointSeries *s : {Series1, SeriesNavShocks})
            if (i < s->Count())
                s->SetValueColor(i, c);
    }
}

void TQelMainForm::RepaintAlarmGrids()
{
    // update() only queues a paint, so several calls in a row can end in a single repaint.
    for (QTableView *g : {DBGrid1, DBGrid2, DBGrid8, dbgFilteredShocks})
        g->viewport()->update();
}

void TQelMainForm::dxBarSpinAlarmAccEditValueChanged()
{
    // A change made while gBusy is set alters neither lines nor point colours, so whoever sets the
    // spins then has to call ColourEventPointsByAlarm afterwards.
    if (gBusy)
        return;
    // With the mode off the lines may lag behind the spins, as actAlarmSetExecute copies the
    // values on entry.
    if (actAlarmSet->isChecked())
        SetLines(AlarmPairs(this).first());
    ColourEventPointsByAlarm();
    RepaintAlarmGrids();
}

// The environmental pairs set their lines in either mode and also while a load runs: inactive lines
// are simply not drawn.
#define QEL_ALARM_SPIN_HANDLER(Handler, MinSpin)                                                             \
    void TQelMainForm::Handler()                                                                             \
    {                                                                                                        \
        SetLines(PairOf(this, MinSpin));                                                                     \
        RepaintAlarmGrids();                                                                                 \
    }
// The Min spin merely identifies the pair: SetLines writes the minimum and the maximum lines, so
// one handler covers both limits. The shock points are not recoloured, as their colour depends on
// acceleration alone.
QEL_ALARM_SPIN_HANDLER(dxBarSpinAlarmTempChange, dxBarSpinAlarmTempMin)
QEL_ALARM_SPIN_HANDLER(dxBarSpinAlarmRHChange, dxBarSpinAlarmRHMin)
QEL_ALARM_SPIN_HANDLER(dxBarSpinAlarmPresChange, dxBarSpinAlarmPresMin)
QEL_ALARM_SPIN_HANDLER(dxBarSpinAlarmLiChange, dxBarSpinAlarmLiMin)
QEL_ALARM_SPIN_HANDLER(dxBarSpinAlarmBatChange, dxBarSpinAlarmBatMin)
QEL_ALARM_SPIN_HANDLER(dxBarSpinAlarmA1Change, dxBarSpinAlarmA1Min)
QEL_ALARM_SPIN_HANDLER(dxBarSpinAlarmA2Change, dxBarSpinAlarmA2Min)
QEL_ALARM_SPIN_HANDLER(dxBarSpinAlarmA3Change, dxBarSpinAlarmA3Min)
QEL_ALARM_SPIN_HANDLER(dxBarSpinAlarmA4Change, dxBarSpinAlarmA4Min)
#undef QEL_ALARM_SPIN_HANDLER
