// The selected event on the real form: its curves and total, the spectrum of a sine event at the
// mission's fast rate or at the interval estimated from the samples, the high-pass road, the spectrum
// switch and combos, the value table's columns, the overlays' header texts and the panels' resize
// rules.
#include "app/ChartsMission.h"

#include "app/selected_event/SelectedEventState.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartGrid.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/format/FormatNumber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QtTest>

#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;

struct Xyz
{
    float x, y, z;
};

// A mission of events given by their samples (ms after the first sample and x, y, z in g).
class EventsMission
{
  public:
    EventsMission &Event(double Days, double SpacingMs, const std::vector<Xyz> &Samples)
    {
        for (size_t i = 0; i < Samples.size(); ++i) {
            SampleRecord r;
            r.Days = Days + i * SpacingMs / MissionFileBuilder::kMsPerDay;
            r.Columns = {MissionFileBuilder::Value(Samples[i].x), MissionFileBuilder::Value(Samples[i].y),
                         MissionFileBuilder::Value(Samples[i].z)};
            FRecords.push_back(r);
        }
        SampleRecord sep;
        sep.Days = FRecords.back().Days + 1e-9;
        sep.Columns = std::vector<quint32>(3, MissionFileBuilder::kSeparator);
        FRecords.push_back(sep);
        return *this;
    }
    QString Save(const QString &FileName, bool WithRecord) const
    {
        MissionFileBuilder b;
        b.Creator().RecordingStart(ChartsMission::kStartDays).Channels({"ACC x", "ACC y", "ACC z"});
        if (WithRecord)
            b.Mission(MissionFileBuilder::SampleMission(6.0f, 6.0f)); // fast rate 0.000625 s
        b.Records(FRecords);
        return b.Save(FileName);
    }

  private:
    std::vector<SampleRecord> FRecords;
};

// `count` samples: x a sine of amplitude `a` completing `cycles` periods every 256 samples, y and z
// constant.
std::vector<Xyz> Sine(int count, double cycles, float a, float y = 0.5f, float z = -0.25f)
{
    std::vector<Xyz> s;
    for (int i = 0; i < count; ++i)
        s.push_back({float(a * std::sin(2 * kPi * cycles * i / 256)), y, z});
    return s;
}

// The line of the largest bar.
int PeakLine(const TChartSeries *bars)
{
    int best = 0;
    for (int i = 1; i < bars->Count(); ++i)
        if (bars->YValue(i) > bars->YValue(best))
            best = i;
    return best + 1;
}

QStringList Texts(const QList<TOverlayText> &runs)
{
    QStringList t;
    for (const TOverlayText &r : runs)
        t << r.Text;
    return t;
}
} // namespace

class TstSelectedEvent : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void curvesAndSpectrumOfASineEvent();
    void intervalEstimatedWithoutMissionRecord();
    void highPassAndPlainRoadsOfAShortEvent();
    void spectrumTypeAndWindowRecompute();
    void spectrumSwitchBringsTheSpectrumToFront();
    void anIndexOutsideTheListOnlyEmptiesTheCharts();
    void headersOfBothCharts();
    void filterWithoutEventsHidesCurvesAndHeader();
    void panelResizeRules();

  private:
    bool LoadEvents(TQelMainForm &Form, const EventsMission &M, bool WithRecord)
    {
        Form.show();
        return LoadThroughDialog(Form, Dlg, M.Save(FilePath("events.kvibex"), WithRecord));
    }
};

void TstSelectedEvent::curvesAndSpectrumOfASineEvent()
{
    TQelMainForm form;
    QVERIFY(LoadEvents(form, EventsMission().Event(1.0, 0.625, Sine(256, 16, 2.0f)), true));
    form.ShowShockEvent(0);
    QCOMPARE(gSelectedEventIndex, 0);
    QVERIFY(!gNoEventInView);

    // The curves: x = ms from the event start, the total is the vector magnitude.
    const std::vector<Xyz> s = Sine(256, 16, 2.0f);
    QCOMPARE(form.Series2->Count(), 256);
    for (int i : {0, 1, 37, 255}) {
        QVERIFY(Near(form.Series2->XValue(i), i * 0.625, 1e-6));
        QCOMPARE(form.Series2->YValue(i), double(s[size_t(i)].x));
        QCOMPARE(form.Series3->YValue(i), 0.5);
        QCOMPARE(form.Series4->YValue(i), -0.25);
        const double x = s[size_t(i)].x;
        QVERIFY(Near(form.Series17->YValue(i), std::sqrt(x * x + 0.25 + 0.0625), 1e-12));
        QCOMPARE(form.Series18->YValue(i), form.Series18->XValue(i));
    }

    // The spectrum: 128 lines; the sine's line 16 at 16 / (0.000625 * 256) = 100 Hz with magnitude 2.
    QCOMPARE(form.barSerSpecAnX->Count(), 128);
    QCOMPARE(form.lnSerSpecAnHZ->Count(), 128);
    QCOMPARE(PeakLine(form.barSerSpecAnX), 16);
    QVERIFY(Near(form.barSerSpecAnX->XValue(15), 100.0, 1e-9));
    QVERIFY(Near(form.barSerSpecAnX->YValue(15), 2.0, 1e-5));
    QVERIFY(Near(form.lnSerSpecAnHZ->YValue(15), 100.0, 1e-9));
    QVERIFY(Near(form.barSerSpecAnX->XValue(0), 1 / (0.000625 * 256), 1e-9));
    // Y is constant: no line carries anything (the constant part is never plotted).
    QVERIFY(Near(form.barSerSpecAnY->MaxYValue(), 0.0, 1e-6));
    QCOMPARE(form.chartSpecAnalysis->LeftAxis()->Title(), QStringLiteral("Magnitude"));

    // The value table shows the time chart: row number, time, X, Y, Z, Total, the empty series.
    QCoreApplication::processEvents();
    QCOMPARE(form.ChartGrid2->Chart(), form.Chart2);
    QCOMPARE(form.ChartGrid2->ColCount(), 7);
    QCOMPARE(form.ChartGrid2->Cell(1, 0), QStringLiteral("Time / msec"));
    QCOMPARE(form.ChartGrid2->Cell(2, 0), QStringLiteral("X"));
    QCOMPARE(form.ChartGrid2->Cell(5, 0), QStringLiteral("Total"));
    QCOMPARE(form.ChartGrid2->ColWidth(0), 30);
    QCOMPARE(form.ChartGrid2->ColWidth(2), 80);
    QCOMPARE(form.ChartGrid2->ColWidth(5), 0);
    QCOMPARE(form.ChartGrid2->ColWidth(6), 0);

    // Selecting it again gives the same series.
    const QVector<double> bars = form.barSerSpecAnX->YValues();
    form.ShowShockEvent(0);
    QCOMPARE(form.barSerSpecAnX->YValues(), bars);
    QCOMPARE(form.Series2->Count(), 256);
}

void TstSelectedEvent::intervalEstimatedWithoutMissionRecord()
{
    TQelMainForm form;
    QVERIFY(LoadEvents(form, EventsMission().Event(1.0, 1.6, Sine(200, 32, 1.0f)), false));
    QVERIFY(!gMissionData.bValid);
    QCOMPARE(form.GetEventSampleInterval(0), 0.00125);
    form.ShowShockEvent(0);
    // 200 samples: N = 256, lines 1..128 at i / (0.00125 * 256) Hz.
    QCOMPARE(form.barSerSpecAnX->Count(), 128);
    QVERIFY(Near(form.barSerSpecAnX->XValue(9), 10 / (0.00125 * 256), 1e-9));
    QCOMPARE(PeakLine(form.barSerSpecAnX), 32);
}

void TstSelectedEvent::highPassAndPlainRoadsOfAShortEvent()
{
    TQelMainForm form;
    QVERIFY(LoadEvents(form, EventsMission().Event(1.0, 0.625, Sine(140, 16, 1.0f)), true));
    form.ShowShockEvent(0);
    QCOMPARE(form.Series2->Count(), 140); // the plain road draws every sample
    QCOMPARE(form.barSerSpecAnX->Count(), 64);

    form.swtHPFilter->setChecked(true);
    form.swtHPFilterClick();
    // 140 samples get N = 128: the filtered curves show those 128; the constant Y and Z are gone.
    QCOMPARE(form.Series2->Count(), 128);
    QCOMPARE(form.Series17->Count(), 128);
    QCOMPARE(form.FastFourierX.SpectrumSize(), 128);
    for (int i : {0, 50, 127}) {
        QVERIFY(Near(form.Series3->YValue(i), 0.0, 1e-6));
        QVERIFY(Near(form.Series4->YValue(i), 0.0, 1e-6));
        // 16 cycles per 256 samples are 8 cycles per 128: far above the removed lowest line.
        QVERIFY(Near(form.Series2->YValue(i), std::sin(2 * kPi * 16 * i / 256), 1e-5));
    }
    // This road plots the power spectrum whatever the combo shows: N * A^2 / 2 at line 8.
    QCOMPARE(PeakLine(form.barSerSpecAnX), 8);
    QVERIFY(Near(form.barSerSpecAnX->YValue(7), 128 / 2.0, 1e-3));
    QCOMPARE(form.cmbSpecType->currentText(), QStringLiteral("Magnitude"));
}

void TstSelectedEvent::spectrumTypeAndWindowRecompute()
{
    TQelMainForm form;
    QVERIFY(LoadEvents(form, EventsMission().Event(1.0, 0.625, Sine(256, 16, 2.0f)), true));
    form.ShowShockEvent(0);
    form.cmbSpecType->setCurrentIndex(1); // "Power Spec": N * A^2 / 2
    QCOMPARE(form.chartSpecAnalysis->LeftAxis()->Title(), QStringLiteral("Power Spec"));
    QVERIFY(Near(form.barSerSpecAnX->YValue(15), 256 * 4.0 / 2, 1e-2));
    form.cmbSpecType->setCurrentIndex(4); // "Sine Terms": the sine's amplitude
    QVERIFY(Near(form.barSerSpecAnX->YValue(15), 2.0, 1e-5));
    QCOMPARE(form.chartSpecAnalysis->LeftAxis()->Title(), QStringLiteral("Sine Terms"));

    form.cmbSpecType->setCurrentIndex(0);
    form.cmbWghWindow->setCurrentIndex(2); // "Cos2" halves a sine's line and leaks into its neighbours
    QCOMPARE(form.SpecFastFourierX.WeightingWindow(), 2);
    QVERIFY(Near(form.barSerSpecAnX->YValue(15), 1.0, 1e-3));
    QVERIFY(form.barSerSpecAnX->YValue(14) > 0.1);
}

void TstSelectedEvent::spectrumSwitchBringsTheSpectrumToFront()
{
    TQelMainForm form;
    QVERIFY(LoadEvents(form, EventsMission().Event(1.0, 0.625, Sine(256, 16, 2.0f)), true));
    form.ShowShockEvent(0);
    QCOMPARE(form.FrontShockChart(), form.Chart2);
    QVERIFY(form.cmbSpecType->isHidden());
    form.swtSpecAnalysis->click();
    QCOMPARE(form.FrontShockChart(), form.chartSpecAnalysis);
    for (QWidget *w : std::initializer_list<QWidget *>{form.cmbSpecType, form.lblSpecType, form.cmbWghWindow,
                                                       form.lblWghWindow})
        QVERIFY(!w->isHidden());
    QCoreApplication::processEvents();
    QCOMPARE(form.ChartGrid2->Chart(), form.chartSpecAnalysis);
    QCOMPARE(form.ChartGrid2->Cell(1, 0), QStringLiteral("Frequency"));
    QCOMPARE(form.ChartGrid2->Cell(1, 17), QString::number(100));
    QCOMPARE(form.ChartGrid2->ColWidth(5), 0);

    // A click on a table row moves the spectrum's cursor to that line.
    form.ChartGrid2Click(1, 17);
    QCOMPARE(form.SpecAnalysisToolValueCursor->XValue(), 100.0);

    form.swtSpecAnalysis->click();
    QCOMPARE(form.FrontShockChart(), form.Chart2);
    QVERIFY(form.cmbWghWindow->isHidden());
    form.ChartGrid2Click(1, 6);
    QCOMPARE(form.Chart2ToolValueCursor->XValue(), form.Series2->XValue(4));
}

void TstSelectedEvent::anIndexOutsideTheListOnlyEmptiesTheCharts()
{
    TQelMainForm form;
    QVERIFY(LoadEvents(form, EventsMission().Event(1.0, 0.625, Sine(256, 16, 2.0f)), true));
    form.ShowShockEvent(0);
    gNoEventInView = true;
    form.ShowShockEvent(5);
    QCOMPARE(gSelectedEventIndex, 5);
    QVERIFY(!gNoEventInView);
    QCOMPARE(form.Series2->Count(), 0);
    QCOMPARE(form.barSerSpecAnTotal->Count(), 0);
    QCOMPARE(form.lnSerSpecAnHZ->Count(), 0);
    QVERIFY(form.ChartCursorShockNav->Active());
    // The combos recompute the stored index, which still lies outside.
    form.cmbSpecType->setCurrentIndex(3);
    QCOMPARE(form.Series2->Count(), 0);
}

void TstSelectedEvent::headersOfBothCharts()
{
    TQelMainForm form;
    QVERIFY(LoadEvents(form, EventsMission().Event(1.0, 0.625, Sine(256, 16, 8.0f)), true));
    form.actSetViewShock->trigger();
    form.ShowShockEvent(0);
    form.actShockToolsIndicator->setChecked(true);
    form.Chart2ToolValueCursor->SetXValue(form.Series2->XValue(5) + 0.1);
    form.Chart2->Repaint();
    const QStringList texts = Texts(gShockHeaderTexts);
    QCOMPARE(texts.size(), 10); // six header texts, the time, X, Y, Z (Total is hidden at start)
    QCOMPARE(texts[0], QStringLiteral("Event ID: 0 "));
    QVERIFY2(texts[1].startsWith(QStringLiteral("Start Timestamp: ")), qPrintable(texts[1]));
    QVERIFY2(texts[2].startsWith(QStringLiteral("ToT total: ")) && texts[2].endsWith(QStringLiteral(" msec")),
             qPrintable(texts[2]));
    // The figures of the shock table's current record, in the settings' patterns ("0" and "0.##").
    auto field = [&](const char *name) {
        return form.ClientDataSet4->FieldByName(QLatin1String(name)).AsFloat();
    };
    QCOMPARE(form.ClientDataSet4->FieldByName(QStringLiteral("ID")).AsInteger(), 0);
    QVERIFY(field("ToT total") > 0);
    QVERIFY(field("IoT total") > 0);
    QCOMPARE(texts[2], QStringLiteral("ToT total: ") + FormatFloat(QStringLiteral("0"), field("ToT total")) +
                           QStringLiteral(" msec"));
    QCOMPARE(texts[3], QStringLiteral("ToT max: ") + FormatFloat(QStringLiteral("0"), field("ToT max")) +
                           QStringLiteral(" msec"));
    QCOMPARE(texts[4],
             QStringLiteral("IoT total: ") + FormatFloat(QStringLiteral("0.##"), field("IoT total")));
    QCOMPARE(texts[5], QStringLiteral("IoT max: ") + FormatFloat(QStringLiteral("0.##"), field("IoT max")));
    QCOMPARE(texts[6], QStringLiteral("Time: 3.125 msec "));
    QCOMPARE(texts[7], QStringLiteral("X: ") + FormatFloat(QStringLiteral("0.###"), form.Series2->YValue(5)) +
                           QStringLiteral(" g "));
    QCOMPARE(texts[8], QStringLiteral("Y: 0.5 g "));
    QCOMPARE(texts[9], QStringLiteral("Z: -0.25 g "));
    QCOMPARE(gShockHeaderTexts[7].Color, form.Series2->Color());
    // Each text follows 4 pixels after the previous one, 2 after the time and the values.
    QCOMPARE(gShockHeaderTexts[0].X, form.Chart2->ChartBounds().left() + 60);
    QCOMPARE(gShockHeaderTexts[0].Y, form.Chart2->ChartBounds().top() + 18);
    QVERIFY(gShockHeaderTexts[1].X > gShockHeaderTexts[0].X + 4);
    // The cursor's annotation shows after a recent move; the Total column follows its action now.
    QVERIFY(form.Chart2ToolValueCursor->AxisAnnotationActive());
    QCOMPARE(form.ChartGrid2->ColWidth(5), 0);
    form.actShockShowTotal->setChecked(true);
    form.Chart2->Repaint();
    QCOMPARE(form.ChartGrid2->ColWidth(5), 80);
    QCOMPARE(Texts(gShockHeaderTexts).size(), 11);

    // X hidden: the time still comes from the X series, the point is found on Y.
    form.actShockShowX->setChecked(false);
    form.Chart2->Repaint();
    QVERIFY(!form.Series2->Active());
    const QStringList noX = Texts(gShockHeaderTexts);
    QCOMPARE(noX[6], QStringLiteral("Time: 3.125 msec "));
    QCOMPARE(noX[7], QStringLiteral("Y: 0.5 g "));
    form.actShockShowX->setChecked(true);

    // The spectrum's header: no maxima, frequency text, values without unit.
    form.swtSpecAnalysis->click();
    form.SpecAnalysisToolValueCursor->SetXValue(100.0);
    form.chartSpecAnalysis->Repaint();
    const QStringList spec = Texts(gSpectrumHeaderTexts);
    QCOMPARE(spec.size(), 5 + 4);
    QCOMPARE(spec[0], QStringLiteral("Event ID: 0 "));
    QVERIFY(spec[2].startsWith(QStringLiteral("ToT total: ")));
    QVERIFY(spec[3].startsWith(QStringLiteral("IoT total: ")));
    QCOMPARE(spec[4], QStringLiteral("HZ: 100 "));
    QCOMPARE(spec[5], QStringLiteral("X: 8 "));
    QCOMPARE(spec[6], QStringLiteral("Y: 0 "));
}

void TstSelectedEvent::filterWithoutEventsHidesCurvesAndHeader()
{
    TQelMainForm form;
    QVERIFY(LoadEvents(form, EventsMission().Event(1.0, 0.625, Sine(256, 16, 2.0f)), true));
    form.actSetViewShock->trigger();
    form.ShowShockEvent(0);
    form.actFilterActive->setChecked(true);
    gFilteredEventIDs.clear();
    form.Chart2->Repaint();
    form.chartSpecAnalysis->Repaint();
    for (TChartSeries *s :
         std::initializer_list<TChartSeries *>{form.Series2, form.Series3, form.Series4, form.Series17,
                                               form.barSerSpecAnX, form.barSerSpecAnY, form.barSerSpecAnZ})
        QVERIFY2(!s->Active(), qPrintable(s->objectName()));
    QVERIFY(gShockHeaderTexts.isEmpty());
    QVERIFY(gSpectrumHeaderTexts.isEmpty());
    form.actFilterActive->setChecked(false);
}

void TstSelectedEvent::panelResizeRules()
{
    TQelMainForm form;
    form.show();
    // The resize event of a shown widget comes at once (the window's layout sizes the panel later).
    form.WellcomePanel->resize(1170, 656);
    const QMargins m = form.WellcomePanel->layout()->contentsMargins();
    QCOMPARE(m, QMargins(380, 197, 380, 197));

    form.BringToFront(form.MainPanel);
    form.MainPanel->setCurrentWidget(form.MainShockPanel);
    QCoreApplication::processEvents();
    QVERIFY(form.EventsPanel->isVisible());
    form.EventsPanel->resize(300, 130);
    QVERIFY(form.Chart2->LeftAxis()->TitleAtStart());
    form.EventsPanel->resize(300, 131);
    QVERIFY(!form.Chart2->LeftAxis()->TitleAtStart());
    form.SelectedEventPanel->resize(300, 120);
    QVERIFY(form.Chart1->LeftAxis()->TitleAtStart());
    form.SelectedEventPanel->resize(300, 121);
    QVERIFY(!form.Chart1->LeftAxis()->TitleAtStart());
}

QTEST_MAIN(TstSelectedEvent)
#include "tst_selected_event.moc"
