// Moves of the navigator band on a loaded mission: the interval actions with calendar months, the
// steps, the sensors chart's jumps, dragging and resizing with their clamps, the whole/previous
// toggle, Sync View, and the navigator layouts of Hide Sensors and Hide Shocks.
#include "app/navigator/NavigatorMission.h"

#include "platform/ribbon/TRibbon.h"

#include <QMenu>
#include <QToolButton>

class TstNavigator : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    void init()
    {
        SetUp();
        ResetNavigatorState();
    }
    void cleanup() { TearDown(); }

    void intervalActionsSetTheBand_data();
    void intervalActionsSetTheBand();
    void intervalActionsNeedEventPointsStepsDoNot();
    void stepsKeepTheBandInsideTheRange();
    void draggingClampsTheBand_data();
    void draggingClampsTheBand();
    void draggingRightOfTheAxisLeavesAMinute();
    void resizingAcrossGivesOneMinuteInsideTheRange();
    void mouseDragAndResizeOfTheBand();
    void wholePreviousToggle();
    void sensorsJumpStepsOrPages();
    void syncViewTakesTheChartsSpan();
    void layoutsOfHideShocksAndHideSensors();

  private:
    // A mission of `days` days (temperature at its two ends) with events at days 1 and days / 2.
    bool Load(TQelMainForm &form, double days, const QString &name = QStringLiteral("nav.kvibex"))
    {
        NavigatorMission m;
        m.SampleDays = {0.0, days};
        m.Peaks = {{days * 0.1, 7.0f}, {days * 0.5, 3.0f}};
        if (!LoadThroughDialog(form, Dlg, m.Save(FilePath(name))))
            return false;
        form.actSetViewShock->trigger();
        return true;
    }
};

void TstNavigator::intervalActionsSetTheBand_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("expectedStart");
    QTest::addColumn<double>("expectedEnd");
    // A 200-day mission from 2024-08-22 (day 0) to 2025-03-10 (day 200).
    QTest::newRow("minute") << "actNavSetIntMin" << 10.0 << 10.0 << 10.0 + 1.0 / 1440;
    QTest::newRow("hour") << "actNavSetIntHour" << 10.0 << 10.0 << 10.0 + 1.0 / 24;
    QTest::newRow("day") << "actNavSetIntDay" << 10.0 << 10.0 << 11.0;
    QTest::newRow("day with exactly a day left") << "actNavSetIntDay" << 199.0 << 199.0 << 200.0;
    QTest::newRow("week near the end") << "actNavSetIntWeek" << 198.0 << 193.0 << 200.0;
    // 2025-01-31 plus a month is 2025-02-28.
    QTest::newRow("month over a month end") << "actNavSetIntMonth" << 162.0 << 162.0 << 190.0;
    // Too little left: the band ends at 2025-03-10 and starts a calendar month before, 2025-02-10.
    QTest::newRow("month near the end") << "actNavSetIntMonth" << 190.0 << 172.0 << 200.0;
    QTest::newRow("year on a shorter mission") << "actNavSetIntYear" << 10.0 << 0.0 << 200.0;
    QTest::newRow("all") << "actNavSetIntAll" << 50.0 << 0.0 << 200.0;
}

void TstNavigator::intervalActionsSetTheBand()
{
    QFETCH(QString, action);
    QFETCH(double, start);
    QFETCH(double, expectedStart);
    QFETCH(double, expectedEnd);
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form, 200.0));
    MoveBand(form, Day(start), Day(start + 0.5));
    gNavigatorWholeRange = true;
    // The interval menu offers the seven actions in order.
    const QList<QAction *> items = form.radmnuNavigatorInterval->actions();
    QCOMPARE(items.size(), 7);
    QCOMPARE(items.first()->text(), QStringLiteral("Minute"));
    QCOMPARE(items.last()->text(), QStringLiteral("All"));

    form.findChild<QAction *>(action)->trigger();

    QVERIFY2(SameTime(form.NavigatorBand->StartValue(), Day(expectedStart)),
             qPrintable(
                 QString::number(form.NavigatorBand->StartValue() - ChartsMission::StartDateTime(), 'f', 9)));
    QVERIFY2(
        SameTime(form.NavigatorBand->EndValue(), Day(expectedEnd)),
        qPrintable(QString::number(form.NavigatorBand->EndValue() - ChartsMission::StartDateTime(), 'f', 9)));
    // Shading and the working charts follow; a move by the form's code keeps the whole-range memory.
    QCOMPARE(form.NavigatorBandLeft->EndValue(), form.NavigatorBand->StartValue());
    QCOMPARE(form.NavigatorBandRight->StartValue(), form.NavigatorBand->EndValue());
    for (TChart *c : {form.Chart1, form.ChartAllSensors, form.Chart20}) {
        QCOMPARE(c->BottomAxis()->Minimum(), form.NavigatorBand->StartValue());
        QCOMPARE(c->BottomAxis()->Maximum(), form.NavigatorBand->EndValue());
    }
    QVERIFY(gNavigatorWholeRange);
}

void TstNavigator::intervalActionsNeedEventPointsStepsDoNot()
{
    NavigatorMission m;
    m.SampleDays = {0.0, 5.0, 10.0};
    TQelMainForm form;
    form.show();
    QVERIFY(LoadThroughDialog(form, Dlg, m.Save(FilePath("noevents.kvibex"))));
    QCOMPARE(form.Series1->Count(), 0);
    MoveBand(form, Day(2), Day(4));
    for (QAction *a : form.radmnuNavigatorInterval->actions()) {
        a->trigger();
        QCOMPARE(form.NavigatorBand->StartValue(), Day(2));
        QCOMPARE(form.NavigatorBand->EndValue(), Day(4));
    }
    form.actNavFwd->trigger();
    QVERIFY(SameTime(form.NavigatorBand->StartValue(), Day(4)));
    QVERIFY(SameTime(form.NavigatorBand->EndValue(), Day(6)));
}

void TstNavigator::stepsKeepTheBandInsideTheRange()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form, 200.0));
    const struct
    {
        bool forward;
        double start, end, expectedStart, expectedEnd;
    } cases[] = {
        {true, 10, 12, 12, 14},
        {true, 195, 198, 197, 200}, // less than a width left: ends at the range's end, same width
        {false, 10, 12, 8, 10},
        {false, 1, 4, 0, 3}, // starts at the range's start, same width
    };
    for (const auto &c : cases) {
        MoveBand(form, Day(c.start), Day(c.end));
        (c.forward ? form.btnToolsNavigatorFwd : form.btnToolsNavigatorRwd)->click();
        QVERIFY(SameTime(form.NavigatorBand->StartValue(), Day(c.expectedStart)));
        QVERIFY(SameTime(form.NavigatorBand->EndValue(), Day(c.expectedEnd)));
        QCOMPARE(form.Chart1->BottomAxis()->Minimum(), form.NavigatorBand->StartValue());
        QCOMPARE(form.NavigatorBandRight->StartValue(), form.NavigatorBand->EndValue());
    }
}

void TstNavigator::draggingClampsTheBand_data()
{
    QTest::addColumn<double>("missionSeconds");
    QTest::addColumn<double>("shortening");
    QTest::newRow("10 days") << 864000.0 << 864.0;
    QTest::newRow("one hour") << 3600.0 << 4.0;
    QTest::newRow("10 minutes") << 600.0 << 1.0;
    QTest::newRow("1500 s") << 1500.0 << 2.0;
    QTest::newRow("2500 s, half to even") << 2500.0 << 2.0;
}

void TstNavigator::draggingClampsTheBand()
{
    QFETCH(double, missionSeconds);
    QFETCH(double, shortening);
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form, Seconds(missionSeconds)));
    gNavigatorWholeRange = true;
    // Dragged past the left end: put at the start and shortened.
    const double width = Seconds(missionSeconds) / 4;
    UserDragsBand(form, Day(-width / 2), Day(width / 2));
    QCOMPARE(form.NavigatorBand->StartValue(), form.ChartNavigator->BottomAxis()->Minimum());
    QVERIFY(SameTime(form.NavigatorBand->StartValue(), Day(0)));
    QVERIFY2(SameTime(form.NavigatorBand->EndValue(), Day(width - Seconds(shortening))),
             qPrintable(QString::number((form.NavigatorBand->EndValue() - Day(width)) * 86400, 'f', 4)));
    QCOMPARE(form.ChartAllSensors->BottomAxis()->Minimum(), form.NavigatorBand->StartValue());
    QCOMPARE(form.Chart20->BottomAxis()->Maximum(), form.NavigatorBand->EndValue());
    // A move by the user forgets the whole-range memory.
    QVERIFY(!gNavigatorWholeRange);
}

void TstNavigator::draggingRightOfTheAxisLeavesAMinute()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form, 10.0));
    UserDragsBand(form, Day(11), Day(12));
    QVERIFY(SameTime(form.NavigatorBand->EndValue(), Day(10)));
    QVERIFY(SameTime(form.NavigatorBand->StartValue(), Day(10) - Seconds(60)));
    // The hatched view band goes with every band move.
    form.NavigatorBandUnSyncedView->SetActive(true);
    UserDragsBand(form, Day(3), Day(4));
    QVERIFY(!form.NavigatorBandUnSyncedView->Active());
    QCOMPARE(form.NavigatorBand->StartValue(), Day(3));
}

void TstNavigator::resizingAcrossGivesOneMinuteInsideTheRange()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form, 10.0));
    const double tmax = form.ChartNavigator->BottomAxis()->Maximum();
    const struct
    {
        double start, end, expectedStart, expectedEnd;
    } cases[] = {
        {Day(5), Day(5) + Seconds(10), Day(5), Day(5) + Seconds(10)},       // narrow but not crossed: kept
        {Day(5), Day(5) - Seconds(10), Day(5), Day(5) + Seconds(60)},       // crossed: one minute
        {tmax - Seconds(30), tmax - Seconds(40), tmax - Seconds(60), tmax}, // crossed near the end
        {Day(0) + Seconds(5), Day(-1), Day(0) + Seconds(5), Day(0) + Seconds(65)},
    };
    for (const auto &c : cases) {
        form.NavigatorBand->SetStartValue(c.start);
        form.NavigatorBand->SetEndValue(c.end);
        form.NavigatorBand->DoResizing(form.NavigatorBand);
        QVERIFY(SameTime(form.NavigatorBand->StartValue(), c.expectedStart));
        QVERIFY(SameTime(form.NavigatorBand->EndValue(), c.expectedEnd));
    }
    // The resize ends: the working charts take the band.
    form.NavigatorBand->DoResized(form.NavigatorBand);
    QCOMPARE(form.Chart1->BottomAxis()->Minimum(), form.NavigatorBand->StartValue());
    QCOMPARE(form.ChartAllSensors->BottomAxis()->Maximum(), form.NavigatorBand->EndValue());
}

void TstNavigator::mouseDragAndResizeOfTheBand()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form, 10.0));
    MoveBand(form, Day(2), Day(4));
    form.ChartNavigator->Repaint();
    gNavigatorWholeRange = true;
    TChartAxis *axis = form.ChartNavigator->BottomAxis();
    const int y = form.ChartNavigator->ChartRect().center().y();
    const auto px = [&](double t) { return QPoint(qRound(axis->CalcPosValue(t)), y); };

    // The body dragged three days to the left: put at the range's start, 864 s shorter.
    QTest::mousePress(form.ChartNavigator, Qt::LeftButton, {}, px(Day(3)));
    QTest::mouseMove(form.ChartNavigator, px(Day(0)));
    QTest::mouseRelease(form.ChartNavigator, Qt::LeftButton, {}, px(Day(0)));
    QVERIFY(SameTime(form.NavigatorBand->StartValue(), Day(0)));
    QVERIFY(SameTime(form.NavigatorBand->EndValue(), Day(2) - Seconds(864)));
    QCOMPARE(form.Chart1->BottomAxis()->Minimum(), form.NavigatorBand->StartValue());
    QVERIFY(!gNavigatorWholeRange);

    // The end edge dragged across the start: one minute wide; on release the charts take the band.
    MoveBand(form, Day(4), Day(6));
    form.ChartNavigator->Repaint();
    QTest::mousePress(form.ChartNavigator, Qt::LeftButton, {}, px(Day(6)));
    QTest::mouseMove(form.ChartNavigator, px(Day(3)));
    QVERIFY(SameTime(form.NavigatorBand->StartValue(), Day(4)));
    QVERIFY(SameTime(form.NavigatorBand->EndValue(), Day(4) + Seconds(60)));
    QTest::mouseRelease(form.ChartNavigator, Qt::LeftButton, {}, px(Day(3)));
    QCOMPARE(form.Chart1->BottomAxis()->Minimum(), form.NavigatorBand->StartValue());
    QCOMPARE(form.ChartAllSensors->BottomAxis()->Maximum(), form.NavigatorBand->EndValue());
}

void TstNavigator::wholePreviousToggle()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form, 10.0));
    const double tmin = form.ChartNavigator->BottomAxis()->Minimum();
    const double tmax = form.ChartNavigator->BottomAxis()->Maximum();
    MoveBand(form, Day(2), Day(3));

    form.btnToolsNavigatorMaxReturn->click();
    QVERIFY(gNavigatorWholeRange);
    QCOMPARE(form.NavigatorBand->StartValue(), tmin);
    QCOMPARE(form.NavigatorBand->EndValue(), tmax);
    QCOMPARE(form.Chart1->BottomAxis()->Maximum(), tmax);

    form.btnToolsNavigatorMaxReturn->click();
    QVERIFY(!gNavigatorWholeRange);
    QCOMPARE(form.NavigatorBand->StartValue(), Day(2));
    QCOMPARE(form.NavigatorBand->EndValue(), Day(3));

    // Widened, then moved by the user: the next click widens again.
    form.btnToolsNavigatorMaxReturn->click();
    UserDragsBand(form, Day(4), Day(5));
    form.btnToolsNavigatorMaxReturn->click();
    QVERIFY(gNavigatorWholeRange);
    QCOMPARE(form.NavigatorBand->StartValue(), tmin);
    form.btnToolsNavigatorMaxReturn->click();
    QCOMPARE(form.NavigatorBand->StartValue(), Day(4));
    QCOMPARE(form.NavigatorBand->EndValue(), Day(5));
}

void TstNavigator::sensorsJumpStepsOrPages()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form, 10.0));
    form.actSetViewOverview->trigger();
    QVERIFY(form.actSetViewOverview->isChecked());
    MoveBand(form, Day(2), Day(3));

    // The sensors chart shows the band: the jump steps the band.
    form.btnToolsNavigatorFwdSensors->click();
    QVERIFY(SameTime(form.NavigatorBand->StartValue(), Day(3)));
    QVERIFY(SameTime(form.NavigatorBand->EndValue(), Day(4)));
    QCOMPARE(form.ChartAllSensors->BottomAxis()->Minimum(), form.NavigatorBand->StartValue());

    // The sensors chart shows its own span: the jumps page it and leave the band.
    form.ChartAllSensors->BottomAxis()->SetMinMax(Day(5), Day(7));
    form.btnToolsNavigatorFwdSensors->click();
    QCOMPARE(form.ChartAllSensors->BottomAxis()->Minimum(), Day(7));
    QCOMPARE(form.ChartAllSensors->BottomAxis()->Maximum(), Day(9));
    form.btnToolsNavigatorRwdSensors->click();
    QCOMPARE(form.ChartAllSensors->BottomAxis()->Minimum(), Day(5));
    QCOMPARE(form.ChartAllSensors->BottomAxis()->Maximum(), Day(7));
    QVERIFY(SameTime(form.NavigatorBand->StartValue(), Day(3)));

    // While a file loads only the forward jump acts.
    gBusy = true;
    form.btnToolsNavigatorRwdSensors->click();
    QCOMPARE(form.ChartAllSensors->BottomAxis()->Minimum(), Day(5));
    form.btnToolsNavigatorFwdSensors->click();
    QCOMPARE(form.ChartAllSensors->BottomAxis()->Minimum(), Day(7));
    gBusy = false;
}

void TstNavigator::syncViewTakesTheChartsSpan()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form, 10.0));
    MoveBand(form, Day(2), Day(3));

    // Report view: nothing happens.
    form.actSetViewReport->trigger();
    form.Chart1->BottomAxis()->SetMinMax(Day(4), Day(6));
    form.ActNavSyncView->trigger();
    QCOMPARE(form.NavigatorBand->StartValue(), Day(2));

    // Shock view: from the plot area's left edge to 10 pixels left of its right edge.
    form.actSetViewShock->trigger();
    form.Chart1->BottomAxis()->SetMinMax(Day(4), Day(6));
    form.Chart1->Repaint();
    TChartAxis *axis = form.Chart1->BottomAxis();
    const QRect plot = form.Chart1->ChartRect();
    const double perPixel = 2.0 / plot.width();
    const double insetEnd = axis->CalcPosPoint(plot.right() - 10);
    gNavigatorWholeRange = true;
    form.ActNavSyncView->trigger();
    QVERIFY(std::fabs(form.NavigatorBand->StartValue() - Day(4)) <= perPixel);
    QCOMPARE(form.NavigatorBand->EndValue(), insetEnd);
    QVERIFY(form.NavigatorBand->EndValue() < Day(6) - 9 * perPixel);
    // A move made by the form itself keeps the whole-range memory.
    QVERIFY(gNavigatorWholeRange);
    QCOMPARE(form.Chart1->BottomAxis()->Minimum(), form.NavigatorBand->StartValue());
}

void TstNavigator::layoutsOfHideShocksAndHideSensors()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form, 10.0));
    // The mission has a temperature channel and two events: sensors and shocks shown.
    QVERIFY(form.actNavSensors->isChecked());
    QVERIFY(form.actNavShocks->isChecked());
    TChart *nav = form.ChartNavigator;

    form.actNavShocks->trigger(); // shocks hidden, sensors shown
    QCOMPARE(form.SeriesNavShocks->Transparency(), 100);
    QVERIFY(form.SeriesNavShocks->Active());
    QCOMPARE(nav->CustomAxes().at(4)->StartPosition(), 0.0);
    QVERIFY(!nav->LegendVisible());
    QCOMPARE(nav->Margins().left(), 25);
    QCOMPARE(nav->Margins().bottom(), 20);
    QCOMPARE(form.ChartNavShockBand->Transparency(), 100);
    QVERIFY(!form.ChartCursorShockNav->Active() && !form.ChartNavShockBand->Active() &&
            !form.ChartTool19->Active());

    form.actNavSensors->trigger(); // both hidden
    QVERIFY(!nav->BottomAxis()->LabelsVisible());
    QCOMPARE(nav->Margins().bottom(), 0);
    QVERIFY(!form.SeriesNavTemp->Active());
    QVERIFY(form.SeriesNavShocks->Active());

    form.actNavShocks->trigger(); // shocks shown alone, over the whole height
    QCOMPARE(form.SeriesNavShocks->Transparency(), 0);
    QVERIFY(nav->BottomAxis()->LabelsVisible());
    QCOMPARE(nav->LeftAxis()->StartPosition(), 0.0);
    QCOMPARE(nav->LeftAxis()->EndPosition(), 100.0);
    QVERIFY(form.ChartTool19->Active());
    QVERIFY(!form.SeriesNavTemp->Active());

    form.actNavSensors->trigger(); // both shown again
    QVERIFY(form.SeriesNavTemp->Active());
    QVERIFY(nav->LegendVisible());
    QCOMPARE(nav->LeftAxis()->EndPosition(), 15.0);
    QCOMPARE(nav->CustomAxes().at(0)->StartPosition(), 20.0);
    QCOMPARE(nav->Margins().left(), 65);
    QCOMPARE(form.ChartNavShockBand->Transparency(), 0);
}

QTEST_MAIN(TstNavigator)
#include "tst_navigator_band.moc"
