/*
 * Builds the selected-event area around a chart that already exists: helper series and tools on
 * that chart, a spectrum chart stacked with it, the value table, the analysis switches and the
 * time format combo. Existing widgets come in through places, and the new ones are stored in
 * members that the form's handlers use later. SetupSelectedEvent must run once before the two
 * small functions at the end, which work on the stacked layout it creates. Its steps depend on
 * order: series order decides the table's columns, and the chart leaves its old layout before it
 * enters the stack.
 */
#include "app/selected_event/SelectedEventUi.h"
#include "app/form/ComponentNames.h"

#include "platform/chart/TChart.h"
#include "platform/chart/TChartGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QSplitter>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The name is given both to the chart and to the object, and is read as Latin-1.
template <class S> S *NamedSeries(TChart *chart, const char *name, const QString &title, const QColor &color)
{
    S *s = Named(chart->AddSeries<S>(QLatin1String(name)), QLatin1String(name));
    s->SetTitle(title);
    s->SetColor(color);
    return s;
}

// A fully transparent series on a hidden axis of its own, out of the legend: it only supplies a column
// of the value table.
TLineSeries *ColumnSeries(TChart *chart, const char *name, const QString &title)
{
    auto *s = NamedSeries<TLineSeries>(chart, name, title, Qt::black);
    s->SetTransparency(100);
    s->SetShowInLegend(false);
    // On a shared axis the times, say 0 to 500, would stretch the scale of the visible curves.
    TChartAxis *axis = chart->AddCustomAxis();
    axis->SetVisible(false);
    s->SetVertAxis(axis);
    return s;
}

// The empty series on the chart's hidden right axis.
TLineSeries *RightAxisSeries(TChart *chart, const char *name)
{
    auto *s = NamedSeries<TLineSeries>(chart, name, QString::fromLatin1(name), Qt::gray);
    s->SetShowInLegend(false);
    s->SetVertAxis(chart->RightAxis());
    chart->RightAxis()->SetMinMax(0, 20);
    return s;
}

// Gives both charts the same cursor. The annotation starts switched on; for Chart2ToolValueCursor,
// UpdateShockChartCursorAndGrid decides about it later.
TCursorTool *ValueCursor(TChart *chart, const char *name)
{
    auto *c = Named(chart->AddTool<TCursorTool>(QLatin1String(name)), QLatin1String(name));
    c->SetStyle(TCursorTool::Style::Vertical);
    c->SetPen(QPen(Qt::black, 2, Qt::DotLine));
    c->SetFollowMouse(true);
    c->SetAxisAnnotationActive(true);
    return c;
}

} // namespace

// The chart, its panel and the panel's layout, the old table, the curves and the decimals controls
// in places are used without a null check. The curves need their titles and colours beforehand,
// since the tools and bars copy them.
void TMainSelectedEventUi::SetupSelectedEvent(QMainWindow * /*form*/, const Places &places)
{
    TChart *chart2 = places.selectedChart;

    // The selected-event chart's own series and tools.
    chart2->BottomAxis()->SetTitle(QStringLiteral("time / msec"));
    Series18 = ColumnSeries(chart2, "Series18", QStringLiteral("Time / msec"));
    chart2->SetSeriesIndex(Series18, 0); // the time column comes first in the value table
    Series8 = RightAxisSeries(chart2, "Series8");
    Chart2ToolValueCursor = ValueCursor(chart2, "Chart2ToolValueCursor");
    const char *nearestNames[4] = {"ChartTool4", "ChartTool5", "ChartTool6", "ChartTool20"};
    // Same order as places.curves: X, Y, Z, Total. The addresses let the loop fill the four
    // members.
    TNearestTool **nearest[4] = {&ChartTool4, &ChartTool5, &ChartTool6, &ChartTool20};
    for (int i = 0; i < 4; ++i) {
        auto *t = Named(chart2->AddTool<TNearestTool>(QLatin1String(nearestNames[i])),
                        QLatin1String(nearestNames[i]));
        t->SetSeries(places.curves[i]);
        t->SetSize(8);
        t->SetPen(QPen(places.curves[i]->Color(), 1, Qt::DashLine));
        t->SetLinePen(QPen(places.curves[i]->Color(), 1, Qt::DashLine));
        // Stays off until Chart2BeforeDrawSeries sets it from actShockShowNearest.
        t->SetActive(false);
        *nearest[i] = t;
    }

    // The spectrum chart lies under the selected-event chart in the same place.
    EventsPanel = Named(new QWidget(places.selectedChartPanel), QStringLiteral("EventsPanel"));
    chartSpecAnalysis = new TChart(QStringLiteral("chartSpecAnalysis"), EventsPanel);
    chartSpecAnalysis->SetTitle(QStringLiteral("Selected Shock Event (Spectral Analysis)"));
    chartSpecAnalysis->SetTitleVisible(true);
    chartSpecAnalysis->BottomAxis()->SetTitle(QStringLiteral("Frequency (HZ)"));
    // Equal margins keep the plot area in place when the two charts are swapped.
    chartSpecAnalysis->SetMargins(chart2->Margins());
    // Added before the bars, so that frequency is the first series column of the table, as time is
    // for the other chart.
    lnSerSpecAnHZ = ColumnSeries(chartSpecAnalysis, "lnSerSpecAnHZ", QStringLiteral("Frequency"));
    const char *barNames[4] = {"barSerSpecAnX", "barSerSpecAnY", "barSerSpecAnZ", "barSerSpecAnTotal"};
    TBarSeries **bars[4] = {&barSerSpecAnX, &barSerSpecAnY, &barSerSpecAnZ, &barSerSpecAnTotal};
    for (int i = 0; i < 4; ++i) {
        auto *b = NamedSeries<TBarSeries>(chartSpecAnalysis, barNames[i], places.curves[i]->Title(),
                                          places.curves[i]->Color());
        b->SetBarWidthPercent(100);
        *bars[i] = b;
    }
    LineSeries6 = RightAxisSeries(chartSpecAnalysis, "LineSeries6");
    SpecAnalysisToolValueCursor = ValueCursor(chartSpecAnalysis, "SpecAnalysisToolValueCursor");

    EventsPanelCharts = new QStackedLayout(EventsPanel);
    EventsPanelCharts->setContentsMargins(0, 0, 0, 0);
    QLayout *row = places.selectedChartPanel->layout();
    // replaceWidget hands back the old layout item, which the caller owns. Deleting it frees only
    // the item; the chart lives on and moves into the stack below.
    delete row->replaceWidget(chart2, EventsPanel);
    EventsPanelCharts->addWidget(chart2);
    EventsPanelCharts->addWidget(chartSpecAnalysis);
    EventsPanelCharts->setCurrentWidget(chart2);

    // The value table beside the charts takes the old table's place.
    ChartGrid2 = new TChartGrid(QStringLiteral("ChartGrid2"), places.selectedChartPanel);
    ChartGrid2->SetDefaultColWidth(80);
    ChartGrid2->SetShowXValues(false);
    ChartGrid2->SetShowLabels(false);
    ChartGrid2->SetChart(chart2);
    // Column 0 is narrower than the default of 80.
    ChartGrid2->SetColWidth(0, 30);
    ChartGrid2->setMaximumWidth(places.oldValueTable->maximumWidth());
    delete row->replaceWidget(places.oldValueTable, ChartGrid2);
    // Taken out of the layout but still a child of its parent, so it would stay visible without
    // this call.
    places.oldValueTable->hide();

    // The spectrum and high-pass switches with the spectrum combos, in a column beside the table.
    pnlSpecAnalysisTools =
        Named(new QWidget(places.selectedChartPanel), QStringLiteral("pnlSpecAnalysisTools"));
    auto *tools = new QVBoxLayout(pnlSpecAnalysisTools);
    tools->setContentsMargins(2, 2, 2, 2);
    // Each label joins the column at once, so the order of the calls is the order from top to
    // bottom.
    auto label = [&](const char *name, const QString &text) {
        auto *l = Named(new QLabel(text, pnlSpecAnalysisTools), QLatin1String(name));
        tools->addWidget(l);
        return l;
    };
    lblSpecAnalysis = label("lblSpecAnalysis", QStringLiteral("Spec. Analysis"));
    swtSpecAnalysis = Named(new QCheckBox(pnlSpecAnalysisTools), QStringLiteral("swtSpecAnalysis"));
    tools->addWidget(swtSpecAnalysis);
    lblSpecType = label("lblSpecType", QStringLiteral("Spectrum Type"));
    cmbSpecType = Named(new QComboBox(pnlSpecAnalysisTools), QStringLiteral("cmbSpecType"));
    // Adding the first item moves the current index from -1 to 0. No handler reacts, because
    // ConnectSelectedEventHandlers can connect the combos only after they exist.
    cmbSpecType->addItems({QStringLiteral("Magnitude"), QStringLiteral("Power Spec"),
                           QStringLiteral("Phase Angle"), QStringLiteral("Cos. Terms"),
                           QStringLiteral("Sine Terms"), QStringLiteral("Real Spec"),
                           QStringLiteral("Imag Spec")});
    tools->addWidget(cmbSpecType);
    lblWghWindow = label("lblWghWindow", QStringLiteral("Weighting Win."));
    cmbWghWindow = Named(new QComboBox(pnlSpecAnalysisTools), QStringLiteral("cmbWghWindow"));
    cmbWghWindow->addItems(TFastFourier::WindowNames());
    tools->addWidget(cmbWghWindow);
    lblHPFilter = label("lblHPFilter", QStringLiteral("HighPass Filter"));
    swtHPFilter = Named(new QCheckBox(pnlSpecAnalysisTools), QStringLiteral("swtHPFilter"));
    tools->addWidget(swtHPFilter);
    // swtSpecAnalysisClick shows and hides the two spectrum combos with their labels; the
    // high-pass label and switch are not in its list.
    for (QWidget *w : std::initializer_list<QWidget *>{lblSpecType, cmbSpecType, lblWghWindow, cmbWghWindow,
                                                       lblHPFilter, swtHPFilter})
        w->setVisible(false);
    tools->addStretch(1);
    auto *hrow = qobject_cast<QHBoxLayout *>(row);
    // Puts the tools between the charts and the table: with EventsPanel at 0 they get index 1 and
    // the table moves to 2. Any other kind of layout gets them at its end.
    if (hrow)
        hrow->insertWidget(hrow->indexOf(EventsPanel) + 1, pnlSpecAnalysisTools);
    else
        row->addWidget(pnlSpecAnalysisTools);

    // The time format beside the other decimal formats.
    cmbSettingsTimeDec = Named(new QComboBox(places.decimalsGroup), QStringLiteral("cmbSettingsTimeDec"));
    for (int i = 0; i < places.decimalsTemplate->count(); ++i)
        cmbSettingsTimeDec->addItem(places.decimalsTemplate->itemText(i));
    // Selects the fourth format, so the template must offer at least four.
    cmbSettingsTimeDec->setCurrentIndex(3);
    if (auto *fl = qobject_cast<QFormLayout *>(places.decimalsGroup->layout()))
        fl->insertRow(0, QStringLiteral("Time:"), cmbSettingsTimeDec);
}

TChart *TMainSelectedEventUi::FrontShockChart() const
{
    // The stack holds just the two charts, so the cast gives the one in front.
    return qobject_cast<TChart *>(EventsPanelCharts->currentWidget());
}

void TMainSelectedEventUi::BringShockChartToFront(TChart *chart)
{
    // The chart must be one of the two in the stack; this changes neither the checkbox nor the
    // table, which swtSpecAnalysisClick keeps in step.
    EventsPanelCharts->setCurrentWidget(chart);
}
