// The events chart on a loaded mission: point absorption through the real chart (points a few pixels
// apart, chains, points outside the plot area, absorption unchecked), alarm colours at the limits,
// filter-mode hiding on the events chart and the navigator, the Synced / Not Synced state after the
// chart's own jumps, clicking a point, and the no-shock-data box.
#include "app/navigator/NavigatorMission.h"

#include "platform/clienttable/ClientDataSet.h"
#include "platform/ribbon/TRibbon.h"

#include <QCheckBox>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace {
// Dark pixels of an image inside a rectangle (text and frames; the chart's grid is light).
int DarkPixels(const QImage &image, const QRect &r)
{
    int n = 0;
    for (int y = std::max(0, r.top()); y <= std::min(image.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(image.width() - 1, r.right()); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.red() < 90 && c.green() < 90 && c.blue() < 90;
        }
    return n;
}

const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kNoAlarm(0x82, 0x9B, 0xFE);

// Events of equal height `spacing` days apart from day 1.
NavigatorMission Row(int count, double spacing, float g = 7.0f)
{
    NavigatorMission m;
    m.SampleDays = {0.0, 3.0};
    for (int i = 0; i < count; ++i)
        m.Peaks.push_back({1.0 + i * spacing, g});
    return m;
}
} // namespace

class TstEventsChart : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    void init()
    {
        SetUp();
        ResetNavigatorState();
    }
    void cleanup() { TearDown(); }

    void nearbyPointsAreAbsorbed_data();
    void nearbyPointsAreAbsorbed();
    void absorptionFollowsAChain();
    void pointOutsideThePlotAbsorbsNothing();
    void uncheckedAbsorptionTouchesNothing();
    void alarmColoursAtTheLimits();
    void filterModeHidesFailingPoints();
    void chartOnlyPageIsNotSynced();
    void clickingAPointSelectsItsEvent();
    void copyChartMenuItems();
    void informationLineOnlyRightOfAnEvent();
    void noShockDataBox();
    void repaintTimerRedrawsTheShownCharts();

  private:
    bool Load(TQelMainForm &form, const NavigatorMission &m)
    {
        if (!LoadThroughDialog(form, Dlg, m.Save(FilePath("events.kvibex"))))
            return false;
        form.actSetViewShock->trigger();
        form.Chart1->Repaint();
        return form.actSetViewShock->isChecked();
    }
    // Shows the events chart so that event 0 lies `offset` pixels right of the plot's left edge and
    // events 0 and 1 lie `spacing` pixels apart, then draws it.
    static void Window(TQelMainForm &form, double offset, double spacing)
    {
        const double t0 = form.Series1->XValue(0), t1 = form.Series1->XValue(1);
        const double perDay = spacing / (t1 - t0);
        const double min = t0 - offset / perDay;
        form.Chart1->BottomAxis()->SetMinMax(min, min + form.Chart1->ChartRect().width() / perDay);
        form.Chart1->Repaint();
    }
};

void TstEventsChart::nearbyPointsAreAbsorbed_data()
{
    QTest::addColumn<double>("spacing");
    QTest::addColumn<bool>("absorbed");
    QTest::newRow("3 px") << 3.0 << true;
    QTest::newRow("6 px") << 6.0 << true;
    QTest::newRow("12 px") << 12.0 << false;
}

void TstEventsChart::nearbyPointsAreAbsorbed()
{
    QFETCH(double, spacing);
    QFETCH(bool, absorbed);
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form, Row(2, 0.001)));
    QVERIFY(form.chboxShockChartPointAbsorption->isChecked());
    Window(form, 100, spacing);
    QVERIFY(std::fabs(std::fabs(form.Series1->CalcXPos(1) - form.Series1->CalcXPos(0)) - spacing) < 1e-3);

    QCOMPARE(gPointVisible.size(), size_t(2));
    QCOMPARE(bool(gPointVisible[1]), !absorbed);
    QCOMPARE(bool(gPointIsAbsorber[0]), absorbed);
    QCOMPARE(form.Series1->ValueColor(0), absorbed ? kYellow : kNoAlarm);
    QCOMPARE(form.Series1->MarkText(0), absorbed ? QStringLiteral("2") : QString());
    QCOMPARE(form.Series1->MarkText(1), QString());
    // The absorber is drawn twice as large; the absorbed point not at all.
    QCOMPARE(form.Series1->PointerStyleFor(0), TPointerStyle::Circle);
    QCOMPARE(form.Series1->Pointer().HorizSize, absorbed ? 8 : 4);
    QCOMPARE(form.Series1->PointerStyleFor(1), absorbed ? TPointerStyle::Nothing : TPointerStyle::Circle);
}

void TstEventsChart::absorptionFollowsAChain()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form, Row(4, 0.001)));
    // 6 px apart: the fourth point lies 18 px from the first, reached only as the absorber's
    // rectangle moves along the chain.
    Window(form, 100, 6);
    for (int i = 1; i < 4; ++i)
        QVERIFY(!gPointVisible[size_t(i)]);
    QCOMPARE(gAbsorbedLists[0].Items(), (QList<int>{1, 2, 3}));
    QCOMPARE(form.Series1->MarkText(0), QStringLiteral("4"));

    // Zoomed in, the same points stand apart: absorption follows the pixels, not the times.
    Window(form, 100, 40);
    for (int i = 0; i < 4; ++i) {
        QVERIFY(gPointVisible[size_t(i)]);
        QCOMPARE(form.Series1->MarkText(i), QString());
    }
}

void TstEventsChart::pointOutsideThePlotAbsorbsNothing()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form, Row(2, 0.001)));
    // Event 0 lies 6 px left of the plot area (its rectangle misses it), event 1 on its edge.
    Window(form, -6, 6);
    QVERIFY(!gPointIsAbsorber[0]);
    QVERIFY(!gPointVisible[0]);
    QVERIFY(gPointIsAbsorber[1]);
    QCOMPARE(form.Series1->MarkText(1), QStringLiteral("2"));
}

void TstEventsChart::uncheckedAbsorptionTouchesNothing()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form, Row(2, 0.001)));
    form.chboxShockChartPointAbsorption->setChecked(false);
    form.Series1->SetValueColor(0, Qt::magenta);
    Window(form, 100, 3);
    QCOMPARE(form.Series1->ValueColor(0), QColor(Qt::magenta));
    QCOMPARE(form.Series1->PointerStyleFor(1), TPointerStyle::Circle);
    QCOMPARE(form.Series1->MarkText(0), QString());
}

void TstEventsChart::alarmColoursAtTheLimits()
{
    NavigatorMission m;
    m.SampleDays = {0.0, 6.0};
    m.Peaks = {{1, 6.0f}, {2, 5.99f}, {3, 2.0f}, {4, 4.0f}, {5, 7.0f}};
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form, m));
    form.dxBarSpinAlarmAccMin->SetValue(2);
    form.dxBarSpinAlarmAccMax->SetValue(6);
    form.actAlarmSet->setChecked(true);
    MoveBand(form, Day(0), Day(6));
    form.Chart1->Repaint();
    const QList<QColor> expected{kRed, kGreen, kRed, kGreen, kRed};
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(form.Series1->ValueColor(i), expected[i]);

    form.actAlarmSet->setChecked(false);
    form.Chart1->Repaint();
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(form.Series1->ValueColor(i), kNoAlarm);
}

void TstEventsChart::filterModeHidesFailingPoints()
{
    NavigatorMission m;
    m.SampleDays = {0.0, 5.0};
    m.Peaks = {{1, 7.0f}, {2, 3.0f}, {3, 8.0f}, {4, 2.0f}};
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form, m));
    MoveBand(form, Day(0), Day(5));
    QCOMPARE(gFilteredEventIDs, (QList<int>{0, 2})); // at or above 6 g
    form.actFilterActive->setChecked(true);
    form.Chart1->Repaint();
    for (int i = 0; i < 4; ++i) {
        const TPointerStyle expected = (i == 0 || i == 2) ? TPointerStyle::Circle : TPointerStyle::Nothing;
        QCOMPARE(form.Series1->PointerStyleFor(i), expected);
        QCOMPARE(form.Series1->Pointer().HorizSize, 4);
        QCOMPARE(form.SeriesNavShocks->PointerStyleFor(i), expected);
    }
    form.actFilterActive->setChecked(false);
    form.Chart1->Repaint();
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(form.Series1->PointerStyleFor(i), TPointerStyle::Circle);
        QCOMPARE(form.SeriesNavShocks->PointerStyleFor(i), form.Series1->Pointer().Style);
    }
}

void TstEventsChart::chartOnlyPageIsNotSynced()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form, Row(3, 0.5)));
    MoveBand(form, Day(0.5), Day(1.5));
    form.Chart1->Repaint();
    QVERIFY(!form.NavigatorBandUnSyncedView->Active());

    form.btnToolsNavigatorFwdEvents->click();
    QCOMPARE(form.Chart1->BottomAxis()->Minimum(), Day(1.5));
    QCOMPARE(form.Chart1->BottomAxis()->Maximum(), Day(2.5));
    QCOMPARE(form.NavigatorBand->StartValue(), Day(0.5));
    QVERIFY(form.NavigatorBandUnSyncedView->Active());
    QCOMPARE(form.NavigatorBandUnSyncedView->StartValue(), Day(1.5));
    QCOMPARE(form.NavigatorBandUnSyncedView->EndValue(), Day(2.5));

    // A millisecond off the band is enough.
    form.Chart1->BottomAxis()->SetMinMax(Day(0.5), Day(1.5) + Seconds(0.001));
    form.Chart1->Repaint();
    QVERIFY(form.NavigatorBandUnSyncedView->Active());

    // The band moved: the chart shows it again.
    MoveBand(form, Day(0.6), Day(1.6));
    form.Chart1->Repaint();
    QVERIFY(!form.NavigatorBandUnSyncedView->Active());

    // While a file loads the badge is left alone.
    gBusy = true;
    form.btnToolsNavigatorRwdEvents->click();
    QVERIFY(!form.NavigatorBandUnSyncedView->Active());
    gBusy = false;
}

void TstEventsChart::clickingAPointSelectsItsEvent()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form, Row(3, 0.5)));
    MoveBand(form, Day(0.5), Day(2.5));
    form.Chart1->Repaint();
    QCOMPARE(gSelectedEventIndex, 0);
    const QPoint at(qRound(form.Series1->CalcXPos(2)), qRound(form.Series1->CalcYPos(2)));
    QTest::mouseClick(form.Chart1, Qt::LeftButton, {}, at);
    QCOMPARE(gSelectedEventIndex, 2);
    QCOMPARE(form.ClientDataSet4->FieldByName(QStringLiteral("ID")).AsInteger(), 2);
    QCOMPARE(form.CLDS->FieldByName(QStringLiteral("ID")).AsInteger(), 2);
    QCOMPARE(form.ChartLineShock->Value(), form.Series1->XValue(2));
    QCOMPARE(form.NavigatorBand->StartValue(), Day(0.5));
}

void TstEventsChart::copyChartMenuItems()
{
    TQelMainForm form;
    QStringList captions;
    for (QAction *a : form.radmnuEventsCopyChart->actions())
        captions << a->text();
    QCOMPARE(captions, (QStringList{"Copy to Clipboard", "Save as Image", "Export CSV", "Export XLSX"}));
}

void TstEventsChart::informationLineOnlyRightOfAnEvent()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form, Row(3, 0.5)));
    MoveBand(form, Day(0.5), Day(2.5));
    form.actShockEventsToolsIndicator->setChecked(true);
    // The line is written from 60 px right of the chart's left edge, 18 px below its top.
    const QRect line(60, 18, 300, 14);

    form.Chart1ToolValueCursor->SetXValue(Day(0.7)); // left of every event
    const int without = DarkPixels(form.Chart1->RenderToImage(), line);
    QVERIFY(form.Chart1ToolValueCursor->Active());
    form.Chart1ToolValueCursor->SetXValue(Day(1.7)); // right of events 0 and 1
    const int with = DarkPixels(form.Chart1->RenderToImage(), line);
    QVERIFY2(with > without + 50, qPrintable(QStringLiteral("%1 / %2").arg(with).arg(without)));

    // The cursor's time shows while the cursor was moved within the last minute.
    QVERIFY(form.Chart1ToolValueCursor->AxisAnnotationActive());
}

void TstEventsChart::noShockDataBox()
{
    NavigatorMission m;
    m.SampleDays = {0.0, 1.0, 2.0};
    TQelMainForm form;
    form.show();
    QVERIFY(LoadThroughDialog(form, Dlg, m.Save(FilePath("noshock.kvibex"))));
    QVERIFY(gNoShockData);
    // The Shock view is not offered for such a file; the chart is put in front to see its box.
    form.actSetViewShock->setChecked(true);
    form.MainPanel->setCurrentWidget(form.MainShockPanel);
    QTest::qWait(0);
    form.Chart1->Repaint();
    const QRect plot = form.Chart1->ChartRect();
    const QRect text(plot.left() + (plot.width() - 450) / 2, plot.top() + (plot.height() - 16) / 2, 450, 20);
    const int with = DarkPixels(form.Chart1->RenderToImage(), text);
    gNoShockData = false;
    const int without = DarkPixels(form.Chart1->RenderToImage(), text);
    QVERIFY2(with > without + 100, qPrintable(QStringLiteral("%1 / %2").arg(with).arg(without)));
}

void TstEventsChart::repaintTimerRedrawsTheShownCharts()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form, Row(3, 0.5)));
    QVERIFY(form.ChartRepaintTimer->isActive());
    QCOMPARE(form.ChartRepaintTimer->interval(), 1000);
    MoveBand(form, Day(0.5), Day(1.5));
    form.Chart1->Repaint();
    // The chart's span changed without a draw: only a redraw of the events chart shows it.
    form.Chart1->BottomAxis()->SetMinMax(Day(0.6), Day(1.5));
    gBusy = true;
    form.ChartRepaintTimerTimer();
    gBusy = false;
    QVERIFY(!form.NavigatorBandUnSyncedView->Active());
    form.actShockShowEvents->setChecked(false);
    form.ChartRepaintTimerTimer();
    QVERIFY(!form.NavigatorBandUnSyncedView->Active());
    form.actShockShowEvents->setChecked(true);
    form.ChartRepaintTimerTimer();
    QVERIFY(form.NavigatorBandUnSyncedView->Active());
}

QTEST_MAIN(TstEventsChart)
#include "tst_shock_eventschart.moc"
