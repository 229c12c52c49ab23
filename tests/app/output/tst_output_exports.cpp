// The exports of the main window: CSV files byte for byte, XLSX workbooks read back with openpyxl,
// chart pictures decoded back, the export state and its restoration, failures.
#include "app/MainFormFixture.h"
#include "app/output/ExportFiles.h"
#include "app/output/OutputReaders.h"

#include "datafile/uAnsiCodePage.h"
#include "datafile/uEvents.h"
#include "datafile/uMissionData.h"
#include "datafile/uOtherSensors.h"
#include "datafile/uShockMetrics.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/dock/TDockPanel.h"
#include "platform/format/FormatDateTime.h"
#include "platform/system/TTaskbarProgress.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QProcess>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <cmath>

namespace {
// Start of the mission in every test. Sample times are milliseconds counted from here, so a sample
// at 1000.0 is shown as 23:15:01.000. The late hour means that data running for more than 45
// minutes crosses midnight.
const double kStart = EncodeDateTime(QDate(2017, 6, 28), 23, 15, 0);

// Brings the global model to one known state: no events or sensors, mission "12", nothing in the
// visible lists. The globals outlive the form of a single test, so whatever is not reset here
// leaks into the next one. The expected file names and timestamps rest on the ID, start time and
// date format set here.
void ClearModel()
{
    gEventList.Clear();
    gSensorList.Clear();
    gEventList.StartTime = kStart;
    gMissionData = TMissionData();
    gMissionData.sID = QStringLiteral("12");
    gMissionData.rec_starttime = kStart;
    gDateFormat = QStringLiteral("yy-mm-dd");
    gInBandEventIDs.clear();
    gInBandFilteredEventIDs.clear();
    gSelectedEventIndex = 0;
    gNavigatorRecalcPending = false;
}

// Three events: 0 with two samples, 1 with one sample on X, 2 with two samples, largest on -X.
void AddThreeEvents()
{
    // AddValues takes no event index, so each sample belongs to the event started by the NewEvent
    // before it. The order of these calls decides which samples make up events 0, 1 and 2.
    gEventList.NewEvent();
    gEventList.AddValues(1000.0, 0.5f, -1.0f, 2.0f);
    gEventList.AddValues(1000.5, 0.1f, 0.0f, 0.0f);
    gEventList.NewEvent();
    gEventList.AddValues(2000.0, 3.75f, 0.0f, 0.0f);
    gEventList.NewEvent();
    gEventList.AddValues(3000.0, -7.0f, 1.0f, 0.0f);
    gEventList.AddValues(3001.0, -7.0f, 1.0f, 0.0f);
}

// Returns the whole file as raw bytes. A file that cannot be opened gives the text "<missing>", so
// a comparison tells it apart from a file that exists but is empty.
QByteArray ReadAll(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Each field is quoted and followed by a comma, the last one too, and lines end in CR LF. This
// constant has to stay above the event constants, which are built from it during static
// initialisation in the order of definition.
const QByteArray kSampleHeader = "\"Time (msec)\",\"X (g)\",\"Y (g)\",\"Z (g)\",\"Total (g)\",\r\n";
// Event 0 of AddThreeEvents: the total of the first sample is sqrt(5.25); the single nearest 0.1
// shows its binary digits.
const QByteArray kEvent0Csv = kSampleHeader +
                              "\"0\",\"0.5\",\"-1\",\"2\",\"2.29128784747792\",\r\n"
                              "\"0.5\",\"0.100000001490116\",\"0\",\"0\",\"0.100000001490116\",\r\n";
// Event 1 has its only sample at 2000 ms, yet the time column says 0: times are counted from the
// event's first sample.
const QByteArray kEvent1Csv = kSampleHeader + "\"0\",\"3.75\",\"0\",\"0\",\"3.75\",\r\n";
// Samples at 3000 and 3001 ms become 0 and 1. The total of both is sqrt(49 + 1 + 0) = sqrt(50),
// written with 15 significant digits.
const QByteArray kEvent2Csv = kSampleHeader + "\"0\",\"-7\",\"1\",\"0\",\"7.07106781186548\",\r\n"
                                              "\"1\",\"-7\",\"1\",\"0\",\"7.07106781186548\",\r\n";

// Names come sorted, so an expected list has to be sorted too. Comparing the whole list also
// catches files that should not have been written.
QStringList FilesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Leaves out "." and "..", so an empty list really means that no folder was made.
QStringList FoldersIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// An index past the last sheet gives an empty object rather than a crash. The checks on its cells
// then fail in the ordinary way.
QJsonObject Sheet(const QJsonObject &book, int index)
{
    return book.value(QStringLiteral("sheets")).toArray().at(index).toObject();
}

// Keeps the order of the sheets in the workbook, which the tests compare along with the names.
QStringList SheetNames(const QJsonObject &book)
{
    QStringList names;
    for (const QJsonValue &s : book.value(QStringLiteral("sheets")).toArray())
        names << s.toObject().value(QStringLiteral("name")).toString();
    return names;
}

// A cell that is absent gives an undefined value. Its toString is empty, and Near rejects it
// because it is not a number.
QJsonValue Cell(const QJsonObject &sheet, const char *ref)
{
    return sheet.value(QStringLiteral("cells")).toObject().value(QLatin1String(ref));
}

// Style properties of one cell, looked up by the same kind of reference as in Cell. A cell without
// a recorded style gives an empty object.
QJsonObject CellStyle(const QJsonObject &sheet, const char *ref)
{
    return sheet.value(QStringLiteral("styles")).toObject().value(QLatin1String(ref)).toObject();
}

bool Near(const QJsonValue &v, double expected)
{
    return v.isDouble() && std::fabs(v.toDouble() - expected) <= 1e-12 * std::max(1.0, std::fabs(expected));
}
} // namespace

// Drives the exports through the form's actions. A test fills the global model or the tables,
// tells Dlg how to answer the next file or folder dialog, triggers the action, then checks the
// recorded request, the messages and the files. The answer has to be set before the trigger,
// because the export asks for it while trigger is still running.
class TstExports : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    // Qt Test runs this before each test function and before each data row, so every row of
    // perEventCsvFilesByteExact starts with a fresh fixture and model.
    void init()
    {
        SetUp();
        ClearModel();
    }
    // Runs after each test or row, also when a check failed, and undoes init in reverse order:
    // first the model, then the fixture.
    void cleanup()
    {
        ClearModel();
        TearDown();
    }

    void menusHoldTheirEntries();
    void tableCsvFollowsTheGridOrderAndWritesTextsUnchanged();
    void tableCsvIsTheFieldsEditTextsByteForByte();
    void shockTableCsvTakesTheFilteredTableWhileFilterIsActive();
    void batteryCsvOfAMissionWithoutBatteryIsEmptyAndReported();
    void perEventCsvFilesByteExact_data();
    void perEventCsvFilesByteExact();
    void perEventCsvEndsInTheShockViewAlsoWhenCancelled();
    void perEventCsvWithoutEventsMakesAnEmptyFolderAndReplacesFiles();
    void perEventCsvIntoAnUnwritablePlaceReportsTheError();
    void selectedEventCsvWritesTheCurvesAsShown();
    void allEventsWorkbookHasOneSheetPerEvent();
    void visibleEventsWorkbookFollowsTheList();
    void tableWorkbooksNamedAndUnnamed();
    void sensorsWorkbookWithoutBatteryReportsAndWritesNothing();
    void chartPictureHasTheOnScreenSize();
    void unwritableImageReportsTheError();
};

// Compares complete caption lists, so an added, removed, renamed or moved entry fails. Buttons and
// some menus and actions are looked up by object name, which ties those names to the tests.
void TstExports::menusHoldTheirEntries()
{
    TQelMainForm form;
    // Collects the texts in menu order. A separator is an action too and would show up as an empty
    // caption.
    auto captions = [](const QMenu *m) {
        QStringList out;
        for (const QAction *a : m->actions())
            out << a->text();
        return out;
    };
    QCOMPARE(captions(form.radmnuEventsCopyChart),
             QStringList({"Copy to Clipboard", "Save as Image", "Export CSV", "Export XLSX"}));
    QCOMPARE(captions(form.barbtnEventsCSVSubItem),
             QStringList({"Peaks Visible CSV Export", "Peaks CSV Export", "Export all to CSV",
                          "Export visible to CSV"}));
    QCOMPARE(captions(form.barbtnEventsExcelSubItem),
             QStringList({"Export visible to XLSX", "Export all to XLSX"}));
    QCOMPARE(captions(form.radmnuTablesExportShock), QStringList({"Export to CSV", "Export to XLSX"}));
    QVERIFY(form.findChild<QMenu *>("radmnuTablesExportSensors"));
    QVERIFY(form.findChild<QMenu *>("radmnuTablesExportBattery"));
    // The name is passed as the failure message to show which of the buttons is missing.
    for (const char *name : {"cxButton1", "cxButton2", "cxButton7", "cxButton8"})
        QVERIFY2(form.findChild<QToolButton *>(name), name);
    QCOMPARE(form.findChild<QAction *>("actExportShockToCSV")->text(), QStringLiteral("Export to CSV"));
    // The dock panels still show their grids.
    QVERIFY(form.dxDockPanelSensorGridTemp->isAncestorOf(form.DBGrid2));
    QVERIFY(form.dxDockPanelMissionDetails->isAncestorOf(form.dbgFilteredShocks));
    QVERIFY(form.dxDockPanelSensorGridBattery->isAncestorOf(form.DBGrid8));
}

// Calls DataSetToCSV directly on a small table whose rows were added with IDs 1, 2, 3 but are
// shown in descending order. The file has to follow the active index, not the order of insertion.
void TstExports::tableCsvFollowsTheGridOrderAndWritesTextsUnchanged()
{
    TQelMainForm form;
    TClientDataSet table(nullptr, QStringLiteral("t"));
    table.FieldDefs().Add(QStringLiteral("ID"), TFieldType::ftInteger);
    table.FieldDefs().Add(QStringLiteral("Note"), TFieldType::ftString);
    table.FieldDefs().Add(QStringLiteral("Value"), TFieldType::ftSingle);
    table.IndexDefs().Add(QStringLiteral("IDDesc"), QStringLiteral("ID"), ixDescending);
    table.CreateDataSet();
    // Each row brings an edge case: quotes and a comma inside a text, a null text with a fraction
    // that has no exact form, and characters outside ASCII with a number small enough for exponent
    // notation.
    const struct
    {
        int id;
        QVariant note;
        QVariant value;
    } rows[] = {{1, QStringLiteral("say \"hi\", ok"), 0.5},
                {2, QVariant(), 1.0 / 3.0},
                {3, QString::fromUtf8("5\u20ac caf\u00e9"), 2.0e-5}};
    for (const auto &r : rows) {
        table.Append();
        table.FieldByName("ID").SetValue(r.id);
        table.FieldByName("Note").SetValue(r.note);
        table.FieldByName("Value").SetValue(r.value);
        table.Post();
    }
    // From here on the table reads 3, 2, 1.
    table.SetIndexName(QStringLiteral("IDDesc"));
    table.First();

    const QString file = FilePath("table.csv");
    // The file already exists with more bytes than the export will write. Writing over it without
    // truncating would leave a tail of dots that the byte comparison finds.
    MissionFileBuilder::WriteFile(file,
                                  "old content that is longer than the new one, to be replaced whole........."
                                  "........................................................................");
    form.DataSetToCSV(&table, file);
    // In Windows-1252 the euro sign is the byte 80 and the accented e is E9 (hex). The null text
    // becomes an empty quoted field, inner quotes stay as they are, 1/3 held as a single shows
    // seven digits, and 2.0e-5 becomes 2E-5.
    QCOMPARE(ReadAll(file), QByteArray("\"ID\",\"Note\",\"Value\",\r\n"
                                       "\"3\",\"5\x80 caf\xe9\",\"2E-5\",\r\n"
                                       "\"2\",\"\",\"0.3333333\",\r\n"
                                       "\"1\",\"say \"hi\", ok\",\"0.5\",\r\n"));
    QCOMPARE(table.RecNo(), table.RecordCount()); // left on the last record
}

// What a table's CSV holds per record: each field's edit text (TField::AsString) in CsvLine's layout,
// in Windows-1252, walked with First and Next as the grid shows the table.
QByteArray EditTextCsv(TClientDataSet &table)
{
    // Builds the expectation by the slow way, through the fields' texts, so that the faster export
    // can be compared with it on any table.
    QByteArray out;
    QStringList names;
    for (int k = 0; k < table.FieldCount(); ++k)
        names << table.Fields(k).FieldName();
    out += StringToAnsi(qel::CsvLine(names)) + "\r\n";
    // The walk moves the table's own cursor and leaves it at Eof. An export called afterwards has
    // to return to the first record by itself to match. With no visible record the loop is skipped
    // and only the header line remains.
    for (table.First(); !table.Eof(); table.Next()) {
        QStringList texts;
        for (int k = 0; k < table.FieldCount(); ++k)
            texts << table.Fields(k).AsString();
        out += StringToAnsi(qel::CsvLine(texts)) + "\r\n";
    }
    return out;
}

// Table CSV files are made without the fields' texts, straight from the stored values: they must hold
// exactly the edit texts, for rows added in bulk (as a load adds them) and one by one, null values,
// date-times at midnight, with milliseconds and across days, and filtered and reordered tables.
void TstExports::tableCsvIsTheFieldsEditTextsByteForByte()
{
    TQelMainForm form;
    AddThreeEvents();
    auto temperature = std::make_unique<TSensor>();
    temperature->Name = QStringLiteral("Temperature");
    auto battery = std::make_unique<TSensor>();
    battery->Name = QStringLiteral("Battery");
    // 3000 records 41.5 s apart (ms 0 and 500), over more than one day from 23:15.
    for (int i = 0; i < 3000; ++i) {
        // The last record lies 2999 * 41.5 s = 34 h 34 min 18.5 s after the start, at 09:49:18.5
        // two dates later, so the run passes midnight twice.
        temperature->AddValues(i * 41500.0, float(-20.0 + i * 0.0173));
        battery->AddValues(i * 41500.0, float(3.6 - i * 1e-4));
    }
    // The list takes over ownership, and both pointers are null after the moves. All values have
    // to be added before this.
    gSensorList.Add(std::move(temperature));
    gSensorList.Add(std::move(battery));
    // Fills the form's tables from the global lists, so it has to come after the sensors were
    // added.
    form.LoadQelFileData();
    QVERIFY(form.cldsSensorsGridTemp->RecordCount() == 3000);
    // Taken before the export runs, from the same table in the same order and filter state.
    const QByteArray expectedSensors = EditTextCsv(*form.cldsSensorsGridTemp);
    Dlg->AnswerSaveWith(FilePath("sensors.csv"));
    form.barbtnTablesExportCSVSensors->trigger();
    QVERIFY(Dlg->Messages.isEmpty());
    const QByteArray sensors = ReadAll(FilePath("sensors.csv"));
    // 3000 records and the header line. The count is checked first because it gives a clearer
    // failure than two long byte arrays that differ.
    QCOMPARE(sensors.count("\r\n"), 3001);
    QCOMPARE(sensors, expectedSensors);
    QCOMPARE(form.cldsSensorsGridTemp->RecNo(), 3000); // left on the last record
    QVERIFY(form.cldsSensorsGridTemp->Eof());

    // A table of rows added in bulk and one by one, with nulls in every kind of field.
    TClientDataSet table(nullptr, QStringLiteral("mixed"));
    table.FieldDefs().Add(QStringLiteral("ID"), TFieldType::ftInteger);
    table.FieldDefs().Add(QStringLiteral("Timestamp"), TFieldType::ftDateTime);
    table.FieldDefs().Add(QStringLiteral("Value"), TFieldType::ftSingle);
    table.FieldDefs().Add(QStringLiteral("Note"), TFieldType::ftString);
    table.IndexDefs().Add(QStringLiteral("TimeDesc"), QStringLiteral("Timestamp"), ixDescending);
    table.CreateDataSet();
    const double day = EncodeDateTime(QDate(2026, 3, 2));
    {
        // The block ends the life of the bulk appender before the table is changed through the
        // ordinary Append and Post below.
        TBulkAppend bulk(table);
        for (int i = 0; i < 40; ++i) {
            bulk.SetInteger(0, i);
            // Rows 3, 10, 17 and so on keep a null timestamp. The others step by 0.1 day, or 2.4
            // hours, plus 0, 0.5 or 1 ms: row 20 is two days after the start and 1 ms past
            // midnight. The half milliseconds try the rounding of the time text.
            if (i % 7 != 3)
                bulk.SetDateTime(1, day + i * 0.1 + (i % 3) * 0.0005 / 86400.0);
            // Rows 1, 6, 11 and so on keep a null value. Even rows are scaled up and odd rows
            // down, with both signs: row 0 is about -24691.36, row 3 about -0.000021, and row 20
            // exactly 0. Plain and exponent notation are therefore both needed.
            if (i % 5 != 1)
                bulk.SetFloat(2, (i - 20) * 1234.5678e-3 * (i % 2 ? 1e-6 : 1e3));
            // Three rows out of four keep a null note. The others hold accented letters and a euro
            // sign, which take one byte each in Windows-1252.
            if (i % 4 == 0)
                bulk.SetValue(3, QString::fromUtf8("r\u00e9sum\u00e9 %1 \u20ac").arg(i));
            bulk.Post();
        }
    }
    // Five rows set field by field follow the bulk rows in the same table, so the export meets
    // both kinds in one pass.
    for (int i = 40; i < 45; ++i) {
        table.Append();
        table.FieldByName("ID").SetValue(i);
        table.FieldByName("Timestamp").SetValue(day - i); // midnight: no time part
        // ID 42 is the row with a null value among these five.
        if (i != 42)
            table.FieldByName("Value").SetValue(1.0 / i);
        // This letter cannot be encoded. The expected bytes go through StringToAnsi, so the export
        // has to put the same replacement in its place.
        table.FieldByName("Note").SetValue(QString::fromUtf8("\u0416 (no Windows-1252 letter)"));
        table.Post();
    }
    // Insertion order, descending time, descending time limited to the 33 rows with IDs 10 to 42,
    // and a filter that no row meets, as the highest ID is 44. The last view must give a file with
    // the header only.
    const struct
    {
        const char *index;
        const char *filter;
    } views[] = {{"", ""}, {"TimeDesc", ""}, {"TimeDesc", "ID >= 10 AND ID <= 42"}, {"", "ID > 100"}};
    for (const auto &v : views) {
        table.SetIndexName(QLatin1String(v.index));
        table.SetFilter(QLatin1String(v.filter));
        // An empty filter text switches filtering off, so nothing is carried over from the view
        // before.
        table.SetFiltered(*v.filter != 0);
        const QByteArray expected = EditTextCsv(table);
        // All views write to the same file. The last two are shorter than what is already there,
        // so this also checks that old content is replaced.
        const QString file = FilePath(QStringLiteral("mixed.csv"));
        form.DataSetToCSV(&table, file);
        QCOMPARE(ReadAll(file), expected);
        // Holds for the view without rows as well: the export leaves the cursor past the end.
        QVERIFY(table.Eof());
    }
}

// The filter is put on CLDS alone. With Filter Active checked the export must give the one row
// with ID 2, without it all three events, although the filter on CLDS stays on in both rounds.
void TstExports::shockTableCsvTakesTheFilteredTableWhileFilterIsActive()
{
    TQelMainForm form;
    AddThreeEvents();
    form.LoadQelFileData();
    form.CLDS->SetFilter(QStringLiteral("ID = 2"));
    form.CLDS->SetFiltered(true);

    // Counts line ends and takes off the header line.
    auto rowsOf = [](const QByteArray &csv) { return csv.count("\r\n") - 1; };
    for (const bool filterActive : {true, false}) {
        form.actFilterActive->setChecked(filterActive);
        const QString file = FilePath(filterActive ? "filtered.csv" : "all.csv");
        Dlg->AnswerSaveWith(file);
        form.barbtnTablesExportCSV->trigger();
        const TSaveFileRequest &req = Dlg->SaveRequests.last();
        QCOMPARE(req.Title, QStringLiteral("Save the Filtered Shocks Grid to CSV file"));
        QCOMPARE(req.FileName, QStringLiteral("Shocks Mission-12"));
        QCOMPARE(req.DefaultExt, QStringLiteral("csv"));
        QCOMPARE(req.Filters.first().Pattern, QStringLiteral("*.csv"));
        QVERIFY(!req.OverwritePrompt);
        const QByteArray csv = ReadAll(file);
        QVERIFY(csv.startsWith("\"ID\",\"Timestamp\",\"Acceleration max\","));
        QCOMPARE(rowsOf(csv), filterActive ? 1 : 3);
        // The line end before the quoted 2 ties it to the first column of a record, so a 2
        // elsewhere in the file does not count.
        if (filterActive)
            QVERIFY(csv.contains("\r\n\"2\","));
    }
    QVERIFY(Dlg->Messages.isEmpty());
    // isHidden reports only whether the grid itself was hidden, so it gives an answer that does
    // not depend on the form being on screen.
    QVERIFY(!form.dbgFilteredShocks->isHidden() && form.dbgFilteredShocks->isEnabled());

    // A cancelled dialog writes nothing.
    Dlg->AnswerSaveCancel();
    form.barbtnTablesExportCSVSensors->trigger();
    QCOMPARE(Dlg->SaveRequests.last().Title, QStringLiteral("Save the Sensors Grid to CSV file"));
    QCOMPARE(Dlg->SaveRequests.last().FileName, QStringLiteral("Sensors Mission-12"));
    // Just the two files from the loop above are there; the cancelled export added none.
    QCOMPARE(FilesIn(Files->path()), QStringList({"all.csv", "filtered.csv"}));
}

// Without a sensor named Battery the battery table stays inactive after loading. The export then
// shows one error, but the file it had opened remains with zero bytes.
void TstExports::batteryCsvOfAMissionWithoutBatteryIsEmptyAndReported()
{
    TQelMainForm form;
    AddThreeEvents();
    form.LoadQelFileData();
    QVERIFY(!form.cldsSensorsGridBattery->Active());
    const QString file = FilePath("battery.csv");
    Dlg->AnswerSaveWith(FilePath("battery")); // the default extension is added
    form.barbtnTablesExportCSVBattery->trigger();
    QCOMPARE(Dlg->SaveRequests.last().Title, QStringLiteral("Save the Battery Grid to CSV file"));
    QCOMPARE(Dlg->Messages.size(), 1);
    QCOMPARE(Dlg->Messages.first().Icon, TMsgIcon::Error);
    QVERIFY(QFileInfo::exists(file));
    QCOMPARE(QFileInfo(file).size(), 0);
    // The grid has to be usable again after the error path too, not only after a successful
    // export.
    QVERIFY(!form.DBGrid8->isHidden() && form.DBGrid8->isEnabled());
}

// Entry i of the files belongs to entry i of the contents, so both lists of a row must keep the
// same order. The slash in the mission ID "12/A" appears as an underscore in each folder name.
void TstExports::perEventCsvFilesByteExact_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("filterActive");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QList<QByteArray>>("contents");
    // The mission start as yy-mm-dd-hh-mm-ss, which the two peaks exports append to their folder
    // name.
    const QString start = QStringLiteral("-17-06-28-23-15-00");
    QTest::newRow("all") << "barbtnEventsCSVAllShocks" << false << "Mission-12_A"
                         << QStringList({"ID-0.csv", "ID-1.csv", "ID-2.csv"})
                         << QList<QByteArray>({kEvent0Csv, kEvent1Csv, kEvent2Csv});
    // The visible list holds events 2 and 0, so event 1 gets no file.
    QTest::newRow("visible") << "barbtnEventsCSVVisibleShocks" << false << "Mission-12_A"
                             << QStringList({"ID-0.csv", "ID-2.csv"})
                             << QList<QByteArray>({kEvent0Csv, kEvent2Csv});
    // With Filter Active checked the other ID list counts, which holds event 1 only.
    QTest::newRow("visible filtered") << "barbtnEventsCSVVisibleShocks" << true << "Mission-12_A"
                                      << QStringList({"ID-1.csv"}) << QList<QByteArray>({kEvent1Csv});
    // File names carry the axis with the largest magnitude, its sign and the whole part of the
    // peak: event 0 has Z = 2, event 1 has X = 3.75 and gets 3, event 2 has X = -7 and gets neg-7.
    // The contents are the same as in the plain export.
    QTest::newRow("peaks") << "barbtnEventsCSVCalibration" << false << "Peaks-Mission-12_A" + start
                           << QStringList({"ID-0-Z-pos-2.csv", "ID-1-X-pos-3.csv", "ID-2-X-neg-7.csv"})
                           << QList<QByteArray>({kEvent0Csv, kEvent1Csv, kEvent2Csv});
    // Takes the visible events like the plain visible export, but names the folder with a
    // different prefix than the export of all peaks.
    QTest::newRow("peaks visible") << "barbtnEventsCSVCalibrationVisible" << false
                                   << "Calibration-Mission-12_A" + start
                                   << QStringList({"ID-0-Z-pos-2.csv", "ID-2-X-neg-7.csv"})
                                   << QList<QByteArray>({kEvent0Csv, kEvent2Csv});
}

void TstExports::perEventCsvFilesByteExact()
{
    QFETCH(QString, entry);
    QFETCH(bool, filterActive);
    QFETCH(QString, folder);
    QFETCH(QStringList, files);
    QFETCH(QList<QByteArray>, contents);
    TQelMainForm form;
    AddThreeEvents();
    gMissionData.sID = QStringLiteral("12/A"); // a path separator in the ID stays inside the folder name
    // The two lists share no event, so using the wrong one gives different files.
    gInBandEventIDs = {2, 0};
    gInBandFilteredEventIDs = {1};
    form.actFilterActive->setChecked(filterActive);
    Dlg->AnswerFolderWith(Files->path());
    form.findChild<QAction *>(entry)->trigger();

    // value(0) yields an empty entry when there are no messages, so building the failure text is
    // harmless even while the check passes.
    QVERIFY2(Dlg->Messages.isEmpty(), qPrintable(Dlg->Messages.value(0).Text));
    QCOMPARE(FoldersIn(Files->path()), QStringList({folder}));
    const QString dir = Files->filePath(folder);
    // Only the copy is sorted, to match FilesIn. The fetched list keeps its order because the loop
    // below pairs it with the contents by index.
    QStringList expectedSorted = files;
    expectedSorted.sort();
    QCOMPARE(FilesIn(dir), expectedSorted);
    for (int i = 0; i < files.size(); ++i)
        QCOMPARE(ReadAll(QDir(dir).filePath(files[i])), contents[i]);
}

void TstExports::perEventCsvEndsInTheShockViewAlsoWhenCancelled()
{
    TQelMainForm form;
    AddThreeEvents();
    // Starts in another view, so that finding the shock view checked afterwards shows that the
    // export switched to it.
    form.actSetViewReport->setChecked(true);
    QVERIFY(!form.actSetViewShock->isChecked());
    Dlg->AnswerFolderCancel();
    form.barbtnEventsCSVAllShocks->trigger();
    QCOMPARE(Dlg->FolderRequests, 1);
    QVERIFY(FoldersIn(Files->path()).isEmpty());
    QVERIFY(form.actSetViewShock->isChecked());
    QVERIFY(form.isEnabled());
    QVERIFY(!form.pnlLoading->isVisible());
    QVERIFY(!form.dxTaskbarProgress1->Active());

    // During an export: disabled form, the loading text and progress, the taskbar progress on.
    bool seen = false;
    // A timer fires only while events are processed. This test runs no event loop of its own, so
    // the probe can see the form only if the export handles events while it works.
    QTimer probe;
    connect(&probe, &QTimer::timeout, this, [&] {
        // All signs of a running export have to be present at the same moment. With three events
        // the progress bar's maximum is 2, the index of the last one.
        if (!form.isEnabled() && form.PnlLoadingMsg->text() == QStringLiteral("Creating CSV exports...") &&
            form.dxTaskbarProgress1->Active() && form.cxProgressBar1->maximum() == 2)
            seen = true;
    });
    // An interval of 0 makes the timer fire whenever events are processed, so even a short export
    // is likely to be caught.
    probe.start(0);
    Dlg->AnswerFolderWith(Files->path());
    form.barbtnEventsCSVAllShocks->trigger();
    probe.stop();
    QVERIFY(seen);
    QVERIFY(form.isEnabled() && form.actSetViewShock->isChecked());
}

void TstExports::perEventCsvWithoutEventsMakesAnEmptyFolderAndReplacesFiles()
{
    TQelMainForm form;
    Dlg->AnswerFolderWith(Files->path());
    form.barbtnEventsCSVAllShocks->trigger();
    // The folder is made before any event is looked at, so it exists even when there is nothing to
    // put in it.
    QCOMPARE(FoldersIn(Files->path()), QStringList({"Mission-12"}));
    QVERIFY(FilesIn(Files->filePath("Mission-12")).isEmpty());

    // A second run into the existing folder replaces the files.
    AddThreeEvents();
    // 500 bytes are far more than the CSV of event 1 needs, so leftovers of the old file would
    // show in the comparison.
    MissionFileBuilder::WriteFile(Files->filePath("Mission-12/ID-1.csv"), QByteArray(500, 'x'));
    Dlg->AnswerFolderWith(Files->path());
    form.barbtnEventsCSVAllShocks->trigger();
    QCOMPARE(ReadAll(Files->filePath("Mission-12/ID-1.csv")), kEvent1Csv);
    QVERIFY(Dlg->Messages.isEmpty());
}

void TstExports::perEventCsvIntoAnUnwritablePlaceReportsTheError()
{
    TQelMainForm form;
    AddThreeEvents();
    // The picked folder does not exist: the mission folder cannot be made, the first file fails.
    Dlg->AnswerFolderWith(Files->filePath("missing/deeper"));
    form.barbtnEventsCSVAllShocks->trigger();
    // One message for three events: the export stops at the first file that fails instead of
    // reporting each one.
    QCOMPARE(Dlg->Messages.size(), 1);
    QCOMPARE(Dlg->Messages.first().Icon, TMsgIcon::Error);
    QVERIFY(form.isEnabled() && form.actSetViewShock->isChecked());
    QVERIFY(!form.pnlLoading->isVisible());
}

// The model has no events here and the points go straight into the chart series, so the file can
// only come from the curves. Event 40 is needed just for the suggested file name.
void TstExports::selectedEventCsvWritesTheCurvesAsShown()
{
    TQelMainForm form;
    gSelectedEventIndex = 40;
    // Columns are time, X, Y, Z and total. The first total is 2.25, while the three axes would
    // give about 2.29, so a recalculated total would be noticed.
    const double points[][5] = {{0, 0.5, -1, 2, 2.25}, {0.25, 1.0 / 3.0, 0, 1e-5, 1}};
    for (const auto &p : points) {
        form.Series2->Add(p[0], p[1]);
        form.Series3->Add(p[0], p[2]);
        form.Series4->Add(p[0], p[3]);
        form.Series17->Add(p[0], p[4]);
    }
    const QString file = FilePath("shock.csv");
    Dlg->AnswerSaveWith(file);
    form.actExportShockToCSV->trigger();
    QCOMPARE(Dlg->SaveRequests.last().Title, QStringLiteral("Save the Shock Event CSV file"));
    QCOMPARE(Dlg->SaveRequests.last().FileName, QStringLiteral("Mission-12 ID-40"));
    // Numbers have up to 15 significant digits, as 1/3 shows, and 1e-5 is written in exponent
    // form.
    QCOMPARE(ReadAll(file), kSampleHeader + "\"0\",\"0.5\",\"-1\",\"2\",\"2.25\",\r\n"
                                            "\"0.25\",\"0.333333333333333\",\"0\",\"1E-5\",\"1\",\r\n");
}

// Checks the first sheet in detail: mission-independent event values in rows 1 to 3, titles in row
// 5, samples from row 6. For the last sheet only its start time and ID are checked, which shows
// that each sheet takes its own event.
void TstExports::allEventsWorkbookHasOneSheetPerEvent()
{
    TQelMainForm form;
    AddThreeEvents();
    const QString file = FilePath("events.xlsx");
    Dlg->AnswerSaveWith(file);
    form.actSetViewReport->setChecked(true);
    form.barbtnEventsXLSXAllShocks->trigger();
    QCOMPARE(Dlg->SaveRequests.last().Title, QStringLiteral("Export Shock Events to XLSX file"));
    QCOMPARE(Dlg->SaveRequests.last().FileName, QStringLiteral("Mission-12"));
    QCOMPARE(Dlg->SaveRequests.last().DefaultExt, QStringLiteral("xlsx"));
    QCOMPARE(Dlg->Messages.size(), 1);
    QCOMPARE(Dlg->Messages.first().Text, QStringLiteral("Excel sheet created"));
    QVERIFY(form.actSetViewShock->isChecked() && form.isEnabled());

    const QJsonObject book = ReadWorkbook(file);
    QCOMPARE(SheetNames(book), QStringList({"Event 0", "Event 1", "Event 2"}));
    const QJsonObject s0 = Sheet(book, 0);
    QCOMPARE(Cell(s0, "A1").toString(), QStringLiteral("Start Time:"));
    // Mission start plus the 1000 ms of the event's first sample.
    QCOMPARE(Cell(s0, "B1").toString(), QStringLiteral("17-06-28 23:15:01.000"));
    QVERIFY(s0.value("merged").toArray().contains(QJsonValue("B1:C1")));
    QCOMPARE(Cell(s0, "D1").toString(), QStringLiteral("Event ID:"));
    QVERIFY(Near(Cell(s0, "E1"), 0));
    QCOMPARE(Cell(s0, "A2").toString(), QStringLiteral("Acceleration max:"));
    // The maximum is held as a single, so the expected value is rounded to single first. The total
    // in E6 is compared with the unrounded root instead; the two differ by more than Near allows.
    QVERIFY(Near(Cell(s0, "B2"), double(float(std::sqrt(5.25)))));
    double iotMax = 0, totMax = 0;
    // This call also fills iotMax, which the check of E3 needs, so it has to come before that.
    const double iot = CalcEventIoT(0, iotMax);
    QVERIFY(Near(Cell(s0, "E2"), iot));
    QVERIFY(Near(Cell(s0, "B3"), CalcEventToT(0, totMax)));
    QVERIFY(Near(Cell(s0, "E3"), iotMax));
    QCOMPARE(Cell(s0, "D3").toString(), QStringLiteral("IoT max:"));
    const char *titles[] = {"A5", "B5", "C5", "D5", "E5"};
    const QStringList titleTexts = {"Time (msec)", "X (g)", "Y (g)", "Z (g)", "Total (g)"};
    for (int c = 0; c < 5; ++c) {
        QCOMPARE(Cell(s0, titles[c]).toString(), titleTexts[c]);
        QVERIFY(CellStyle(s0, titles[c]).value("bold").toBool());
        // Colours are alpha, red, green, blue in hex: an opaque blue fill under white text.
        QCOMPARE(CellStyle(s0, titles[c]).value("fill").toString(), QStringLiteral("FF0000FF"));
        QCOMPARE(CellStyle(s0, titles[c]).value("color").toString(), QStringLiteral("FFFFFFFF"));
    }
    QVERIFY(Near(Cell(s0, "A6"), 0));
    QVERIFY(Near(Cell(s0, "B6"), 0.5));
    QVERIFY(Near(Cell(s0, "C6"), -1));
    QVERIFY(Near(Cell(s0, "E6"), std::sqrt(5.25)));
    QVERIFY(Near(Cell(s0, "A7"), 0.5));
    // 0.1f widened to double is 0.100000001490116, not 0.1, and the difference is far beyond the
    // tolerance.
    QVERIFY(Near(Cell(s0, "B7"), double(0.1f)));
    QCOMPARE(CellStyle(s0, "B6").value("border").toString(), QStringLiteral("thin"));
    // Five rows of head and titles plus the two samples of event 0.
    QCOMPARE(s0.value("max_row").toInt(), 7);
    // Freezing at A6 keeps rows 1 to 5 in view while the samples scroll.
    QCOMPARE(s0.value("freeze").toString(), QStringLiteral("A6"));
    QCOMPARE(CellStyle(s0, "A1").value("size").toDouble(), 12.0);
    QCOMPARE(CellStyle(s0, "D1").value("h").toString(), QStringLiteral("right"));
    // Row 1 taller than the others; every column given a width.
    const QJsonObject heights = s0.value("heights").toObject();
    QVERIFY(heights.value("1").toDouble() > heights.value("6").toDouble());
    QCOMPARE(s0.value("widths").toObject().size(), 5);
    QCOMPARE(Cell(Sheet(book, 2), "B1").toString(), QStringLiteral("17-06-28 23:15:03.000"));
    QVERIFY(Near(Cell(Sheet(book, 2), "E1"), 2));
}

// Sheets follow the order of the visible list, here 2 before 0, and not the event numbers. Filter
// Active switches to the other list, as in the CSV exports.
void TstExports::visibleEventsWorkbookFollowsTheList()
{
    TQelMainForm form;
    AddThreeEvents();
    gInBandEventIDs = {2, 0};
    gInBandFilteredEventIDs = {1};
    for (const bool filterActive : {false, true}) {
        form.actFilterActive->setChecked(filterActive);
        const QString file = FilePath(filterActive ? "filtered.xlsx" : "visible.xlsx");
        Dlg->AnswerSaveWith(file);
        form.barbtnEventsXLSXVisibileShocks->trigger();
        QCOMPARE(SheetNames(ReadWorkbook(file)),
                 filterActive ? QStringList({"Event 1"}) : QStringList({"Event 2", "Event 0"}));
    }
    // An empty list saves the workbook with its one empty default sheet.
    gInBandEventIDs.clear();
    form.actFilterActive->setChecked(false);
    Dlg->AnswerSaveWith(FilePath("empty.xlsx"));
    form.barbtnEventsXLSXVisibileShocks->trigger();
    // A workbook cannot be without sheets, so an empty list still gives one. Its name is left
    // open.
    QCOMPARE(SheetNames(ReadWorkbook(FilePath("empty.xlsx"))).size(), 1);
}

void TstExports::tableWorkbooksNamedAndUnnamed()
{
    TQelMainForm form;
    AddThreeEvents();
    auto s = std::make_unique<TSensor>();
    s->Name = QStringLiteral("Temperature");
    // The sample at 125 ms gives the timestamp 23:15:00.125, which shows that milliseconds reach
    // the workbook.
    s->AddValues(125.0, 20.5f);
    s->AddValues(60000.0, 21.0f);
    gSensorList.Add(std::move(s));
    auto b = std::make_unique<TSensor>();
    b->Name = QStringLiteral("Battery");
    b->AddValues(0.0, 3.5f);
    gSensorList.Add(std::move(b));
    form.LoadQelFileData();

    Dlg->AnswerSaveWith(FilePath("sensors.xlsx"));
    form.barbtnTablesExportXLSXSensors->trigger();
    QCOMPARE(Dlg->SaveRequests.last().Title, QStringLiteral("Save the Sensors Grid to XLSX file"));
    QCOMPARE(Dlg->SaveRequests.last().FileName, QStringLiteral("Sensors Mission-12"));
    QVERIFY(!form.DBGrid2->isHidden() && form.DBGrid2->isEnabled());
    const QJsonObject book = ReadWorkbook(FilePath("sensors.xlsx"));
    // The grid export names its sheet after the mission and puts the mission ID in row 1, which
    // moves the titles to row 2 and the data to row 3.
    QCOMPARE(SheetNames(book), QStringList({"Mission-12"}));
    const QJsonObject sheet = Sheet(book, 0);
    QCOMPARE(Cell(sheet, "A1").toString(), QStringLiteral("Mission ID:"));
    // The ID is stored as text in the model but has to arrive as a number in the cell.
    QVERIFY(Near(Cell(sheet, "B1"), 12));
    QCOMPARE(Cell(sheet, "A2").toString(), QStringLiteral("ID"));
    QCOMPARE(Cell(sheet, "B2").toString(), QStringLiteral("Timestamp"));
    QVERIFY(Near(Cell(sheet, "A3"), 0));
    QCOMPARE(Cell(sheet, "B3").toString(), QStringLiteral("17-06-28 23:15:00.125"));
    QCOMPARE(CellStyle(sheet, "B3").value("border").toString(), QStringLiteral("thin"));
    QVERIFY(Near(Cell(sheet, "C3"), 20.5));
    QCOMPARE(sheet.value("freeze").toString(), QStringLiteral("A3"));
    // Column widths follow the contents: a full timestamp needs more room than a short ID.
    QVERIFY(sheet.value("widths").toObject().value("B").toDouble() >
            sheet.value("widths").toObject().value("A").toDouble());

    // The sensors-chart workbook: named sheets with the titles in row 1.
    Dlg->AnswerSaveWith(FilePath("chart.xlsx"));
    form.barbtnSensorsExportToXLSX->trigger();
    QCOMPARE(Dlg->SaveRequests.last().Title, QStringLiteral("Save the Sensor Measurments to XLSX file"));
    const QJsonObject chartBook = ReadWorkbook(FilePath("chart.xlsx"));
    // Both tables go into one workbook here, each on a sheet named after its content. There is no
    // mission row, so titles are in row 1 and data starts in row 2.
    QCOMPARE(SheetNames(chartBook), QStringList({"Sensors", "Battery"}));
    QCOMPARE(Cell(Sheet(chartBook, 0), "B1").toString(), QStringLiteral("Timestamp"));
    QCOMPARE(Cell(Sheet(chartBook, 0), "B2").toString(), QStringLiteral("17-06-28 23:15:00.125"));
    QCOMPARE(Sheet(chartBook, 0).value("freeze").toString(), QStringLiteral("A3"));
    QCOMPARE(Cell(Sheet(chartBook, 1), "C1").toString(), QStringLiteral("Battery"));
    QVERIFY(Near(Cell(Sheet(chartBook, 1), "C2"), 3.5));

    // The shock table: the filtered one while Filter Active is checked.
    form.CLDS->SetFilter(QStringLiteral("ID = 1"));
    form.CLDS->SetFiltered(true);
    form.actFilterActive->setChecked(true);
    Dlg->AnswerSaveWith(FilePath("shocks.xlsx"));
    form.barbtnTablesExportXLSX->trigger();
    QCOMPARE(Dlg->SaveRequests.last().FileName, QStringLiteral("Shocks of Mission-12"));
    const QJsonObject shocks = Sheet(ReadWorkbook(FilePath("shocks.xlsx")), 0);
    QCOMPARE(Cell(shocks, "A2").toString(), QStringLiteral("ID"));
    QVERIFY(Near(Cell(shocks, "A3"), 1));
    // The mission row, the titles and the single record that passes the filter.
    QCOMPARE(shocks.value("max_row").toInt(), 3);
    // Each message so far has to be the success notice, so an error from one of the three exports
    // would fail here.
    for (const auto &m : Dlg->Messages)
        QCOMPARE(m.Text, QStringLiteral("Excel sheet created"));
}

// The combined workbook needs the battery table, which stays inactive without a Battery sensor.
// Unlike the battery CSV, this failure leaves no file behind, because no workbook is saved.
void TstExports::sensorsWorkbookWithoutBatteryReportsAndWritesNothing()
{
    TQelMainForm form;
    AddThreeEvents();
    form.LoadQelFileData();
    Dlg->AnswerSaveWith(FilePath("chart.xlsx"));
    form.barbtnSensorsExportToXLSX->trigger();
    QCOMPARE(Dlg->Messages.size(), 1);
    QCOMPARE(Dlg->Messages.first().Icon, TMsgIcon::Error);
    QVERIFY(!QFileInfo::exists(FilePath("chart.xlsx")));
    QVERIFY(form.actSetViewShock->isChecked() && form.isEnabled());
    QVERIFY(!form.DBGrid2->isHidden() && !form.DBGrid8->isHidden());
    // The progress bar is not set back after the failure and still stands at 2.
    QCOMPARE(form.cxProgressBar1->value(), 2);
}

// Two different sizes show that the picture follows the chart widget and not a fixed size. The
// chart is resized before each export because the size is taken at that moment.
void TstExports::chartPictureHasTheOnScreenSize()
{
    TQelMainForm form;
    for (const QSize size : {QSize(400, 300), QSize(640, 360)}) {
        form.Chart1->resize(size);
        const QString file = FilePath(QStringLiteral("chart-%1.png").arg(size.width()));
        Dlg->AnswerSaveWith(file);
        form.barbtnEventsSaveChartasJPG->trigger();
        // The reader recognises the format from the file's content, so the .png name does not hide
        // that the data is JPEG.
        QImageReader reader(file);
        QCOMPARE(reader.format(), QByteArray("jpeg")); // JPEG whatever the extension
        QCOMPARE(reader.size(), size);
    }
    QCOMPARE(Dlg->SaveRequests.last().Title, QStringLiteral("Save the chart image"));
    QCOMPARE(Dlg->SaveRequests.last().FileName, QStringLiteral("Mission-12"));
    QCOMPARE(Dlg->SaveRequests.last().Filters.first().Pattern, QStringLiteral("*.jpg"));

    gSelectedEventIndex = 40;
    form.Chart2->resize(333, 222);
    Dlg->AnswerSaveWith(FilePath("shock.jpg"));
    form.barbtnShockSaveChartAsImage->trigger();
    QCOMPARE(Dlg->SaveRequests.last().FileName, QStringLiteral("Mission-12 ID-40"));
    QCOMPARE(QImageReader(FilePath("shock.jpg")).size(), QSize(333, 222));

    form.Chart1->resize(321, 123);
    // Clears what an earlier test or program left on the clipboard, so the picture checked next
    // must come from this copy.
    QGuiApplication::clipboard()->clear();
    form.barbtnEventsCopyChartToClipboard->trigger();
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(321, 123));
    form.ChartAllSensors->resize(222, 111);
    form.barbtnSensorsCopyChartToClipboard->trigger();
    // The size differs from the picture copied before, so a copy that did nothing would fail here
    // without clearing the clipboard again.
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(222, 111));
    QVERIFY(Dlg->Messages.isEmpty());
}

void TstExports::unwritableImageReportsTheError()
{
    TQelMainForm form;
    // The parent folder does not exist, so the image file cannot be created.
    Dlg->AnswerSaveWith(FilePath("missing/chart.jpg"));
    form.barbtnSensorsSaveAsJPG->trigger();
    QCOMPARE(Dlg->Messages.size(), 1);
    QCOMPARE(Dlg->Messages.first().Icon, TMsgIcon::Error);
    QVERIFY(!QFileInfo::exists(FilePath("missing/chart.jpg")));
}

// Creates the application object that widgets need and runs the private slots. The class with
// Q_OBJECT is defined in this .cpp, so the generated moc code has to be included after it.
QTEST_MAIN(TstExports)
#include "tst_output_exports.moc"
