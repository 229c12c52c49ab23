// The selected event's charts around ShowShockEvent: the sample interval, the spectrum and high-pass
// switches and combos, the value table, the overlays of the selected-event and spectrum charts, their
// mouse, cursor, zoom and table handlers, and the resize rules of the Shock view's and the welcome
// panels.
#include "app/form/HandlerGuards.h"
#include "app/selected_event/SelectedEventState.h"
#include "app/form/uMain.h"

#include "charts/SeriesIndex.h"
#include "charts/SpectrumMath.h"
#include "datafile/uEvents.h"
#include "datafile/uGlobalSharedVariables.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartGrid.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/format/FormatDateTime.h"
#include "platform/format/FormatNumber.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QSplitter>
#include <QStackedLayout>

#include <algorithm>
#include <cmath>
#include <functional>

using qel::guards::Guarded;
using qel::guards::GuardedInDraw;

namespace {
// Also the default column width ChartGrid2 is created with; BindShockValueTable and
// UpdateShockChartCursorAndGrid pass 0 instead to hide a column.
constexpr int kValueColumnWidth = 80;
// One minute in milliseconds, compared with gShockCursorWatch.elapsed().
constexpr qint64 kAnnotationMs = 60 * 1000;

// Runs a function after its watched widget was resized.
class TResizeHook : public QObject
{
  public:
    // The watched widget becomes the parent, so Qt deletes the hook together with it and callers
    // need not keep the pointer.
    TResizeHook(QWidget *watched, std::function<void()> f) : QObject(watched), mF(std::move(f))
    {
        watched->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Qt delivers the resize event after the geometry has changed, so mF already reads the new
        // width and height.
        if (e->type() == QEvent::Resize && o == parent())
            mF();
        // False passes the event on; returning true would keep the widget itself from handling its
        // own resize.
        return false;
    }

  private:
    std::function<void()> mF;
};

// Header texts written from left to right, each followed by its gap.
class THeaderWriter
{
  public:
    // The header row of a chart: 60 pixels right of its left edge, 18 below its top, in the form's font
    // named "Tahoma".
    THeaderWriter(TChart *chart, const QWidget *form, QList<TOverlayText> &record)
        : mP(chart->Canvas()), mX(chart->ChartBounds().left() + 60), mY(chart->ChartBounds().top() + 18),
          mRecord(record)
    {
        // The font has to be set before the first Write, because Write measures each text with the
        // painter's current font.
        QFont font = form->font();
        font.setFamily(QStringLiteral("Tahoma"));
        mP->setFont(font);
    }
    // "Event ID: " and "Start Timestamp: " of the selected event.
    void WriteEventIdentity()
    {
        // Milliseconds divided by 86400000 give days, which are added to the list's start as a day
        // number: 43200000 ms adds 0.5, half a day. The index is not checked here; both overlays
        // check it before they create the writer.
        const double start =
            gEventList.GetItem(gSelectedEventIndex)->GetStartTime() / 86400000.0 + gEventList.StartTime;
        Write(QStringLiteral("Event ID: %1 ").arg(gSelectedEventIndex), Qt::black, 4);
        Write(QStringLiteral("Start Timestamp: ") +
                  FormatDateTime(gDateFormat + QStringLiteral(" hh:nn:ss"), start) + QStringLiteral(" "),
              Qt::black, 4);
    }
    // Measures the text, draws it at mX, records it and moves mX on by the width plus the gap.
    // With a chart starting at 0, a first text 100 pixels wide and a gap of 4, the next text
    // starts at 60 + 100 + 4 = 164. A trailing space in the text counts as part of its width.
    void Write(const QString &text, const QColor &color, int gap)
    {
        const QFontMetrics fm(mP->font());
        const int w = fm.horizontalAdvance(text);
        mP->setPen(color);
        mP->drawText(QRect(mX, mY, w + 1, fm.height()), Qt::AlignLeft | Qt::AlignTop, text);
        mRecord.append({mX, mY, color, text});
        mX += w + gap;
    }

  private:
    QPainter *mP;
    int mX, mY;
    QList<TOverlayText> &mRecord;
};

// A figure of the current record of the shock-event table (0 while it has none).
double ShockField(TClientDataSet *table, const char *name)
{
    return table->IsEmpty() ? 0.0 : table->FieldByName(QLatin1String(name)).AsFloat();
}

// The point at the cursor: the cached one while the cursor stays where it was found, else a new
// search on the series.
int CursorPoint(TCursorPointCache &cache, const TChartSeries *series, double cursorX, bool bars)
{
    // The exact comparison is intended: any cursor movement calls for a new search. The index is
    // checked against Count again because the series may have been refilled with fewer points
    // since. The initial Index of -1 forces a search even for a cursor at -1.0.
    if (cursorX == cache.X && cache.Index >= 0 && cache.Index < series->Count())
        return cache.Index;
    // The span only views xs, so it must not be kept beyond this call.
    const QVector<double> &xs = series->XValues();
    const std::span<const double> span(xs.constData(), size_t(xs.size()));
    const int first = series->FirstDisplayedIndex(), last = series->LastDisplayedIndex();
    cache.Index = bars ? qel::GetCursorPointIndexBar(span, first, last, cursorX)
                       : qel::GetCursorPointIndexLine(span, first, last, cursorX);
    // Stored even if the search found nothing; the negative Index then makes the next call search
    // again.
    cache.X = cursorX;
    return cache.Index;
}

// Array order decides which series wins, so callers list them as X, Y, Z, Total. Returns nullptr
// when none is active, which callers take as nothing to draw.
template <class S, size_t N> S *FirstActive(S *const (&series)[N])
{
    for (S *s : series)
        if (s->Active())
            return s;
    return nullptr;
}
} // namespace

// Needs Chart1, Chart2 and the settings controls to exist already, and must run before
// ConnectSelectedEventHandlers, which connects the controls created here. The braced values are
// matched by position, so their order must not change.
void TQelMainForm::SetupSelectedEventArea()
{
    SetupSelectedEvent(this, {findChild<QSplitter *>(QStringLiteral("ShockSplitter")),
                              Chart1,
                              Chart2,
                              Chart2->parentWidget(),
                              ChartGrid1,
                              {Series2, Series3, Series4, Series17},
                              findChild<QWidget *>(QStringLiteral("grpSettingsDecimals")),
                              cmbSettingsAccDec});
}

void TQelMainForm::ConnectSelectedEventHandlers()
{
    // Wraps a member function into a slot that runs it inside Guarded. The slot captures this and
    // the handler by value, so it stays valid after this function has returned. Signal arguments
    // such as the new combo index are dropped.
    auto guarded = [this](void (TQelMainForm::*handler)()) {
        return [this, handler] { Guarded(this, [&] { (this->*handler)(); }); };
    };
    connect(cmbSpecType, &QComboBox::currentIndexChanged, this,
            guarded(&TQelMainForm::OnSpecAnaSettingsChanged));
    connect(cmbWghWindow, &QComboBox::currentIndexChanged, this,
            guarded(&TQelMainForm::OnSpecAnaSettingsChanged));
    // The clicked signal reacts to the user only, not to setChecked from code, whereas
    // currentIndexChanged of the combos above also fires when code changes the index.
    connect(swtHPFilter, &QCheckBox::clicked, this, guarded(&TQelMainForm::swtHPFilterClick));
    connect(swtSpecAnalysis, &QCheckBox::clicked, this, guarded(&TQelMainForm::swtSpecAnalysisClick));

    // The value tables write the numbers as the charts' texts do: times and frequencies with the time
    // decimals, accelerations and spectrum values with the acceleration decimals.
    for (TChartGrid *grid : {ChartGrid1, ChartGrid2}) {
        // The format text is read from the combos at each call, so a changed setting needs nothing
        // but the Refresh connected below.
        grid->Model()->SetValueFormatter([this](const TChartSeries *series, double value) {
            const bool time = series == Series18 || series == lnSerSpecAnHZ;
            return FormatFloat((time ? cmbSettingsTimeDec : cmbSettingsAccDec)->currentText(), value);
        });
        // With the grid as context object the connection ends when the grid is destroyed.
        for (QComboBox *decimals : {cmbSettingsTimeDec, cmbSettingsAccDec})
            connect(decimals, &QComboBox::currentTextChanged, grid, [grid] { grid->Model()->Refresh(); });
    }

    // The two draw handlers work as a pair: the first sets which series are active, the second
    // reads these flags to choose the series to search and the values to write.
    Chart2->SetOnBeforeDrawSeries(
        [this](TChart *) { GuardedInDraw(this, [this] { Chart2BeforeDrawSeries(); }); });
    Chart2->SetOnAfterDraw([this](TChart *) { GuardedInDraw(this, [this] { Chart2AfterDraw(); }); });
    chartSpecAnalysis->SetOnBeforeDrawSeries(
        [this](TChart *) { GuardedInDraw(this, [this] { chartSpecAnalysisBeforeDrawSeries(); }); });
    chartSpecAnalysis->SetOnAfterDraw(
        [this](TChart *) { GuardedInDraw(this, [this] { chartSpecAnalysisAfterDraw(); }); });
    connect(Chart2, &QCustomPlot::mouseMove, this, guarded(&TQelMainForm::Chart2MouseMove));
    // Both cursors restart the same clock, gShockCursorWatch.
    for (TCursorTool *c : {Chart2ToolValueCursor, SpecAnalysisToolValueCursor})
        connect(c, &TCursorTool::Change, this, &TQelMainForm::Chart2ToolValueCursorChange);
    connect(Chart2, &TChart::Zoomed, this, &TQelMainForm::Chart2Zoom);
    connect(chartSpecAnalysis, &TChart::Zoomed, this, &TQelMainForm::chartSpecAnalysisZoom);
    connect(ChartGrid2, &TChartGrid::CellClick, this,
            [this](int col, int row) { Guarded(this, [&] { ChartGrid2Click(col, row); }); });

    new TResizeHook(EventsPanel, [this] { EventsPanelResize(); });
    new TResizeHook(SelectedEventPanel, [this] { SelectedEventPanelResize(); });
    new TResizeHook(WellcomePanel, [this] { WellcomePanelResize(); });
    // Makes the watch valid from the start, so the cursor's axis annotation can show during the
    // first minute even if no cursor has moved.
    gShockCursorWatch.start();
}

// Collects the times of all points of the event in list order and derives the interval from them.
// Index must be a valid event index; it is not checked here.
double TQelMainForm::GetEventSampleInterval(int Index)
{
    const TEvent *event = gEventList.GetItem(Index);
    std::vector<double> times(size_t(event->Count()));
    for (int i = 0; i < event->Count(); ++i)
        times[size_t(i)] = event->GetItem(i)->time;
    return qel::EstimateSampleInterval(times);
}

// The combos hold the settings themselves; showing the event again is what puts a new spectrum
// type or window into effect.
void TQelMainForm::OnSpecAnaSettingsChanged()
{
    ShowShockEvent(gSelectedEventIndex);
}

void TQelMainForm::swtHPFilterClick()
{
    // With an empty list and index 0 the test 0 < 0 fails, so nothing is shown again.
    if (gSelectedEventIndex < gEventList.Count())
        ShowShockEvent(gSelectedEventIndex);
}

// Switches the area between curves and spectrum. The front chart and the table must change
// together: BindShockValueTable looks at the checkbox, not at the chart in front.
void TQelMainForm::swtSpecAnalysisClick()
{
    const bool on = swtSpecAnalysis->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{cmbWghWindow, lblWghWindow, cmbSpecType, lblSpecType})
        w->setVisible(on);
    BringShockChartToFront(on ? chartSpecAnalysis : Chart2);
    BindShockValueTable();
}

void TQelMainForm::BindShockValueTable()
{
    ChartGrid2->SetChart(swtSpecAnalysis->isChecked() ? chartSpecAnalysis : Chart2);
    // Columns 2 to 5 hold X, Y, Z and Total; column 6 follows them and belongs to the empty
    // right-axis series, so it stays hidden.
    ChartGrid2->SetColWidth(6, 0);
    if (ChartGrid2->ColCount() > 0) {
        ChartGrid2->SetColWidth(2, actShockShowX->isChecked() ? kValueColumnWidth : 0);
        ChartGrid2->SetColWidth(3, actShockShowY->isChecked() ? kValueColumnWidth : 0);
        ChartGrid2->SetColWidth(4, actShockShowZ->isChecked() ? kValueColumnWidth : 0);
        // UpdateShockChartCursorAndGrid sets this column from actShockShowTotal later, when it is
        // called from Chart2AfterDraw.
        ChartGrid2->SetColWidth(5, 0);
    }
}

// Called from Chart2AfterDraw, so a toggled X, Y, Z or Total action reaches the table columns with
// the next paint of that chart.
void TQelMainForm::UpdateShockChartCursorAndGrid()
{
    // The annotation is on up to and including 60000 ms after the last cursor movement and off
    // from 60001 ms. The isValid test comes first because elapsed has no defined result on a timer
    // that was never started.
    if (Chart2ToolValueCursor->Active())
        Chart2ToolValueCursor->SetAxisAnnotationActive(gShockCursorWatch.isValid() &&
                                                       gShockCursorWatch.elapsed() <= kAnnotationMs);
    const QAction *shown[4] = {actShockShowX, actShockShowY, actShockShowZ, actShockShowTotal};
    // Column c belongs to shown[c - 2]: column 2 is X, column 5 is Total.
    for (int c = 2; c <= 5; ++c)
        ChartGrid2->SetColWidth(c, shown[c - 2]->isChecked() ? kValueColumnWidth : 0);
}

// ---- overlays ----------------------------------------------------------------------------------

namespace {
// No curves and no bars while no event is in view or filter mode lets no event through.
bool CurvesHidden(const QAction *filterActive)
{
    return gNoEventInView || (filterActive->isChecked() && gFilteredEventIDs.isEmpty());
}
} // namespace

// Copies the state of the view actions into the series and tools on each paint, so an action
// handler only has to repaint. Outside the Shock view everything keeps its last state.
void TQelMainForm::Chart2BeforeDrawSeries()
{
    if (!actSetViewShock->isChecked())
        return;
    Chart2ToolValueCursor->SetActive(actShockToolsIndicator->isChecked());
    const bool hidden = CurvesHidden(actFilterActive);
    TLineSeries *curves[4] = {Series2, Series3, Series4, Series17};
    const QAction *shown[4] = {actShockShowX, actShockShowY, actShockShowZ, actShockShowTotal};
    TNearestTool *nearest[4] = {ChartTool4, ChartTool5, ChartTool6, ChartTool20};
    for (int i = 0; i < 4; ++i) {
        // Points and line both depend on this flag, so a hidden curve leaves no point marks
        // behind.
        const bool active = !hidden && shown[i]->isChecked();
        curves[i]->SetActive(active);
        curves[i]->SetPointerVisible(active && actShockShowPoints->isChecked());
        curves[i]->SetLineVisible(active);
        nearest[i]->SetActive(actShockShowNearest->isChecked());
        // The pens are fetched, recoloured and set again, so the width and dash style given in
        // SetupSelectedEvent survive while the colour follows the curve.
        QPen line = nearest[i]->LinePen(), pen = nearest[i]->Pen();
        line.setColor(curves[i]->Color());
        pen.setColor(curves[i]->Color());
        nearest[i]->SetLinePen(line);
        nearest[i]->SetPen(pen);
    }
    btnToolsShockSeriesVisibility->setEnabled(!gNoEventInView);
}

void TQelMainForm::Chart2AfterDraw()
{
    // Cleared before any early return, so that no texts from an earlier paint remain.
    gShockHeaderTexts.clear();
    TLineSeries *const curves[4] = {Series2, Series3, Series4, Series17};
    TLineSeries *first = FirstActive(curves);
    if (!actSetViewShock->isChecked() || !first || Series2->Count() == 0 || gBusy || gNoEventInView)
        return;
    // Comes before the indicator test, so the table columns follow the actions even while the
    // indicator is switched off.
    UpdateShockChartCursorAndGrid();
    if (!actShockToolsIndicator->isChecked())
        return;
    // The index is found on the first active curve but then used for all four curves and for the
    // time of Series2, even if Series2 is hidden. The four curves must therefore hold the same
    // points in the same order.
    const int k = CursorPoint(gShockCursorPointCache, first, Chart2ToolValueCursor->XValue(), false);
    // WriteEventIdentity relies on this range check of the event index.
    if (k < 0 || k >= Series2->Count() || gSelectedEventIndex < 0 ||
        gSelectedEventIndex >= gEventList.Count())
        return;

    QPainter *p = Chart2->Canvas();
    THeaderWriter header(Chart2, this, gShockHeaderTexts);
    // The figures come from the current record of ClientDataSet4, while the ID and timestamp come
    // from gSelectedEventIndex. Both must stand on the same event for the header to agree with
    // itself.
    auto field = [this](const char *name) { return ShockField(ClientDataSet4, name); };
    const QString tot = cmbSettingsDBCDec->currentText(), iot = cmbSettingsIntDec->currentText();
    header.WriteEventIdentity();
    header.Write(QStringLiteral("ToT total: ") + FormatFloat(tot, field("ToT total")) +
                     QStringLiteral(" msec"),
                 Qt::black, 4);
    header.Write(QStringLiteral("ToT max: ") + FormatFloat(tot, field("ToT max")) + QStringLiteral(" msec"),
                 Qt::black, 4);
    header.Write(QStringLiteral("IoT total: ") + FormatFloat(iot, field("IoT total")), Qt::black, 4);
    header.Write(QStringLiteral("IoT max: ") + FormatFloat(iot, field("IoT max")), Qt::black, 4);
    header.Write(QStringLiteral("Time: ") +
                     FormatFloat(cmbSettingsTimeDec->currentText(), Series2->XValue(k)) +
                     QStringLiteral(" msec "),
                 Qt::black, 2);

    const QString names[4] = {QStringLiteral("X: "), QStringLiteral("Y: "), QStringLiteral("Z: "),
                              QStringLiteral("Total: ")};
    // One X position serves all four markers, since the curves share their times.
    const double px = Series2->CalcXPos(k);
    for (int i = 0; i < 4; ++i) {
        TLineSeries *s = curves[i];
        if (!s->Active() || k >= s->Count())
            continue;
        header.Write(names[i] + FormatFloat(cmbSettingsAccDec->currentText(), s->YValue(k)) +
                         QStringLiteral(" g "),
                     s->Color(), 2);
        const double py = s->CalcYPos(k);
        p->setPen(s->Color());
        p->setBrush(s->Color());
        // A circle 12 pixels across, centred on the point: for px = 200 and py = 80 the box starts
        // at 194, 74.
        p->drawEllipse(QRectF(px - 6, py - 6, 12, 12));
    }
}

// The bars have no visibility actions or colours of their own; they follow the X, Y, Z and Total
// actions and the colours of the matching curves.
void TQelMainForm::chartSpecAnalysisBeforeDrawSeries()
{
    SpecAnalysisToolValueCursor->SetActive(actShockToolsIndicator->isChecked());
    const bool hidden = CurvesHidden(actFilterActive);
    TBarSeries *bars[4] = {barSerSpecAnX, barSerSpecAnY, barSerSpecAnZ, barSerSpecAnTotal};
    const TLineSeries *curves[4] = {Series2, Series3, Series4, Series17};
    const QAction *shown[4] = {actShockShowX, actShockShowY, actShockShowZ, actShockShowTotal};
    for (int i = 0; i < 4; ++i) {
        bars[i]->SetActive(!hidden && shown[i]->isChecked());
        bars[i]->SetColor(curves[i]->Color());
    }
}

// Works like Chart2AfterDraw, with bars for curves: it finds the bar index at the cursor, writes
// the header, then paints the bars at that index again in the curve colours.
void TQelMainForm::chartSpecAnalysisAfterDraw()
{
    gSpectrumHeaderTexts.clear();
    TBarSeries *const bars[4] = {barSerSpecAnX, barSerSpecAnY, barSerSpecAnZ, barSerSpecAnTotal};
    const TLineSeries *curves[4] = {Series2, Series3, Series4, Series17};
    TBarSeries *first = FirstActive(bars);
    if (!first || barSerSpecAnX->Count() == 0 || gBusy || gNoEventInView ||
        !actShockToolsIndicator->isChecked())
        return;
    // The separate cache keeps this index apart from the curves' index; true selects the bar
    // search.
    const int k = CursorPoint(gSpectrumCursorPointCache, first, SpecAnalysisToolValueCursor->XValue(), true);
    if (k < 0 || k >= barSerSpecAnX->Count() || gSelectedEventIndex < 0 ||
        gSelectedEventIndex >= gEventList.Count())
        return;

    QPainter *p = chartSpecAnalysis->Canvas();
    THeaderWriter header(chartSpecAnalysis, this, gSpectrumHeaderTexts);
    auto field = [this](const char *name) { return ShockField(ClientDataSet4, name); };
    header.WriteEventIdentity();
    header.Write(QStringLiteral("ToT total: ") +
                     FormatFloat(cmbSettingsDBCDec->currentText(), field("ToT total")) +
                     QStringLiteral(" msec"),
                 Qt::black, 4);
    header.Write(QStringLiteral("IoT total: ") +
                     FormatFloat(cmbSettingsIntDec->currentText(), field("IoT total")),
                 Qt::black, 4);
    // The frequency is read from the X bars even if they are hidden, so all bar series must share
    // the same frequencies.
    header.Write(QStringLiteral("HZ: ") +
                     FormatFloat(cmbSettingsTimeDec->currentText(), barSerSpecAnX->XValue(k)) +
                     QStringLiteral(" "),
                 Qt::black, 2);

    const QString names[4] = {QStringLiteral("X: "), QStringLiteral("Y: "), QStringLiteral("Z: "),
                              QStringLiteral("Total: ")};
    // Series that are inactive or too short keep 0 here and are skipped when the bars are drawn.
    float noted[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        if (!bars[i]->Active() || k >= bars[i]->Count())
            continue;
        header.Write(names[i] + FormatFloat(cmbSettingsAccDec->currentText(), bars[i]->YValue(k)) +
                         QStringLiteral(" "),
                     curves[i]->Color(), 2);
        noted[i] = float(bars[i]->YValue(k));
    }
    // The bars at the cursor, the largest first, so that the smaller ones stay visible over it.
    float order[4];
    // Only the copy is sorted; noted keeps its order by series, which is needed to find the bar
    // and colour for a value.
    std::copy(std::begin(noted), std::end(noted), order);
    std::sort(std::begin(order), std::end(order));
    p->setPen(Qt::NoPen);
    // For noted values 3, 1, 0, 5 the sorted copy is 0, 1, 3, 5, so the Total bar is drawn first,
    // then X, then Y, and Z is left out.
    for (int j = 3; j >= 0; --j) {
        if (order[j] == 0)
            continue;
        // The exact float comparison works because order holds copies of the same floats. Series
        // with equal values are all drawn, the later one on top.
        for (int i = 0; i < 4; ++i)
            if (noted[i] == order[j]) {
                p->setBrush(curves[i]->Color());
                p->drawRect(bars[i]->BarRect(k));
            }
    }
}

// ---- mouse, cursors, zoom, table clicks --------------------------------------------------------

void TQelMainForm::Chart2MouseMove()
{
    // The header and markers are painted in Chart2AfterDraw, so they follow the mouse only if each
    // move repaints the chart.
    if (actSetViewShock->isChecked() && !gBusy)
        Chart2->Repaint();
}

void TQelMainForm::Chart2ToolValueCursorChange()
{
    gShockCursorWatch.restart();
}

void TQelMainForm::Chart2Zoom()
{
    // Puts the hidden right axis back to the fixed range it got in RightAxisSeries, whatever the
    // zoom did to it.
    Chart2->RightAxis()->SetMinMax(0, 20);
}

void TQelMainForm::chartSpecAnalysisZoom()
{
    chartSpecAnalysis->RightAxis()->SetMinMax(0, 20);
}

void TQelMainForm::ChartGrid2Click(int Col, int Row)
{
    Q_UNUSED(Col);
    if (gBusy)
        return;
    // The points start at row 2, so row 2 is point 0 and row 5 is point 3. Rows 0 and 1 give a
    // negative number, which the range tests below reject.
    const int point = Row - 2;
    if (swtSpecAnalysis->isChecked()) {
        if (point >= 0 && point < barSerSpecAnX->Count()) {
            SpecAnalysisToolValueCursor->SetXValue(barSerSpecAnX->XValue(point));
            chartSpecAnalysis->Refresh();
        }
    } else if (point >= 0 && point < Series2->Count()) {
        // The cursor lands exactly on the point's X, and the refresh lets the after-draw handler
        // look up and mark that point.
        Chart2ToolValueCursor->SetXValue(Series2->XValue(point));
        Chart2->Refresh();
    }
}

// ---- panels ------------------------------------------------------------------------------------

void TQelMainForm::EventsPanelResize()
{
    // At 130 pixels or less the axis title moves to the start of the axis; Chart1 below does the
    // same from 120 pixels.
    Chart2->LeftAxis()->SetTitleAtStart(EventsPanel->height() <= 130);
}

void TQelMainForm::SelectedEventPanelResize()
{
    Chart1->LeftAxis()->SetTitleAtStart(SelectedEventPanel->height() <= 120);
}

void TQelMainForm::WellcomePanelResize()
{
    // Round half to even, the default rounding mode.
    const int side = int(std::nearbyint(WellcomePanel->width() * 0.325));
    // Likewise 30 % above and below, so a height of 500 keeps 200 pixels for the content.
    const int top = int(std::nearbyint(WellcomePanel->height() * 0.3));
    if (QLayout *l = WellcomePanel->layout())
        l->setContentsMargins(side, top, side, top);
}
