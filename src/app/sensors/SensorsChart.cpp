// The sensors chart of the Overview view: what is drawn over it (placeholder, value readout at the
// indicator, the "Synced" badge), line and point visibility, the indicator's annotation timer, axis
// hot zones and popups, zoom with the per-axis locks, the tool actions and buttons, the sync of the
// navigator band with the chart, and the time lines of the selected event.
#include "app/navigator/NavigatorState.h"
#include "app/sensors/SensorsState.h"
#include "app/form/uMain.h"

#include "charts/SeriesIndex.h"
#include "datafile/uGlobalSharedVariables.h"
#include "platform/chart/TChart.h"
#include "platform/dialogs/TDialogService.h"
#include "platform/format/FormatDateTime.h"
#include "platform/format/FormatNumber.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QPainter>

#include <span>

// One entry per sensor code, stored at code - 1, so code 7 uses entry 6. It spares a search of the
// series on redraws during which the cursor has not moved.
std::array<TSensorsCursorPointCache, 11> gSensorsCursorPointCache;
// Measures the time since the cursor last changed; ChartAllSensorsAfterDraw hides the axis
// annotation once this exceeds 60 seconds.
QElapsedTimer gSensorsCursorWatch;

namespace {
// Pictures of ImageList1 for the badge.
constexpr int kSyncedPicture = 9;
// Both numbers are positions in the image list, which is checked for length before a picture is
// drawn.
constexpr int kNotSyncedPicture = 10;

// The order of the readout: Battery, Light, Pressure, Humidity, Temp, TempP, TempRH, A1 to A4.
constexpr int kReadoutOrder[] = {7, 6, 4, 5, 1, 2, 3, 8, 9, 10, 11};
// Room between two items of the readout, which would otherwise run together ("...: 0Pressure...").
constexpr int kReadoutGap = 12;

// Measures with the painter's current font, so the font must be set before any width is used for
// placing text.
int TextWidth(const QPainter *p, const QString &text)
{
    return QFontMetrics(p->font()).horizontalAdvance(text);
}

// Writes text with its top-left corner at (x, y); returns its width.
int WriteText(QPainter *p, int x, int y, const QString &text)
{
    const int w = TextWidth(p, text);
    // The rectangle is one pixel wider than the measured text because drawText clips to it. The
    // returned width leaves that pixel out.
    p->drawText(QRect(x, y, w + 1, QFontMetrics(p->font()).height()), Qt::AlignLeft | Qt::AlignTop, text);
    return w;
}
} // namespace

void TQelMainForm::ChartAllSensorsBeforeDrawSeries()
{
    if (!actSetViewOverview->isChecked())
        return;
    // Set again before every draw because the placeholder branch of ChartAllSensorsAfterDraw
    // switches the cursor off. Once a sensor is assigned, this brings it back if the indicator is
    // on.
    ChartAllSensorsToolValueCursor->SetActive(actSensorsToolsIndicator->isChecked());
    ShowSensorSeriesAsAssigned();
}

void TQelMainForm::ShowSensorSeriesAsAssigned()
{
    const bool points = actSensorsToolsPoints->isChecked();
    // A sensor is taken off the chart by moving its series to the parking axis. The series keeps
    // its data, so hiding it means turning off both its line and its points here.
    for (const TSensorParts &s : Sensors) {
        const bool parked = s.Series->VertAxis() == ParkingAxis();
        s.Series->SetPointerVisible(!parked && points);
        s.Series->SetLineVisible(!parked);
    }
}

void TQelMainForm::ChartAllSensorsAfterDraw()
{
    // Cleared before the view check, so that no texts of an earlier draw remain when the Overview
    // is not shown.
    SensorsOverlayTexts.clear();
    SensorsPlaceholderShown = false;
    if (!actSetViewOverview->isChecked())
        return;
    QPainter *p = ChartAllSensors->Canvas();
    const QRect bounds = ChartAllSensors->ChartBounds();
    const QRect plot = ChartAllSensors->ChartRect();
    TChartAxis *bottom = ChartAllSensors->BottomAxis();
    const double axisMin = bottom->Minimum(), axisMax = bottom->Maximum();
    // An exact comparison: the smallest difference at either end counts as not synced. It is taken
    // once, so the badge and the navigator's second band agree within a draw.
    const bool synced = NavigatorBand->StartValue() == axisMin && NavigatorBand->EndValue() == axisMax;
    auto markUnsynced = [&] {
        // The old state is kept to tell whether anything changed. This runs on every draw, also
        // those caused by mouse moves, and the navigator should not be refreshed each time.
        const bool wasActive = NavigatorBandUnSyncedView->Active();
        const double wasStart = NavigatorBandUnSyncedView->StartValue(),
                     wasEnd = NavigatorBandUnSyncedView->EndValue();
        NavigatorBandUnSyncedView->SetActive(!synced);
        if (!synced) {
            NavigatorBandUnSyncedView->SetStartValue(axisMin);
            NavigatorBandUnSyncedView->SetEndValue(axisMax);
        }
        // Refreshes when the band appears, disappears or moves. If the view goes from 10..20 to
        // 11..21 while unsynced, the navigator refreshes once and then rests until the next
        // change.
        if (wasActive != !synced || (!synced && (wasStart != axisMin || wasEnd != axisMax)))
            ChartNavigator->Refresh();
    };
    // Records each text with its position and the pen's colour at that moment, so the pen has to
    // be set before the call. It returns the width, from which the readout finds its next
    // position.
    auto write = [&](int x, int y, const QString &text) {
        SensorsOverlayTexts.append({text, x, p->pen().color()});
        return WriteText(p, x, y, text);
    };

    bool allParked = true;
    for (const TSensorParts &s : Sensors)
        allParked = allParked && s.Series->VertAxis() == ParkingAxis();

    if (allParked) {
        SensorsPlaceholderShown = true;
        // Drawing happens after the chart's own, so the white fill covers whatever the plot
        // already shows.
        p->fillRect(plot, Qt::white);
        p->setPen(QPen(Qt::blue, 1, Qt::DotLine));
        p->setBrush(Qt::NoBrush);
        p->drawRect(plot);
        p->setFont(QFont(QStringLiteral("Tahoma"), 14));
        p->setPen(Qt::black);
        // Centres an assumed box of 560 by 50 pixels rather than the measured text. In a plot 1000
        // wide the text starts 220 from the left edge; below 560 the offset turns negative and it
        // starts outside the plot.
        write(plot.left() + (plot.width() - 560) / 2, plot.top() + (plot.height() - 50) / 2,
              QStringLiteral("Please assign a sensor to axis by clicking on any one of them."));
        ChartAllSensorsToolValueCursor->SetActive(false);
        markUnsynced();
    } else {
        const int y = bounds.top() + 18;
        QFont font = this->font();
        font.setFamily(QStringLiteral("Tahoma"));
        font.setPixelSize(10);
        // Has to precede the writing and also the measuring of the badge text further down, which
        // both use the painter's font.
        p->setFont(font);
        if (actSensorsToolsIndicator->isChecked()) {
            TCursorTool *cursor = ChartAllSensorsToolValueCursor;
            // isValid() comes first because elapsed() is undefined for a timer never started. The
            // limit is tested only while drawing, so the annotation disappears with the first draw
            // after the minute is over.
            cursor->SetAxisAnnotationActive(gSensorsCursorWatch.isValid() &&
                                            gSensorsCursorWatch.elapsed() <= 60 * 1000);
            cursor->SetActive(true);
            const double cursorX = cursor->XValue();
            p->setPen(Qt::black);
            // x is an offset from the left bound, not a canvas position. A timestamp 150 wide
            // gives 116 + 150 = 266 for the first item; its trailing space takes the place of the
            // gap.
            int x = 116 + write(bounds.left() + 116, y,
                                QStringLiteral("Timestamp: ") +
                                    FormatDateTime(gDateFormat + QStringLiteral(" hh:nn:ss"), cursorX) +
                                    QStringLiteral(" "));
            for (int code : kReadoutOrder) {
                const TSensorParts *s = SensorByCode(code);
                TLineSeries *series = s->Series;
                // A parked or empty series is passed over without moving x, so the readout has no
                // holes.
                if (series->VertAxis() == ParkingAxis() || series->Count() == 0)
                    continue;
                TSensorsCursorPointCache &cache = gSensorsCursorPointCache[code - 1];
                int i = cache.Index;
                // A cached index counts only for the same cursor time and the series' current points.
                if (cache.CursorX != cursorX || i < 0 || i >= series->Count()) {
                    // The search covers only the displayed points, and a negative first index
                    // means there are none. The span refers to the series' own values without
                    // copying them.
                    const QVector<double> &xs = series->XValues();
                    i = series->FirstDisplayedIndex() < 0
                            ? -1
                            : qel::GetCursorPointIndexLine(std::span<const double>(xs.constData(), xs.size()),
                                                           series->FirstDisplayedIndex(),
                                                           series->LastDisplayedIndex(), cursorX);
                    // A stored -1 never counts as a hit, since the test above rejects negative
                    // indexes, so the search is repeated on the next draw.
                    cache.Index = i;
                    cache.CursorX = cursorX;
                }
                // No point of the series is displayed in the current span: nothing to read.
                if (i < 0 || i >= series->Count())
                    continue;
                p->setPen(s->Color->ColorValue());
                QString text = series->VertAxis()->Title() + QStringLiteral(": ") +
                               FormatFloat(s->Decimals->currentText(), series->YValue(i));
                if (code == 7)
                    text += QStringLiteral(" ");
                // Moves on by text and gap: an item 90 wide written at offset 266 puts the next
                // one at 266 + 90 + 12 = 368.
                x += write(bounds.left() + x, y, text) + kReadoutGap;
                // Without a pen the marker is a plain filled disc, 12 pixels across. The brush is
                // reset afterwards, and the next text sets its own pen again.
                p->setPen(Qt::NoPen);
                p->setBrush(series->Color());
                p->drawEllipse(QPointF(series->CalcXPos(i), series->CalcYPos(i)), 6, 6);
                p->setBrush(Qt::NoBrush);
            }
        }
        const QString text = synced ? QStringLiteral("Synced") : QStringLiteral("Not Synced");
        const int index = synced ? kSyncedPicture : kNotSyncedPicture;
        markUnsynced();
        // The badge is placed from the right edge, so its text width must be known first. With the
        // edge at 1000 and a text 40 wide, the picture starts at 814 and the text at 830.
        const int tw = TextWidth(p, text);
        if (ImageList1 && index < ImageList1->Items.size())
            p->drawImage(QPoint(bounds.right() - tw - 146, y), ImageList1->Items[index].Image);
        p->setPen(Qt::black);
        write(bounds.right() - tw - 130, y, text);
    }

    // Applies with and without the placeholder. The line is only ever switched off here;
    // activating it is left to other code.
    if (gNoEventInView || (actFilterActive->isChecked() && gFilteredEventIDs.isEmpty()))
        ChartLineOV->SetActive(false);
}

void TQelMainForm::ChartAllSensorsToolValueCursorChange()
{
    // Every cursor change begins a new minute of visible annotation.
    gSensorsCursorWatch.restart();
}

void TQelMainForm::ChartAllSensorsMouseMove(const QPoint &Pos)
{
    const int X = Pos.x();
    // Both bounds are exclusive. For an axis at 100 with -6 and 4, the hot positions are 95 to
    // 103. Only the horizontal position counts, so the zone runs the full height of the chart.
    auto inside = [X](int p, int before, int after) { return p + before < X && X < p + after; };
    const QList<TChartAxis *> custom = ChartAllSensors->CustomAxes();
    const bool hot = inside(ChartAllSensors->LeftAxis()->Position(), -6, 4) ||
                     inside(custom.at(0)->Position(), -6, 4) || inside(custom.at(1)->Position(), 0, 7) ||
                     inside(custom.at(2)->Position(), -4, 7);
    ChartAllSensors->setCursor(hot ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Each move redraws the chart, which lets the readout and the point markers keep up with the
    // cursor.
    if (actSetViewOverview->isChecked())
        ChartAllSensors->Repaint();
}

void TQelMainForm::ChartAllSensorsClickAxis(TChartAxis *Axis)
{
    const QList<TChartAxis *> custom = ChartAllSensors->CustomAxes();
    // Any other axis, such as the bottom one, yields null and opens no menu.
    QMenu *menu = Axis == ChartAllSensors->LeftAxis() ? radmnuSensorsSetLeftAxis
                  : Axis == custom.at(0)              ? radmnuSensorsSetLeftOuterAxis
                  : Axis == custom.at(1)              ? radmnuSensorsSetRightAxis
                  : Axis == custom.at(2)              ? radmnuSensorsSetRightOuterAxis
                                                      : nullptr;
    if (menu)
        menu->popup(QCursor::pos());
}

void TQelMainForm::ChartAllSensorsZoom()
{
    // The right axis is held at 0 to 20, whatever range the zoom gave it.
    ChartAllSensors->RightAxis()->SetMinMax(0, 20);
    const QRect r = ChartAllSensors->LastZoomRect();
    const QList<TChartAxis *> custom = ChartAllSensors->CustomAxes();
    const struct
    {
        TChartAxis *axis;
        QAction *lock;
    } locked[] = {{custom.at(0), actSensorsAZoomLeftII},
                  {custom.at(1), actSensorsAZoomRightI},
                  {custom.at(2), actSensorsAZoomRightII}};
    // A checked action means that the axis takes part in the zoom. Pixels count downwards, so the
    // bottom edge gives the minimum: for a rectangle from 100 to 200, the minimum is read at 200
    // and the maximum at 100.
    for (const auto &l : locked)
        if (l.lock->isChecked())
            l.axis->SetMinMax(l.axis->CalcPosPoint(r.bottom()), l.axis->CalcPosPoint(r.top()));
    // The inner left axis works the other way round: when checked it keeps the range it has by
    // now, otherwise it returns to automatic scaling.
    if (!actSensorsAZoomLeftI->isChecked())
        ChartAllSensors->LeftAxis()->SetAutomatic(true);
}

void TQelMainForm::ChartAllSensorsUndoZoom()
{
    // Undoing returns to the navigator band's span rather than to the full data. Both charts are
    // set, because Chart20AfterDraw copies the span of Chart20 and would overwrite a range given
    // to the sensors chart alone.
    for (TChart *c : {Chart20, ChartAllSensors})
        c->BottomAxis()->SetMinMax(NavigatorBand->StartValue(), NavigatorBand->EndValue());
}

void TQelMainForm::Chart20AfterDraw()
{
    // Makes Chart20 the master of the time span: after it is drawn, the sensors chart takes over
    // its range.
    ChartAllSensors->BottomAxis()->SetMinMax(Chart20->BottomAxis()->Minimum(),
                                             Chart20->BottomAxis()->Maximum());
}

void TQelMainForm::Chart20Zoom()
{
    Chart20->RightAxis()->SetMinMax(0, 10);
}

void TQelMainForm::Chart20UndoZoom()
{
    ChartAllSensorsUndoZoom();
}

void TQelMainForm::PositionCharClickLines(double Xval)
{
    // Moves the three lines together so that they mark the same time; whether each is active stays
    // as it was.
    for (TColorLineTool *l : {ChartLineOV, ChartLineNav, ChartLineShock})
        l->SetValue(Xval);
}

// ---- tool buttons and actions ------------------------------------------------------------------

void TQelMainForm::cxButtonResetZoomSensorsClick()
{
    ChartAllSensors->UndoZoom();
}

void TQelMainForm::btnToolsSensorsChartToolsClick()
{
    radmnuSensorsTools->popup(QCursor::pos());
}

void TQelMainForm::btnToolsSensorsChartAxisZoomClick()
{
    radmnuSensorsAxisZoom->popup(QCursor::pos());
}

void TQelMainForm::btnToolsSensorsChartCopyClick()
{
    radmnuSensorsCopyChart->popup(QCursor::pos());
}

void TQelMainForm::btnToolsSensorsChartAxisClick(TSensorsAxis Axis)
{
    QMenu *const menus[] = {radmnuSensorsSetLeftAxis, radmnuSensorsSetLeftOuterAxis,
                            radmnuSensorsSetRightAxis, radmnuSensorsSetRightOuterAxis};
    // The enum value is the index, so the menus must stand in the order of TSensorsAxis.
    menus[int(Axis)]->popup(QCursor::pos());
}

void TQelMainForm::btnToolsSensorsChartSyncWNavClick()
{
    // The question is asked only if confirmations are enabled, and any answer but OK leaves the
    // band untouched.
    if (chboxDialogConfirmationsSync->isChecked() &&
        Dialogs().MessageBox(this,
                             QStringLiteral("Do you really want to sync the navigator with the currently "
                                            "viewed timespan?"),
                             QStringLiteral("Confirm"), TMsgIcon::Question, mbOK | mbCancel) != mbOK)
        return;
    const QRect plot = ChartAllSensors->ChartRect();
    TChartAxis *bottom = ChartAllSensors->BottomAxis();
    NavigatorBand->SetStartValue(bottom->CalcPosPoint(plot.left()));
    // Uses left plus width because QRect::right() is one less: with left 50 and width 800 the end
    // is read at 850, not 849.
    NavigatorBand->SetEndValue(bottom->CalcPosPoint(plot.left() + plot.width()));
    // The band and this flag are set before NavigatorBandResized is called, so it works with the
    // new span.
    gNavigatorWholeRange = false;
    NavigatorBandResized(this);
}

// The toggle actions: their trigger has already switched the check state.
void TQelMainForm::actSensorsToolsIndicatorExecute()
{
    // The text names what the next click will do. The repaint then applies the state through
    // ChartAllSensorsBeforeDrawSeries.
    actSensorsToolsIndicator->setText(actSensorsToolsIndicator->isChecked()
                                          ? QStringLiteral("Hide Indicator")
                                          : QStringLiteral("Show Indicator"));
    ChartAllSensors->Repaint();
}

void TQelMainForm::actSensorsToolsPointsExecute()
{
    actSensorsToolsPoints->setText(actSensorsToolsPoints->isChecked() ? QStringLiteral("Hide Points")
                                                                      : QStringLiteral("Show Points"));
    // The points themselves change during this repaint, when ShowSensorSeriesAsAssigned reads the
    // action's state.
    ChartAllSensors->Repaint();
}

void TQelMainForm::actSensorsToolsNearestExecute()
{
    const bool on = actSensorsToolsNearest->isChecked();
    actSensorsToolsNearest->setText(on ? QStringLiteral("Hide Nearest") : QStringLiteral("Show Nearest"));
    // The tools are switched directly, those of parked sensors included, so a sensor assigned
    // later already has the right state.
    for (TNearestTool *t :
         {SensorsChartToolNearestRH, SensorsChartToolNearestBat, SensorsChartToolNearestLight,
          SensorsChartToolNearestPres, SensorsChartToolNearestTemp, SensorsChartToolNearestTempP,
          SensorsChartToolNearestTempRH, SensorsChartToolNearestA1, SensorsChartToolNearestA2,
          SensorsChartToolNearestA3, SensorsChartToolNearestA4})
        t->SetActive(on);
}

void TQelMainForm::actSensorIndicatorMouseLockExecute()
{
    // Checked means that the indicator follows the mouse, hence the text then offers to lock it.
    const bool follow = actSensorIndicatorMouseLock->isChecked();
    actSensorIndicatorMouseLock->setText(follow ? QStringLiteral("Lock Indicator")
                                                : QStringLiteral("Unlock Indicator"));
    ChartAllSensorsToolValueCursor->SetFollowMouse(follow);
}

void TQelMainForm::actSensorsAZoomExecute(QAction *Action)
{
    // Changes only the text. The check state takes effect at the next zoom, when
    // ChartAllSensorsZoom reads it; the current ranges stay.
    Action->setText(Action->isChecked() ? QStringLiteral("Lock Zoom") : QStringLiteral("Unlock Zoom"));
}
