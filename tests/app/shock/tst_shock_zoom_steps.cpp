// Zooming the selected-event chart and the spectrum chart with the mouse, and stepping back with
// "UnZoom Step": one zoom level per click; the acceleration (and spectrum value) axis stays locked at
// start, so a drag zooms along the time or frequency axis only.
#include "app/ChartsMission.h"

#include "platform/chart/TChart.h"
#include "platform/chart/TChartAxis.h"
#include "platform/ribbon/TRibbon.h"

#include <QCheckBox>
#include <QToolButton>
#include <QtTest>

class TstShockZoomSteps : public QObject, public MainFormFixture
{
    Q_OBJECT
    using Range = QPair<double, double>;

    static Range RangeOf(TChartAxis *a) { return {a->Minimum(), a->Maximum()}; }

    // A drag from the left part of the plot area to the right, as a user zooms in.
    static void DragZoom(TChart *chart, double from, double to)
    {
        const QRect area = chart->ChartRect();
        const QPoint a(area.left() + int(area.width() * from), area.top() + area.height() / 4);
        const QPoint b(area.left() + int(area.width() * to), area.bottom() - area.height() / 4);
        QTest::mousePress(chart, Qt::LeftButton, Qt::NoModifier, a);
        QTest::mouseMove(chart, b);
        QTest::mouseRelease(chart, Qt::LeftButton, Qt::NoModifier, b);
    }

  private slots:
    void init() { SetUp(); }
    void cleanup() { TearDown(); }
    void unzoomStepGoesBackOneLevel_data();
    void unzoomStepGoesBackOneLevel();
};

void TstShockZoomSteps::unzoomStepGoesBackOneLevel_data()
{
    QTest::addColumn<bool>("spectrum");
    QTest::newRow("selected-event chart") << false;
    QTest::newRow("spectrum chart") << true;
}

void TstShockZoomSteps::unzoomStepGoesBackOneLevel()
{
    QFETCH(bool, spectrum);
    ChartsMission m;
    std::vector<std::pair<double, float>> samples;
    for (int i = 0; i < 200; ++i)
        samples.push_back({i * 0.625, float(7.0 + 2.0 * std::sin(i * 0.3) + (i % 7) * 0.1)});
    m.Event(0.4, samples);
    TQelMainForm form;
    form.resize(1200, 900);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Dlg->AnswerOpenWith(m.Save(FilePath(QStringLiteral("zoom.kvibex")), true));
    form.actFileOpen->trigger();
    QVERIFY(WaitForLoad(form));
    QVERIFY(Click(form.dxBarLargeShockView));
    if (spectrum)
        QVERIFY(Click(form.swtSpecAnalysis));
    TChart *chart = spectrum ? form.chartSpecAnalysis : form.Chart2;
    QVERIFY(chart->isVisible());

    const Range value = RangeOf(chart->LeftAxis());
    QList<Range> levels{RangeOf(chart->BottomAxis())};
    for (int i = 0; i < 3; ++i) {
        DragZoom(chart, 0.2, 0.8);
        levels << RangeOf(chart->BottomAxis());
        QVERIFY(levels.last().second - levels.last().first < levels[i].second - levels[i].first);
        // The value axis is locked: the drag zooms along the bottom axis only.
        QCOMPARE(RangeOf(chart->LeftAxis()), value);
    }
    for (int i = 2; i >= 0; --i) {
        QVERIFY(Click(form.btnToolsShockZoomBack));
        QCOMPARE(RangeOf(chart->BottomAxis()), levels[i]);
    }
}

QTEST_MAIN(TstShockZoomSteps)
#include "tst_shock_zoom_steps.moc"
