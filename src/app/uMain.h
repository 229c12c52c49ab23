#pragma once
// TQelMainForm: the program's main window. Its components come from the area structs it inherits
// (uMainUi.h); its handlers are implemented in the files of the area they belong to.
#include "app/uMainChartsUi.h"
#include "app/uMainNavigatorUi.h"
#include "app/uMainPrintingUi.h"
#include "app/uMainReportUi.h"
#include "app/uMainTablesUi.h"
#include "app/uMainUi.h"

#include <QMainWindow>
#include <QHash>
#include <QPointer>
#include <QStringList>

#include "datafile/uReadFileThread.h"
#include "platform/print/TReportLink.h"
#include "platform/chart/TChartSeries.h"
class TWindowMessage;
class TPrintPreviewWindow;

class TQelMainForm : public QMainWindow,
                     public TMainRibbonUi,
                     public TMainBackstageUi,
                     public TMainPanelsUi,
                     public TMainReportUi,
                     public TMainTablesUi,
                     public TMainChartsUi,
                     public TMainNavigatorUi,
                     public TMainPrintingUi
{
    Q_OBJECT
  public:
    explicit TQelMainForm(QWidget *parent = nullptr);
    ~TQelMainForm() override;

    // Life of the window: creation (run by the constructor), first show, close.
    void FormCreate();
    void FormShow();
    void FormClose();

    // Opening a file.
    void actFileOpenExecute();
    void barbtnlrgOpenDemoFileClick();
    void actFileCloseExecute();
    // The loading-screen preparation; the open action and the demo button also hide the two
    // time-filter items of the report pages.
    void PrepareLoadingScreen(bool HideReportFilterItems);
    // The preparation, one pass of the message loop, then StartFileLoad: what every way of opening a
    // file does once it has the file's name.
    void PrepareAndStartLoad(const QString &FileName, bool HideReportFilterItems);
    // Starts reading FileName (a full path). False, changing nothing, for an empty name or while
    // another load runs.
    bool StartFileLoad(const QString &FileName);

    // The reading thread's messages and what becomes of the file.
    void WMFileLoaded(const TWindowMessage &Message);
    void ShowFileCannotBeDisplayed();
    void ShowFileReadFailed(int Code);

    // The load steps after an accepted read.
    void LoadQelFileData();
    void PopulateChartSeries();
    void UpdateQelUI();
    void UpdateReportEventsChartImage();
    void FileLoadComplete();

    void HideRibbonContexts();

    // Report pages, mission details, views and dock panels, in-memory tables and their grids.
    void ResetViews();
    void actSetViewOverviewExecute();
    void actSetViewShockExecute();
    void actSetViewReportExecute();
    // The dock-panel toggles: each closes its panel while it is open and shows it otherwise.
    void actNavEnableExecute();
    void actNavShocksEnableExecute();
    void actNavSensorsEnableExecute();
    void actNavBatteryEnableExecute();
    void UpdateMissionDetails();
    void FillMissionDetails();
    // Steps 3 to 5 of UpdateQelUI: the columns of the top-ten view and the widths of the grid columns.
    void UpdateQelUIGrids();
    // Selects an event: records it as gSelectedEventIndex and moves the two shock tables to its row.
    void ShowShockEvent(int EventIndex);
    // The show/hide buttons of the Navigation group for the Overview, Sensors and Battery panels.
    TRibbonButton *dxBarNavigatorShowHide = nullptr;
    TRibbonButton *dxBarSensorsShowHide = nullptr;
    TRibbonButton *dxBarBatteryShowHide = nullptr;

    // Ribbon help buttons: the backstage opens on its "Help" or "User manuals" tab.
    void bbtnLHelpVideosClick();
    void bbtnLUserManualsClick();

    // The mirror of the dock panels in their toggle actions.
    void dxDockPanelNavigatorVisibleChanged(bool Shown);
    void dxDockPanelMissionDetailsVisibleChanged(bool Shown);
    void dxDockPanelSensorGridTempVisibleChanged(bool Shown);
    void dxDockPanelSensorGridBatteryVisibleChanged(bool Shown);

    // The parameters the program was started with (without the program itself); FormShow opens the
    // first. Set from the command line by main(); tests set them before the first show.
    QStringList CommandLineParams;

    // True from the start of a load until it completes, is refused or fails.
    bool IsLoading() const { return FLoadRunning; }
    TReadFileThread *ReadFileThread() const { return FReadFileThread; }
    // The window caption when no file is shown.
    static QString StartCaption();

    float AlarmLevel = 6.0f;

    // ---- Charts: series of a loaded mission, report snapshots, load completion ----
    // Pictures of the working charts for the report pages and cards, drawn off screen at a fixed
    // size; each puts back what it changed on the chart.
    QImage GetEventsChartBitmap(TChart *Chart);
    QImage GetEventsChartFilteredBitmap(TChart *Chart);
    QImage GetSensorChartBitmap(TChart *Chart);
    QImage GetSensorChartFilteredBitmap(TChart *Chart);
    QImage GetShockChartBitmap(TChart *Chart);
    // Draw hooks of the events chart's point absorption, attached at load completion.
    void Chart1BeforeDrawSeries();
    TPointerStyle Series1GetPointerStyle(TChartSeries *Sender, int ValueIndex);
    QString Series1GetMarkText(TChartSeries *Sender, int ValueIndex, const QString &MarkText);
    // The per-sensor summaries of the report over the whole mission.
    void FillReportSummaryRH();
    void FillReportSummaryTemp();
    void FillReportSummaryTempP();
    void FillReportSummaryTempRH();
    void FillReportSummaryPressure();
    void FillReportSummaryLight();
    void FillReportSummaryA1();
    void FillReportSummaryA2();
    void FillReportSummaryA3();
    void FillReportSummaryA4();
    // The whole mission as the navigator's time axis spans it at load completion.
    double FFileBeginTime = 0;
    double FFileEndTime = 0;
    // The span that the report-filtering dialog offers, preset at load completion to the whole
    // mission; the renderers of the time-filtered pictures draw it.
    double ReportBeginDateTime = 0;
    double ReportEndDateTime = 0;
    // The card filter of the event-card layout: one condition "field >= value" that the filter
    // builder starts from. Set at load completion to the acceleration maximum >= AlarmLevel.
    struct TCardFilterCondition
    {
        QString ItemName;
        QString FieldName;
        QString Operator;
        double Value = 0;
        QString DisplayText;
        bool Active = false;
    };
    TCardFilterCondition CardFilter;
    // Whether the Overview view may be shown for the mission's sensors.
    static bool SensorsViewAllowed(const QStringList &SensorNames);
    // The two phases of FileLoadComplete: the views of the mission, then (in every case) the report.
    void FileLoadCompleteViews();
    void FileLoadCompleteReport();


    // ---- Navigator: band moves, band-driven filters and lists, the events chart's drawing ----
    // Band moves (interval actions, steps, jumps, dragging and resizing, whole/previous, Sync View).
    void actNavSetIntMinExecute();
    void actNavSetIntHourExecute();
    void actNavSetIntDayExecute();
    void actNavSetIntWeekExecute();
    void actNavSetIntMonthExecute();
    void actNavSetIntYearExecute();
    void actNavSetIntAllExecute();
    void btnToolsNavigatorIntervalClick();
    void actNavFwdExecute();
    void actNavRwdExecute();
    void btnToolsNavigatorFwdSensorsClick();
    void btnToolsNavigatorRwdSensorsClick();
    void NavigatorBandDragging(QObject *Sender);
    void NavigatorBandResizing(QObject *Sender);
    void NavigatorBandResized(QObject *Sender);
    void btnToolsNavigatorMaxReturnClick();
    void ActNavSyncViewExecute();
    void actNavSensorsExecute();
    void actNavShocksExecute();
    void ChartRepaintTimerTimer();
    void ActNavSyncGridExecute();
    void ChartNavigatorClickLegend();
    void ComboBoxNavIntervalSelect();
    // The band filters of the tables, the three event-ID lists and the selection in the band.
    void ChartNavigatorBeforeDrawChart();
    static bool IsValueInArray(const QList<int> &Values, int LastIndex, int Value);
    // The events chart: point colours and absorption, pointer and mark hooks, the overlay, clicks,
    // its own time window and the copy-chart menu.
    TPointerStyle SeriesOVShocksGetPointerStyle(TChartSeries *Sender, int ValueIndex);
    void Chart1AfterDraw();
    void Chart1ToolValueCursorChange();
    void Chart1MouseEnter();
    void Chart1MouseLeave();
    void Chart1Zoom();
    void Series1ClickPointer(int ValueIndex);
    void btnToolsNavigatorFwdEventsClick();
    void btnToolsNavigatorRwdEventsClick();
    void cxButtonEventsCopyChartClick();
    void Chart1BeforeDrawChart();
    // The navigator's time range over its series, and the band's span.
    double NavigatorSeriesMin() const;
    double NavigatorSeriesMax() const;
    // Common steps of the band moves: the shading outside the band, the working charts' zoom undone,
    // a band set from an interval (0 Minute ... 6 All), a step by the band's width.
    void ShadeNavigatorBand();
    void UndoWorkingZoom();
    void NavSetInterval(int Interval);
    void NavStep(bool Forward);
    // Binds the navigator's, the band's and the events chart's handlers (at creation).
    void ConnectNavigatorHandlers();

    // ---- Printing and PDF export: mission report, report page, chart reports, event cards ----
    void dxBarButtonPrintReportClick();
    void dxBarButtonExportReportClick();
    void barbtnlrgPrintClick();
    void dxBarButtonPrintSensorsChartClick();
    void dxBarButtonExportSensorsChartClick();
    void dxBarButtonPrintCardsClick();
    void dxBarButtonExportCardsClick();
    void dxComponentPrinter1BeforePreview(TPrintPreviewWindow &Window);
    void PreviewAdvancedOptionsClick();
    void PrepareReportPrintStyle();
    void PrepareSensorsChartPrint();
    void PrepareShockChartPrint();
    // Mode "Print" previews the cards, "Export" writes them as PDF; any other mode only prepares them.
    void PrintShockCards(const QString &Mode);
    void actReportDesignerExecute() {}
    void actReportExportPdfExecute() {}
    void dxComponentPrinter1Link1CustomDrawItem() {}
    void dxLayoutControl1Resize() {}
    // The mission report (preview, or PDF when Export); the dialog's presets when no dialog is installed.
    void PrintMissionReport(bool Export);
    TReportConfChoices ReportConfPresets() const;
    // The navigator band as the report's time span, applied with gBusy set.
    void ApplyBandAsReportFilter();
    void RestoreReportPageGroups();
    QString ChartHeaderTitle() const;
    // The card filter as table filter text and as its readable caption; both empty when none is set.
    struct TCardFilterForPrint
    {
        QString Text;
        QString Caption;
    };
    TCardFilterForPrint CardFilterForPrint() const;
    // The IDs of the first and last event point after Start and up to End (999999 when there is none).
    static std::pair<int, int> CardIdRange(const QVector<double> &Times, double Start, double End);
    QList<TReportCard> ShockCardsForPrint();
    void ConnectPrintingHandlers();
    void RunPrintingHandler(const std::function<void()> &Handler);
    // The logo editors: a double click loads a picture, a change copies it into the image collection.
    void cxImageCompanyLogoDblClick();
    void cxImage2DblClick();
    void cxImageCompanyLogoPropertiesChange();
    void cxImage2PropertiesChange();
    bool LoadLogoPicture(QLabel *Editor, const QString &Title);
    void ConnectLogoHandlers();
    QHash<QLabel *, TPicture> FLogoPictures;
    QPointer<TPrintPreviewWindow> FPreviewWindow;
    QPointer<QAction> FPreviewAdvancedButton;

  protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

  private:
    void SetupViewButtons();
    // Pieces of the steps above that other areas of the window fill in (see MainFormPending.cpp).
    void BuildUserManualIcons();
    void ApplyDesignDefaults();
    void ReadSettingsFile(const QString &FileName);
    void ColourNavigatorSeries();
    void SelectRecentFilesLocation();
    void WriteSettingsFile(const QString &FileName);
    void ReadRecentDocuments(const QString &FileName);
    void WriteRecentDocuments(const QString &FileName);
    void AddCurrentFolderEntry();
    void AddToRecentDocuments(const QString &FileName);
    void ClearMissionViews();
    void FreeAbsorbedLists();

    void ConnectHandlers();
    void LoadOrWriteLogos(const QString &Folder);
    void WriteLogos(const QString &Folder);
    void ReturnToStartScreen();
    void StopReading();
    void OpenFromDialog(const QString &InitialDir);
    void ShowLoadStep(const QString &Text, int Position);

    QPointer<TReadFileThread> FReadFileThread;
    QString FLoadFileName;
    bool FLoadRunning = false;
    bool FShown = false;
    bool FClosed = false;
};

extern TQelMainForm *QelMainForm;
