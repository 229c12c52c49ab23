// What the charts of a loaded mission look like to the user: every point drawn whole inside its plot,
// texts above the plot they describe, nothing drawn beside the navigator's plot, the Sensors view
// without a sensor saying so with blank scales, and each tool row offering "Select Interval" once.
#include "app/ChartsMission.h"

#include "app/selected_event/SelectedEventState.h"
#include "platform/chart/TChart.h"
#include "platform/ribbon/TRibbon.h"

#include <QToolButton>

namespace {

// Shock peaks from 0.5 to 40 g, and a temperature that stays below zero.
QString WriteLookMission(const QString &file, int events = 30)
{
    ChartsMission m({"T", "RH"});
    // The first event at the very start of the recording: its markers lie on the navigator's left edge.
    for (int i = 0; i < events; ++i)
        m.Peak(i * 0.9 / events, i == 0 ? 0.5f : 0.5f + float(i % 8) * 5.6f);
    for (int i = 0; i < 100; ++i)
        m.Sample("T", i * 0.01, -30.0f + float(i % 11) * 2.0f).Sample("RH", i * 0.01, 40.0f + float(i % 7));
    return m.Save(file, true);
}

} // namespace

class TestFormChartsLook : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void everyPointIsDrawnWholeInsideItsPlot();
    void selectedEventHeaderLiesAboveThePlot();
    void navigatorDrawsNothingLeftOfItsPlot();
    void sensorsViewWithoutSensorSaysSoWithBlankScales();
    void eachToolRowOffersSelectIntervalOnce();
    void eventsChartGetsTheHeightTheDockDoesNotNeed();

  private:
    void Open(TQelMainForm &form, const QString &file)
    {
        form.setWindowState(Qt::WindowNoState);
        form.resize(1366, 768);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(LoadThroughDialog(form, Dlg, file));
    }
};

// The lowest and the highest point of the events chart and of a sensor on the sensors chart lie inside
// the plot by at least their half-size: none is cut by the plot frame.
void TestFormChartsLook::everyPointIsDrawnWholeInsideItsPlot()
{
    TQelMainForm form;
    Open(form, WriteLookMission(FilePath(QStringLiteral("look.kvibex"))));
    QVERIFY(Click(form.dxBarLargeShockView));
    form.Chart1->BottomAxis()->SetMinMax(form.Series1->MinXValue() - 0.05, form.Series1->MaxXValue() + 0.05);
    form.Chart1->Repaint();
    auto ends = [](const TChartSeries *s) {
        int lo = 0, hi = 0;
        for (int i = 1; i < s->Count(); ++i) {
            if (s->YValue(i) < s->YValue(lo))
                lo = i;
            if (s->YValue(i) > s->YValue(hi))
                hi = i;
        }
        return std::pair{lo, hi};
    };
    {
        const QRect plot = form.Chart1->ChartRect();
        const auto [lo, hi] = ends(form.Series1);
        const int h = form.Series1->Pointer().VertSize;
        QVERIFY2(form.Series1->CalcYPos(lo) + h <= plot.bottom(),
                 qPrintable(QStringLiteral("lowest shock at %1, plot bottom %2")
                                .arg(form.Series1->CalcYPos(lo))
                                .arg(plot.bottom())));
        QVERIFY(form.Series1->CalcYPos(hi) - h >= plot.top());
    }

    // A sensor below zero: the axis range holds the lowest samples (its margin grows outwards), and
    // every sample is drawn inside the plot.
    QVERIFY(Click(form.dxBarOverview));
    QVERIFY(Click(form.btnToolsSensorsChartLeftAxis));
    QAction *temp = form.AxisButton(TSensorsAxis::Left, QStringLiteral("Temp"));
    QVERIFY(ChooseFrom(form.barsubLeftAxisTempCanister, temp));
    form.radmnuSensorsSetLeftAxis->hide();
    TLineSeries *s = form.SeriesOVTemp;
    QCOMPARE(s->VertAxis(), form.ChartAllSensors->LeftAxis());
    form.ChartAllSensors->BottomAxis()->SetMinMax(s->MinXValue(), s->MaxXValue());
    form.ChartAllSensors->Repaint();
    const QRect plot = form.ChartAllSensors->ChartRect();
    const auto [lo, hi] = ends(s);
    QVERIFY(s->YValue(lo) > form.ChartAllSensors->LeftAxis()->Minimum());
    QVERIFY2(s->CalcYPos(lo) < plot.bottom() && s->CalcYPos(hi) > plot.top(),
             qPrintable(QStringLiteral("samples at %1..%2, plot %3..%4")
                            .arg(s->CalcYPos(hi))
                            .arg(s->CalcYPos(lo))
                            .arg(plot.top())
                            .arg(plot.bottom())));
}

void TestFormChartsLook::selectedEventHeaderLiesAboveThePlot()
{
    TQelMainForm form;
    Open(form, WriteLookMission(FilePath(QStringLiteral("header.kvibex"))));
    QVERIFY(Click(form.dxBarLargeShockView));
    if (!form.actShockToolsIndicator->isChecked())
        form.actShockToolsIndicator->trigger();
    form.Chart2->Repaint();
    QVERIFY(!gShockHeaderTexts.isEmpty());
    QFont font = form.font();
    font.setFamily(QStringLiteral("Tahoma"));
    const int textHeight = QFontMetrics(font).height();
    const QRect plot = form.Chart2->ChartRect();
    for (const TOverlayText &t : std::as_const(gShockHeaderTexts))
        QVERIFY2(t.Y + textHeight <= plot.top(),
                 qPrintable(QStringLiteral("\"%1\" reaches %2, the plot begins at %3")
                                .arg(t.Text)
                                .arg(t.Y + textHeight)
                                .arg(plot.top())));
}

// With one event the navigator's shock strip and its selection cursor sit at that event; nothing of the
// cursor is drawn left of the plot (a stray red cross at the chart's edge).
void TestFormChartsLook::navigatorDrawsNothingLeftOfItsPlot()
{
    for (int events : {1, 30}) {
        TQelMainForm form;
        Open(form, WriteLookMission(FilePath(QStringLiteral("nav%1.kvibex").arg(events)), events));
        QVERIFY(Click(form.dxBarLargeShockView));
        // The first event selected, as a click on its point does.
        form.Chart1->BottomAxis()->SetMinMax(form.Series1->XValue(0) - 0.01, form.Series1->XValue(0) + 0.01);
        form.Chart1->Repaint();
        QTest::mouseClick(form.Chart1, Qt::LeftButton, Qt::NoModifier,
                          QPointF(form.Series1->CalcXPos(0), form.Series1->CalcYPos(0)).toPoint());
        QCOMPARE(gSelectedEventIndex, 0);
        TChart *nav = form.ChartNavigator;
        nav->Repaint();
        const QImage img = nav->RenderToImage();
        const QRect plot = nav->ChartRect();
        int red = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < plot.left() - 1; ++x) {
                const QColor c = img.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        QVERIFY2(red == 0, qPrintable(QStringLiteral("%1 red pixels left of the plot with %2 events")
                                          .arg(red)
                                          .arg(events)));
    }
}

void TestFormChartsLook::sensorsViewWithoutSensorSaysSoWithBlankScales()
{
    TQelMainForm form;
    Open(form, WriteLookMission(FilePath(QStringLiteral("blank.kvibex"))));
    QVERIFY(Click(form.dxBarOverview));
    TChart *chart = form.ChartAllSensors;
    chart->Repaint();
    QVERIFY(form.SensorsPlaceholderShown);
    const QList<TChartAxis *> axes{chart->LeftAxis(), chart->CustomAxes().at(0), chart->CustomAxes().at(1),
                                   chart->CustomAxes().at(2)};
    for (TChartAxis *a : axes)
        QVERIFY(!a->LabelsVisible());
    // No number is drawn beside the plot: the columns left and right of it are blank but for the lines.
    const QImage img = chart->RenderToImage();
    const QRect plot = chart->ChartRect();
    auto inkLeft = [&] {
        int ink = 0;
        for (int y = plot.top(); y <= plot.bottom(); ++y)
            for (int x = 0; x < plot.left() - 4; ++x)
                ink += img.pixelColor(x, y).lightness() < 128;
        return ink;
    };
    QCOMPARE(inkLeft(), 0);

    // Humidity on the left axis: that axis, and only that one, shows its scale.
    QVERIFY(Click(form.btnToolsSensorsChartLeftAxis));
    QVERIFY(ChooseFrom(form.radmnuSensorsSetLeftAxis, form.AxisButton(TSensorsAxis::Left, QStringLiteral("RH"))));
    form.radmnuSensorsSetLeftAxis->hide();
    chart->Repaint();
    QVERIFY(!form.SensorsPlaceholderShown);
    QVERIFY(chart->LeftAxis()->LabelsVisible());
    for (TChartAxis *a : axes.mid(1))
        QVERIFY(!a->LabelsVisible());
    // Taken off again: blank once more.
    QVERIFY(Click(form.btnToolsSensorsChartLeftAxis));
    QVERIFY(
        ChooseFrom(form.radmnuSensorsSetLeftAxis, form.AxisButton(TSensorsAxis::Left, QStringLiteral("None"))));
    form.radmnuSensorsSetLeftAxis->hide();
    QVERIFY(!chart->LeftAxis()->LabelsVisible());
}

void TestFormChartsLook::eachToolRowOffersSelectIntervalOnce()
{
    TQelMainForm form;
    Open(form, WriteLookMission(FilePath(QStringLiteral("rows.kvibex"))));
    const struct
    {
        TRibbonButton *view;
        const char *rows[2];
    } views[] = {{form.dxBarLargeShockView, {"pnlEventsTools", "pnlNavigatorTools"}},
                 {form.dxBarOverview, {"pnlSensorsTools", "pnlNavigatorTools"}}};
    for (const auto &v : views) {
        QVERIFY(Click(v.view));
        for (const char *name : v.rows) {
            auto *row = form.findChild<QWidget *>(QLatin1String(name));
            QVERIFY2(row && row->isVisible(), name);
            int offered = 0;
            for (QToolButton *b : row->findChildren<QToolButton *>())
                if (b->isVisible() &&
                    (b->text() == QLatin1String("Select Interval") ||
                     b->toolTip() == QLatin1String("Select Interval")))
                    ++offered;
            QVERIFY2(offered == 1, qPrintable(QStringLiteral("%1 offers it %2 times").arg(name).arg(offered)));
        }
    }
    // The one shown still opens the interval menu.
    QVERIFY(Click(form.cxButtonSensorsInterval));
    QTRY_VERIFY(form.radmnuNavigatorInterval->isVisible());
    form.radmnuNavigatorInterval->hide();
}

// On a laptop screen the Shock view gives its charts the height the panels below them do not need: the
// bottom dock area is as high as the navigator needs (not as high as a table's default size), the
// navigator's tool row keeps its own height, and the events chart's plot is high enough to tell the
// shocks of a dense mission apart by their height.
void TestFormChartsLook::eventsChartGetsTheHeightTheDockDoesNotNeed()
{
    TQelMainForm form;
    Open(form, WriteLookMission(FilePath(QStringLiteral("room.kvibex"))));
    QVERIFY(Click(form.dxBarLargeShockView));
    QTRY_VERIFY(form.ChartNavigator->isVisible());
    auto *row = form.findChild<QWidget *>(QStringLiteral("pnlNavigatorTools"));
    QVERIFY(row && row->isVisible());
    QCOMPARE(row->height(), row->sizeHint().height());
    QCOMPARE_GE(form.ChartNavigator->height(), form.ChartNavigator->minimumHeight());
    form.Chart1->Repaint();
    QCOMPARE_GE(form.Chart1->ChartRect().height(), 90);
}

QTEST_MAIN(TestFormChartsLook)
#include "tst_form_charts_look.moc"
