// The sensors chart and alarm mode on a loaded mission: putting each sensor on each axis and back,
// the axis fit, alarm spins, lines and point colours, the sensors' colours, the overlay's texts, the
// indicator, zoom with its locks, zoom reset and the sync of the navigator band with the chart.
#include "app/ChartsMission.h"

#include "app/sensors/SensorsState.h"
#include "platform/chart/TChart.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QToolButton>

namespace {
// Plain is the colour of a peak while alarm mode is off. With the mode on, a peak is green
// strictly between the two acceleration limits and red at or beyond one of them.
const QColor kPlain(130, 155, 254), kRed(255, 0, 0), kGreen(0, 128, 0);

// Ties together the different spellings under which one sensor appears: the axis menu entry, the
// combo text, the axis title, the series' object name and the part of the alarm lines' object
// names that Line() puts before "Min" or "Max".
struct SensorCase
{
    const char *word;
    const char *itemText;
    const char *title;
    const char *series;
    const char *lineWord;
};
// One row for each channel that Load() writes, so a channel added there needs a row here to be
// tested. The titles hold a degree sign in UTF-8 and are therefore compared through fromUtf8,
// while the other columns are plain Latin-1. A1's title is the channel's current name, which is
// "A1" unless a test changes gA1Name.
const SensorCase kPresent[] = {
    {"Temp", "Temp.", "Temperature (°C)", "SeriesOVTemp", "T"},
    {"Pressure", "Pressure", "Pressure (mbar)", "SeriesOVPres", "P"},
    {"RH", "RH", "Humidity (%RH)", "SeriesOVHumidity", "RH"},
    {"Light", "Light", "Light (lux)", "SeriesOVLight", "L"},
    {"Battery", "Battery", "Battery (V)", "SeriesOVBattery", "B"},
    {"A1", "A1", "A1", "SeriesOVA1", "A1"},
};
} // namespace

// QObject has to stay the first base, because moc requires that under multiple inheritance. QtTest
// runs the private slots as test functions, apart from init, cleanup and the one ending in _data,
// which supplies rows to the function of the same name.
class TstSensors : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    // QtTest calls this before each test function and again before each data row, so the three
    // rows of the below-zero test each start from a fresh fixture.
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void eachSensorOnEachAxisAndBackToNone();
    void aSensorChosenForAnotherAxisLeavesTheFirst();
    void axisFitsTheDataAndActiveAlarmLines();
    void axisBelowZeroHoldsEverySample_data();
    void axisBelowZeroHoldsEverySample();
    void alarmModeShowsSpinsOfPresentSensorsAndColoursPoints();
    void limitChanges();
    void colourChangesReachOnlyAssignedSensors();
    void overlayPlaceholderReadoutAndBadge();
    void zoomLocksAndZoomReset();
    void syncWithNavigatorMovesTheBand();
    void axisHotZonesAndAxisMenus();

  private:
    // Builds the mission that most tests share and loads it into a shown form. It returns null
    // when the load fails, so a caller has to check the pointer before using the form. A1 is
    // constant and T spans only 4, which gives the axis fit its narrow ranges, and T alone has a
    // middle sample, which the overlay test reads.
    std::unique_ptr<TQelMainForm> Load()
    {
        ChartsMission m({"T", "p", "RH", "L", "BAT", "A1"});
        m.Sample("T", 0.0, 18).Sample("T", 0.5, 20).Sample("T", 1.0, 22);
        m.Sample("p", 0.0, 1000).Sample("p", 1.0, 1010);
        m.Sample("RH", 0.0, 40).Sample("RH", 1.0, 50);
        m.Sample("L", 0.0, 100).Sample("L", 1.0, 200);
        m.Sample("BAT", 0.0, 3.5f).Sample("BAT", 1.0, 3.6f);
        m.Sample("A1", 0.0, 20).Sample("A1", 1.0, 20);
        // The peaks become points 0, 1 and 2 of Series1 and SeriesNavShocks. Against an upper
        // limit of 6 they are exactly on it, just under it and far below it.
        m.Peak(0.2, 6.0f).Peak(0.4, 5.999f).Peak(0.6, 2.0f);
        auto form = std::make_unique<TQelMainForm>();
        form->show();
        // Set before the load, so that the choice is already in force while the file is read.
        form->chboxLoadAccAlarmFromFile->setChecked(false);
        if (!LoadThroughDialog(*form, Dlg, m.Save(FilePath("sensors.kvibex"))))
            return nullptr;
        return form;
    }
    // Left is the chart's own left axis, and the other values index the custom axes shifted by
    // one, so the value 1 is custom axis 0. The enum's order and the order of CustomAxes() must
    // therefore stay in step.
    static TChartAxis *AxisOf(TQelMainForm &f, TSensorsAxis a)
    {
        return a == TSensorsAxis::Left ? f.ChartAllSensors->LeftAxis()
                                       : f.ChartAllSensors->CustomAxes().at(int(a) - 1);
    }
    // Finds an alarm line by its object name: "T" with "Min" gives ChartToolLineSensorsAlarmTMin.
    // An unknown word gives null, which limitChanges dereferences without a check, so the words
    // used there must name existing lines.
    static TColorLineTool *Line(TQelMainForm &f, const QString &word, const char *minMax)
    {
        return f.findChild<TColorLineTool *>(QStringLiteral("ChartToolLineSensorsAlarm") + word +
                                             QLatin1String(minMax));
    }
    // The overlay's texts are read from the last paint, so the repaint is forced here instead of
    // being left to the event loop.
    static void ShowOverview(TQelMainForm &f)
    {
        f.actSetViewOverview->trigger();
        f.ChartAllSensors->Repaint();
    }
};

// Runs 4 axes times 6 sensors, 24 assignments in all. Each ends with "None", so the next sensor
// meets an empty axis and nothing carries over from the pass before.
void TstSensors::eachSensorOnEachAxisAndBackToNone()
{
    auto form = Load();
    QVERIFY(form);
    TQelMainForm &f = *form;
    for (int a = 0; a < 4; ++a) {
        const auto axis = TSensorsAxis(a);
        TChartAxis *X = AxisOf(f, axis);
        QComboBox *combo = f.AxisCombos().at(a);
        for (const SensorCase &s : kPresent) {
            auto *series = f.findChild<TLineSeries *>(QLatin1String(s.series));
            TColorLineTool *min = Line(f, QLatin1String(s.lineWord), "Min");
            TColorLineTool *max = Line(f, QLatin1String(s.lineWord), "Max");
            // findChild returns null for a name it does not find, so a renamed object fails here
            // instead of crashing further down.
            QVERIFY(series && min && max);
            f.AxisButton(axis, QLatin1String(s.word))->trigger();
            QCOMPARE(series->VertAxis(), X);
            QCOMPARE(min->Axis(), X);
            QCOMPARE(max->Axis(), X);
            QCOMPARE(combo->currentText(), QLatin1String(s.itemText));
            QCOMPARE(X->Title(), QString::fromUtf8(s.title));
            // An assignment fits a fixed range to the sensor's values, which takes the axis out of
            // automatic scaling.
            QVERIFY(!X->Automatic());
            // Only this sensor is on the axis.
            for (TLineSeries *other : f.SensorsChartSeries())
                if (other != series)
                    QVERIFY(other->VertAxis() != X);

            f.AxisButton(axis, QStringLiteral("None"))->trigger();
            // A sensor without an axis is not removed from the chart: its series and both alarm
            // lines move together to the parking axis.
            QCOMPARE(series->VertAxis(), f.ParkingAxis());
            QCOMPARE(min->Axis(), f.ParkingAxis());
            QCOMPARE(max->Axis(), f.ParkingAxis());
            QCOMPARE(combo->currentText(), QStringLiteral("None"));
            // An unassigned axis has a single blank as its title, not an empty string, so a
            // comparison with an empty title would fail.
            QCOMPARE(X->Title(), QStringLiteral(" "));
            QCOMPARE(X->TitleColor(), QColor(Qt::black));
            QCOMPARE(X->AxisColor(), QColor(Qt::black));
            QVERIFY(X->Automatic());
        }
    }
}

// A sensor sits on at most one axis and an axis holds at most one sensor. Moving Temp onto
// Battery's axis must therefore both evict Battery and clear the axis that Temp came from,
// including its combo, title and range.
void TstSensors::aSensorChosenForAnotherAxisLeavesTheFirst()
{
    auto form = Load();
    QVERIFY(form);
    TQelMainForm &f = *form;
    f.AxisButton(TSensorsAxis::Left, "Temp")->trigger();
    f.AxisButton(TSensorsAxis::Right, "Battery")->trigger();
    // Temp to the right axis: battery is parked, the left axis reads "None" again.
    f.AxisButton(TSensorsAxis::Right, "Temp")->trigger();
    TChartAxis *right = AxisOf(f, TSensorsAxis::Right);
    QCOMPARE(f.SeriesOVTemp->VertAxis(), right);
    QCOMPARE(f.ChartToolLineSensorsAlarmTMin->Axis(), right);
    QCOMPARE(f.SeriesOVBattery->VertAxis(), f.ParkingAxis());
    QCOMPARE(f.ChartToolLineSensorsAlarmBMax->Axis(), f.ParkingAxis());
    QCOMPARE(right->Title(), QStringLiteral("Temperature (°C)"));
    QCOMPARE(right->TitleColor(), f.ccmbSensorsTemp->ColorValue());
    QCOMPARE(right->AxisColor(), f.ccmbSensorsTemp->ColorValue());
    QCOMPARE(f.imgcmbSensorsLeftAxis->currentText(), QStringLiteral("None"));
    QCOMPARE(f.ChartAllSensors->LeftAxis()->Title(), QStringLiteral(" "));
    QVERIFY(f.ChartAllSensors->LeftAxis()->Automatic());

    // An analog input's axis shows the channel's name; the combo keeps "A1".
    gA1Name = QStringLiteral("Door");
    // The assignment writes the title, so the new name has to be in place before this trigger.
    f.AxisButton(TSensorsAxis::LeftOuter, "A1")->trigger();
    QCOMPARE(AxisOf(f, TSensorsAxis::LeftOuter)->Title(), QStringLiteral("Door"));
    QCOMPARE(f.imgcmbSensorsLeftAxisOuter->currentText(), QStringLiteral("A1"));
    // The name is a global that outlives the form, and other tests expect the title "A1".
    gA1Name = QStringLiteral("A1");

    // Something that is not a holder combo changes nothing.
    f.ApplySensorAxisSelection(f.cmbSettingsTempDec);
    f.ApplySensorAxisSelection(nullptr);
    QCOMPARE(f.SeriesOVTemp->VertAxis(), right);
}

// Pins the arithmetic of the axis fit. A narrow range is widened first, then each end is moved
// outwards by 2 percent of its own value, not of the span.
void TstSensors::axisFitsTheDataAndActiveAlarmLines()
{
    auto form = Load();
    QVERIFY(form);
    TQelMainForm &f = *form;
    // 18 to 22: span 4 grows to 11 .. 25, then the 2 percent margins of the values.
    f.AxisButton(TSensorsAxis::Left, "Temp")->trigger();
    TChartAxis *left = f.ChartAllSensors->LeftAxis();
    // 11 * 0.98 = 10.78 at the bottom and 25 * 1.02 = 25.5 at the top.
    QCOMPARE(left->Minimum(), 10.78);
    QCOMPARE(left->Maximum(), 25.5);
    // A constant 20.
    f.AxisButton(TSensorsAxis::Right, "A1")->trigger();
    // A span of zero is widened as well: 15 .. 25 around the constant 20, then 15 * 0.98 = 14.7
    // and 25 * 1.02 = 25.5.
    QCOMPARE(AxisOf(f, TSensorsAxis::Right)->Minimum(), 14.7);
    QCOMPARE(AxisOf(f, TSensorsAxis::Right)->Maximum(), 25.5);
    // A wide span keeps its own range: 1000 .. 1010 is 10 wide.
    f.AxisButton(TSensorsAxis::RightOuter, "Pressure")->trigger();
    // 1000 * 0.98 = 980 and 1010 * 1.02 = 1030.2. Because the margin is taken from the value, it
    // is far wider than the data's own span of 10.
    QCOMPARE(AxisOf(f, TSensorsAxis::RightOuter)->Minimum(), 980.0);
    QCOMPARE(AxisOf(f, TSensorsAxis::RightOuter)->Maximum(), 1030.2);

    // Active alarm lines outside the data widen the axis; inactive ones do not.
    f.dxBarSpinAlarmTempMin->SetValue(0);
    f.dxBarSpinAlarmTempMax->SetValue(40);
    f.AxisButton(TSensorsAxis::Left, "Temp")->trigger();
    // The limits 0 and 40 are already set, but alarm mode is still off, so the range is the same
    // as before.
    QCOMPARE(left->Maximum(), 25.5);
    f.barbtnlrgAlarm->click();
    QVERIFY(f.actAlarmSet->isChecked());
    // Assigned again because it is the assignment that fits the axis; this time the lines are
    // active and count.
    f.AxisButton(TSensorsAxis::Left, "Temp")->trigger();
    // 40 * 1.02 = 40.8, while the lower limit 0 has no margin, as 2 percent of 0 is 0. For doubles
    // QCOMPARE uses a relative tolerance, so an expected 0.0 admits nothing but zero.
    QCOMPARE(left->Maximum(), 40.8);
    QCOMPARE(left->Minimum(), 0.0);
}

// Below zero the factors swap, so that the margin still points outwards: a minimum of -40 becomes
// -40 * 1.02 = -40.8 and a maximum of -20 becomes -20 * 0.98 = -19.6. Multiplying a negative
// minimum by 0.98 would cut off the lowest sample. All spans here are at least 20, so the widening
// of narrow ranges plays no part.
void TstSensors::axisBelowZeroHoldsEverySample_data()
{
    QTest::addColumn<float>("low");
    QTest::addColumn<float>("high");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::newRow("down to -30") << -30.f << 0.f << -30.6 << 0.0;
    QTest::newRow("all below zero") << -40.f << -20.f << -40.8 << -19.6;
    QTest::newRow("across zero") << -25.f << 15.f << -25.5 << 15.3;
}

void TstSensors::axisBelowZeroHoldsEverySample()
{
    // The types named in QFETCH must match those of addColumn exactly, otherwise QtTest aborts the
    // test.
    QFETCH(float, low);
    QFETCH(float, high);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    ChartsMission m({"T"});
    // The middle sample is the mean of the two ends, for example -30 for -40 and -20, so it never
    // sets the range itself.
    m.Sample("T", 0.0, low).Sample("T", 0.5, (low + high) / 2).Sample("T", 1.0, high);
    m.Peak(0.2, 6.0f);
    TQelMainForm f;
    f.show();
    QVERIFY(LoadThroughDialog(f, Dlg, m.Save(FilePath("cold.kvibex"))));
    f.AxisButton(TSensorsAxis::Left, "Temp")->trigger();
    TChartAxis *left = f.ChartAllSensors->LeftAxis();
    QCOMPARE(left->Minimum(), minimum);
    QCOMPARE(left->Maximum(), maximum);
    // The minimum is compared strictly because each row's low is negative and so gets a real
    // margin. The maximum may equal the highest sample, since a high of 0 gets none.
    QVERIFY(left->Minimum() < low && left->Maximum() >= high);
}

// Turns alarm mode on and off again and checks three things that hang on it: which spins show,
// whether the lines are active and how the peaks are coloured.
void TstSensors::alarmModeShowsSpinsOfPresentSensorsAndColoursPoints()
{
    auto form = Load();
    QVERIFY(form);
    TQelMainForm &f = *form;
    QVERIFY(!f.actAlarmSet->isChecked());
    f.dxBarSpinAlarmAccMin->SetValue(-6);
    f.dxBarSpinAlarmAccMax->SetValue(6);
    // The acceleration pair and one pair for each of the six channels in the file. The spins of A2
    // to A4, whose channels the file lacks, must stay hidden even with the mode on.
    const QList<TRibbonSpinEdit *> present = {
        f.dxBarSpinAlarmAccMin, f.dxBarSpinAlarmAccMax, f.dxBarSpinAlarmTempMin, f.dxBarSpinAlarmTempMax,
        f.dxBarSpinAlarmRHMin,  f.dxBarSpinAlarmRHMax,  f.dxBarSpinAlarmPresMin, f.dxBarSpinAlarmPresMax,
        f.dxBarSpinAlarmLiMin,  f.dxBarSpinAlarmLiMax,  f.dxBarSpinAlarmBatMin,  f.dxBarSpinAlarmBatMax,
        f.dxBarSpinAlarmA1Min,  f.dxBarSpinAlarmA1Max};
    const QList<TRibbonSpinEdit *> absent = {f.dxBarSpinAlarmA2Min, f.dxBarSpinAlarmA2Max,
                                             f.dxBarSpinAlarmA3Min, f.dxBarSpinAlarmA3Max,
                                             f.dxBarSpinAlarmA4Min, f.dxBarSpinAlarmA4Max};
    // isHidden looks at the spin's own state, so the result does not depend on whether the ribbon
    // around it is on screen.
    for (TRibbonSpinEdit *s : present + absent)
        QVERIFY(s->isHidden());

    f.barbtnlrgAlarm->click();
    for (TRibbonSpinEdit *s : present)
        QVERIFY2(!s->isHidden(), qPrintable(s->objectName()));
    for (TRibbonSpinEdit *s : absent)
        QVERIFY2(s->isHidden(), qPrintable(s->objectName()));
    // No sensor has been put on an axis in this test, yet the lines must be active: they follow
    // the mode, not the assignment.
    for (TColorLineTool *l : f.SensorsAlarmLines() + QList<TColorLineTool *>{f.ChartToolLineEventsAlarmMin,
                                                                             f.ChartToolLineEventsAlarmMax,
                                                                             f.ChartToolLineSelEventAlarmMin,
                                                                             f.ChartToolLineSelEventAlarmMax})
        QVERIFY(l->Active());
    // The acceleration limits were entered while the mode was off, so it is switching it on that
    // brings them to the lines.
    QCOMPARE(f.ChartToolLineEventsAlarmMax->Value(), 6.0);
    QCOMPARE(f.ChartToolLineSelEventAlarmMin->Value(), -6.0);
    // Maximum 6 equals the upper limit: red; 5.999 green; 2 equal to a minimum of 2: red.
    QCOMPARE(f.Series1->ValueColor(0), kRed);
    QCOMPARE(f.Series1->ValueColor(1), kGreen);
    QCOMPARE(f.SeriesNavShocks->ValueColor(1), kGreen);
    QCOMPARE(f.Series1->ValueColor(2), kGreen);
    // Raising the lower limit recolours the points at once, without toggling the mode. Peak 2 was
    // green between -6 and 6 and now lies on the limit, which counts as an alarm.
    f.dxBarSpinAlarmAccMin->SetValue(2);
    QCOMPARE(f.Series1->ValueColor(2), kRed);
    QCOMPARE(f.SeriesNavShocks->ValueColor(2), kRed);

    // Off: plain points, every spin and line hidden.
    f.barbtnlrgAlarm->click();
    for (TRibbonSpinEdit *s : present)
        QVERIFY(s->isHidden());
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(f.Series1->ValueColor(i), kPlain);
        QCOMPARE(f.SeriesNavShocks->ValueColor(i), kPlain);
    }
    for (TColorLineTool *l : f.SensorsAlarmLines())
        QVERIFY(!l->Active());
}

// Acceleration limits act on lines and points only while alarm mode is on, whereas sensor limits
// move their lines in either mode.
void TstSensors::limitChanges()
{
    auto form = Load();
    QVERIFY(form);
    TQelMainForm &f = *form;
    // Alarm mode off: an acceleration change recolours nothing and leaves the lines.
    const double lineBefore = f.ChartToolLineEventsAlarmMax->Value();
    f.dxBarSpinAlarmAccMax->SetValue(1);
    QCOMPARE(f.ChartToolLineEventsAlarmMax->Value(), lineBefore);
    QCOMPARE(f.Series1->ValueColor(0), kPlain);
    // The temperature pair moves all three temperature pairs of lines, in either mode.
    const double rhMaxBefore = f.ChartToolLineSensorsAlarmRHMax->Value();
    f.dxBarSpinAlarmTempMin->SetValue(-3);
    f.dxBarSpinAlarmTempMax->SetValue(33);
    for (const char *w : {"T", "TP", "TRH"}) {
        QCOMPARE(Line(f, QLatin1String(w), "Min")->Value(), -3.0);
        QCOMPARE(Line(f, QLatin1String(w), "Max")->Value(), 33.0);
    }
    // The humidity line has limits of its own and must not be caught by a temperature change,
    // although "TRH" ends like its name.
    QCOMPARE(f.ChartToolLineSensorsAlarmRHMax->Value(), rhMaxBefore);
    // Light limits move the light lines; in alarm mode the acceleration lines follow their spins.
    f.barbtnlrgAlarm->click();
    f.dxBarSpinAlarmLiMax->SetValue(150);
    QCOMPARE(f.ChartToolLineSensorsAlarmLMax->Value(), 150.0);
    f.dxBarSpinAlarmAccMax->SetValue(3);
    QCOMPARE(f.ChartToolLineEventsAlarmMax->Value(), 3.0);
    QCOMPARE(f.ChartToolLineSelEventAlarmMax->Value(), 3.0);
    // Peak 2 is below the new limit of 3 and 5.999 is above it. Green here also relies on the
    // lower limit, which this test does not set, being under 2.
    QCOMPARE(f.Series1->ValueColor(2), kGreen);
    QCOMPARE(f.Series1->ValueColor(1), kRed);
}

// A colour change reaches a sensor's series, its axis and its navigator series only if the sensor
// is on an axis. Alarm lines and nearest tools follow at once for RH but wait for the next
// assignment for A1.
void TstSensors::colourChangesReachOnlyAssignedSensors()
{
    auto form = Load();
    QVERIFY(form);
    TQelMainForm &f = *form;
    const QColor c(10, 200, 30);
    f.AxisButton(TSensorsAxis::RightOuter, "RH")->trigger();
    f.ccmbSensorsRH->SetColorValue(c);
    TChartAxis *ro = AxisOf(f, TSensorsAxis::RightOuter);
    QCOMPARE(f.SeriesOVHumidity->Color(), c);
    QCOMPARE(ro->TitleColor(), c);
    QCOMPARE(ro->AxisColor(), c);
    QCOMPARE(f.SensorsChartToolNearestRH->Pen().color(), c);
    QCOMPARE(f.SensorsChartToolNearestRH->LinePen().color(), c);
    QCOMPARE(f.ChartToolLineSensorsAlarmRHMin->Pen().color(), c);
    QCOMPARE(f.ChartToolLineSensorsAlarmRHMax->LabelColor(), c);
    QCOMPARE(f.SeriesNavRH->Color(), c);

    // An analog input: line, axis and navigator, not its alarm lines or nearest tool until assigned again.
    f.AxisButton(TSensorsAxis::Left, "A1")->trigger();
    const QColor a1Before = f.ChartToolLineSensorsAlarmA1Min->Pen().color();
    f.ccmbSensorsA1->SetColorValue(c);
    QCOMPARE(f.SeriesOVA1->Color(), c);
    QCOMPARE(f.ChartAllSensors->LeftAxis()->AxisColor(), c);
    QCOMPARE(f.SeriesNavA1->Color(), c);
    QCOMPARE(f.ChartToolLineSensorsAlarmA1Min->Pen().color(), a1Before);
    // Choosing the same sensor for the same axis is not skipped: it runs the whole assignment
    // again and so brings the waiting colour to the alarm line.
    f.AxisButton(TSensorsAxis::Left, "A1")->trigger();
    QCOMPARE(f.ChartToolLineSensorsAlarmA1Min->Pen().color(), c);

    // A parked sensor changes on neither chart.
    const QColor navBattery = f.SeriesNavBattery->Color(), battery = f.SeriesOVBattery->Color();
    f.ccmbSensorsBattery->SetColorValue(c);
    QCOMPARE(f.SeriesNavBattery->Color(), navBattery);
    QCOMPARE(f.SeriesOVBattery->Color(), battery);

    // A gallery change repeats its axis's assignment and closes the gallery.
    f.AxisButton(TSensorsAxis::Right, "Light")->trigger();
    TChartAxis *right = AxisOf(f, TSensorsAxis::Right);
    // Range and title are spoilt on purpose, so that finding them restored proves the assignment
    // ran. The maximum comes back as 200 * 1.02 = 204.
    right->SetMinMax(0, 1);
    right->SetTitle(QStringLiteral("x"));
    f.barbtnSensorsRightAxisIColor->trigger();
    QVERIFY(!f.clrgalSensorsRightAxisI->isHidden());
    f.clrgalSensorsRightAxisI->Pick(QColor(128, 0, 0));
    QVERIFY(f.clrgalSensorsRightAxisI->isHidden());
    QCOMPARE(right->Title(), QStringLiteral("Light (lux)"));
    QCOMPARE(right->Maximum(), 204.0);
}

void TstSensors::overlayPlaceholderReadoutAndBadge()
{
    auto form = Load();
    QVERIFY(form);
    TQelMainForm &f = *form;
    ShowOverview(f);
    // Nothing assigned: the placeholder, no indicator.
    QVERIFY(f.SensorsPlaceholderShown);
    // The texts are checked as a whole list, so an extra item such as the sync badge would fail
    // here too.
    QCOMPARE(f.SensorsOverlayTexts.size(), 1);
    QCOMPARE(f.SensorsOverlayTexts[0].Text,
             QStringLiteral("Please assign a sensor to axis by clicking on any one of them."));
    QVERIFY(!f.ChartAllSensorsToolValueCursor->Active());

    // Temperature on the left axis, battery on the right: the readout at the indicator.
    f.AxisButton(TSensorsAxis::Left, "Temp")->trigger();
    f.AxisButton(TSensorsAxis::Right, "Battery")->trigger();
    const double t = f.SeriesOVTemp->XValue(1);
    f.ChartAllSensors->BottomAxis()->SetMinMax(f.SeriesOVTemp->XValue(0), f.SeriesOVTemp->XValue(2));
    // The cursor stands between the second and third temperature samples. Battery has samples only
    // at the start and the end, so its readout has to reach back to the first one, 3.5, and must
    // not interpolate.
    f.ChartAllSensorsToolValueCursor->SetXValue(t + 0.01);
    f.ChartAllSensors->Repaint();
    QVERIFY(!f.SensorsPlaceholderShown);
    QVERIFY(f.ChartAllSensorsToolValueCursor->Active());
    QVERIFY(f.ChartAllSensorsToolValueCursor->AxisAnnotationActive());
    QStringList texts;
    for (const auto &o : f.SensorsOverlayTexts)
        texts << o.Text;
    // Time, two sensors and the sync badge, in that order; the indices below rely on it.
    QCOMPARE(texts.size(), 4);
    QVERIFY(texts[0].startsWith(QStringLiteral("Timestamp: ")));
    QVERIFY(texts[0].endsWith(QStringLiteral(" ")));
    // Battery first and with a trailing blank; the battery at or before the cursor is its first sample.
    QCOMPARE(texts[1], QStringLiteral("Battery (V): 3.5 "));
    QCOMPARE(f.SensorsOverlayTexts[1].Color, f.ccmbSensorsBattery->ColorValue());
    QCOMPARE(texts[2], QStringLiteral("Temperature (°C): 20"));
    QCOMPARE(f.SensorsOverlayTexts[2].Color, f.ccmbSensorsTemp->ColorValue());
    // Each sensor's item begins 12 pixels after the end of the one before.
    QCOMPARE(f.SensorsOverlayTexts[2].X - f.SensorsOverlayTexts[1].X,
             QFontMetrics([&] {
                 // Family and size must match what the overlay draws with, because the expected
                 // distance is the measured width of the battery text, trailing blank included,
                 // plus 12.
                 QFont font = f.font();
                 font.setFamily(QStringLiteral("Tahoma"));
                 font.setPixelSize(10);
                 return font;
             }())
                     .horizontalAdvance(texts[1]) +
                 12);
    QCOMPARE(texts[3], QStringLiteral("Not Synced"));
    QVERIFY(f.NavigatorBandUnSyncedView->Active());
    // The decimals setting is the number pattern.
    f.cmbSettingsTempDec->setCurrentText(QStringLiteral("0.000"));
    // A changed setting shows in the texts after a repaint, which rebuilds them with the new
    // pattern.
    f.ChartAllSensors->Repaint();
    QCOMPARE(f.SensorsOverlayTexts[2].Text, QStringLiteral("Temperature (°C): 20.000"));

    // The annotation goes one minute after the last move.
    gSensorsCursorWatch.restart();
    // A default-constructed QElapsedTimer is invalid. The paint then finds no recent move and
    // drops the annotation, without the test having to wait a minute.
    gSensorsCursorWatch = QElapsedTimer();
    f.ChartAllSensors->Repaint();
    QVERIFY(!f.ChartAllSensorsToolValueCursor->AxisAnnotationActive());

    // Hiding the indicator keeps the badge only.
    f.actSensorsToolsIndicator->trigger();
    QCOMPARE(f.actSensorsToolsIndicator->text(), QStringLiteral("Show Indicator"));
    // Read without a repaint in between, so the action itself has to bring the texts up to date.
    QCOMPARE(f.SensorsOverlayTexts.size(), 1);
    QCOMPARE(f.SensorsOverlayTexts[0].Text, QStringLiteral("Not Synced"));
    QVERIFY(!f.ChartAllSensorsToolValueCursor->Active());

    // Points follow their action; parked series show neither line nor points.
    f.actSensorsToolsPoints->trigger();
    QCOMPARE(f.actSensorsToolsPoints->text(), QStringLiteral("Show Points"));
    QVERIFY(!f.SeriesOVTemp->Pointer().Visible);
    QVERIFY(f.SeriesOVTemp->LineVisible());
    QVERIFY(!f.SeriesOVLight->LineVisible());
    // Showing the points again must not bring back those of parked sensors: Temp gets its points,
    // Light stays without.
    f.actSensorsToolsPoints->trigger();
    QVERIFY(f.SeriesOVTemp->Pointer().Visible);
    QVERIFY(!f.SeriesOVLight->Pointer().Visible);

    // Nearest tools follow their action.
    f.actSensorsToolsNearest->trigger();
    // A4 has no channel in this file and still gets its nearest tool switched on, so the action
    // does not depend on what is assigned.
    QVERIFY(f.SensorsChartToolNearestA4->Active() && f.SensorsChartToolNearestTemp->Active());
    QCOMPARE(f.actSensorsToolsNearest->text(), QStringLiteral("Hide Nearest"));
    f.actSensorIndicatorMouseLock->trigger();
    QVERIFY(!f.ChartAllSensorsToolValueCursor->FollowMouse());
    QCOMPARE(f.actSensorIndicatorMouseLock->text(), QStringLiteral("Unlock Indicator"));
}

// Zooms with the two left axes locked and the right one free, then resets both charts. The outer
// left axis must keep its exact range, while the free axis takes the values at the rectangle's
// edges.
void TstSensors::zoomLocksAndZoomReset()
{
    auto form = Load();
    QVERIFY(form);
    TQelMainForm &f = *form;
    ShowOverview(f);
    f.AxisButton(TSensorsAxis::Left, "Temp")->trigger();
    f.AxisButton(TSensorsAxis::LeftOuter, "Pressure")->trigger();
    f.AxisButton(TSensorsAxis::Right, "RH")->trigger();
    TChartAxis *outer = AxisOf(f, TSensorsAxis::LeftOuter), *right = AxisOf(f, TSensorsAxis::Right);
    const double outerMin = outer->Minimum(), outerMax = outer->Maximum();
    f.actSensorsAZoomLeftII->trigger();
    QCOMPARE(f.actSensorsAZoomLeftII->text(), QStringLiteral("Unlock Zoom"));
    f.actSensorsAZoomLeftI->trigger();
    const QRect plot = f.ChartAllSensors->ChartRect();
    // The middle half of the plot in both directions, so a zoom changes both ends of an unlocked
    // axis.
    const QRect r(plot.left() + plot.width() / 4, plot.top() + plot.height() / 4, plot.width() / 2,
                  plot.height() / 2);
    // Computed before the zoom, because the zoom changes the mapping from pixels to values. Pixel
    // y grows downwards, so the bottom edge gives the new minimum.
    const double rightAtBottom = right->CalcPosPoint(r.bottom()), rightAtTop = right->CalcPosPoint(r.top());
    f.ChartAllSensors->ZoomRect(r);
    QCOMPARE(outer->Minimum(), outerMin);
    QCOMPARE(outer->Maximum(), outerMax);
    QCOMPARE(right->Minimum(), rightAtBottom);
    QCOMPARE(right->Maximum(), rightAtTop);
    // The locked inner left axis ends up in automatic scaling, unlike the outer one, which keeps
    // its fixed range.
    QVERIFY(f.ChartAllSensors->LeftAxis()->Automatic());
    // This is the chart's own right axis, not the custom one that AxisOf() returns for Right and
    // that carries the humidity.
    QCOMPARE(f.ChartAllSensors->RightAxis()->Minimum(), 0.0);
    QCOMPARE(f.ChartAllSensors->RightAxis()->Maximum(), 20.0);

    // "Zoom Reset": both charts on the band's span.
    f.cxButton3->click();
    // The reset takes its span from the navigator band, not from the full data, and the band
    // itself is left as it is.
    QCOMPARE(f.ChartAllSensors->BottomAxis()->Minimum(), f.NavigatorBand->StartValue());
    QCOMPARE(f.ChartAllSensors->BottomAxis()->Maximum(), f.NavigatorBand->EndValue());
    QCOMPARE(f.Chart20->BottomAxis()->Minimum(), f.NavigatorBand->StartValue());
    QCOMPARE(f.Chart20->BottomAxis()->Maximum(), f.NavigatorBand->EndValue());
}

void TstSensors::syncWithNavigatorMovesTheBand()
{
    auto form = Load();
    QVERIFY(form);
    TQelMainForm &f = *form;
    ShowOverview(f);
    // With no sensor assigned the overlay would hold just the placeholder, and last() would not be
    // the sync badge.
    f.AxisButton(TSensorsAxis::Left, "Temp")->trigger();
    const double start = f.NavigatorBand->StartValue(), end = f.NavigatorBand->EndValue();
    const double w = end - start;
    // The chart now shows the middle half of the band, so the two spans differ at both ends.
    f.ChartAllSensors->BottomAxis()->SetMinMax(start + w / 4, end - w / 4);
    f.ChartAllSensors->Repaint();
    QCOMPARE(f.SensorsOverlayTexts.last().Text, QStringLiteral("Not Synced"));

    // Confirmation asked and refused: nothing moves.
    QVERIFY(f.chboxDialogConfirmationsSync->isChecked());
    // The answer has to be queued before the click, because the question is asked and answered
    // inside it.
    Dlg->MessageAnswers.enqueue(mbCancel);
    f.btnToolsSensorsChartSyncWNav->click();
    QCOMPARE(Dlg->Messages.size(), 1);
    QCOMPARE(Dlg->Messages[0].Text,
             QStringLiteral("Do you really want to sync the navigator with the currently viewed timespan?"));
    QCOMPARE(f.NavigatorBand->StartValue(), start);

    // Without confirmation the band takes the chart's span at once.
    f.chboxDialogConfirmationsSync->setChecked(false);
    f.btnToolsSensorsChartSyncWNav->click();
    // Still the one message from the refused attempt: no second question was asked.
    QCOMPARE(Dlg->Messages.size(), 1);
    // Each end may be off by a thousandth of the band's old width.
    QVERIFY(qAbs(f.NavigatorBand->StartValue() - (start + w / 4)) < w * 1e-3);
    QVERIFY(qAbs(f.NavigatorBand->EndValue() - (end - w / 4)) < w * 1e-3);
    f.ChartAllSensors->Repaint();
    QCOMPARE(f.SensorsOverlayTexts.last().Text, QStringLiteral("Synced"));
    QVERIFY(!f.NavigatorBandUnSyncedView->Active());
}

// Checks the pixel offsets at which the mouse counts as being on an axis, and that a click opens
// the menu belonging to that axis.
void TstSensors::axisHotZonesAndAxisMenus()
{
    auto form = Load();
    QVERIFY(form);
    TQelMainForm &f = *form;
    ShowOverview(f);
    f.AxisButton(TSensorsAxis::Left, "Temp")->trigger();
    // The height is kept at the middle of the plot, so the cursor shape depends on x alone.
    const int y = f.ChartAllSensors->ChartRect().center().y();
    // For the left axis the cases mark both borders: -5 and 3 still give the hand, -6 and 4 no
    // longer do. The zones differ between axes: on the right one, offset 0 gives the arrow and 6
    // the hand.
    const struct
    {
        TChartAxis *axis;
        int dx;
        bool hand;
    } cases[] = {
        {f.ChartAllSensors->LeftAxis(), -5, true},       {f.ChartAllSensors->LeftAxis(), 3, true},
        {f.ChartAllSensors->LeftAxis(), -6, false},      {f.ChartAllSensors->LeftAxis(), 4, false},
        {AxisOf(f, TSensorsAxis::Right), 0, false},      {AxisOf(f, TSensorsAxis::Right), 6, true},
        {AxisOf(f, TSensorsAxis::RightOuter), -3, true}, {AxisOf(f, TSensorsAxis::RightOuter), 7, false}};
    for (const auto &c : cases) {
        // The handler is called directly on the same chart for all cases, so an arrow expected
        // after a hand also shows that the cursor is set back on leaving the zone.
        f.ChartAllSensorsMouseMove(QPoint(c.axis->Position() + c.dx, y));
        QCOMPARE(f.ChartAllSensors->cursor().shape(), c.hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }

    // A click on an assignable axis opens its menu; on the bottom axis nothing.
    f.ChartAllSensorsClickAxis(AxisOf(f, TSensorsAxis::RightOuter));
    QVERIFY(f.radmnuSensorsSetRightOuterAxis->isVisible());
    // Closed again, because the loop below expects all four menus to be invisible.
    f.radmnuSensorsSetRightOuterAxis->hide();
    f.ChartAllSensorsClickAxis(f.ChartAllSensors->BottomAxis());
    for (QMenu *m : {f.radmnuSensorsSetLeftAxis, f.radmnuSensorsSetLeftOuterAxis, f.radmnuSensorsSetRightAxis,
                     f.radmnuSensorsSetRightOuterAxis})
        QVERIFY(!m->isVisible());
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstSensors)
#include "tst_sensors.moc"
