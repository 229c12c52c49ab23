// The Shock view's actions and tools on the real window: start states and captions, axis locks,
// zoom buttons, panels shown and hidden, colour galleries, and the sync of the navigator band with the
// events chart.
#include "app/navigator/NavigatorMission.h"

#include "platform/chart/TChartGrid.h"
#include "platform/gallery/TColorGallery.h"
#include "platform/ribbon/TRibbon.h"

#include <QCheckBox>
#include <QMenu>
#include <QToolButton>

namespace {
// Builds a mission of seven sample days, 0 to 6, with peaks on days 1, 2 and 3. The peaks lie well
// inside the sampled days, so a test can narrow an axis or move the band around them and stay in
// range.
NavigatorMission ThreeEvents()
{
    NavigatorMission m;
    for (int d = 0; d <= 6; ++d)
        m.SampleDays.push_back(d);
    m.Peaks = {{1, 7.0f}, {2, 3.0f}, {3, 8.0f}};
    return m;
}

// One axis's limits at one moment. Tests take a copy before an operation and compare it with the
// axis afterwards.
struct AxisSpan
{
    double min, max;
    // Compares exactly, with no tolerance: a step back or a reset must restore the very same
    // doubles, and a locked axis must not drift by even a rounding error.
    bool operator==(const AxisSpan &o) const { return min == o.min && max == o.max; }
};

AxisSpan SpanOf(TChartAxis *axis)
{
    return {axis->Minimum(), axis->Maximum()};
}

// A rectangle in the middle of the chart's plot area, as a mouse drag draws it.
QRect InnerRect(TChart *chart)
{
    // Starts a quarter in from the left and top and covers half of each side. With a plot 400 px
    // wide at left 50, the rectangle runs 200 px from x = 150. ChartRect is read on each call, so
    // repeated zooms use the current plot area.
    const QRect plot = chart->ChartRect();
    return QRect(plot.left() + plot.width() / 4, plot.top() + plot.height() / 4, plot.width() / 2,
                 plot.height() / 2);
}
} // namespace

class TstShockTools : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    void init()
    {
        SetUp();
        // init runs before each test function, so every test starts from reset navigator state.
        // syncWithNavigator, for one, changes gNavigatorWholeRange, which is not a member of the
        // form and so does not go away with it.
        ResetNavigatorState();
    }
    void cleanup() { TearDown(); }

    void actionsStartAndReturnAfterTwoExecutes();
    void accelerationAxisLock();
    void zoomButtonsStepBackAndReset();
    void panelsFollowTheirActions();
    void colourGalleries();
    void syncWithNavigator();

  private:
    // Loads the three-event mission through the file dialog and then switches to the Shock view.
    // It returns a bool because QVERIFY leaves its function with a plain return and can't be used
    // here; callers must wrap the call in QVERIFY, or a failed load goes unnoticed.
    bool Load(TQelMainForm &form)
    {
        if (!LoadThroughDialog(form, Dlg, ThreeEvents().Save(FilePath("three.kvibex"))))
            return false;
        form.actSetViewShock->trigger();
        return form.actSetViewShock->isChecked();
    }
};

// Runs on a form that is neither shown nor loaded with a mission, so the start states and captions
// checked here depend on no data. Each action is triggered twice, and the second trigger must
// restore both the check state and the caption.
void TstShockTools::actionsStartAndReturnAfterTwoExecutes()
{
    TQelMainForm form;
    // The start state has a column of its own because the caption doesn't give it away: a checked
    // Show action reads "Hide X", the checked mouse lock reads "Lock Indicator", and Events and
    // Table keep one caption in both states.
    const struct
    {
        QAction *action;
        bool checked;
        const char *start;
        const char *after;
    } cases[] = {{form.actShockShowX, true, "Hide X", "Show X"},
                 {form.actShockShowY, true, "Hide Y", "Show Y"},
                 {form.actShockShowZ, true, "Hide Z", "Show Z"},
                 {form.actShockShowTotal, false, "Show Total", "Hide Total"},
                 {form.actShockShowPoints, true, "Hide Points", "Show Points"},
                 {form.actShockShowNearest, false, "Show Nearest", "Hide Nearest"},
                 {form.actShockToolsIndicator, true, "Hide Indicator", "Show Indicator"},
                 {form.actShockIndicatorMouseLock, true, "Lock Indicator", "Unlock Indicator"},
                 {form.actShockGAxisLock, true, "Unlock Acc. Axis", "Lock Acc. Axis"},
                 {form.actShockEventsGAxisLock, true, "Unlock Acc. Axis", "Lock Acc. Axis"},
                 {form.actShockShowEvents, true, "Events", "Events"},
                 {form.actShockShowTable, false, "Table", "Table"}};
    for (const auto &c : cases) {
        // Kept in a local so that the character data handed to QVERIFY2 stays alive, and so a
        // failure names the action that caused it.
        const QByteArray name = c.action->objectName().toLatin1();
        QVERIFY2(c.action->isChecked() == c.checked, name);
        QCOMPARE(c.action->text(), QLatin1String(c.start));
        c.action->trigger();
        QVERIFY2(c.action->isChecked() != c.checked, name);
        QCOMPARE(c.action->text(), QLatin1String(c.after));
        c.action->trigger();
        QVERIFY2(c.action->isChecked() == c.checked, name);
        QCOMPARE(c.action->text(), QLatin1String(c.start));
    }
    // The events indicator: the menu button's caption changes, the action's own does not.
    const QString own = form.actShockEventsToolsIndicator->text();
    QVERIFY(form.actShockEventsToolsIndicator->isChecked());
    QCOMPARE(form.barbtnShockEventsToolsIndicator->text(), QStringLiteral("Hide Indicator"));
    form.barbtnShockEventsToolsIndicator->trigger();
    QVERIFY(!form.actShockEventsToolsIndicator->isChecked());
    QVERIFY(!form.barbtnShockEventsToolsIndicator->isChecked());
    QCOMPARE(form.barbtnShockEventsToolsIndicator->text(), QStringLiteral("Show Indicator"));
    QCOMPARE(form.actShockEventsToolsIndicator->text(), own);
    // A menu button runs its action once and mirrors it.
    form.barbtnShockToolsNearest->trigger();
    // The loop above left this action unchecked after its two triggers. Had the menu button run it
    // twice, it would be unchecked again here.
    QVERIFY(form.actShockShowNearest->isChecked());
    QVERIFY(form.barbtnShockToolsNearest->isChecked());
    QCOMPARE(form.barbtnShockToolsNearest->text(), QStringLiteral("Hide Nearest"));
    QVERIFY(Dlg->Messages.isEmpty());
}

// Each chart has a lock action of its own. The events chart is tested by really zooming it, locked
// and unlocked; for Chart2 only the zoom and panning directions are checked, through one full
// cycle of its lock.
void TstShockTools::accelerationAxisLock()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form));
    QCOMPARE(form.Chart2->ZoomDir(), TChart::ZoomDirection::Horizontal);
    QCOMPARE(form.Chart1->ZoomDir(), TChart::ZoomDirection::Horizontal);

    // Locked: a drag on the events chart zooms the time axis only.
    form.Chart1->Repaint();
    // This span serves twice: the locked zoom must leave the left axis equal to it, and the later
    // unlocked zoom must make it differ.
    const AxisSpan left = SpanOf(form.Chart1->LeftAxis());
    const AxisSpan bottom = SpanOf(form.Chart1->BottomAxis());
    form.Chart1->ZoomRect(InnerRect(form.Chart1));
    QCOMPARE(SpanOf(form.Chart1->LeftAxis()), left);
    QVERIFY(!(SpanOf(form.Chart1->BottomAxis()) == bottom));
    // Takes back the locked zoom, so that the unlocked one doesn't start from an already narrowed
    // time axis.
    form.cxButtonEventsZoomReset->click();

    // Unlocked: both axes zoom.
    form.actShockEventsGAxisLock->trigger();
    QCOMPARE(form.Chart1->ZoomDir(), TChart::ZoomDirection::Both);
    QCOMPARE(form.Chart1->PanningDirection(), TChart::ZoomDirection::Both);
    form.Chart1->ZoomRect(InnerRect(form.Chart1));
    QVERIFY(!(SpanOf(form.Chart1->LeftAxis()) == left));

    form.actShockGAxisLock->trigger();
    QCOMPARE(form.Chart2->ZoomDir(), TChart::ZoomDirection::Both);
    QCOMPARE(form.Chart2->PanningDirection(), TChart::ZoomDirection::Both);
    form.actShockGAxisLock->trigger();
    QCOMPARE(form.Chart2->ZoomDir(), TChart::ZoomDirection::Horizontal);
    QCOMPARE(form.Chart2->PanningDirection(), TChart::ZoomDirection::Horizontal);
}

void TstShockTools::zoomButtonsStepBackAndReset()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form));
    const struct
    {
        // Pairs each chart with its own Back and Reset buttons, so both pairs go through the same
        // steps.
        TChart *chart;
        QToolButton *back, *reset;
    } charts[] = {{form.Chart1, form.cxButtonEventsZoomBack, form.cxButtonEventsZoomReset},
                  {form.Chart2, form.btnToolsShockZoomBack, form.btnToolsShockZoomReset}};
    for (const auto &c : charts) {
        const QByteArray name = c.chart->objectName().toLatin1();
        c.chart->SetZoomHistory(true);
        c.chart->Repaint();
        const AxisSpan unzoomed = SpanOf(c.chart->BottomAxis());
        // levels[i] holds the bottom axis after i + 1 zooms; the unzoomed span is kept apart.
        QList<AxisSpan> levels;
        for (int i = 0; i < 3; ++i) {
            c.chart->ZoomRect(InnerRect(c.chart));
            levels << SpanOf(c.chart->BottomAxis());
        }
        QVERIFY2(c.chart->ZoomLevels() == 3, name);
        c.back->click();
        QVERIFY2(c.chart->ZoomLevels() == 2, name);
        // Going from three levels to two must show the span after the second zoom, which is
        // levels[1].
        QVERIFY2(SpanOf(c.chart->BottomAxis()) == levels[1], name);
        // Two levels are still open here, so the reset has to drop both at once, where Back would
        // drop one.
        c.reset->click();
        QVERIFY2(!c.chart->IsZoomed(), name);
        QVERIFY2(SpanOf(c.chart->BottomAxis()) == unzoomed, name);
        QVERIFY2(c.chart->ZoomHistory(), name); // switched on again
        // A step back with nothing zoomed changes nothing.
        c.back->click();
        QVERIFY2(SpanOf(c.chart->BottomAxis()) == unzoomed, name);
    }
}

void TstShockTools::panelsFollowTheirActions()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form));
    // isHidden reads the widget's own flag, while isVisible also needs every ancestor to be shown.
    // That is why the form is shown and the Shock view opened before either is checked.
    QVERIFY(form.ShockListPanel->isHidden());
    QVERIFY(form.Splitter3->isHidden());
    form.dxBarShockShowTable->click();
    QVERIFY(!form.ShockListPanel->isHidden());
    QVERIFY(!form.Splitter3->isHidden());
    QVERIFY(form.ChartGrid2->isVisible());

    QVERIFY(form.Chart1->isVisible());
    form.dxBarShockShowEvents->click();
    QVERIFY(form.SelectedEventPanel->isHidden());
    QVERIFY(!form.Chart1->isVisible());
    // Hidden by the button and shown again by the action, so both ways in must work on the same
    // state.
    form.actShockShowEvents->trigger();
    QVERIFY(form.Chart1->isVisible());
}

void TstShockTools::colourGalleries()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form));
    const struct
    {
        QAction *button;
        TColorGallery *gallery;
        TChartSeries *series;
    } cases[] = {{form.barbtnShockColorX, form.clrgalShockX, form.Series2},
                 {form.barbtnShockColorY, form.clrgalShockY, form.Series3},
                 {form.barbtnShockColorZ, form.clrgalShockZ, form.Series4},
                 {form.barbtnShockColorTotal, form.clrgalShockTotal, form.Series17}};
    for (const auto &c : cases) {
        QVERIFY(c.gallery->isHidden());
        c.button->trigger();
        QVERIFY(!c.gallery->isHidden());
        // The gallery is 184 px wide and starts 186 px before its parent's right edge, which
        // leaves a 2 px margin: in a parent 1000 px wide it covers 814 to 998.
        QCOMPARE(c.gallery->x(), c.gallery->parentWidget()->width() - 186);
        QCOMPARE(c.gallery->size(), QSize(184, 164));
        // One pick has to do two things: colour the series that belongs to this gallery and close
        // the gallery.
        c.gallery->Pick(QColor(12, 34, 56));
        QCOMPARE(c.series->Color(), QColor(12, 34, 56));
        QVERIFY(c.gallery->isHidden());
    }
    // "Assign Colors" hides a gallery left open.
    form.barbtnShockColorX->trigger();
    form.btnToolsShockColors->click();
    QVERIFY(form.clrgalShockX->isHidden());
    form.radmnuShockColors->close();
}

void TstShockTools::syncWithNavigator()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form));
    MoveBand(form, Day(0.5), Day(2.5));
    // Set by hand so that the check at the end can show that the sync clears it.
    gNavigatorWholeRange = true;
    form.Chart1->BottomAxis()->SetMinMax(Day(1), Day(2));
    form.Chart1->Repaint();
    const QRect plot = form.Chart1->ChartRect();
    // The expected band is worked out before the sync, because the sync changes this axis too. The
    // start is the axis value at the plot's left pixel, the end the value 10 px short of the right
    // edge.
    const double start = form.Chart1->BottomAxis()->CalcPosPoint(plot.left());
    const double end = form.Chart1->BottomAxis()->CalcPosPoint(plot.right() - 10);

    // Asked first; Cancel leaves the band.
    QVERIFY(form.chboxDialogConfirmationsSync->isChecked());
    // The answer must be queued before the click, since the question is asked while the click is
    // being handled.
    Dlg->MessageAnswers.enqueue(mbCancel);
    form.btnToolsShockSyncWNav->click();
    QCOMPARE(Dlg->Messages.size(), 1);
    QCOMPARE(Dlg->Messages[0].Text,
             QStringLiteral("Do you really want to sync the navigator with the currently viewed timespan?"));
    QCOMPARE(Dlg->Messages[0].Buttons, int(mbOK | mbCancel));
    QVERIFY(SameTime(form.NavigatorBand->StartValue(), Day(0.5)));

    // Without the confirmation the band moves at once.
    form.chboxDialogConfirmationsSync->setChecked(false);
    form.btnToolsShockSyncWNav->click();
    // The count is still 1 from the cancelled attempt, so the second click asked nothing.
    QCOMPARE(Dlg->Messages.size(), 1);
    QVERIFY(SameTime(form.NavigatorBand->StartValue(), start));
    QVERIFY(SameTime(form.NavigatorBand->EndValue(), end));
    // Follows from the 10 px inset: the axis runs to day 2, and the band has to stop a little
    // before it.
    QVERIFY(end < Day(2));
    QVERIFY(!gNavigatorWholeRange);
    // The band's resized handler applied the band to the events chart.
    QVERIFY(SameTime(form.Chart1->BottomAxis()->Minimum(), start));
}

QTEST_MAIN(TstShockTools)
#include "tst_shock_tools.moc"
