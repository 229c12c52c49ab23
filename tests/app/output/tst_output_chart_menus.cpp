// The output entries of the charts' copy-chart menus and of the grids' context menus, reached as a user
// reaches them on the shown window: the print entries of the selected-event and sensors charts, the
// grids' "Export to CSV", and the selected-event exports while the spectrum is in front (checked
// against a Fourier transform computed here from the event's samples).
#include "app/ChartsMission.h"
#include "app/output/MenuClicks.h"
#include "app/output/OutputReaders.h"

#include "datafile/uMissionData.h"
#include "platform/chart/TChart.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/dock/TDockPanel.h"
#include "platform/print/TComponentPrinter.h"
#include "platform/ribbon/TRibbon.h"
#include "support/PdfText.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QProcess>
#include <QTableView>
#include <QToolButton>
#include <array>
#include <cmath>
#include <complex>

namespace {
using Axes = std::array<std::vector<float>, 3>; // X, Y, Z samples of one event

// Two shock events of 200 samples (spectrum size 256) whose three axes carry different waves, so every
// column of the spectrum differs; a temperature and a battery channel fill the sensors and battery grids.
struct SpectrumMission
{
    // Shared by Save, which spaces the event samples by it, and by Frequency, which turns a
    // spectral line into Hz. An event of 200 samples therefore lasts 125 ms.
    static constexpr double kSampleMs = 0.625; // the mission record's fast rate
    std::vector<Axes> Events;

    // X makes 5 + 3e whole cycles, so 5 in event 0 and 8 in event 1, and peaks near 8.3 g. Y is a
    // fading cosine that is the same in both events. Z steps through 1.0 to 2.0 in quarters: event
    // 0 begins 1.0, 1.5, 2.0 and event 1 begins 1.25, 1.75, 1.0. The values are rounded to float
    // here, so the expected spectra start from the very numbers that go into the file.
    SpectrumMission()
    {
        for (int e = 0; e < 2; ++e) {
            Axes a;
            for (int k = 0; k < 200; ++k) {
                const double t = k / 200.0;
                a[0].push_back(float(8.0 * std::sin(2 * M_PI * (5 + 3 * e) * t) + 0.3));
                a[1].push_back(float(2.0 * std::cos(2 * M_PI * 17 * t) * (1.0 - t)));
                a[2].push_back(float(1.0 + 0.25 * ((k * 7 + e) % 5)));
            }
            Events.push_back(a);
        }
    }

    // Collects channel samples and event samples as (day, record) pairs, sorts them by time and
    // hands them to the builder. The five values of a record follow the order given to Channels:
    // the three accelerations, T, BAT. A record fills either the accelerations or the last two and
    // marks the rest as missing.
    QString Save(const QString &file) const
    {
        const quint32 miss = MissionFileBuilder::kMissing, sep = MissionFileBuilder::kSeparator;
        auto v = [](float f) { return MissionFileBuilder::Value(f); };
        std::vector<std::pair<double, SampleRecord>> timed;
        // 21 slow samples from day 0 to day 1: the temperature climbs from 20 to 40 while the
        // battery falls from 3.6 to 3.4.
        for (int d = 0; d <= 20; ++d)
            timed.push_back({d * 0.05, MissionFileBuilder::RawRecord(d * 0.05, {miss, miss, miss, v(20.0f + d),
                                                                               v(3.6f - 0.01f * d)})});
        for (size_t e = 0; e < Events.size(); ++e) {
            // The events start at days 0.3001 and 0.5001. The extra 0.0001 day (8.64 s) moves them
            // off the slow samples at 0.30 and 0.50, and since an event lasts 125 ms, no slow
            // sample falls between its samples.
            const double start = 0.3 + 0.2 * double(e) + 0.0001;
            const Axes &a = Events[e];
            double days = start;
            for (size_t k = 0; k < a[0].size(); ++k) {
                // Declared outside the loop because the separator below needs the time of the last
                // sample.
                days = start + double(k) * kSampleMs / MissionFileBuilder::kMsPerDay;
                timed.push_back({days, MissionFileBuilder::RawRecord(
                                           days, {v(a[0][k]), v(a[1][k]), v(a[2][k]), miss, miss})});
            }
            // The separator follows the last sample by 1e-9 day, about 0.09 ms. That is less than
            // one sample step, yet enough to sort it behind that sample. Both events get one, the
            // last included.
            timed.push_back(
                {days + 1e-9, MissionFileBuilder::RawRecord(days + 1e-9, {sep, sep, sep, miss, miss})});
        }
        // The slow samples were all added before the events, so the list is out of time order
        // until here. The lambda compares times alone, and a stable sort keeps records of equal
        // time in the order they were added.
        std::stable_sort(timed.begin(), timed.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        std::vector<SampleRecord> records;
        for (const auto &t : timed)
            records.push_back(t.second);
        MissionFileBuilder b;
        b.Creator()
            .RecordingStart(ChartsMission::kStartDays)
            .Channels({"ACC x", "ACC y", "ACC z", "T", "BAT"})
            .Mission(MissionFileBuilder::SampleMission(6.0f, 6.0f));
        // Counts 28 bytes a record, 8 plus 4 for each of the five channels, which gives 2142
        // records per call. This mission has 21 + 2 * 201 = 423 and fits in one call. The 5 has to
        // change together with the channel list.
        const size_t perBlock = 60000 / (8 + 4 * 5);
        for (size_t i = 0; i < records.size(); i += perBlock)
            b.Records(std::vector<SampleRecord>(records.begin() + qsizetype(i),
                                                records.begin() +
                                                    qsizetype(std::min(records.size(), i + perBlock))));
        return b.Save(file);
    }
};

// The spectrum of one signal from the plain definition of the transform: X[k] = sum x[n] e^(2 pi i k n / N)
// over N = 256 entries (zeros after the samples), and per line i = 1..N/2 the magnitude or the power.
std::vector<double> Spectrum(const std::vector<double> &x, bool power)
{
    // The same 256 stands in Frequency, and the tests expect 128 lines from it. Entries past the
    // end of x add nothing to the sum, which is the zero padding from 200 to 256.
    const int N = 256;
    std::vector<std::complex<double>> X(N);
    for (int k = 0; k < N; ++k)
        for (int n = 0; n < int(x.size()) && n < N; ++n)
            X[size_t(k)] += x[size_t(n)] * std::polar(1.0, 2 * M_PI * double(k) * n / N);
    std::vector<double> out;
    for (int i = 1; i <= N / 2; ++i) {
        const std::complex<double> a = X[size_t(i)], b = X[size_t(N - i)];
        // For real samples X[N - i] is the conjugate of X[i], so both forms count the pair
        // together: the magnitude is 2|X[i]| / N and the power 2|X[i]|² / N. A sine of amplitude 2
        // with whole cycles over the 256 entries has |X[i]| = 256, hence magnitude 2 and power
        // 512. At i = 128 both indices name the same entry, which is then counted twice.
        out.push_back(power ? (std::norm(a) + std::norm(b)) / N
                            : std::hypot(a.real() + b.real(), a.imag() - b.imag()) / N);
    }
    return out;
}

// Columns X, Y, Z, Total of the expected spectrum of an event.
std::array<std::vector<double>, 4> ExpectedSpectrum(const Axes &a, bool power)
{
    std::array<std::vector<double>, 4> waves;
    for (size_t k = 0; k < a[0].size(); ++k) {
        const double x = a[0][k], y = a[1][k], z = a[2][k];
        waves[0].push_back(x);
        waves[1].push_back(y);
        waves[2].push_back(z);
        // Total is the spectrum of the acceleration's length at each sample. It cannot be had by
        // combining the three axis spectra, because the square root is taken before the transform.
        waves[3].push_back(std::sqrt(x * x + y * y + z * z));
    }
    std::array<std::vector<double>, 4> out;
    for (size_t c = 0; c < 4; ++c)
        out[c] = Spectrum(waves[c], power);
    return out;
}

double Frequency(int line)
{
    return line / (SpectrumMission::kSampleMs / 1000.0 * 256);
}

// Equal to the written precision (15 significant digits), relative to the column's largest value.
bool Close(double got, double expected, double scale)
{
    // The column's largest value sets the tolerance because rounding errors of the strong lines
    // spread into the weak ones: with a scale of 8 a line near zero may be off by 8e-12. A NaN
    // fails the comparison.
    return std::fabs(got - expected) <= 1e-12 * std::max(scale, std::fabs(expected));
}

// An empty column gives 0, and Close then falls back on the expected value alone.
double MaxAbs(const std::vector<double> &v)
{
    double m = 0;
    for (double x : v)
        m = std::max(m, std::fabs(x));
    return m;
}

// A CSV file of the program as rows of unquoted values (every value is quoted and followed by a comma).
QList<QStringList> ReadCsv(const QString &file)
{
    // A file that is absent or empty gives an empty list, so callers check isEmpty() before they
    // take the first row.
    QFile f(file);
    QList<QStringList> rows;
    if (!f.open(QIODevice::ReadOnly))
        return rows;
    // Each line is a copy, so chopping it is allowed. Both line endings are accepted, and the
    // empty piece after the final newline is skipped.
    for (QByteArray line : f.readAll().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        QStringList values;
        // The comma that ends a line leaves an empty piece, which is dropped: "1","2", splits into
        // three pieces and yields two values. An empty quoted value still has its two quotes and
        // stays as an empty string. Commas inside a value are not supported.
        for (const QByteArray &v : line.split(','))
            if (!v.isEmpty())
                values << QString::fromLatin1(v.mid(1, v.size() - 2));
        rows << values;
    }
    return rows;
}

// Menu order is kept and hidden entries are listed too, so comparing the result with a list also
// catches an extra or a moved entry.
QStringList Captions(const QMenu *m)
{
    QStringList out;
    for (const QAction *a : m->actions())
        out << a->text();
    return out;
}

// Brings pictures to one format without transparency, so that comparing two of them with ==
// depends on their pixels and not on how each was stored.
QImage Rgb(const QImage &i)
{
    return i.convertToFormat(QImage::Format_RGB32);
}

// Mean absolute difference of two pictures of the same size, per channel (0..255).
double MeanDifference(const QImage &a, const QImage &b)
{
    const QImage x = Rgb(a), y = Rgb(b);
    // Pictures of different size count as far apart. A file that could not be read gives a null
    // image of size 0 x 0 and so fails the upper limit of the caller.
    if (x.size() != y.size())
        return 1e9;
    double sum = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c) {
            const QRgb p = x.pixel(c, r), q = y.pixel(c, r);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    // The 3 stands for the colour channels: pictures that differ by 30 in red alone, at each
    // pixel, have a mean difference of 10.
    return sum / (3.0 * x.width() * x.height());
}
} // namespace

// Each test builds its own form and starts with a new print presenter from init. The helpers
// return bool instead of checking inside, so that the QVERIFY around a call ends the test itself
// at the failing step.
class TstChartMenus : public QObject, public MainFormFixture
{
    Q_OBJECT
    ScriptedPrint *Print = nullptr;
    // One set of samples serves all tests: Save writes it into the file, and ExpectedSpectrum
    // computes from it what the program should export. Nothing changes it after construction.
    SpectrumMission Mission;

    // Loads the spectrum mission into the shown window and opens the Shock view with its control.
    bool LoadIntoShockView(TQelMainForm &form, const QString &name)
    {
        // The size is set before the window is shown and exposed, as the clicks that follow need
        // laid-out, visible widgets.
        form.resize(1400, 950);
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            return false;
        // The file's base name matters to callers, since it reappears in the report titles. A
        // message during loading counts as failure, so after success the message list is empty and
        // a test can later check that its own steps added none.
        if (!OpenByButton(form, Mission.Save(FilePath(name))) || !Dlg->Messages.isEmpty() || !MissionShown(form))
            return false;
        return Click(form.dxBarLargeShockView) && form.actSetViewShock->isChecked();
    }
    // Chooses an entry of the selected-event chart's "Copy Chart" menu.
    static bool ShockMenu(TQelMainForm &form, QAction *entry)
    {
        // The button has to be clicked first, as it pops up the menu that ClickMenuEntry waits
        // for. A disabled or hidden entry gives false, and so does a menu that stays open.
        return Click(form.cxButtonSelectedShockCopyChart) &&
               ClickMenuEntry(form.radmnuSelectedShockCopyChart, entry);
    }
    static bool SpectrumOn(TQelMainForm &form)
    {
        // A click toggles the switch, so it is clicked only while off; otherwise a second call
        // would turn the spectrum away again.
        if (!form.swtSpecAnalysis->isChecked() && !Click(form.swtSpecAnalysis))
            return false;
        return QTest::qWaitFor([&] { return form.chartSpecAnalysis->isVisible(); }, 2000);
    }

  private slots:
    void init()
    {
        SetUp();
        auto p = std::make_unique<ScriptedPrint>();
        // The plain pointer is taken before ownership moves to the print module. Tests use it to
        // script answers and read what was recorded. As the presenter is new for each test, its
        // recorded captions start empty and can be counted exactly.
        Print = p.get();
        SetPrintPresenter(std::move(p));
    }
    void cleanup()
    {
        // The presenter goes first, before the fixture is taken down. Print must not be used from
        // here until the next init sets it again.
        SetPrintPresenter(nullptr);
        TearDown();
    }

    void chartMenusHoldTheirEntriesInOrder();
    void printChartPreviewsTheTimeChartAlsoWithTheSpectrumInFront();
    void sensorsChartEntryPreviewsTheSensorsChart();
    void gridContextMenusExportTheirTables();
    void pictureAndClipboardTakeTheChartInFront();
    void selectedEventCsvWritesTheSpectrumAsChosen_data();
    void selectedEventCsvWritesTheSpectrumAsChosen();
    void selectedEventWorkbookWritesTheSpectrum();
    void spectrumWorkbookWithoutEventsReportsAndWritesNothing();
};

void TstChartMenus::chartMenusHoldTheirEntriesInOrder()
{
    // The form is neither shown nor given a mission: the menus have their entries from
    // construction.
    TQelMainForm form;
    QCOMPARE(Captions(form.radmnuSelectedShockCopyChart),
             QStringList({"Print Chart", "Copy to Clipboard", "Save Chart as Image", "Export to CSV",
                          "Export to XLSX"}));
    // Captions alone would not show which action stands behind an entry, so the print entry is
    // also compared by identity.
    QCOMPARE(form.radmnuSelectedShockCopyChart->actions().first(), form.barbtnShockPrintChartImage);
    QCOMPARE(Captions(form.radmnuSensorsCopyChart),
             QStringList({"Sensors Chart", "Save as Image", "Copy to Clipboard", "Export To XLSX"}));
    // The sensors chart's print entry is the ribbon's "Print" entry of the same name.
    QCOMPARE(form.radmnuSensorsCopyChart->actions().first(), form.dxBarButtonPrintSensorsChart);
    for (QMenu *m : {form.pmnuDBGrid1, form.pmnudbgFilteredShocks, form.pmnuDBGrid2, form.pmnuDBGrid8})
        QCOMPARE(Captions(m), QStringList{QStringLiteral("Export to CSV")});
}

void TstChartMenus::printChartPreviewsTheTimeChartAlsoWithTheSpectrumInFront()
{
    TQelMainForm form;
    QVERIFY(LoadIntoShockView(form, QStringLiteral("print-me.kvibex")));
    const int selected = gSelectedEventIndex;
    // The selection left by loading is used later as an ID in texts and, in other tests, as an
    // index into Mission.Events, so it must name one of the two events.
    QVERIFY(selected >= 0 && selected < 2);

    // Both passes use the same form. The first runs with the time chart in front, the second after
    // the spectrum has been switched on.
    for (const bool spectrum : {false, true}) {
        if (spectrum)
            QVERIFY(SpectrumOn(form));
        const QString pdf = FilePath(QStringLiteral("shock-%1.pdf").arg(spectrum));
        // The answers must be in place before the menu click, because everything happens inside
        // it: the entry opens the preview, ExecPreview calls DuringPreview, the export command
        // asks PdfFileName and gets this path. When ShockMenu returns, the PDF can be read.
        Print->PdfAnswer = pdf;
        // From the preview the user exports the page with the preview's own command.
        Print->DuringPreview = [](TPrintPreviewWindow &w) {
            w.Action(QStringLiteral("bbExportToPdf"))->trigger();
        };
        QVERIFY(ShockMenu(form, form.barbtnShockPrintChartImage));
        QCOMPARE(Print->Captions.last(), QStringLiteral("Shock Report: print-me"));
        QCOMPARE(pdftext::InfoValue(pdf, QStringLiteral("Title")), QStringLiteral("Shock Report: print-me"));
        // A4 in landscape, 297 x 210 mm, is 842 x 595 points.
        QVERIFY(pdftext::InfoValue(pdf, QStringLiteral("Page size")).startsWith(QStringLiteral("842 x 595")));
        const QString text = pdftext::Text(pdf, 1);
        QVERIFY2(text.contains(QStringLiteral("Event ID: %1").arg(selected)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Chart timespan: ")), qPrintable(text));
        // The printed picture is the time chart, not the spectrum in front.
        const QImage printed = Rgb(form.imgSensorsChart->Picture().Image);
        QCOMPARE(printed.size(), QSize(1020, 680));
        // Rendering the chart again at the printed size must give identical pixels. The comparison
        // with the spectrum chart shows that the two pictures can be told apart at all.
        QCOMPARE(printed, Rgb(form.Chart2->RenderToImage(1020, 680)));
        QVERIFY(printed != Rgb(form.chartSpecAnalysis->RenderToImage(1020, 680)));
    }
    QCOMPARE(Print->Captions.size(), 2);
    QVERIFY(Dlg->Messages.isEmpty());
}

void TstChartMenus::sensorsChartEntryPreviewsTheSensorsChart()
{
    TQelMainForm form;
    QVERIFY(LoadIntoShockView(form, QStringLiteral("sensors.kvibex")));
    QVERIFY(Click(form.dxBarOverview));
    QVERIFY(form.actSetViewOverview->isChecked());
    QVERIFY(Click(form.btnToolsSensorsChartCopy));
    QVERIFY(ClickMenuEntry(form.radmnuSensorsCopyChart, form.dxBarButtonPrintSensorsChart));
    // Comparing the whole list also proves that there was just one preview. DuringPreview is unset
    // here, so the preview records its title and closes without exporting.
    QCOMPARE(Print->Captions, QStringList{QStringLiteral("Sensor Report: sensors")});
    QCOMPARE(form.dxPrintStyleQEL->Orientation, QPageLayout::Landscape);
    const QImage printed = Rgb(form.imgSensorsChart->Picture().Image);
    QCOMPARE(printed, Rgb(form.ChartAllSensors->RenderToImage(1020, 680)));
    QVERIFY(Dlg->Messages.isEmpty());
}

void TstChartMenus::gridContextMenusExportTheirTables()
{
    TQelMainForm form;
    QVERIFY(LoadIntoShockView(form, QStringLiteral("grids.kvibex")));
    QVERIFY(Click(form.dxBarOverview));
    // The whole mission in the band, so the grids hold every row.
    QVERIFY(Click(form.btnToolsNavigatorMaxReturn));
    QCoreApplication::processEvents();

    // The first two grids share a dock panel, and filterActive says which state of filter mode
    // brings the wanted one into view. The third case turns filter mode off again. The two shock
    // grids use the same dialog title but export different tables.
    const struct
    {
        QTableView *grid;
        TDockPanel *panel;
        QMenu *menu;
        QAction *entry;
        bool filterActive;
        TClientDataSet *table;
        const char *title;
    } cases[] = {
        {form.DBGrid1, form.dxDockPanelMissionDetails, form.pmnuDBGrid1, form.pmnuDBGrid1ExportCSV, false,
         form.ClientDataSet4, "Save the Filtered Shocks Grid to CSV file"},
        {form.dbgFilteredShocks, form.dxDockPanelMissionDetails, form.pmnudbgFilteredShocks,
         form.pmnudbgFilteredShocksExportCSV, true, form.CLDS, "Save the Filtered Shocks Grid to CSV file"},
        {form.DBGrid2, form.dxDockPanelSensorGridTemp, form.pmnuDBGrid2, form.pmnuDBGrid2ExportCSV, false,
         form.cldsSensorsGridTemp, "Save the Sensors Grid to CSV file"},
        {form.DBGrid8, form.dxDockPanelSensorGridBattery, form.pmnuDBGrid8, form.pmnuDBGrid8ExportCSV, false,
         form.cldsSensorsGridBattery, "Save the Battery Grid to CSV file"},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QByteArray name = c.grid->objectName().toLatin1();
        // Triggering toggles the action, so it is done only when the state differs from the wanted
        // one.
        if (form.actFilterActive->isChecked() != c.filterActive)
            form.actFilterActive->trigger();
        c.panel->raise();
        QVERIFY2(QTest::qWaitFor([&] { return c.grid->isVisible(); }, 2000), name);
        // Without a row there would be no valid index for the right click below, and a file
        // holding just the header would satisfy the row count.
        QVERIFY2(c.table->RecordCount() > 0, name);
        const QString file = FilePath(QStringLiteral("grid-%1.csv").arg(++n));
        // Queued before the click, since the save dialog is answered while the menu entry is still
        // running.
        Dlg->AnswerSaveWith(file);
        // A right click on a row opens the grid's menu there.
        RightClick(c.grid->viewport(), c.grid->visualRect(c.grid->model()->index(0, 0)).center());
        QVERIFY2(ClickMenuEntry(c.menu, c.entry), name);
        QCOMPARE(Dlg->SaveRequests.last().Title, QLatin1String(c.title));
        // The file is the grid's table: its field names, then one line per row of the table.
        const QList<QStringList> rows = ReadCsv(file);
        QStringList fields;
        for (int f = 0; f < c.table->FieldCount(); ++f)
            fields << c.table->Fields(f).FieldName();
        QVERIFY2(!rows.isEmpty(), name);
        QCOMPARE(rows.first(), fields);
        QCOMPARE(rows.size(), c.table->RecordCount() + 1);
        QVERIFY2(c.grid->isVisible() && c.grid->isEnabled(), name);
    }
    QVERIFY(Dlg->Messages.isEmpty());
}

void TstChartMenus::pictureAndClipboardTakeTheChartInFront()
{
    TQelMainForm form;
    QVERIFY(LoadIntoShockView(form, QStringLiteral("pictures.kvibex")));
    const QString defaultName = QStringLiteral("Mission-M-0042 ID-%1").arg(gSelectedEventIndex);
    for (const bool spectrum : {false, true}) {
        if (spectrum)
            QVERIFY(SpectrumOn(form));
        TChart *front = spectrum ? form.chartSpecAnalysis : form.Chart2;
        TChart *behind = spectrum ? form.Chart2 : form.chartSpecAnalysis;
        // Cleared in each pass, so that the picture from the pass before cannot stand in for a
        // copy that did not happen.
        QGuiApplication::clipboard()->clear();
        QVERIFY(ShockMenu(form, form.barbtnShockCopyChartToClipboard));
        const QImage copied = Rgb(QGuiApplication::clipboard()->image());
        QCOMPARE(copied.size(), front->size());
        QCOMPARE(copied, Rgb(front->RenderToImage()));
        QVERIFY(copied != Rgb(behind->RenderToImage()));

        const QString file = FilePath(QStringLiteral("picture-%1.jpg").arg(spectrum));
        Dlg->AnswerSaveWith(file);
        QVERIFY(ShockMenu(form, form.barbtnShockSaveChartAsImage));
        QCOMPARE(Dlg->SaveRequests.last().FileName, defaultName);
        QImageReader reader(file);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage saved = reader.read();
        // A JPEG is close to the chart it was made of, far from the other one.
        const double toFront = MeanDifference(saved, front->RenderToImage());
        const double toBehind = MeanDifference(saved, behind->RenderToImage());
        // Two limits together: the loss from JPEG must stay below 4 of 255, and the other chart
        // must be more than three times as far away. With 1.5 to the front chart, the one behind
        // needs more than 4.5.
        QVERIFY2(toFront < 4.0 && toFront * 3 < toBehind,
                 qPrintable(QStringLiteral("%1 %2").arg(toFront).arg(toBehind)));
    }
    QVERIFY(Dlg->Messages.isEmpty());
}

void TstChartMenus::selectedEventCsvWritesTheSpectrumAsChosen_data()
{
    // The number is both the index in the combo box and, as type == 1, the choice of power in
    // ExpectedSpectrum. The text must match the combo entry and also ends the suggested file name.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typeText");
    QTest::newRow("magnitude") << 0 << QStringLiteral("Magnitude");
    QTest::newRow("power") << 1 << QStringLiteral("Power Spec");
}

void TstChartMenus::selectedEventCsvWritesTheSpectrumAsChosen()
{
    QFETCH(int, type);
    QFETCH(QString, typeText);
    TQelMainForm form;
    QVERIFY(LoadIntoShockView(form, QStringLiteral("spectrum.kvibex")));
    const int selected = gSelectedEventIndex;
    QVERIFY(selected >= 0 && selected < 2);
    QVERIFY(SpectrumOn(form));
    // Qt reports no index change when the index is already current, so a row that picks the entry
    // already chosen relies on the spectrum computed when the switch was turned on.
    form.cmbSpecType->setCurrentIndex(type); // the user's pick; the spectrum is computed again
    QCOMPARE(form.cmbSpecType->currentText(), typeText);

    const QString file = FilePath(QStringLiteral("spectrum.csv"));
    Dlg->AnswerSaveWith(file);
    QVERIFY(ShockMenu(form, form.barbtnShockSaveChartAsCSV));
    QCOMPARE(Dlg->SaveRequests.last().Title, QStringLiteral("Save the Shock Event CSV file"));
    QCOMPARE(Dlg->SaveRequests.last().FileName,
             QStringLiteral("Mission-M-0042 ID-%1 %2").arg(selected).arg(typeText));

    const QList<QStringList> rows = ReadCsv(file);
    QVERIFY(!rows.isEmpty());
    QCOMPARE(rows.first(), QStringList({"HZ", "X", "Y", "Z", "Total"}));
    // One header and N / 2 = 128 spectral lines.
    QCOMPARE(rows.size(), 1 + 128);
    const auto expected = ExpectedSpectrum(Mission.Events[size_t(selected)], type == 1);
    for (int i = 1; i <= 128; ++i) {
        // Row 0 is the header, so spectral line i is row i but entry i - 1 of the expected
        // columns. Row 1 holds 6.25 Hz and is compared with expected[c][0].
        const QStringList &r = rows[i];
        QCOMPARE(r.size(), 5);
        QVERIFY2(Close(r[0].toDouble(), Frequency(i), 1.0), qPrintable(r.join(QLatin1Char(' '))));
        for (size_t c = 0; c < 4; ++c)
            QVERIFY2(Close(r[int(c) + 1].toDouble(), expected[c][size_t(i - 1)], MaxAbs(expected[c])),
                     qPrintable(QStringLiteral("line %1 column %2: %3 against %4")
                                    .arg(i)
                                    .arg(c + 1)
                                    .arg(r[int(c) + 1])
                                    .arg(expected[c][size_t(i - 1)], 0, 'g', 17)));
    }

    // With the spectrum switched off the same entry writes the curves again.
    QVERIFY(Click(form.swtSpecAnalysis));
    // A new file name keeps the spectrum written before from being read as the curves.
    const QString curves = FilePath(QStringLiteral("curves.csv"));
    Dlg->AnswerSaveWith(curves);
    QVERIFY(ShockMenu(form, form.barbtnShockSaveChartAsCSV));
    QCOMPARE(Dlg->SaveRequests.last().FileName, QStringLiteral("Mission-M-0042 ID-%1").arg(selected));
    const QList<QStringList> curveRows = ReadCsv(curves);
    QVERIFY(!curveRows.isEmpty());
    QCOMPARE(curveRows.first(), QStringList({"Time (msec)", "X (g)", "Y (g)", "Z (g)", "Total (g)"}));
    // The curves have one row per recorded sample; the padding to 256 belongs to the transform
    // alone.
    QCOMPARE(curveRows.size(), 1 + 200);
    // The first X sample is 0.3 in both events, as the sine is 0 at k = 0. QCOMPARE allows doubles
    // a relative difference of about 1e-12, which covers the rounding of the written text.
    QCOMPARE(curveRows[1][1].toDouble(), double(Mission.Events[size_t(selected)][0][0]));
    QVERIFY(Dlg->Messages.isEmpty());
}

void TstChartMenus::selectedEventWorkbookWritesTheSpectrum()
{
    TQelMainForm form;
    QVERIFY(LoadIntoShockView(form, QStringLiteral("workbook.kvibex")));
    const int selected = gSelectedEventIndex;
    QVERIFY(selected >= 0 && selected < 2);
    QVERIFY(SpectrumOn(form));
    const QString file = FilePath(QStringLiteral("spectrum.xlsx"));
    Dlg->AnswerSaveWith(file);
    QVERIFY(ShockMenu(form, form.barbtnShockSaveChartAsXLSX));
    QCOMPARE(Dlg->SaveRequests.last().Title, QStringLiteral("Export Shock Event to XLSX file"));
    // Unlike the CSV name, this one joins the serial and the ID with an underscore and leaves out
    // the spectrum type.
    QCOMPARE(Dlg->SaveRequests.last().FileName, QStringLiteral("Mission-M-0042_ID-%1").arg(selected));
    // The workbook export confirms success with a message, whereas the CSV export leaves the list
    // empty.
    QCOMPARE(Dlg->Messages.size(), 1);
    QCOMPARE(Dlg->Messages.first().Text, QStringLiteral("Excel sheet created"));
    QVERIFY(form.actSetViewShock->isChecked());

    const QJsonObject book = ReadWorkbook(file);
    const QJsonArray sheets = book.value(QStringLiteral("sheets")).toArray();
    // If the reader script fails, ReadWorkbook returns an empty object and the test stops here
    // with 0 sheets.
    QCOMPARE(sheets.size(), 1);
    const QJsonObject sheet = sheets.first().toObject();
    QCOMPARE(sheet.value(QStringLiteral("name")).toString(),
             QStringLiteral("Event %1 Spectral Analysis").arg(selected));
    const QJsonObject cells = sheet.value(QStringLiteral("cells")).toObject();
    QCOMPARE(cells.value(QStringLiteral("A1")).toString(), QStringLiteral("Start Time:"));
    QCOMPARE(cells.value(QStringLiteral("E1")).toDouble(), double(selected));
    const char *titles[] = {"HZ", "X", "Y", "Z", "Total"};
    const QString columns = QStringLiteral("ABCDE");
    for (int c = 0; c < 5; ++c)
        QCOMPARE(cells.value(columns[c] + QStringLiteral("5")).toString(), QLatin1String(titles[c]));
    // One row per spectral line from row 6: the frequency, then the magnitudes the combo starts with.
    const auto expected = ExpectedSpectrum(Mission.Events[size_t(selected)], false);
    for (int i = 1; i <= 128; ++i) {
        const QString row = QString::number(5 + i);
        QVERIFY2(Close(cells.value(QStringLiteral("A") + row).toDouble(), Frequency(i), 1.0), qPrintable(row));
        for (size_t c = 0; c < 4; ++c) {
            const QString ref = columns[int(c) + 1] + row;
            const QJsonValue v = cells.value(ref);
            // The type is checked first because a cell that is absent or holds text converts to 0,
            // which could pass as close to a very small expected value.
            QVERIFY2(v.isDouble() && Close(v.toDouble(), expected[c][size_t(i - 1)], MaxAbs(expected[c])),
                     qPrintable(ref));
        }
    }
    QVERIFY(!cells.contains(QStringLiteral("A134")));
}

void TstChartMenus::spectrumWorkbookWithoutEventsReportsAndWritesNothing()
{
    TQelMainForm form;
    form.resize(1400, 950);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(OpenByButton(form, WriteMission(QStringLiteral("quiet.kvibex"), 0, 0)));
    QVERIFY(Dlg->Messages.isEmpty() && MissionShown(form));
    // The Shock view is not offered for a mission without events: the entry is run directly.
    QVERIFY(!form.dxBarLargeShockView->isEnabled());
    // Set from code rather than by a click, as the switch belongs to a view this mission does not
    // open.
    form.swtSpecAnalysis->setChecked(true);
    const QString file = FilePath(QStringLiteral("none.xlsx"));
    // With a file name waiting, the absence of the file cannot be put down to a cancelled dialog.
    Dlg->AnswerSaveWith(file);
    form.barbtnShockSaveChartAsXLSX->trigger();
    QCOMPARE(Dlg->Messages.size(), 1);
    QCOMPARE(Dlg->Messages.first().Icon, TMsgIcon::Error);
    QVERIFY(!QFileInfo::exists(file));
}

// The moc include below has to stay in this source, because the Q_OBJECT class is defined here and
// not in a header.
QTEST_MAIN(TstChartMenus)
#include "tst_output_chart_menus.moc"
