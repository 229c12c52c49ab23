#pragma once
// Printing and PDF export of the main window: the print system's printer, style and page-setup dialog,
// the report links (mission report as cover and page, the report page alone, the event cards, a chart
// report), the hidden pictures they print, and the Print and Export menu entries of the documents.
#include "app/form/FormUi.h"

class QAction;
class QGroupBox;
class QLineEdit;
class TComponentPrinter;
class TCompositionReportLink;
class TCardsReportLink;
class TImage;
class TImageReportLink;
class TPageSetupDialog;
class TPrintStyle;
class TWidgetReportLink;

// The choices of the report-configuration dialog that the mission report reads once it closed with OK.
struct TReportConfChoices
{
    bool ShowLogo = true;
    bool ShowShockSummary = true;
    // Temperature, temperature pressure, temperature humidity, pressure, humidity, light, A1 ... A4.
    bool ShowSummary[10] = {};
    bool ApplyFiltering = false;
};

struct TMainPrintingUi
{
    TComponentPrinter *dxComponentPrinter1 = nullptr;
    TCompositionReportLink *dxComponentPrinterMainReportComposition = nullptr;
    TWidgetReportLink *dxComponentPrinterMainReportCoverPage = nullptr;
    TWidgetReportLink *dxComponentPrinter1Link1 = nullptr;
    TCardsReportLink *comprintCards = nullptr;
    TImageReportLink *comprintSensorsChart = nullptr;
    QObject *dxPrintStyleManager = nullptr;
    TPrintStyle *dxPrintStyleQEL = nullptr;
    TPageSetupDialog *dxPageSetupDialogNoHF = nullptr;

    // Hidden pictures: the chart report's picture and one card's chart.
    TImage *imgSensorsChart = nullptr;
    TImage *Image11 = nullptr;
    // Company name of the settings, shown in the page headers.

    // Entries of the "Print" and "Export" drop-down buttons.
    QAction *dxBarButtonPrintReport = nullptr;
    QAction *dxBarButtonPrintSensorsChart = nullptr;
    QAction *dxBarButtonPrintCards = nullptr;
    QAction *dxBarButtonExportReport = nullptr;
    QAction *dxBarButtonExportSensorsChart = nullptr;
    QAction *dxBarButtonExportCards = nullptr;
    QAction *actReportDesigner = nullptr;
    QAction *actReportExportPdf = nullptr;

    // Groups of the report page that the cover carries and that the mission report hides, the cover's
    // logo item.
    QWidget *dxMissionInfoGroup = nullptr;
    QWidget *dxMissionDetailsGroup = nullptr;
    QWidget *dxSensorDetailsGroup = nullptr;
    QWidget *dxLayoutGroup2 = nullptr;
    QWidget *dxLayoutItem46 = nullptr;

    void SetupPrinting(QMainWindow *form);
};
