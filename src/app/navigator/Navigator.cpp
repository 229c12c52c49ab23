// The navigator band: interval actions, steps, jumps, dragging and resizing with their clamps, the
// whole/previous toggle, Sync View, the layouts of the navigator and the charts' repaint timer.
#include "app/navigator/NavigatorState.h"
#include "app/form/uMain.h"

#include "charts/NavigatorBand.h"
#include "datafile/uGlobalSharedVariables.h"
#include "platform/chart/TChart.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <limits>

using qel::BandSpan;
using qel::TimeRange;

namespace {
// Moves the navigator's time band and makes the other charts show the span it covers. Commands
// compute a new span from the current band and the navigator's time range, write it with SetBand,
// and then call DoDragging or DoResized on the band with the form as sender. The handlers for
// dragging and resizing put the span on the charts' bottom axes, shade the rest of the navigator
// and apply the band filters. They use the sender to tell the form's own moves from others, which
// decides whether the whole/previous toggle stays in force. The layout actions share the
// navigator's height between shocks and sensors.
BandSpan BandOf(const TColorBandTool *band)
{
    return {band->StartValue(), band->EndValue()};
}

// Only writes the two ends. Shading and the charts do not follow by themselves, so a caller goes
// on with ShadeNavigatorBand, DoDragging or DoResized.
void SetBand(TColorBandTool *band, const BandSpan &span)
{
    band->SetStartValue(span.start);
    band->SetEndValue(span.end);
}

TimeRange AxisRange(const TChartAxis *axis)
{
    return {axis->Minimum(), axis->Maximum()};
}
} // namespace

double TQelMainForm::NavigatorSeriesMin() const
{
    // The starting value doubles as the mark for "nothing found": with no active series that has
    // points, the axis minimum is returned instead. Inactive series do not count, so switching the
    // sensor series off can narrow the range.
    double lo = std::numeric_limits<double>::max();
    for (TChartSeries *s : ChartNavigator->SeriesList())
        if (s->Active() && s->Count() > 0)
            lo = std::min(lo, s->MinXValue());
    return lo == std::numeric_limits<double>::max() ? ChartNavigator->BottomAxis()->Minimum() : lo;
}

double TQelMainForm::NavigatorSeriesMax() const
{
    // lowest() is needed here, as min() of a double is the smallest positive normal value and
    // would win over negative times.
    double hi = std::numeric_limits<double>::lowest();
    for (TChartSeries *s : ChartNavigator->SeriesList())
        if (s->Active() && s->Count() > 0)
            hi = std::max(hi, s->MaxXValue());
    return hi == std::numeric_limits<double>::lowest() ? ChartNavigator->BottomAxis()->Maximum() : hi;
}

// Pulls the inner edges of the two side bands up to the band; their outer edges stay put. It has
// to run after each change of the band, or the shading shows the old span.
void TQelMainForm::ShadeNavigatorBand()
{
    NavigatorBandLeft->SetEndValue(NavigatorBand->StartValue());
    NavigatorBandRight->SetStartValue(NavigatorBand->EndValue());
}

// Callers run this before they put the band's range on the axes; automatic scaling switched on
// afterwards would discard that range. Chart20 is not included.
void TQelMainForm::UndoWorkingZoom()
{
    for (TChart *c : {Chart1, ChartAllSensors}) {
        c->BottomAxis()->SetAutomatic(true);
        // Zooms can be nested, so they are undone one at a time until none is left.
        while (c->IsZoomed())
            c->UndoZoom();
    }
}

// ---- interval actions ---------------------------------------------------------------------------

void TQelMainForm::NavSetInterval(int Interval)
{
    // Without shock events the band stays where it is, even when sensor series have points.
    if (Series1->Count() == 0)
        return;
    // The range comes from the points of the active series, not from the axis, which may reach
    // further.
    const TimeRange range{NavigatorSeriesMin(), NavigatorSeriesMax()};
    SetBand(NavigatorBand,
            qel::ApplyNavInterval(BandOf(NavigatorBand), range, qel::NavInterval(Interval), true));
    ShadeNavigatorBand();
    UndoWorkingZoom();
    // The form as sender keeps gNavigatorWholeRange unchanged in NavigatorBandDragging.
    NavigatorBand->DoDragging(this);
}

void TQelMainForm::actNavSetIntMinExecute()
{
    // The interval travels as an int and is cast back to qel::NavInterval in NavSetInterval.
    NavSetInterval(int(qel::NavInterval::Minute));
}
void TQelMainForm::actNavSetIntHourExecute()
{
    NavSetInterval(int(qel::NavInterval::Hour));
}
void TQelMainForm::actNavSetIntDayExecute()
{
    NavSetInterval(int(qel::NavInterval::Day));
}
void TQelMainForm::actNavSetIntWeekExecute()
{
    NavSetInterval(int(qel::NavInterval::Week));
}
void TQelMainForm::actNavSetIntMonthExecute()
{
    NavSetInterval(int(qel::NavInterval::Month));
}
void TQelMainForm::actNavSetIntYearExecute()
{
    NavSetInterval(int(qel::NavInterval::Year));
}
void TQelMainForm::actNavSetIntAllExecute()
{
    NavSetInterval(int(qel::NavInterval::All));
}

void TQelMainForm::btnToolsNavigatorIntervalClick()
{
    // QMenu::popup returns at once, so code placed after it could not count on a choice having
    // been made.
    radmnuNavigatorInterval->popup(QCursor::pos());
}

// ---- steps and jumps ----------------------------------------------------------------------------

void TQelMainForm::NavStep(bool Forward)
{
    // Unlike NavSetInterval there is no check for events: with no active points the range falls
    // back to the ends of the axis.
    const TimeRange range{NavigatorSeriesMin(), NavigatorSeriesMax()};
    const BandSpan band = BandOf(NavigatorBand);
    SetBand(NavigatorBand, Forward ? qel::StepBandForward(band, range) : qel::StepBandBackward(band, range));
    ShadeNavigatorBand();
    ChartNavigator->Repaint();
    NavigatorBand->DoDragging(this);
}

void TQelMainForm::actNavFwdExecute()
{
    NavStep(true);
}
void TQelMainForm::actNavRwdExecute()
{
    NavStep(false);
}

namespace {
// JumpSensors only decides, from the band, the sensors chart's axis, the series range, the busy
// flag and the view; the switch below carries out the result.
void JumpSensorsChart(TQelMainForm *form, qel::PageDirection direction)
{
    const qel::SensorsJumpResult jump = qel::JumpSensors(
        direction, BandOf(form->NavigatorBand), AxisRange(form->ChartAllSensors->BottomAxis()),
        {form->NavigatorSeriesMin(), form->NavigatorSeriesMax()}, gBusy,
        form->actSetViewOverview->isChecked());
    switch (jump.kind) {
    case qel::SensorsJumpResult::Kind::Nothing:
        break;
    case qel::SensorsJumpResult::Kind::BandStepped:
        // NavStep works out the step again from the band itself, so jump.axis is not used here.
        form->NavStep(direction == qel::PageDirection::Forward);
        break;
    case qel::SensorsJumpResult::Kind::AxisPaged:
        // Paging moves the sensors chart alone; the band and the other charts keep their span.
        form->ChartAllSensors->BottomAxis()->SetMinMax(jump.axis.min, jump.axis.max);
        form->ChartAllSensors->Refresh();
        break;
    }
}
} // namespace

void TQelMainForm::btnToolsNavigatorFwdSensorsClick()
{
    JumpSensorsChart(this, qel::PageDirection::Forward);
}
void TQelMainForm::btnToolsNavigatorRwdSensorsClick()
{
    JumpSensorsChart(this, qel::PageDirection::Backward);
}

// ---- the band's events --------------------------------------------------------------------------

void TQelMainForm::NavigatorBandDragging(QObject *Sender)
{
    UndoWorkingZoom();
    TChartAxis *axis = ChartNavigator->BottomAxis();
    const TimeRange range = AxisRange(axis);
    // The times at the axis' first and last pixel: the navigator's time axis runs from its minimum at
    // its first pixel to its maximum at its last, whatever its width in pixels.
    const double a = range.min;
    const double b = range.max;
    // The clamped span is written back to the band before the charts get it, so band and charts
    // agree even when the drag went past the axis.
    const BandSpan band = qel::ClampDraggedBand(BandOf(NavigatorBand), a, b, range);
    SetBand(NavigatorBand, band);
    for (TChart *c : {Chart1, ChartAllSensors, Chart20}) {
        c->BottomAxis()->SetMinMax(band.start, band.end);
        c->Refresh();
    }
    // The charts now show exactly the band's span, so the marking of a differing view goes off.
    NavigatorBandUnSyncedView->SetActive(false);
    ShadeNavigatorBand();
    // A move that does not come from the form ends the whole-range state, so the next press of the
    // toggle saves the band anew. Interval and step commands send the form itself and leave the
    // state alone.
    if (Sender != this)
        gNavigatorWholeRange = false;
    ChartNavigator->Repaint();
    ApplyBandFiltersWithoutNavigator();
}

void TQelMainForm::NavigatorBandResizing(QObject *Sender)
{
    Q_UNUSED(Sender);
    const BandSpan band = BandOf(NavigatorBand);
    // Only an empty or reversed band is corrected while resizing: 10 to 10 is clamped, 10 to 12 is
    // left as it is.
    if (band.end > band.start)
        return;
    SetBand(NavigatorBand, qel::ClampResizingBand(band, AxisRange(ChartNavigator->BottomAxis())));
}

void TQelMainForm::NavigatorBandResized(QObject *Sender)
{
    UndoWorkingZoom();
    // The span is taken as it stands; no clamp is applied here, unlike in NavigatorBandDragging.
    const BandSpan band = BandOf(NavigatorBand);
    for (TChart *c : {Chart1, ChartAllSensors, Chart20}) {
        c->BottomAxis()->SetMinMax(band.start, band.end);
        if (c != Chart1)
            c->Refresh();
    }
    NavigatorBandUnSyncedView->SetActive(false);
    ShadeNavigatorBand();
    // The events chart is drawn at once (its queued refresh would draw it a second time).
    Chart1->Repaint();
    // btnToolsNavigatorMaxReturnClick sets the flag and then calls DoResized with the form as
    // sender; without this test its own call would clear the flag again.
    if (Sender != this)
        gNavigatorWholeRange = false;
    ChartNavigator->Repaint();
    ApplyBandFiltersWithoutNavigator();
}

void TQelMainForm::btnToolsNavigatorMaxReturnClick()
{
    // The first press saves the band and widens it to the whole axis, the second brings it back. A
    // band of 3 to 5 on an axis of 0 to 10 becomes 0 to 10, then 3 to 5 again. The saved ends are
    // valid only while the flag is set.
    if (!gNavigatorWholeRange) {
        gNavigatorSavedStart = NavigatorBand->StartValue();
        gNavigatorSavedEnd = NavigatorBand->EndValue();
        gNavigatorWholeRange = true;
        SetBand(NavigatorBand,
                {ChartNavigator->BottomAxis()->Minimum(), ChartNavigator->BottomAxis()->Maximum()});
    } else {
        gNavigatorWholeRange = false;
        SetBand(NavigatorBand, {gNavigatorSavedStart, gNavigatorSavedEnd});
    }
    NavigatorBand->DoResized(this);
}

void TQelMainForm::ActNavSyncViewExecute()
{
    // Works against the usual direction: the band takes the span visible in the chart of the
    // current view. Both pixel positions are converted before DoResized, whose handler undoes the
    // zoom and sets the axes anew.
    if (actSetViewShock->isChecked()) {
        const QRect plot = Chart1->ChartRect();
        TChartAxis *axis = Chart1->BottomAxis();
        // The band's end is read 10 pixels inside the right edge of the plot; the sensors chart
        // below uses the edge itself.
        SetBand(NavigatorBand, {axis->CalcPosPoint(plot.left()), axis->CalcPosPoint(plot.right() - 10)});
    } else if (actSetViewOverview->isChecked()) {
        const QRect plot = ChartAllSensors->ChartRect();
        TChartAxis *axis = ChartAllSensors->BottomAxis();
        SetBand(NavigatorBand, {axis->CalcPosPoint(plot.left()), axis->CalcPosPoint(plot.right())});
    } else {
        return;
    }
    NavigatorBand->DoResized(this);
}

// ---- layouts of the navigator -------------------------------------------------------------------

namespace {
// Setters shared by the two layout actions, made on the stack for one call and holding only a
// pointer to the form. None of them refreshes the chart; each action does that once at its end.
struct TNavigatorLayout
{
    TQelMainForm *form;

    void Labels(bool on, int bottomMargin)
    {
        form->ChartNavigator->BottomAxis()->SetLabelsVisible(on);
        // The margins are read, changed on one side and written back whole, so the other three
        // sides keep their values.
        QMargins m = form->ChartNavigator->Margins();
        m.setBottom(bottomMargin);
        form->ChartNavigator->SetMargins(m);
    }
    void LeftMargin(int left)
    {
        QMargins m = form->ChartNavigator->Margins();
        m.setLeft(left);
        form->ChartNavigator->SetMargins(m);
    }
    void ShockAxis(double start, double end)
    {
        form->ChartNavigator->LeftAxis()->SetStartPosition(start);
        form->ChartNavigator->LeftAxis()->SetEndPosition(end);
    }
    void SensorAxes(double start)
    {
        // Only the first five custom axes are moved, so their order in the list matters; mid()
        // copes with a shorter list.
        for (TChartAxis *a : form->ChartNavigator->CustomAxes().mid(0, 5)) {
            a->SetStartPosition(start);
            a->SetEndPosition(100);
        }
    }
    void SensorSeriesActive(bool on)
    {
        const QList<TChartSeries *> &all = form->ChartNavigator->SeriesList();
        // Starts at 1: the first series in the list keeps its state whatever the sensors toggle
        // says.
        for (int i = 1; i < all.size(); ++i)
            all[i]->SetActive(on);
    }
    void Legend(bool on) { form->ChartNavigator->SetLegendVisible(on); }
    void ShockBand(int transparency) { form->ChartNavShockBand->SetTransparency(transparency); }
    void Shocks(int transparency) { form->SeriesNavShocks->SetTransparency(transparency); }
};
} // namespace

void TQelMainForm::actNavSensorsExecute()
{
    TNavigatorLayout l{this};
    const bool shocks = actNavShocks->isChecked();
    if (actNavSensors->isChecked()) {
        l.Labels(true, 20);
        if (shocks) {
            // With both kinds shown, shocks take 0 to 15 of the height and sensors 20 to 100,
            // which leaves a gap of 5 between them. actNavShocksExecute uses the same numbers, so
            // change them in both.
            l.ShockAxis(0, 15);
            l.SensorAxes(20);
            l.Legend(true);
            l.LeftMargin(65);
            l.ShockBand(0);
        } else {
            l.SensorAxes(0);
            l.Legend(false);
            l.LeftMargin(25);
            l.ShockBand(100);
        }
        l.SensorSeriesActive(true);
    } else {
        l.Shocks(shocks ? 0 : 100);
        // Time labels and their margin of 20 stay as long as the shocks are shown; with neither
        // kind on, the margin drops to 0.
        l.Labels(shocks, shocks ? 20 : 0);
        l.ShockAxis(0, 100);
        l.SensorSeriesActive(false);
        l.Legend(false);
        l.LeftMargin(25);
        l.ShockBand(100);
    }
    ChartNavigator->Refresh();
}

void TQelMainForm::actNavShocksExecute()
{
    TNavigatorLayout l{this};
    const bool sensors = actNavSensors->isChecked();
    if (actNavShocks->isChecked()) {
        l.Shocks(0);
        l.Labels(true, 20);
        if (sensors) {
            l.ShockAxis(0, 15);
            l.SensorAxes(20);
            l.Legend(true);
            l.LeftMargin(65);
            l.ShockBand(0);
        } else {
            l.ShockAxis(0, 100);
            l.Legend(false);
            l.LeftMargin(25);
            l.ShockBand(100);
        }
    } else {
        // With the shocks gone the sensor axes get the full height back.
        l.SensorAxes(0);
        l.Shocks(100);
        l.Labels(sensors, sensors ? 20 : 0);
        l.Legend(false);
        l.LeftMargin(25);
        l.ShockBand(100);
    }
    const bool shown = actNavShocks->isChecked();
    // The casts give the list one element type, which the loop needs to deduce it from three
    // tools. They are active only while the shocks are shown.
    for (TChartTool *t :
         {static_cast<TChartTool *>(ChartCursorShockNav), static_cast<TChartTool *>(ChartNavShockBand),
          static_cast<TChartTool *>(ChartTool19)})
        t->SetActive(shown);
    ChartNavigator->Refresh();
}

// ---- repaint timer and the commands without effect ----------------------------------------------

void TQelMainForm::ChartRepaintTimerTimer()
{
    // A tick during busy work is dropped, not queued; the next one repaints.
    if (gBusy)
        return;
    // Only the charts of the current view are repainted, and Chart1 only while its events are
    // switched on.
    if (actSetViewShock->isChecked()) {
        if (actShockShowEvents->isChecked())
            Chart1->Repaint();
        Chart2->Repaint();
    } else if (actSetViewOverview->isChecked()) {
        ChartAllSensors->Repaint();
    }
}

void TQelMainForm::ActNavSyncGridExecute() {}
void TQelMainForm::ChartNavigatorClickLegend() {}
void TQelMainForm::ComboBoxNavIntervalSelect() {}
