// CSV exports: the three tables as their grids show them, one sample file per shock event, and the
// selected event's curves.
#include "app/output/ExportFiles.h"
#include "app/form/uMain.h"

#include "datafile/uEvents.h"
#include "datafile/uGlobalSharedVariables.h"
#include "datafile/uMissionData.h"
#include "platform/chart/TChartSeries.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/dialogs/TDialogService.h"
#include "platform/format/FormatNumber.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QTableView>

namespace {
bool ExecuteCsvSaveDialog(QWidget *owner, const QString &title, const QString &defaultName, QString &chosen)
{
    return qel::ExecuteExportSaveDialog(owner, title, QStringLiteral("CSV file"), QStringLiteral("csv"),
                                        defaultName, chosen);
}
// Runs a routine when the scope ends, also when a failure leaves it.
template <class F> struct TOnExit
{
    F f;
    // f must not let an exception out: it runs in a destructor, where that would end the program.
    // LeaveExportState catches the failures of its view switch itself.
    ~TOnExit() { f(); }
};
template <class F> TOnExit(F) -> TOnExit<F>;

} // namespace

void TQelMainForm::DataSetToCSV(TClientDataSet *Table, const QString &FileName)
{
    qel::WriteGatheredCsv(FileName, [Table](qel::TCsvLines &lines) { qel::GatherDataSetLines(*Table, lines); });
}

void TQelMainForm::ExportTableToCSV(TClientDataSet *Table, QTableView *Grid, const QString &Title,
                                    const QString &DefaultName)
{
    QString fileName;
    if (!ExecuteCsvSaveDialog(this, Title, DefaultName, fileName))
        return;
    // The grid is hidden during the walk so that moving through the records does not repaint it.
    Grid->setEnabled(false);
    Grid->setVisible(false);
    TOnExit show{[Grid] {
        Grid->setEnabled(true);
        Grid->setVisible(true);
    }};
    // A failure here unwinds through show, so the grid is back before ConnectExportHandlers puts
    // up the error box.
    DataSetToCSV(Table, fileName);
}

void TQelMainForm::barbtnTablesExportCSVClick()
{
    // CLDS is written while the filter is on, ClientDataSet4 while it is off.
    ExportTableToCSV(actFilterActive->isChecked() ? CLDS : ClientDataSet4, dbgFilteredShocks,
                     QStringLiteral("Save the Filtered Shocks Grid to CSV file"),
                     QStringLiteral("Shocks Mission-") + gMissionData.sID);
}

void TQelMainForm::barbtnTablesExportCSVSensorsClick()
{
    ExportTableToCSV(cldsSensorsGridTemp, DBGrid2, QStringLiteral("Save the Sensors Grid to CSV file"),
                     QStringLiteral("Sensors Mission-") + gMissionData.sID);
}

void TQelMainForm::barbtnTablesExportCSVBatteryClick()
{
    ExportTableToCSV(cldsSensorsGridBattery, DBGrid8, QStringLiteral("Save the Battery Grid to CSV file"),
                     QStringLiteral("Battery Mission-") + gMissionData.sID);
}

QList<int> TQelMainForm::VisibleEventIDs() const
{
    // Returned by value, so the caller's list stays the same even if the shared one changes while
    // events are processed. The IDs serve as indexes into gEventList.
    return actFilterActive->isChecked() ? gInBandFilteredEventIDs : gInBandEventIDs;
}

void TQelMainForm::ExportEventsToCSV(bool VisibleOnly, bool Peaks, const QString &FolderPrefix)
{
    const TOpenFileAnswer picked = Dialogs().SelectFolder(this, QString(), QString());
    // Stands before the test for a cancel, so LeaveExportState, with its switch to the shock view,
    // runs on that way out too, as it does when a file fails.
    TOnExit restore{[this] { LeaveExportState(); }};
    if (!picked.Accepted)
        return;
    EnterExportState(QStringLiteral("Creating CSV exports..."), 4);

    QList<int> indexes;
    if (VisibleOnly)
        indexes = VisibleEventIDs();
    else
        for (int i = 0; i < gEventList.Count(); ++i)
            indexes << i;
    // Positions run from 0 to one below the count: 10 events give a maximum of 9, so the last file
    // fills the bar.
    SetExportProgressMax(int(indexes.size()) - 1);

    // A mission ID of A/7 gives the folder name Mission-A_7; left in, the slash would name a
    // folder within a folder.
    QString folderName = FolderPrefix + qel::FileNameComponent(gMissionData.sID);
    if (Peaks)
        folderName += QLatin1Char('-') + qel::MissionStartFolderText();
    const QString folder = QDir(picked.FileName).filePath(folderName);
    // A folder from an earlier export is reused: files of the same name are replaced and the
    // others stay in it.
    if (!QDir(folder).exists())
        QDir().mkdir(folder);

    for (int k = 0; k < indexes.size(); ++k) {
        SetExportProgress(k);
        // Lets the progress repaint. EnterExportState has disabled the form, so a click on it
        // cannot start another export in between.
        QCoreApplication::processEvents();
        const int index = indexes[k];
        QString name = QStringLiteral("ID-") + QString::number(index);
        if (Peaks) {
            // The file name carries the event's largest single-axis value; a bad index fails when
            // the lines are gathered below.
            if (index >= 0 && index < gEventList.Count()) {
                const TEvent *e = gEventList.Items(index);
                // Event 5 with axis X and a largest value of 12.7 gives ID-5-X-12. Truncating
                // keeps a decimal separator out of the name.
                name += QLatin1Char('-') + e->MaxAxis + QLatin1Char('-') +
                        FloatToStr(std::trunc(double(e->MaxSingle)));
            }
        }
        const QString fileName = QDir(folder).filePath(name + QStringLiteral(".csv"));
        // One file is finished before the next is begun, so a failure ends the loop with the
        // earlier files complete.
        qel::WriteGatheredCsv(fileName,
                              [index](qel::TCsvLines &lines) { qel::GatherEventSampleLines(index, lines); });
    }
}

void TQelMainForm::barbtnEventsCSVAllShocksClick()
{
    ExportEventsToCSV(false, false, QStringLiteral("Mission-"));
}

void TQelMainForm::barbtnEventsCSVVisibleShocksClick()
{
    // Shares its folder prefix with the export of all shocks, so under the same chosen folder both
    // write into one place.
    ExportEventsToCSV(true, false, QStringLiteral("Mission-"));
}

void TQelMainForm::barbtnEventsCSVCalibrationClick()
{
    ExportEventsToCSV(false, true, QStringLiteral("Peaks-Mission-"));
}

void TQelMainForm::barbtnEventsCSVCalibrationVisibleClick()
{
    ExportEventsToCSV(true, true, QStringLiteral("Calibration-Mission-"));
}

void TQelMainForm::actExportShockToCSVExecute()
{
    QString fileName;
    // Read once, so the proposed name and the written content agree whatever happens while the
    // dialog is open.
    const bool spectrum = swtSpecAnalysis->isChecked();
    QString defaultName = QStringLiteral("Mission-") + gMissionData.sID + QStringLiteral(" ID-") +
                          QString::number(gSelectedEventIndex);
    if (spectrum)
        defaultName += QLatin1Char(' ') + cmbSpecType->currentText();
    if (!ExecuteCsvSaveDialog(this, QStringLiteral("Save the Shock Event CSV file"), defaultName, fileName))
        return;
    if (spectrum) {
        // One line per spectral line: the frequency, then the four bars' values at it.
        qel::WriteGatheredCsv(fileName, [this](qel::TCsvLines &lines) {
            lines << qel::CsvLine(qel::SpectrumTitles());
            // barSerSpecAnX sets the number of lines and gives the frequencies, so the other three
            // series must hold a point at each of its indexes.
            for (int i = 0; i < barSerSpecAnX->Count(); ++i)
                lines << qel::CsvLine({FloatToStr(barSerSpecAnX->XValue(i)), FloatToStr(barSerSpecAnX->YValue(i)),
                                       FloatToStr(barSerSpecAnY->YValue(i)), FloatToStr(barSerSpecAnZ->YValue(i)),
                                       FloatToStr(barSerSpecAnTotal->YValue(i))});
        });
        return;
    }
    // The curves as shown: after the high-pass filter when it is on.
    qel::WriteGatheredCsv(fileName, [this](qel::TCsvLines &lines) {
        lines << qel::CsvLine(qel::EventSampleTitles());
        // Unlike in GatherEventSampleLines, time and total come straight from the chart's points:
        // no start time is subtracted and SampleTotal is not used. Series2 sets the number of
        // lines for the other curves.
        for (int i = 0; i < Series2->Count(); ++i)
            lines << qel::CsvLine({FloatToStr(Series2->XValue(i)), FloatToStr(Series2->YValue(i)),
                                   FloatToStr(Series3->YValue(i)), FloatToStr(Series4->YValue(i)),
                                   FloatToStr(Series17->YValue(i))});
    });
}
