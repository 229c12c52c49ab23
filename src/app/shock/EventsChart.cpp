// The events chart: point colours and the absorption pass, the pointer and mark hooks, the hiding of
// points outside the card filter, the after-draw overlay, the value cursor's annotation, clicks on
// points, the chart's own time window and the copy-chart menu.
#include "app/navigator/NavigatorState.h"
#include "app/form/uMain.h"

#include "charts/NavigatorBand.h"
#include "charts/PointAbsorption.h"
#include "datafile/uGlobalSharedVariables.h"
#include "platform/chart/TChart.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/format/FormatDateTime.h"
#include "platform/format/FormatNumber.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <span>

namespace {
// Points far outside the plot keep a pixel position that fits the pass' integers.
int PixelOf(double v)
{
    // Infinite values go to the limit on their own side; NaN compares false and lands on the
    // positive one.
    if (!std::isfinite(v))
        return v < 0 ? -(1 << 28) : (1 << 28);
    // Clamped before rounding, as a result too large for the integer type would be undefined. The
    // limit of 2^28 also leaves room to add or subtract two positions within 32 bits.
    return int(std::lround(std::clamp(v, -double(1 << 28), double(1 << 28))));
}

// Picture `index` of an image list; a null image when the list has no such picture.
QImage PictureOf(const TImageCollection *list, int index)
{
    return list && index >= 0 && index < list->Items.size() ? list->Items[index].Image : QImage();
}

// Writes text with its top-left corner at (x, y); returns its width.
int TextOut(QPainter *p, int x, int y, const QString &text)
{
    const QFontMetrics fm(p->font());
    // The rectangle is one pixel wider than the measured text, while the returned width is the
    // plain advance, which callers add up to place the next piece.
    p->drawText(QRect(x, y, fm.horizontalAdvance(text) + 1, fm.height()), Qt::AlignLeft | Qt::AlignTop, text);
    return fm.horizontalAdvance(text);
}

constexpr int kSyncedPicture = 9;
constexpr int kNotSyncedPicture = 10;
} // namespace

// ---- the absorption pass and the point hooks ----------------------------------------------------

void TQelMainForm::Chart1BeforeDrawSeries()
{
    // With the box cleared the pass is skipped, so the point colours and gAbsorptionState stay as
    // the last pass left them. The hooks below therefore receive the state of the box as well.
    if (!chboxShockChartPointAbsorption->isChecked())
        return;
    const int n = Series1->Count();
    // Entry i belongs to point i of Series1, as do the y values and the returned colours; leaving
    // out a point here would shift all that follow.
    std::vector<qel::PixelPoint> centres(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        centres[size_t(i)] = {PixelOf(Series1->CalcXPos(i)), PixelOf(Series1->CalcYPos(i))};
    const QRect plot = Chart1->ChartRect();
    qel::EventPointsPass pass;
    pass.centres = centres;
    pass.yValues = std::span<const double>(Series1->YValues().constData(), size_t(n));
    // Right and bottom are one pixel past the plot. With left 10 and width 100 the edge is 110,
    // whereas QRect::right() would give 109.
    pass.plotArea = {plot.left(), plot.top(), plot.left() + plot.width(), plot.top() + plot.height()};
    pass.w = gShockPointWidth;
    pass.h = gShockPointHeight;
    pass.absorptionChecked = true;
    pass.filterMode = actFilterActive->isChecked();
    pass.alarm = {actAlarmSet->isChecked(), dxBarSpinAlarmAccMin->Value(), dxBarSpinAlarmAccMax->Value()};
    // Runs before the points are drawn, with the same gAbsorptionState that the pointer and mark
    // hooks then read.
    const std::vector<quint32> colours = qel::RunEventPointsPass(pass, gAbsorptionState);
    // The second bound covers a shorter colour list: points beyond its end keep the colour they
    // had.
    for (int i = 0; i < n && i < int(colours.size()); ++i)
        Series1->SetValueColor(i, QColor::fromRgb(colours[size_t(i)]));
}

TPointerStyle TQelMainForm::Series1GetPointerStyle(TChartSeries *Sender, int ValueIndex)
{
    const qel::PointerDecision d = qel::EventPointPointerOfSet(
        ValueIndex, gAbsorptionState, chboxShockChartPointAbsorption->isChecked(),
        actFilterActive->isChecked(), FilteredEventIdSet(), gShockPointWidth, gShockPointHeight);
    // The size belongs to the series' pointer, not to one point, so it also holds for later points
    // until a decision sets it again.
    if (d.setSize) {
        Sender->Pointer().HorizSize = d.halfWidth;
        Sender->Pointer().VertSize = d.halfHeight;
    }
    // A hidden point is only left undrawn. It stays in the series, so the indexes used as event
    // IDs do not shift.
    return d.hidden ? TPointerStyle::Nothing : Sender->Pointer().Style;
}

QString TQelMainForm::Series1GetMarkText(TChartSeries *Sender, int ValueIndex, const QString &MarkText)
{
    Q_UNUSED(Sender);
    Q_UNUSED(MarkText);
    return qel::EventPointMarkText(ValueIndex, gAbsorptionState, chboxShockChartPointAbsorption->isChecked());
}

TPointerStyle TQelMainForm::SeriesOVShocksGetPointerStyle(TChartSeries *Sender, int ValueIndex)
{
    Q_UNUSED(Sender);
    // The navigator's shock points follow the card filter alone; absorption plays no part. Visible
    // ones take the shape of the points in the events chart.
    if (qel::NavigatorShockPointHiddenOfSet(ValueIndex, actFilterActive->isChecked(), FilteredEventIdSet()))
        return TPointerStyle::Nothing;
    return Series1->Pointer().Style;
}

void TQelMainForm::FreeAbsorbedLists()
{
    for (qel::TAbsorbedList &list : gAbsorbedLists)
        list.Clear();
}

// ---- the after-draw overlay ---------------------------------------------------------------------

void TQelMainForm::Chart1AfterDraw()
{
    // The whole overlay, including the message about missing shock data, belongs to the shock
    // view.
    if (!actSetViewShock->isChecked())
        return;
    QPainter *p = Chart1->Canvas();
    const bool indicator = actShockEventsToolsIndicator->isChecked();
    const bool absorption = chboxShockChartPointAbsorption->isChecked();
    const bool filterMode = actFilterActive->isChecked();
    // A first setting from the indicator action; the else branch further down switches the cursor
    // off again when no point is displayed or absorption is off.
    Chart1ToolValueCursor->SetActive(indicator);
    const QRect bounds = Chart1->ChartBounds();
    const QRect plot = Chart1->ChartRect();

    // The badge: does the chart still show the navigator band's span?
    if (!gBusy) {
        const double min = Chart1->BottomAxis()->Minimum(), max = Chart1->BottomAxis()->Maximum();
        // An exact comparison without tolerance, so even a tiny difference in either end counts as
        // not synced.
        const bool synced = NavigatorBand->StartValue() == min && NavigatorBand->EndValue() == max;
        // The old state is kept before it is overwritten, to tell below whether anything changed.
        const bool wasActive = NavigatorBandUnSyncedView->Active();
        const double wasStart = NavigatorBandUnSyncedView->StartValue(),
                     wasEnd = NavigatorBandUnSyncedView->EndValue();
        NavigatorBandUnSyncedView->SetActive(!synced);
        if (!synced) {
            NavigatorBandUnSyncedView->SetStartValue(min);
            NavigatorBandUnSyncedView->SetEndValue(max);
        }
        // Refreshes the navigator only on a change, not at every draw of this chart. A view that
        // stays at 10 to 20 causes no refresh, a move to 12 to 20 causes one, and so does the
        // return to the synced state.
        if (wasActive != !synced || (!synced && (wasStart != min || wasEnd != max)))
            ChartNavigator->Refresh();
        const QString text = synced ? QStringLiteral("Synced") : QStringLiteral("Not Synced");
        const QImage picture = PictureOf(ImageList1, synced ? kSyncedPicture : kNotSyncedPicture);
        const int tw = QFontMetrics(p->font()).horizontalAdvance(text);
        // The badge is placed from the right edge. With the edge at 800 and a text 40 wide, the
        // picture starts at 727 and the text at 743, which leaves 16 pixels for the picture.
        const int right = bounds.right();
        if (!picture.isNull())
            p->drawImage(QPoint(right - tw - 33, 0), picture);
        p->setPen(Qt::black);
        TextOut(p, right - tw - 17, 0, text);
    }

    // The selected event's time line goes when no event can be selected.
    if (gNoEventInView || (gFilteredEventIDs.isEmpty() && (filterMode || !absorption)))
        ChartLineShock->SetActive(false);

    // The cursor's time shows for one minute after the cursor last moved.
    if (Chart1ToolValueCursor->Active())
        Chart1ToolValueCursor->SetAxisAnnotationActive(gEventsCursorWatch.isValid() &&
                                                       gEventsCursorWatch.elapsed() <= 60 * 1000);

    // The information line of the event left of the cursor.
    const int n = Series1->Count();
    const bool anyVisible = n > 0 && Series1->FirstDisplayedIndex() >= 0;
    if (anyVisible && indicator && absorption) {
        // With the filter on, only events that pass it can be described, so the line does not name
        // a hidden point.
        const QList<int> &candidates = filterMode ? gInBandFilteredEventIDs : gInBandEventIDs;
        const double cursorX = Chart1ToolValueCursor->XValue();
        int shown = -1;
        for (int id : candidates) {
            // The ID is used directly as a point index, so one outside the series must be skipped
            // before its values are read.
            if (id < 0 || id >= n)
                continue;
            const double t = Series1->XValue(id);
            // Keeps the latest time strictly before the cursor, whatever the order of the list.
            // With the cursor at 5.0 and events at 4.5, 2.0 and 5.0, the one at 4.5 is shown; with
            // none before the cursor, nothing is written.
            if (t < cursorX && (shown < 0 || t > Series1->XValue(shown)))
                shown = id;
        }
        if (shown >= 0) {
            QFont font = this->font();
            font.setFamily(QStringLiteral("Tahoma"));
            p->setFont(font);
            p->setPen(Qt::black);
            const int y = bounds.top() + 18, left = bounds.left();
            const QString label = Series1->XLabel(shown);
            // The point's label carries both values: "3.2 - 14" gives ToT "3.2" and IoT "14", the
            // 3 skipping the separator. Without a separator the whole label is taken as ToT and
            // IoT stays empty.
            const int dash = label.indexOf(QStringLiteral(" - "));
            const QString tot = dash >= 0 ? label.left(dash) : label;
            const QString iot = dash >= 0 ? label.mid(dash + 3) : QString();
            // Each piece starts at the sum of the widths before it plus a fixed offset, so the
            // pieces must be written in this order. With widths of 80 and 200 the third piece
            // starts at left + 348.
            const int w1 = TextOut(p, left + 60, y, QStringLiteral("Event ID: %1 ").arg(shown));
            const int w2 = TextOut(
                p, left + w1 + 60, y,
                QStringLiteral("Time: ") +
                    FormatDateTime(gDateFormat + QStringLiteral(" hh:nn:ss"), Series1->XValue(shown)) +
                    QStringLiteral(" "));
            // The blue pen stays in use for the acceleration, ToT and IoT texts.
            p->setPen(Qt::blue);
            const int w3 = TextOut(p, left + w1 + w2 + 68, y,
                                   QStringLiteral("Acceleration max: ") +
                                       FormatFloat(cmbSettingsAccDec->currentText(), Series1->YValue(shown)) +
                                       QStringLiteral(" g "));
            const int w4 = TextOut(p, left + w1 + w2 + w3 + 76, y,
                                   QStringLiteral("ToT total: ") + tot + QStringLiteral(" msec "));
            TextOut(p, left + w1 + w2 + w3 + w4 + 84, y, QStringLiteral("IoT total: ") + iot);
            // Without an outline, the described event gets a filled disc 12 pixels across in its
            // own colour, drawn over the normal point.
            p->setPen(Qt::NoPen);
            p->setBrush(Series1->ValueColor(shown));
            p->drawEllipse(QPointF(Series1->CalcXPos(shown), Series1->CalcYPos(shown)), 6, 6);
        }
    } else {
        Chart1ToolValueCursor->SetActive(false);
    }

    // A file without shock data says so over the plot area.
    if (gNoShockData) {
        // Drawn last, so the white box covers everything painted on the plot before it.
        p->setPen(QPen(Qt::black, 1, Qt::SolidLine));
        p->setBrush(Qt::white);
        p->drawRect(plot);
        QFont font(QStringLiteral("Tahoma"));
        font.setPointSize(12);
        p->setFont(font);
        p->setPen(Qt::black);
        // Centres the text by an assumed size of 450 by 16, not a measured one. A plot 1000 wide
        // gives an offset of 275; one 400 wide gives -25, so the text then starts left of the
        // plot.
        TextOut(p, plot.left() + (plot.width() - 450) / 2, plot.top() + (plot.height() - 16) / 2,
                QStringLiteral("There are no shock events present to display in the loaded file"));
    }
}

// ---- cursor, mouse, zoom, clicks ----------------------------------------------------------------

void TQelMainForm::Chart1ToolValueCursorChange()
{
    // Starts the minute for the time annotation anew. No timer ends it: Chart1AfterDraw checks the
    // elapsed time, so the annotation goes at the first draw after the minute has passed.
    gEventsCursorWatch.restart();
    if (actSetViewShock->isChecked())
        Chart1->Repaint();
}

void TQelMainForm::Chart1MouseEnter()
{
    // The selected event's line is hidden while the pointer is over the chart and comes back when
    // it leaves.
    ChartLineShock->SetActive(false);
    Chart1->Refresh();
}

void TQelMainForm::Chart1MouseLeave()
{
    // Only a request: the draw that follows switches the line off again when the filter leaves no
    // event to select.
    ChartLineShock->SetActive(!gNoEventInView);
    Chart1->Refresh();
}

void TQelMainForm::Chart1Zoom()
{
    // Puts the right axis back to 0 to 20, so a zoom does not change its scale.
    Chart1->RightAxis()->SetMinMax(0, 20);
}

void TQelMainForm::Series1ClickPointer(int ValueIndex)
{
    // The point's index is looked up as the record ID, so points must stand in the series in the
    // order of their IDs, starting at 0.
    CLDS->Locate(QStringLiteral("ID"), ValueIndex);
    ShowShockEvent(ValueIndex);
    // Uses the selected index as it stands after ShowShockEvent, so this look-up has to come last.
    ClientDataSet4->Locate(QStringLiteral("ID"), gSelectedEventIndex);
}

// ---- the chart's own time window and the copy-chart menu ----------------------------------------

namespace {
void PageEventsChart(TQelMainForm *form, qel::PageDirection direction)
{
    TChartAxis *axis = form->Chart1->BottomAxis();
    const qel::TimeRange paged = qel::PageAxis({axis->Minimum(), axis->Maximum()}, direction);
    // Moves the chart's own axis and not the navigator band. The repaint runs Chart1AfterDraw,
    // which compares the two again and updates the badge.
    axis->SetMinMax(paged.min, paged.max);
    form->Chart1->Repaint();
}
} // namespace

void TQelMainForm::btnToolsNavigatorFwdEventsClick()
{
    PageEventsChart(this, qel::PageDirection::Forward);
}

void TQelMainForm::btnToolsNavigatorRwdEventsClick()
{
    PageEventsChart(this, qel::PageDirection::Backward);
}

void TQelMainForm::cxButtonEventsCopyChartClick()
{
    // Opens the menu at the mouse pointer and returns at once; the choice is handled by the menu's
    // actions.
    radmnuEventsCopyChart->popup(QCursor::pos());
}

void TQelMainForm::Chart1BeforeDrawChart() {}
