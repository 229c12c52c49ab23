#pragma once
// The report's per-sensor summaries (one section per environmental channel on the report page), the
// "Time Filtering" button of the ribbon's report group, and the alarm limits and number formats the
// summaries and the grids read.
#include <QList>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QMainWindow;
class QPushButton;
class QTableView;
class TDockPanel;
class QVBoxLayout;
class QWidget;
class TImage;
class TRibbonButton;
class TRibbonGroup;
class TRibbonSpinEdit;

// One summary section: its group, chart picture and the five figures.
struct TReportSummarySection
{
    QGroupBox *Group = nullptr;
    TImage *Chart = nullptr;
    QLabel *TotalMes = nullptr;
    QLabel *AlarmCrossedTimes = nullptr;
    QLabel *AlarmTimeSpent = nullptr;
    QLabel *HiVal = nullptr;
    QLabel *LowVal = nullptr;
};

struct TMainReportSummariesUi
{
    // Sections in the order the summaries run: RH, T, TP, TRH, P, L, A1 to A4.
    TReportSummarySection ReportSummaryRH, ReportSummaryT, ReportSummaryTP, ReportSummaryTRH, ReportSummaryP,
        ReportSummaryL, ReportSummaryA1, ReportSummaryA2, ReportSummaryA3, ReportSummaryA4;
    QGroupBox *dxLayoutGroupReportRH = nullptr;
    QGroupBox *dxLayoutGroupReportT = nullptr;
    QGroupBox *dxLayoutGroupReportTP = nullptr;
    QGroupBox *dxLayoutGroupReportTRH = nullptr;
    QGroupBox *dxLayoutGroupReportP = nullptr;
    QGroupBox *dxLayoutGroupReportL = nullptr;
    QGroupBox *dxLayoutGroupReportA1 = nullptr;
    QGroupBox *dxLayoutGroupReportA2 = nullptr;
    QGroupBox *dxLayoutGroupReportA3 = nullptr;
    QGroupBox *dxLayoutGroupReportA4 = nullptr;
    TImage *imgReportRHChart = nullptr;
    TImage *imgReportTChart = nullptr;
    TImage *imgReportTPChart = nullptr;
    TImage *imgReportTRHChart = nullptr;
    TImage *imgReportPChart = nullptr;
    TImage *imgReportLChart = nullptr;
    TImage *imgReportA1Chart = nullptr;
    TImage *imgReportA2Chart = nullptr;
    TImage *imgReportA3Chart = nullptr;
    TImage *imgReportA4Chart = nullptr;

    // Ribbon, report group: shows the report-filtering dialog.
    TRibbonButton *brnLrgShowReportFilteringForm = nullptr;

    struct Places
    {
        QVBoxLayout *reportPage; // the summaries are appended to it
        TRibbonGroup *reportGroup;
        TRibbonGroup *alarmGroup;
        QWidget *optionsPage; // a widget with a vertical layout that ends in a stretch
    };
    void SetupReportOut(QMainWindow *Form, const Places &places);
};
