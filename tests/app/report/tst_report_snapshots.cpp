// The report pictures of the working charts: their sizes, the time range and the switched-off tools
// while they are drawn, and the chart's state afterwards, also when drawing fails.
#include "app/ChartsMission.h"

#include "app/report/ReportDialogs.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartAxis.h"

#include <QAction>
#include <stdexcept>

namespace {
constexpr double kMinute = 60.0 / 86400.0;

// What a chart looked like while it was drawn into a picture.
struct DrawnState
{
    int draws = 0;
    double min = 0, max = 0;
    bool title = false;
    QMargins margins;
    int leftTitleMargin = -1; // the bottom margin of the left axis' title
    QList<bool> tools;        // as listed by the test
};

// Whether drawing the chart into a picture with `render` fails while the chart's draw fails.
template <class Render> bool FailsWhileDrawingFails(TChart *chart, Render &&render)
{
    chart->SetOnAfterDraw([](TChart *) { throw std::runtime_error("drawing failed"); });
    bool failed = false;
    try {
        render();
    } catch (const std::runtime_error &) {
        failed = true;
    }
    chart->SetOnAfterDraw(nullptr);
    return failed;
}
} // namespace

class TstChartsSnapshots : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void eventsPictureShowsTheWholeMissionWithoutTools();
    void eventsPictureOfTheReportSpan();
    void sensorsPictures();
    void cardPictureHidesTheIndicator();
    void toolsComeBackWhenDrawingFails();

  private:
    // Records the chart's state at each draw into `state`; `tools` lists what to record.
    void Watch(TChart *chart, DrawnState &state, std::function<QList<bool>()> tools)
    {
        chart->SetOnAfterDraw([chart, &state, tools](TChart *) {
            ++state.draws;
            state.min = chart->BottomAxis()->Minimum();
            state.max = chart->BottomAxis()->Maximum();
            state.title = chart->TitleVisible();
            state.margins = chart->Margins();
            state.leftTitleMargin = chart->LeftAxis()->TitleBottomMargin();
            state.tools = tools();
        });
    }

    std::unique_ptr<TQelMainForm> Form;
};

void TstChartsSnapshots::init()
{
    SetUp();
    ChartsMission m({"T", "RH"});
    m.Sample("T", 0.0, 20).Sample("T", 4.0, 22).Sample("RH", 1.0, 50).Sample("RH", 3.0, 60);
    m.Peak(0.5, 3).Peak(1.0, 5).Peak(2.0, 9).Peak(3.5, 4);
    const QString file = m.Save(FilePath("pictures.kvibex"));
    Form = std::make_unique<TQelMainForm>();
    Form->show();
    QVERIFY(LoadThroughDialog(*Form, Dlg, file));
}

void TstChartsSnapshots::cleanup()
{
    Form.reset();
    TearDown();
}

void TstChartsSnapshots::eventsPictureShowsTheWholeMissionWithoutTools()
{
    TQelMainForm &f = *Form;
    DrawnState drawn;
    Watch(f.Chart1, drawn, [&] {
        return QList<bool>{f.actShockEventsToolsIndicator->isChecked(), f.Chart1ToolValueCursor->Active(),
                           f.Chart1SelectedEventCursor->Active(), f.ChartLineShock->Active()};
    });
    f.actShockEventsToolsIndicator->setChecked(true);
    f.Chart1ToolValueCursor->SetActive(true);
    f.ChartLineShock->SetActive(false);
    const QMargins margins = f.Chart1->Margins();
    // The user zoomed into the chart.
    f.Chart1->Repaint();
    f.Chart1->ZoomRect(QRect(f.Chart1->ChartRect().left() + 20, f.Chart1->ChartRect().top() + 5, 60, 40));
    QVERIFY(f.Chart1->IsZoomed());

    const QImage picture = f.GetEventsChartBitmap(f.Chart1);
    QCOMPARE(picture.size(), QSize(670, 225));
    // The last draw is the picture: a minute before the whole range to its end, nothing interactive.
    const double start = ChartsMission::StartDateTime();
    QVERIFY(Near(drawn.min, f.NavigatorBandLeft->StartValue() - kMinute));
    QVERIFY(Near(drawn.min, start - kMinute));
    QCOMPARE(drawn.max, f.NavigatorBandRight->EndValue());
    QVERIFY(!drawn.title);
    QCOMPARE(drawn.tools, (QList<bool>{false, false, false, false}));
    QVERIFY(drawn.margins.left() < margins.left());

    // Afterwards: unzoomed on the band, tools back (the time line on even though it was off).
    QVERIFY(!f.Chart1->IsZoomed());
    QCOMPARE(f.Chart1->BottomAxis()->Minimum(), f.NavigatorBand->StartValue());
    QCOMPARE(f.Chart1->BottomAxis()->Maximum(), f.NavigatorBand->EndValue());
    QCOMPARE(f.Chart1->Margins(), margins);
    QVERIFY(f.actShockEventsToolsIndicator->isChecked());
    QVERIFY(f.Chart1ToolValueCursor->Active());
    QVERIFY(f.Chart1SelectedEventCursor->Active());
    QVERIFY(f.ChartLineShock->Active());
    QVERIFY(f.Chart1->TitleVisible());

    // Without the indicator the value cursor stays off.
    f.actShockEventsToolsIndicator->setChecked(false);
    f.GetEventsChartBitmap(f.Chart1);
    QVERIFY(!f.Chart1ToolValueCursor->Active());
}

void TstChartsSnapshots::eventsPictureOfTheReportSpan()
{
    TQelMainForm &f = *Form;
    DrawnState drawn;
    Watch(f.Chart1, drawn, [] { return QList<bool>(); });
    const double start = ChartsMission::StartDateTime();
    TfrmReportFiltering filtering(&f);
    frmReportFiltering = &filtering;
    filtering.SetSpan(start + 1.0, start + 2.5);
    const QImage picture = f.GetEventsChartFilteredBitmap(f.Chart1);
    QCOMPARE(picture.size(), QSize(670, 225));
    QVERIFY(Near(drawn.min, start + 1.0 - kMinute));
    QVERIFY(Near(drawn.max, start + 2.5));
    QCOMPARE(f.Chart1->BottomAxis()->Minimum(), f.NavigatorBand->StartValue());
}

void TstChartsSnapshots::sensorsPictures()
{
    TQelMainForm &f = *Form;
    DrawnState drawn;
    Watch(f.ChartAllSensors, drawn, [&] {
        return QList<bool>{f.ChartLineOV->Active(), f.actSensorsToolsIndicator->isChecked()};
    });
    const double start = ChartsMission::StartDateTime();
    const QMargins margins = f.ChartAllSensors->Margins();
    f.ChartLineOV->SetActive(true);
    f.actSensorsToolsIndicator->setChecked(true);
    // The shown window gives the four value axes' titles room off their labels.
    const QList<TChartAxis *> custom = f.ChartAllSensors->CustomAxes();
    for (TChartAxis *axis : {f.ChartAllSensors->LeftAxis(), custom.at(0), custom.at(1), custom.at(2)})
        QCOMPARE(axis->TitleBottomMargin(), 80);

    QImage picture = f.GetSensorChartBitmap(f.ChartAllSensors);
    QCOMPARE(picture.size(), QSize(670, 324));
    QVERIFY(Near(drawn.min, start));
    QVERIFY(Near(drawn.max, start + 4.0));
    QVERIFY(!drawn.title);
    QVERIFY(drawn.margins.left() < margins.left() && drawn.margins.right() < margins.right());
    QCOMPARE(drawn.leftTitleMargin, 100);
    QCOMPARE(f.ChartAllSensors->LeftAxis()->TitleBottomMargin(), 80);
    // The whole-mission picture leaves the time line and the indicator alone.
    QCOMPARE(drawn.tools, (QList<bool>{true, true}));

    TfrmReportFiltering filtering(&f);
    frmReportFiltering = &filtering;
    filtering.SetSpan(start + 0.5, start + 3.0);
    picture = f.GetSensorChartFilteredBitmap(f.ChartAllSensors);
    QCOMPARE(picture.size(), QSize(670, 324));
    QVERIFY(Near(drawn.min, start + 0.5));
    QVERIFY(Near(drawn.max, start + 3.0));
    // The time-filtered picture has no time line; the indicator stays as the user left it.
    QCOMPARE(drawn.tools, (QList<bool>{false, true}));
    QCOMPARE(drawn.leftTitleMargin, 100);
    QCOMPARE(f.ChartAllSensors->LeftAxis()->TitleBottomMargin(), 80);

    QVERIFY(f.ChartLineOV->Active());
    QVERIFY(f.actSensorsToolsIndicator->isChecked());
    QVERIFY(f.ChartAllSensors->TitleVisible());
    QCOMPARE(f.ChartAllSensors->Margins(), margins);
    QCOMPARE(f.ChartAllSensors->BottomAxis()->Minimum(), f.NavigatorBand->StartValue());
    QCOMPARE(f.ChartAllSensors->BottomAxis()->Maximum(), f.NavigatorBand->EndValue());
}

void TstChartsSnapshots::cardPictureHidesTheIndicator()
{
    TQelMainForm &f = *Form;
    DrawnState drawn;
    Watch(f.Chart2, drawn, [&] { return QList<bool>{f.actShockToolsIndicator->isChecked()}; });
    const QMargins margins = f.Chart2->Margins();
    f.Chart2->BottomAxis()->SetMinMax(2, 7);
    for (bool indicator : {true, false}) {
        f.actShockToolsIndicator->setChecked(indicator);
        const QImage picture = f.GetShockChartBitmap(f.Chart2);
        QCOMPARE(picture.size(), QSize(674, 200));
        QCOMPARE(drawn.tools, QList<bool>{false});
        QCOMPARE(drawn.margins.top(), 8);
        QVERIFY(drawn.margins.left() < margins.left());
        // The axes are the chart's own.
        QCOMPARE(drawn.min, 2.0);
        QCOMPARE(drawn.max, 7.0);
        QCOMPARE(f.actShockToolsIndicator->isChecked(), indicator);
        QCOMPARE(f.Chart2->Margins(), margins);
    }
}

void TstChartsSnapshots::toolsComeBackWhenDrawingFails()
{
    TQelMainForm &f = *Form;
    f.actShockEventsToolsIndicator->setChecked(true);
    QVERIFY(FailsWhileDrawingFails(f.Chart1, [&] { f.GetEventsChartBitmap(f.Chart1); }));
    QVERIFY(f.actShockEventsToolsIndicator->isChecked());
    QVERIFY(f.Chart1ToolValueCursor->Active());
    QVERIFY(f.Chart1SelectedEventCursor->Active());
    QVERIFY(f.ChartLineShock->Active());
    QVERIFY(f.Chart1->TitleVisible());

    f.ChartLineOV->SetActive(true);
    QVERIFY(FailsWhileDrawingFails(f.ChartAllSensors,
                                   [&] { f.GetSensorChartFilteredBitmap(f.ChartAllSensors); }));
    QVERIFY(f.ChartLineOV->Active());
    QVERIFY(f.ChartAllSensors->TitleVisible());
    // The sensors that waited on the hidden axis while the chart was drawn take part in it again.
    int parked = 0;
    for (const TSensorParts &s : f.Sensors) {
        QVERIFY2(s.Series->Active(), s.ItemText);
        if (s.Series->Count() > 0 && s.Series->VertAxis() == f.ParkingAxis())
            ++parked;
    }
    QCOMPARE(parked, 2);
}

QTEST_MAIN(TstChartsSnapshots)
#include "tst_report_snapshots.moc"
