// Chart pictures: a chart as shown, at its on-screen size, to the clipboard or to a JPEG file.
#include "app/form/uMain.h"
#include "app/output/ExportFiles.h"

#include "datafile/uExceptions1V0.h"
#include "datafile/uGlobalSharedVariables.h"
#include "datafile/uMissionData.h"
#include "platform/chart/TChart.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImageWriter>

void TQelMainForm::SaveChartImage(TChart *Chart, const QString &DefaultName)
{
    QString fileName;
    if (!qel::ExecuteExportSaveDialog(this, QStringLiteral("Save the chart image"), QStringLiteral("JPG"),
                                      QStringLiteral("jpg"), DefaultName, fileName))
        return;
    // Encoded first, then written through a temporary file: a failed write leaves a previous file of
    // that name whole.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, "jpg");
    writer.setQuality(90);
    if (!writer.write(Chart->RenderToImage().convertToFormat(QImage::Format_RGB32)))
        throw EFCreateError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, writer.errorString()));
    qel::WriteWholeFile(fileName, encoded.data());
}

// The selected-event chart as its menu takes it: the chart in front, the spectrum while the spectrum
// switch is on, else the time chart.
TChart *TQelMainForm::SelectedEventOutputChart() const
{
    return swtSpecAnalysis->isChecked() ? chartSpecAnalysis : Chart2;
}

void TQelMainForm::barbtnEventsCopyChartToClipboardClick()
{
    Chart1->CopyToClipboard();
}

void TQelMainForm::barbtnEventsSaveChartasJPGClick()
{
    SaveChartImage(Chart1, QStringLiteral("Mission-") + gMissionData.sID);
}

void TQelMainForm::barbtnSensorsCopyChartToClipboardClick()
{
    ChartAllSensors->CopyToClipboard();
}

void TQelMainForm::barbtnSensorsSaveAsJPGClick()
{
    SaveChartImage(ChartAllSensors, QStringLiteral("Mission-") + gMissionData.sID);
}

void TQelMainForm::barbtnShockCopyChartToClipboardClick()
{
    SelectedEventOutputChart()->CopyToClipboard();
}

void TQelMainForm::barbtnShockSaveChartAsImageClick()
{
    SaveChartImage(SelectedEventOutputChart(), QStringLiteral("Mission-") + gMissionData.sID +
                                                   QStringLiteral(" ID-") +
                                                   QString::number(gSelectedEventIndex));
}
