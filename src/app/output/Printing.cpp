// Printing and PDF export: the mission report (cover and page), the report page alone, the chart
// reports and the event cards, with the page titles each document writes into the print style.
#include "app/form/uMain.h"
#include "app/report/ReportDialogs.h"
#include "datafile/uGlobalSharedVariables.h"
#include "datafile/uMissionData.h"
#include "platform/chart/ChartTime.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartAxis.h"
#include "platform/chart/TChartTools.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/dialogs/TDateTimeWheelPicker.h"
#include "platform/dialogs/TDialogService.h"
#include "platform/dock/TDockPanel.h"
#include "platform/format/FormatDateTime.h"
#include "platform/format/FormatNumber.h"
#include "platform/print/TComponentPrinter.h"
#include "platform/ribbon/TRibbon.h"
#include "platform/system/TTaskbarProgress.h"

#include <QBuffer>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The ten summary sections in the order of the configuration dialog's boxes, with their channels.
struct TSummarySection
{
    // Object name of the section's group box, looked up each time it is needed; a section that is
    // not found is passed over.
    const char *Group;
    // A pointer, so that the constant table gives the flag's value at the moment of use and not
    // the one at program start.
    bool *Present;
};
// The position ties three lists together: index 3 is pressure here, in
// TReportConfChoices::ShowSummary and in the check boxes of ExecuteReportConf. Reordering only one
// of them would switch the wrong sections.
const TSummarySection kSummarySections[10] = {
    {"dxLayoutGroupReportT", &gSensorPresentTemp},     {"dxLayoutGroupReportTP", &gSensorPresentTempP},
    {"dxLayoutGroupReportTRH", &gSensorPresentTempRH}, {"dxLayoutGroupReportP", &gSensorPresentPressure},
    {"dxLayoutGroupReportRH", &gSensorPresentRH},      {"dxLayoutGroupReportL", &gSensorPresentLight},
    {"dxLayoutGroupReportA1", &gSensorPresentA1},      {"dxLayoutGroupReportA2", &gSensorPresentA2},
    {"dxLayoutGroupReportA3", &gSensorPresentA3},      {"dxLayoutGroupReportA4", &gSensorPresentA4},
};

// Top and bottom margin that RestoreReportPageGroups gives the report page after printing. The
// earlier margins are not saved, so this value has to fit the page's normal look.
const int kRootPadding = 30;

QString DateTimeText(double value)
{
    return FormatDateTime(gDateFormat + QStringLiteral(" hh:nn:ss"), value);
}

QString NowText()
{
    // The local clock reading is relabelled as UTC without being converted: 14:30 local time is
    // passed on as 14:30 UTC, so the footer is meant to show the wall-clock time.
    const QDateTime now = QDateTime::currentDateTime();
    return DateTimeText(ChartTime::FromDateTime(QDateTime(now.date(), now.time(), Qt::UTC)));
}

QString BaseFileName()
{
    // Drops the directory and only the last suffix, so "run.01.dat" becomes "run.01".
    return QFileInfo(gCurrentFileName).completeBaseName();
}

// The prefix goes into the title and the caption only; the PDF file is named after the data file
// alone.
void SetCaptions(TReportLink *link, const QString &prefix)
{
    const QString name = BaseFileName();
    link->PdfFileName = name;
    link->PdfTitle = prefix + name;
    link->ReportDocumentCaption = prefix + name;
}

// Changes the top and bottom margins and keeps the left and right ones; a page without a layout is
// left as it is.
void SetRootPadding(QWidget *page, int padding)
{
    if (QLayout *l = page->layout()) {
        QMargins m = l->contentsMargins();
        m.setTop(padding);
        m.setBottom(padding);
        l->setContentsMargins(m);
    }
}
} // namespace

// Needs the actions and links that SetupPrinting creates, so it has to run after it.
void TQelMainForm::ConnectPrintingHandlers()
{
    // The handler is copied into the connected lambda, which outlives this call. The inner lambda
    // may capture by reference because RunPrintingHandler runs it at once.
    auto on = [this](QAction *a, void (TQelMainForm::*handler)()) {
        connect(a, &QAction::triggered, this,
                [this, handler] { RunPrintingHandler([&] { (this->*handler)(); }); });
    };
    on(dxBarButtonPrintReport, &TQelMainForm::dxBarButtonPrintReportClick);
    on(dxBarButtonExportReport, &TQelMainForm::dxBarButtonExportReportClick);
    on(dxBarButtonPrintSensorsChart, &TQelMainForm::dxBarButtonPrintSensorsChartClick);
    on(dxBarButtonExportSensorsChart, &TQelMainForm::dxBarButtonExportSensorsChartClick);
    on(dxBarButtonPrintCards, &TQelMainForm::dxBarButtonPrintCardsClick);
    on(dxBarButtonExportCards, &TQelMainForm::dxBarButtonExportCardsClick);
    on(barbtnlrgPrintOnly->defaultAction(), &TQelMainForm::dxBarButtonPrintReportClick);
    on(barbtnlrgExportOnly->defaultAction(), &TQelMainForm::dxBarButtonExportReportClick);
    on(actReportDesigner, &TQelMainForm::actReportDesignerExecute);
    on(actReportExportPdf, &TQelMainForm::actReportExportPdfExecute);
    // The button's own click prints the report page alone, while its menu entries are actions with
    // handlers of their own.
    connect(barbtnlrgPrint, &QToolButton::clicked, this,
            [this] { RunPrintingHandler([&] { barbtnlrgPrintClick(); }); });
    dxComponentPrinter1->BeforePreview = [this](TPrintPreviewWindow &w) {
        dxComponentPrinter1BeforePreview(w);
    };
    // The cards are gathered when the link asks for them, not here, so they reflect the filter and
    // the pictures that PrintShockCards has prepared by then.
    comprintCards->CardSource = [this] { return ShockCardsForPrint(); };
    ConnectLogoHandlers();
}

// Stops exceptions before they reach Qt's event loop, which does not support them passing through
// a slot. By the time the message box opens, the scope guards of the handler have already run, so
// a window disabled by PrintShockCards is enabled again. Exceptions not derived from
// std::exception are not caught.
void TQelMainForm::RunPrintingHandler(const std::function<void()> &Handler)
{
    try {
        Handler();
    } catch (const std::exception &e) {
        Dialogs().MessageBox(this, QString::fromLocal8Bit(e.what()), QStringLiteral("Error"), TMsgIcon::Error,
                             mbOK);
    }
}

// ---- mission report ----

void TQelMainForm::dxBarButtonPrintReportClick()
{
    PrintMissionReport(false);
}

void TQelMainForm::dxBarButtonExportReportClick()
{
    PrintMissionReport(true);
}

// Returns false, with Choices untouched, when the dialog is cancelled or does not exist.
bool TQelMainForm::ExecuteReportConf(TReportConfChoices &Choices)
{
    if (!frmReportConf || Dialogs().ExecDialog(frmReportConf) != QDialog::Accepted)
        return false;
    Choices.ShowLogo = frmReportConf->chkReportConfShowLogo->isChecked();
    Choices.ShowShockSummary = frmReportConf->chkReportConfShowShockSummary->isChecked();
    const QCheckBox *summaries[10] = {frmReportConf->chkReportConfShowTSummary,
                                      frmReportConf->chkReportConfShowTPSummary,
                                      frmReportConf->chkReportConfShowTRHSummary,
                                      frmReportConf->chkReportConfShowPSummary,
                                      frmReportConf->chkReportConfShowRHSummary,
                                      frmReportConf->chkReportConfShowLSummary,
                                      frmReportConf->chkReportConfShowA1Summary,
                                      frmReportConf->chkReportConfShowA2Summary,
                                      frmReportConf->chkReportConfShowA3Summary,
                                      frmReportConf->chkReportConfShowA4Summary};
    for (int i = 0; i < 10; ++i)
        Choices.ShowSummary[i] = summaries[i]->isChecked();
    Choices.ApplyFiltering = frmReportConf->chkReportConfApplyFiltering->isChecked();
    return true;
}

// Copies the navigator band into the report's time pickers and filters the report by it; the
// pickers must be set before the filtering runs.
void TQelMainForm::ApplyBandAsReportFilter()
{
    // Stays set while the pickers change and the report is filtered. The guard sets it to false,
    // not to its former value, so a caller that holds the flag itself would lose it here.
    gBusy = true;
    const auto busy = qScopeGuard([] { gBusy = false; });
    // The report span is the filtering dialog's pair of pickers.
    if (frmReportFiltering) {
        frmReportFiltering->dtwpReportBeginDateTime->SetValue(NavigatorBand->StartValue());
        frmReportFiltering->dtwpReportEndDateTime->SetValue(NavigatorBand->EndValue());
    }
    ReportApplyTimeFiltering();
}

// Asks for the choices, filters if wanted, writes the print style and captions, and shows the
// chosen sections before printing cover and page as one document. A cancelled dialog returns
// before the guard exists, so nothing has to be put back.
void TQelMainForm::PrintMissionReport(bool Export)
{
    TReportConfChoices choices;
    if (!ExecuteReportConf(choices))
        return;
    BringToFront(WellcomePanel);
    // The page is given back its groups, paddings and present summaries also when printing fails.
    const auto restore = qScopeGuard([this] {
        // Visibility returns to what the recorded channels call for, not to what it was before the
        // call, so the dialog's choices last for this one document only.
        for (const TSummarySection &s : kSummarySections)
            if (auto *g = findChild<QWidget *>(QLatin1String(s.Group)))
                g->setVisible(*s.Present);
        RestoreReportPageGroups();
        BringToFront(MainPanel);
    });
    if (choices.ApplyFiltering)
        ApplyBandAsReportFilter();
    PrepareReportPrintStyle();
    SetCaptions(dxComponentPrinterMainReportComposition, QStringLiteral("Mission Report: "));
    // Logo and shock summary are set on every run, so a choice made for an earlier report does not
    // carry over into this one.
    dxLayoutItem46->setVisible(choices.ShowLogo);
    dxLayoutGroup15->setVisible(choices.ShowShockSummary);
    for (int i = 0; i < 10; ++i)
        if (auto *g = findChild<QWidget *>(QLatin1String(kSummarySections[i].Group)))
            g->setVisible(choices.ShowSummary[i]);
    if (Export)
        dxComponentPrinter1->ExportToPdf(dxComponentPrinterMainReportComposition, this);
    else
        dxComponentPrinter1->Preview(dxComponentPrinterMainReportComposition, this);
}

// All links share this one style, so every print method has to write its header, footer and
// orientation before putting out its document; otherwise it would carry those of the last one. The
// method also hides groups and removes the page's padding, which the caller must undo with
// RestoreReportPageGroups.
void TQelMainForm::PrepareReportPrintStyle()
{
    dxPrintStyleQEL->PageHeader = {cxTextEditCompanyName->text(), QString(), QStringLiteral("[Image=0]")};
    dxPrintStyleQEL->PageFooter = {QStringLiteral("Created On: ") + NowText(),
                                   QStringLiteral("Created from file: ") + gCurrentFileName,
                                   QStringLiteral("[Page # of Pages #]")};
    dxPrintStyleQEL->Orientation = QPageLayout::Portrait;
    for (QWidget *g : {dxMissionInfoGroup, dxMissionDetailsGroup, dxSensorDetailsGroup, dxLayoutGroup2})
        if (g)
            g->setVisible(false);
    SetRootPadding(dxLayoutReportPage, 0);
}

void TQelMainForm::RestoreReportPageGroups()
{
    for (QWidget *g : {dxMissionInfoGroup, dxMissionDetailsGroup, dxSensorDetailsGroup, dxLayoutGroup2})
        if (g)
            g->setVisible(true);
    SetRootPadding(dxLayoutReportPage, kRootPadding);
}

// Prints the report page without cover and without the configuration dialog, and does nothing
// unless the Report view is checked.
void TQelMainForm::barbtnlrgPrintClick()
{
    if (!actSetViewReport->isChecked())
        return;
    // Set up before the preparation, so that a failure halfway through hiding the groups is undone
    // as well.
    const auto restore = qScopeGuard([this] { RestoreReportPageGroups(); });
    PrepareReportPrintStyle();
    SetCaptions(dxComponentPrinter1Link1, QStringLiteral("Mission Report: "));
    dxComponentPrinter1->Preview(dxComponentPrinter1Link1, this);
}

// ---- chart reports ----

QString TQelMainForm::ChartHeaderTitle() const
{
    // Gives "Company: Title (ID)", the header text of the chart reports and of the event cards.
    return cxTextEditCompanyName->text() + QStringLiteral(": ") + gMissionData.sTitle + QStringLiteral(" (") +
           gMissionData.sID + QStringLiteral(")");
}

void TQelMainForm::PrepareSensorsChartPrint()
{
    // Redrawn first, so that the axis limits read for the footer belong to the same state of the
    // chart as the picture.
    ChartAllSensors->replot();
    imgSensorsChart->SetImage(ChartAllSensors->RenderToImage(1020, 680));
    TChartAxis *time = ChartAllSensors->BottomAxis();
    dxPrintStyleQEL->PageHeader = {ChartHeaderTitle(), QString(), QStringLiteral("[Image=0]")};
    dxPrintStyleQEL->PageFooter = {QStringLiteral("Created On: ") + NowText(), QString(),
                                   QStringLiteral("Chart timespan: ") + DateTimeText(time->Minimum()) +
                                       QStringLiteral(" - ") + DateTimeText(time->Maximum())};
    dxPrintStyleQEL->Orientation = QPageLayout::Landscape;
}

// Fills the same picture and style as PrepareSensorsChartPrint, so whichever ran last decides what
// comprintSensorsChart prints. Call it directly before the output.
void TQelMainForm::PrepareShockChartPrint()
{
    Chart2->replot();
    imgSensorsChart->SetImage(Chart2->RenderToImage(1020, 680));
    // The selected-event chart's time axis runs in milliseconds within the event, so its span is
    // written in milliseconds, not as calendar dates.
    TChartAxis *time = Chart2->BottomAxis();
    // Writes up to three decimals and no trailing zeros: 12.5 stays "12.5" and 12 becomes "12".
    const QString pattern = QStringLiteral("0.###");
    dxPrintStyleQEL->PageHeader = {ChartHeaderTitle(), QString(), QStringLiteral("[Image=0]")};
    dxPrintStyleQEL->PageFooter = {QStringLiteral("Created On: ") + NowText(),
                                   QStringLiteral("Event ID: ") + QString::number(gSelectedEventIndex),
                                   QStringLiteral("Chart timespan: ") +
                                       FormatFloat(pattern, time->Minimum()) + QStringLiteral(" - ") +
                                       FormatFloat(pattern, time->Maximum()) + QStringLiteral(" ms")};
    dxPrintStyleQEL->Orientation = QPageLayout::Landscape;
}

void TQelMainForm::dxBarButtonPrintSensorsChartClick()
{
    PrepareSensorsChartPrint();
    SetCaptions(comprintSensorsChart, QStringLiteral("Sensor Report: "));
    dxComponentPrinter1->Preview(comprintSensorsChart, this);
}

void TQelMainForm::dxBarButtonExportSensorsChartClick()
{
    PrepareSensorsChartPrint();
    SetCaptions(comprintSensorsChart, QStringLiteral("Sensor Report: "));
    dxComponentPrinter1->ExportToPdf(comprintSensorsChart, this);
}

// The selected-event chart's report: the time chart, also while the spectrum is in front, since its
// page footer gives the chart's time span.
void TQelMainForm::barbtnShockPrintChartImageClick()
{
    PrepareShockChartPrint();
    // This link also serves the sensor report, so its captions have to be replaced each time or
    // they would name the other report.
    SetCaptions(comprintSensorsChart, QStringLiteral("Shock Report: "));
    dxComponentPrinter1->Preview(comprintSensorsChart, this);
}

// ---- preview ----

void TQelMainForm::dxComponentPrinter1BeforePreview(TPrintPreviewWindow &Window)
{
    // Kept together with the button below so that PreviewAdvancedOptionsClick can reach the open
    // preview.
    FPreviewWindow = &Window;
    QToolBar *first = Window.Toolbars().first();
    first->setUpdatesEnabled(false);
    FPreviewAdvancedButton = Window.AddTextButton(first, QStringLiteral("Show Advanced Options"));
    // With the window as context object, Qt drops the connection when the window is destroyed.
    connect(FPreviewAdvancedButton, &QAction::triggered, &Window, [this] { PreviewAdvancedOptionsClick(); });
    first->setUpdatesEnabled(true);
    // The button brings back only the format, explorer and report bars; the view and quick-access
    // bars stay hidden by its handler.
    for (const char *bar : {"dxBarView", "dxBarFormat", "dxBarExplorer", "dxBarQuickAccess", "dxBarReport"})
        if (QToolBar *b = Window.Toolbar(QLatin1String(bar)))
            b->setVisible(false);
    if (QAction *a = Window.Action(QStringLiteral("bbFormatDateTime")))
        a->setVisible(false);
}

void TQelMainForm::PreviewAdvancedOptionsClick()
{
    if (!FPreviewWindow || !FPreviewAdvancedButton)
        return;
    // The button's text is the only record of the state, so it must match the text given in
    // dxComponentPrinter1BeforePreview exactly. Showing the bars changes it to "Hide Advanced
    // Options", and the next click hides them again.
    const bool show = FPreviewAdvancedButton->text() == QStringLiteral("Show Advanced Options");
    for (const char *bar : {"dxBarFormat", "dxBarExplorer", "dxBarReport"})
        if (QToolBar *b = FPreviewWindow->Toolbar(QLatin1String(bar)))
            b->setVisible(show);
    FPreviewAdvancedButton->setText(show ? QStringLiteral("Hide Advanced Options")
                                         : QStringLiteral("Show Advanced Options"));
}
